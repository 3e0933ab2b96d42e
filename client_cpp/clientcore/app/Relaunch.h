#pragma once

// Reopening the client after an update replaced its files. On this platform
// the installer moves the new files over the old ones while the client runs
// (the running program keeps its own copy open), so the relaunch only starts
// the program again, as a separate process, with the single argument "-f".
// The program and its arguments are passed as a list: no shell reads them.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Poker {
namespace cc {

// Starts `program` (the running program's file when empty) detached with
// the argument "-f"; false when it could not be started.
bool relaunchApplication(const QString& program = QString());
// The arguments a relaunched client is given.
QStringList relaunchArguments();

}  // namespace cc
}  // namespace Poker
