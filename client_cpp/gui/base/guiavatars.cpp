#include "gui/base/guiavatars.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QString>

#include <cmath>

#include "common/config/QtHelpers.h"
#include "common/config/TextHelpers.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinenvironment.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "tvl/Core/Exception.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {

CStringUtf8 getAvatarsNodeName(const CResLoader& loader) {
    const CStringUtf8 base("avatars");
    if (isXPhone()) {
        if (loader.hasNode(CStringUtf8("/") + base + "_xphone")) return base + "_xphone";
    } else if (isTabletIdiom()) {
        if (loader.hasNode(CStringUtf8("/") + base + "_xpad")) return base + "_xpad";
    }
    return base;
}

void loadDefaultAvatar(scl::CImage& image, const CResLoader& loader) {
    loader.readImage(CStringUtf8("/") + getAvatarsNodeName(loader), image, "default_avatar");
}

bool loadPlayerAvatar(std::uint32_t avatarId, scl::CImage& image, const CResLoader& loader) {
    image.clear();
    const auto& env = skinEnvironment();
    const CStringUtf8 folder = env.avatarCacheFolder ? env.avatarCacheFolder() : CStringUtf8();
    const CStringUtf8 file = folder.empty() ? CStringUtf8() : joinPath(folder, Poker::common::getAvatarFileName(avatarId));
    if (!file.empty()) {
        const QString dir = QFileInfo(QString::fromUtf8(file.c_str())).path();
        if (!QDir().mkpath(dir)) throw tvl::base::EOSError(CStringUtf8("Cannot create directory - ") + dir.toUtf8().constData());
        image.load(file, scl::CPosition());
    }
    if (image.isNull()) {
        loadDefaultAvatar(image, loader);
        return false;
    }
    return true;
}

void fitAvatarImage(scl::CImage& image, bool own, const CStringUtf8& pathPrefix, const CResLoader& loader) {
    if (image.isNull()) return;
    const CStringUtf8 nodePath = pathPrefix + "/avatars";
    scl::CPosition size = defaultSkinPosition();
    try {
        bool read = loader.readPosition(nodePath, size, own ? "own-avatar-min-size" : "avatar-min-size");
        if (!read && own) loader.readPosition(nodePath, size, "avatar-min-size");
    } catch (const tvl::base::xml::EXmlException&) {
        size = defaultSkinPosition();
    }
    const int w = size.width;
    const int h = size.height;
    scl::CImage result;
    if (h != 0 && std::fabs(static_cast<double>(w) / h - static_cast<double>(image.width()) / image.height()) <= 0.01) {
        image.resize(w, h, result);
    } else {
        const int side = std::min(w, h);
        scl::CImage square;
        image.resize(side, side, square);
        if (w <= side && h <= side) {
            result = square;
        } else {
            square.placeOnCanvas((w - side) / 2, w, (h - side) / 2, h, result);
        }
    }
    image = result;
}

CStringUtf8 nickAbbreviation(const CStringUtf8& nick) {
    const QString text = QString::fromUtf8(nick.c_str());
    if (text.isEmpty()) return CStringUtf8("?");
    for (const QChar c : text) {
        if (c.isLetterOrNumber()) return CStringUtf8(QString(c).toUpper().toUtf8().constData());
    }
    return CStringUtf8(text.left(1).toUpper().toUtf8().constData());
}

void drawNickAbbreviation(scl::CImage& image, const CStringUtf8& nick, const CStringUtf8& sizeNodePath,
                          const CResLoader& loader) {
    if (image.isNull()) return;
    const CXmlElem avatars = loader.getNode(CStringUtf8("/") + getAvatarsNodeName(loader));
    const char* use = avatars->Attribute("use-nick-abbreviation");
    if (use == nullptr || CStringUtf8(use) != CStringUtf8("true")) return;
    const CXmlElem fontNode = !sizeNodePath.empty() && loader.hasNode(sizeNodePath + "/font") ? loader.getNode(sizeNodePath) : avatars;
    scl::CFont font;
    loader.parseFont(fontNode, font, "font");
    // The letter is centred on the picture.
    QPixmap& pixmap = image.getPixmap();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font.getQFont());
    painter.setPen(scl::toQColor(font.getColor()));
    painter.drawText(QRect(0, 0, image.width(), image.height()), Qt::AlignCenter,
                     QString::fromUtf8(nickAbbreviation(nick).c_str()));
}

void drawFlagOnAvatar(scl::CImage& avatar, const scl::CImage& flag, const CStringUtf8& nodePath, const CResLoader& loader) {
    if (avatar.isNull() || flag.isNull()) return;
    CXmlElem node = loader.getNode(CStringUtf8("/") + getAvatarsNodeName(loader));
    if (!nodePath.empty() && loader.hasNode(nodePath)) node = loader.getNode(nodePath);
    scl::CPosition place(avatar.width() / 2, avatar.height(), 0, 0, 2, 2);
    bool placed = false;
    const CXmlElem flagNode(node->FirstChildElement("flag"));
    if (!flagNode.isNull()) {
        const CXmlElem pos(flagNode->FirstChildElement("pos"));
        try {
            if (!pos.isNull()) placed = loader.parsePosition(pos, place, "pos");
        } catch (const tvl::base::EException&) {
            placed = false;
        }
    }
    if (!placed) {
        place = scl::CPosition(avatar.width() / 2, avatar.height(), 0, 0, 2, 2);
        place.widthSet = false;
        place.heightSet = false;
    }
    if (!place.widthSet) {
        place.width = place.heightSet ? Poker::common::roundToUInt(static_cast<double>(place.height) * flag.width() / flag.height())
                                      : avatar.width() / 2;
    }
    if (!place.heightSet) {
        place.height = Poker::common::roundToUInt(static_cast<double>(place.width) * flag.height() / flag.width());
    }
    scl::CImage resized;
    flag.resize(place.width, place.height, resized);
    resized.drawTo(place.left(), place.top(), avatar, 255);
}

}  // namespace gui
}  // namespace Poker
