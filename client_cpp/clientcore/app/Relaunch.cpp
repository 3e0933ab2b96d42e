#include "clientcore/app/Relaunch.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>

#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

namespace detail_relaunch {

tvl::base::logging::CLogger relaunchLogger("CC.Relaunch");

}  // namespace detail_relaunch

QStringList relaunchArguments() {
    return {QStringLiteral("-f")};
}

bool relaunchApplication(const QString& program) {
    const QString file = program.isEmpty() ? QCoreApplication::applicationFilePath() : program;
    qint64 pid = 0;
    const bool started = QProcess::startDetached(file, relaunchArguments(), QString(), &pid);
    const QByteArray name = file.toUtf8();
    TVL_LOG_INFO(detail_relaunch::relaunchLogger,
                 tvl::base::CStringUtf8(started ? "Relaunched " : "Cannot relaunch ") +
                     tvl::base::CStringUtf8(name.constData(), static_cast<std::size_t>(name.size())));
    return started;
}

}  // namespace cc
}  // namespace Poker
