#pragma once

// The checks that let a published release be installed: the version list is
// signed with the operator's Ed25519 key, and it carries the SHA-256 of every
// file it lists (section "SHA256", keys "<section>/<name>", lower-case hex).

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace Poker {
namespace cc {

// True when `signature` (64 raw bytes) is the Ed25519 signature of `data`
// under `publicKey` (32 raw bytes). Anything malformed is false.
bool verifyEd25519(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey);
// The file's SHA-256 in lower-case hex; empty when it cannot be read.
QByteArray sha256OfFile(const QString& path);

}  // namespace cc
}  // namespace Poker
