// The machine identity and the device label sent to the lobby.

#include <fstream>
#include <string>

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

CStringUtf8 CClientDataModel::getDeviceLabel() {
    CStringUtf8 deviceId = getPlatformUuid();
    const QString osVersion = QSysInfo::productVersion().replace(QLatin1Char(';'), QLatin1Char(' '));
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
    const CStringUtf8 macText(mac.toUtf8().constData());
    if (deviceId.empty())
        deviceId = macText;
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
