#include "clientcore/app/LocalData.h"

#include <openssl/evp.h>
#include <errno.h>
#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "clientcore/app/CoreHelpers.h"
#include "tvl/Core/Exception.h"
#include "common/config/QtHelpers.h"

namespace Poker {
namespace cc {

namespace detail_local {

QString qs(const tvl::base::CStringUtf8& text) { return Poker::common::toQString(text); }

constexpr int kKeyBytes = 32;
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

QByteArray gcm(const QByteArray& key, const QByteArray& input, bool seal, const QByteArray& context = QByteArray()) {
    if (key.size() != kKeyBytes)
        return QByteArray();
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx)
        return QByteArray();
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    QByteArray out;
    int len = 0;
    if (seal) {
        QByteArray nonce(kNonceBytes, '\0');
        if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceBytes) != 1)
            return QByteArray();
        out = nonce;
        out.resize(kNonceBytes + input.size() + kTagBytes);
        auto* o = reinterpret_cast<unsigned char*>(out.data());
        if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, o) != 1 ||
            (!context.isEmpty() &&
             EVP_EncryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(context.constData()),
                               context.size()) != 1) ||
            EVP_EncryptUpdate(ctx.get(), o + kNonceBytes, &len, reinterpret_cast<const unsigned char*>(input.constData()),
                              input.size()) != 1 ||
            EVP_EncryptFinal_ex(ctx.get(), o + kNonceBytes + len, &len) != 1 ||
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, o + kNonceBytes + input.size()) != 1)
            return QByteArray();
        return out;
    }
    if (input.size() < kNonceBytes + kTagBytes)
        return QByteArray();
    const int bodySize = input.size() - kNonceBytes - kTagBytes;
    const auto* in = reinterpret_cast<const unsigned char*>(input.constData());
    out.resize(bodySize);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    QByteArray tag = input.right(kTagBytes);
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, in) != 1 ||
        (!context.isEmpty() &&
         EVP_DecryptUpdate(ctx.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(context.constData()),
                           context.size()) != 1) ||
        EVP_DecryptUpdate(ctx.get(), o, &len, in + kNonceBytes, bodySize) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), o + len, &len) != 1)
        return QByteArray();
    return out;
}

}  // namespace detail_local

CSettings::CSettings() : m_settings(new QSettings()), m_ini(false) {}

CSettings::CSettings(const tvl::base::CStringUtf8& iniPath)
    : m_settings(new QSettings(detail_local::qs(iniPath), QSettings::IniFormat)), m_ini(true) {}

CSettings::~CSettings() {
    if (m_ini)
        m_settings->sync();
}

bool CSettings::contains(const tvl::base::CStringUtf8& key) const {
    return m_settings->contains(detail_local::qs(key));
}

QVariant CSettings::value(const tvl::base::CStringUtf8& key, const QVariant& def) const {
    return m_settings->value(detail_local::qs(key), def);
}

int CSettings::getInt(const tvl::base::CStringUtf8& key, int def) const {
    return m_settings->value(detail_local::qs(key), def).toInt();
}

tvl::base::CStringUtf8 CSettings::getString(const tvl::base::CStringUtf8& key,
                                            const tvl::base::CStringUtf8& def) const {
    const QString k = detail_local::qs(key);
    if (!m_settings->contains(k))
        return def;
    return tvl::base::CStringUtf8(m_settings->value(k).toString().toUtf8().constData());
}

void CSettings::setString(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& text) {
    m_settings->setValue(detail_local::qs(key), detail_local::qs(text));
}

void CSettings::setInt(const tvl::base::CStringUtf8& key, int value) {
    m_settings->setValue(detail_local::qs(key), value);
}

bool CSettings::getBool(const tvl::base::CStringUtf8& key, bool def) const {
    return m_settings->value(detail_local::qs(key), def).toBool();
}

void CSettings::setBool(const tvl::base::CStringUtf8& key, bool value) {
    m_settings->setValue(detail_local::qs(key), value);
}

void CSettings::setByteArray(const tvl::base::CStringUtf8& key, const char* data, int length) {
    m_settings->setValue(detail_local::qs(key), QByteArray(data, length));
}

QByteArray CSettings::getByteArray(const tvl::base::CStringUtf8& key) const {
    return m_settings->value(detail_local::qs(key)).toByteArray();
}

void CSettings::setValue(const tvl::base::CStringUtf8& key, const QVariant& value) {
    m_settings->setValue(detail_local::qs(key), value);
}

unsigned CSettings::getUInt(const tvl::base::CStringUtf8& key, unsigned def) const {
    return m_settings->value(detail_local::qs(key), def).toUInt();
}

