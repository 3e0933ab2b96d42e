// The machine identity and the device label sent to the lobby.

#include <fstream>
#include <mutex>
#include <string>

#include <QtCore/QMessageAuthenticationCode>

#include <QGuiApplication>
#include <QNetworkInterface>
#include <QScreen>
#include <QSysInfo>

#include "cdm/ClientDataModel.h"
#include "cdm/MachineIdentity.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

CStringUtf8 getPlatformUuid() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream file(path);
        std::string line;
        if (file && std::getline(file, line) && !line.empty())
            return CStringUtf8(line.c_str());
    }
    return CStringUtf8();
}

namespace {

std::mutex& identityMutex() {
    static std::mutex mutex;
    return mutex;
}

QByteArray& identityKey() {
    static QByteArray key;
    return key;
}

// The hardware address of "wlan0", else of the first other interface that
// has one (loopback left out).
QString hardwareAddress() {
    QString mac;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        if (iface.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QString address = iface.hardwareAddress();
        if (address.isEmpty())
            continue;
        const bool wlan = iface.name() == QLatin1String("wlan0");
        if (wlan || mac.isEmpty())
            mac = address;
        if (wlan)
            break;
    }
    return mac;
}

}  // namespace

void setDeviceIdentityKey(const QByteArray& key) {
    std::lock_guard<std::mutex> lock(identityMutex());
    identityKey() = key;
}

CStringUtf8 getDeviceIdentity() {
    QByteArray key;
    {
        std::lock_guard<std::mutex> lock(identityMutex());
        key = identityKey();
    }
    if (key.isEmpty())
        return CStringUtf8();
    QByteArray id(getPlatformUuid().c_str());
    if (id.isEmpty())
        id = hardwareAddress().toUtf8();
    if (id.isEmpty())
        return CStringUtf8();
    const QByteArray digest = QMessageAuthenticationCode::hash(QByteArrayLiteral("tarvoline-device-id\n") + id, key,
                                                               QCryptographicHash::Sha256);
    return CStringUtf8(digest.toHex().constData());
}

CStringUtf8 CClientDataModel::getDeviceLabel() {
    const CStringUtf8 deviceId = getDeviceIdentity();
    const QString osVersion = QSysInfo::productVersion().replace(QLatin1Char(';'), QLatin1Char(' '));
    const CStringUtf8 macText(hardwareAddress().toUtf8().constData());
    CStringUtf8 label;
    label.reserve(256);
    label += "platform=M;os=M";
    if (!osVersion.isEmpty()) {
        label += ";os_ver=";
        label += osVersion.toUtf8().constData();
    }
    if (!deviceId.empty()) {
        label += ";device_id=";
        label += deviceId;
    }
    if (!macText.empty()) {
        label += ";mac=";
        label += macText;
    }
    label += ";res=";
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        bool first = true;
        for (const QScreen* screen : QGuiApplication::screens()) {
            if (!first)
                label += ",";
            first = false;
            const QSize size = screen->size();
            label += CStringUtf8::fromInt32(size.width());
            label += "x";
            label += CStringUtf8::fromInt32(size.height());
        }
    }
    return label;
}

}  // namespace cdm
}  // namespace Poker
