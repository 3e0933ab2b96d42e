// Values earlier clients stored with their own cipher: read back against an
// independent reference (the key derivation in Python, AES-256-CFB by the
// openssl tool), at any length; a saved password of that kind opens once and
// is sealed with the installation's key at the next save.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include "AppTestSupport.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/LegacySettingsCipher.h"
#include "clientcore/app/SavedLoginData.h"

namespace legacyciphertest {

using Poker::cc::CLegacySettingsCipher;

// The cipher bytes of `plain` as the reference makes them.
QByteArray referenceCipher(const QByteArray& passPhrase, const QByteArray& saltSource, const QByteArray& plain) {
    const char* script =
        "import hashlib, sys\n"
        "data = hashlib.md5(sys.argv[1].encode()).hexdigest().encode()\n"
        "salt = hashlib.md5(sys.argv[2].encode()).hexdigest().upper()[:8].encode()\n"
        "out, block = b'', b''\n"
        "while len(out) < 48:\n"
        "    block = hashlib.sha1(block + data + salt).digest()\n"
        "    for _ in range(9):\n"
        "        block = hashlib.sha1(block).digest()\n"
        "    out += block\n"
        "print(out[:32].hex(), out[32:48].hex())\n";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, QString::fromUtf8(passPhrase), QString::fromUtf8(saltSource)});
    if (!python.waitForFinished(30000))
        return QByteArray();
    const QList<QByteArray> keyAndIv = python.readAllStandardOutput().trimmed().split(' ');
    if (keyAndIv.size() != 2)
        return QByteArray();
    QProcess openssl;
    openssl.start("openssl", {"enc", "-aes-256-cfb", "-K", QString(keyAndIv[0]), "-iv", QString(keyAndIv[1])});
    openssl.write(plain);
    openssl.closeWriteChannel();
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return QByteArray();
    return openssl.readAllStandardOutput();
}

TEST(LegacySettingsCipherTest, OldValuesOfAnyLengthAreReadAsTheOldClientsWroteThem) {
    for (const int length : {0, 1, 17, 2048, 5000}) {
        SCOPED_TRACE(length);
        QByteArray plain;
        for (int i = 0; i < length; ++i)
            plain += static_cast<char>('a' + i % 26);
        const QByteArray reference = referenceCipher("Alice", "saltsauce", plain);
        ASSERT_EQ(reference.size(), length) << "the reference did not run";
        const CLegacySettingsCipher cipher("Alice", "saltsauce");
        ASSERT_TRUE(cipher.isReady());
        bool ok = false;
        EXPECT_EQ(cipher.decrypt(reference, ok), plain) << "longer values than 2,048 bytes too";
        EXPECT_TRUE(ok);
        EXPECT_EQ(cipher.encrypt(plain, ok), reference);
    }
    bool ok = false;
    const QByteArray other = CLegacySettingsCipher("Bob", "saltsauce").decrypt(referenceCipher("Alice", "saltsauce", "pw"), ok);
    EXPECT_EQ(other.size(), 2);
    EXPECT_NE(other, "pw");
    EXPECT_FALSE(CLegacySettingsCipher("", "salt").isReady()) << "no pass phrase is built in";
    CLegacySettingsCipher("", "salt").decrypt("x", ok);
    EXPECT_FALSE(ok);
}

TEST(LegacySettingsCipherTest, AnOldSavedPasswordOpensOnceAndIsSealedAnewOnSave) {
    apptest::app();
    const QString content = QString::fromUtf8(Poker::cc::getContentFolder().c_str());
    QDir().mkpath(content);
    const QString ini = content + "Client.ini";
    QFile before(ini);
    const QByteArray kept = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
    before.close();
    QFile out(ini);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write("[Legacy]\nPasswordSaltSource=saltsauce\n");
    out.close();
    {
        QSettings settings;
        settings.clear();
        settings.setValue("SaveUser", true);
        settings.setValue("SavePwd", true);
        settings.setValue("UserNick", "Alice");
        settings.setValue("UserPwd", referenceCipher("Alice", "saltsauce", "old secret"));
    }
    Poker::cc::CSavedLoginData data;
    data.load();
    EXPECT_EQ(data.password, "old secret");
    data.save();
    const QByteArray sealed = QSettings().value("UserPwd").toByteArray();
    EXPECT_NE(sealed, referenceCipher("Alice", "saltsauce", "old secret")) << "written with the installation's key";
    EXPECT_EQ(Poker::cc::CSavedLoginData::openPassword("Alice", sealed), "old secret");

    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(kept);
    out.close();
    QSettings().clear();
}

}  // namespace legacyciphertest