void CSettings::setUInt(const tvl::base::CStringUtf8& key, unsigned value) {
    m_settings->setValue(detail_local::qs(key), value);
}

std::int64_t CSettings::getInt64(const tvl::base::CStringUtf8& key, std::int64_t def) const {
    return m_settings->value(detail_local::qs(key), static_cast<qlonglong>(def)).toLongLong();
}

void CSettings::setInt64(const tvl::base::CStringUtf8& key, std::int64_t value) {
    m_settings->setValue(detail_local::qs(key), static_cast<qlonglong>(value));
}

double CSettings::getDouble(const tvl::base::CStringUtf8& key, double def) const {
    return m_settings->value(detail_local::qs(key), def).toDouble();
}

void CSettings::setDouble(const tvl::base::CStringUtf8& key, double value) {
    m_settings->setValue(detail_local::qs(key), value);
}

void CSettings::remove(const tvl::base::CStringUtf8& key) {
    m_settings->remove(detail_local::qs(key));
}

QString CSettings::fileName() const {
    return m_settings->fileName();
}

tvl::base::CStringUtf8 CSettings::getProtected(const tvl::base::CStringUtf8& key) const {
    const QString k = detail_local::qs(key);
    if (!m_settings->contains(k))
        return tvl::base::CStringUtf8();
    const QByteArray sealed = QByteArray::fromBase64(m_settings->value(k).toString().toLatin1());
    const QByteArray plain = CSettingsCipher().decrypt(sealed);
    return tvl::base::CStringUtf8(plain.constData());
}

void CSettings::setProtected(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& text) {
    const QByteArray sealed = CSettingsCipher().encrypt(QByteArray(text.c_str()));
    if (sealed.isEmpty())
        throw tvl::base::EOSError(tvl::base::CStringUtf8("Cannot protect the setting ") + key);
    m_settings->setValue(detail_local::qs(key), QString::fromLatin1(sealed.toBase64()));
}

CSettingsCipher::CSettingsCipher() : m_key(installationKey()) {}

CSettingsCipher::CSettingsCipher(const QByteArray& key) : m_key(key) {}

QByteArray CSettingsCipher::encrypt(const QByteArray& plain) const {
    return detail_local::gcm(m_key, plain, true);
}

QByteArray CSettingsCipher::decrypt(const QByteArray& sealed) const {
    return detail_local::gcm(m_key, sealed, false);
}

QByteArray CSettingsCipher::encrypt(const QByteArray& plain, const QByteArray& context) const {
    return detail_local::gcm(m_key, plain, true, context);
}

QByteArray CSettingsCipher::decrypt(const QByteArray& sealed, const QByteArray& context) const {
    return detail_local::gcm(m_key, sealed, false, context);
}

QString CSettingsCipher::installationKeyPath() {
    const QString settingsFile = QSettings().fileName();
    return QFileInfo(settingsFile).absolutePath() + "/install.key";
}

namespace detail_local {

// A key file is taken only when it is a regular file of this user that
// nobody else may read or change, holding exactly one key; a link in its
// place is not followed.
bool readKeyFile(const QByteArray& path, QByteArray& key) {
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
              (info.st_mode & 077) == 0 && info.st_size == kKeyBytes;
    char bytes[kKeyBytes];
    if (ok)
        ok = ::read(fd, bytes, kKeyBytes) == kKeyBytes;
    ::close(fd);
    if (ok)
        key = QByteArray(bytes, kKeyBytes);
    return ok;
}

// Creates the file anew, owner-only from its first moment: an entry left
// under the name (a file or a link) is removed, never opened.
bool writeNewKeyFile(const QByteArray& path, const QByteArray& key) {
    int fd = -1;
    for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
        fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && (errno != EEXIST || ::unlink(path.constData()) != 0))
            return false;
    }
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, key.constData(), static_cast<std::size_t>(key.size())) == key.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace detail_local

QByteArray CSettingsCipher::installationKey() {
    const QString path = installationKeyPath();
    const QByteArray native = QFile::encodeName(path);
    QByteArray key;
    if (detail_local::readKeyFile(native, key))
        return key;
    QDir().mkpath(QFileInfo(path).absolutePath());
    key = QByteArray(detail_local::kKeyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), key.size()) != 1)
        throw tvl::base::EOSError("Cannot make the installation key");
    // Written beside the key and renamed over it, so that no reader ever
    // sees half a key; the rename replaces a link without following it.
    const QByteArray temp = native + ".new";
    if (!detail_local::writeNewKeyFile(temp, key))
        throw tvl::base::EOSError(tvl::base::CStringUtf8("Cannot write the installation key ") + temp.constData());
    if (::rename(temp.constData(), native.constData()) != 0) {
        ::unlink(temp.constData());
        throw tvl::base::EOSError(tvl::base::CStringUtf8("Cannot write the installation key ") + native.constData());
    }
    return key;
}

tvl::base::CStringUtf8 createLaunchToken() {
    const QByteArray now = QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd HH:mm:ss").toLatin1();
    const QByteArray sealed = CSettingsCipher().encrypt(now);
    if (sealed.isEmpty())
        return tvl::base::CStringUtf8(now.constData());
    return tvl::base::CStringUtf8(sealed.toBase64().constData());
}

bool isLaunchTokenValid(tvl::base::CStringUtf8& token) {
    if (token.empty())
        return false;
    const QByteArray plain = CSettingsCipher().decrypt(QByteArray::fromBase64(QByteArray(token.c_str())));
    if (plain.isEmpty())
        return false;
    token = tvl::base::CStringUtf8(plain.constData());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString nowText = now.toString("yyyy-MM-dd HH:mm:ss");
    if (plain.size() != nowText.size())
        return false;
    QDateTime then = QDateTime::fromString(QString::fromLatin1(plain), "yyyy-MM-dd HH:mm:ss");
    if (!then.isValid())
        return false;
    then.setTimeSpec(Qt::UTC);
    return then.secsTo(now) < 601;
}

std::int32_t screenOrientation() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 2;
    const Qt::ScreenOrientation o = screen->orientation();
    return o == Qt::PortraitOrientation || o == Qt::InvertedPortraitOrientation ? 1 : 2;
}

bool isScreenOrientationInverted() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return false;
    const Qt::ScreenOrientation o = screen->orientation();
    return o == Qt::InvertedPortraitOrientation || o == Qt::InvertedLandscapeOrientation;
}

void setPlatformOrientation(std::int32_t) {}

CSingleInstanceGuard::CSingleInstanceGuard() = default;

CSingleInstanceGuard::~CSingleInstanceGuard() {
    release();
}

namespace detail_local {

// A folder for the socket that no other user can hold or enter: a directory
// (not a link) of this user without group or other rights.
bool isPrivateFolder(const QByteArray& folder) {
    struct stat info {};
    return !folder.isEmpty() && ::lstat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// The user's runtime folder when it is private, else the folder "run" of the
// application support folder, made with mode 0700; empty when neither is.
QByteArray privateSocketFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && isPrivateFolder(runtime))
        return runtime;
    const QByteArray own = QByteArray(getAppSupportFolder().c_str()) + "run";
    QDir().mkpath(QFile::decodeName(own).section('/', 0, -2));
    ::mkdir(own.constData(), 0700);
    // A folder of this user's left open by an older client is closed again.
    struct stat info {};
    if (::lstat(own.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & 077) != 0)
        ::chmod(own.constData(), 0700);
    return isPrivateFolder(own) ? own : QByteArray();
}

}  // namespace detail_local

QString CSingleInstanceGuard::serverName() {
    const QByteArray support(getAppSupportFolder().c_str());
    const QString name =
        "tarvoline-" + QString::fromLatin1(QCryptographicHash::hash(support, QCryptographicHash::Sha1).toHex().left(16));
    const QByteArray folder = detail_local::privateSocketFolder();
    if (folder.isEmpty())
        return QString();
    return QFile::decodeName(folder) + "/" + name;
}

bool CSingleInstanceGuard::isAnotherInstanceRunning() {
    const QString name = serverName();
    if (name.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(500))
        return false;
    socket.write("activate\n");
    socket.waitForBytesWritten(500);
    socket.disconnectFromServer();
    return true;
}

bool CSingleInstanceGuard::claim() {
    if (m_server)
        return true;
    const QString name = serverName();
    if (name.isEmpty()) {
        // Without a private folder the guard is not worth a socket that
        // another user could take over: this instance runs unguarded.
        qWarning("No private folder for the single-instance socket; a second instance is not detected");
        return true;
    }
    std::unique_ptr<QLockFile> lock(new QLockFile(name + ".lock"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        // Another instance holds the name; it is asked to come to the front.
        isAnotherInstanceRunning();
        return false;
    }
    // The lock is ours: a socket of that name is left by a crashed instance.
    QLocalServer::removeServer(name);
    std::unique_ptr<QLocalServer> server(new QLocalServer());
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(name))
        return false;
    m_lock = std::move(lock);
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [s = server.get()] {
        while (QLocalSocket* peer = s->nextPendingConnection()) {
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            if (QWidget* window = QApplication::activeWindow()) {
                window->raise();
                window->activateWindow();
            }
        }
    });
    m_server = std::move(server);
    return true;
}

void CSingleInstanceGuard::release() {
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

}  // namespace cc
}  // namespace Poker
