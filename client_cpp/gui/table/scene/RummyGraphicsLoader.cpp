#include "gui/table/scene/RummyGraphicsLoader.h"

#include <string>

#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinls.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/scene/CardImageSource.h"
#include "gui/table/scene/TableGraphicsDataRummy.h"
#include "gui/table/scene/TableGraphicsLoader.h"
#include "tvl/Core/Exception.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace gui {

using tvl::base::CStringUtf8;
using CXmlElem = tvl::base::xml::CXmlElem;

namespace rummyloader {

bool rummyFolderExists(const CResLoader& loader, const CStringUtf8& relative) {
    try {
        return directoryExists(loader.getFullPath(relative));
    } catch (const tvl::base::EException&) {
        // A folder outside the content folder is no folder of this skin.
        return false;
    }
}

// The folder of the selected card face skin: the cards folder of the table
// skin (or the shared one) + "/face/" + the skin's name, "base" when the
// skin has no folder there.
CStringUtf8 cardFaceFolder(const CResLoader& loader, const CSkinsManagerBase& cardsSkin) {
    const CStringUtf8 cards = rummyFolderExists(loader, "../../../cards") ? CStringUtf8("../../../cards")
                                                                          : CStringUtf8("/Cards");
    std::string root = cardsSkin.getSkinRootPath().c_str();
    while (!root.empty() && root.back() == '/') root.pop_back();
    const auto slash = root.rfind('/');
    CStringUtf8 name((slash == std::string::npos ? root : root.substr(slash + 1)).c_str());
    const CStringUtf8 face = cards + "/face/";
    if (name != CStringUtf8("base") && !rummyFolderExists(loader, face + name)) name = "base";
    return face + name;
}

void readRequiredText(const CResLoader& loader, const CStringUtf8& path, const CStringUtf8& text,
                      scl::CGraphicsText& out) {
    if (!loader.hasNode(path)) throw tvl::base::xml::EXmlNullNode();
    readGraphicsTextWithOffset(loader, path, text, out);
}

void readOptionalPicture(const CResLoader& loader, const CStringUtf8& path, scl::CImageWithPoint& out) {
    out = scl::CImageWithPoint();
    if (loader.hasNode(path)) readImageWithPoint(loader, path, out);
}

void readCardFace(const CResLoader& loader, const CStringUtf8& cardsPath, const CStringUtf8& faceFolder,
                  const CStringUtf8& child, scl::CImage& out) {
    const CStringUtf8 source = resolveCardFaceSource(loader, cardsPath, faceFolder, child);
    const CXmlElem img = loader.getNode(cardsPath + "/" + child).findChild("img");
    if (!img.isNull()) loader.parseImageAttribute(img, out, source);
}

// A practice node's child read with the reader that raises when it is missing.
CStringUtf8 requiredChild(const CResLoader& loader, const CStringUtf8& practicePath, const char* name) {
    const CStringUtf8 path = practicePath + "/" + name;
    loader.getNode(path);
    return path;
}

}  // namespace rummyloader

using namespace rummyloader;

void loadRummyTableGraphics(CSkinsManagerBase& tableSkin, CSkinsManagerBase& cardsSkin, CTableGraphicsDataBase& data,
                            const CStringUtf8& root) {
    auto* rummy = dynamic_cast<CTableGraphicsDataRummy*>(&data);
    if (rummy == nullptr) return;
    const CResLoader& loader = tableSkin.m_resLoader;
    CSkinLSImpl texts(&tableSkin);

    readTablePosition(loader, root, rummy->m_cardsExpandPos, "cards-expand");
    readTablePosition(loader, root, rummy->m_wildJokerPos, "wild-joker");
    readTablePosition(loader, root, rummy->m_closedDeckPos, "closed-deck");
    readOptionalPicture(loader, root + "/finish-slot", rummy->m_finishSlot);
    readOptionalPicture(loader, root + "/opened-deck", rummy->m_openedDeck);
    rummy->m_newGroupSlotImage = scl::CImage();
    if (loader.hasNode(root + "/new-group-slot")) loader.readImage(root + "/new-group-slot", rummy->m_newGroupSlotImage, "img");
    readRequiredText(loader, root + "/finish-slot-label", texts.getString("dlg.table.tablegraphics.rummy.finish-slot"),
                     rummy->m_finishSlotLabel);
    readRequiredText(loader, root + "/new-group-slot-label", texts.getString("dlg.table.tablegraphics.rummy.new-group"),
                     rummy->m_newGroupSlotLabel);
    readOptionalPicture(loader, root + "/closed-deck-frame", rummy->m_closedDeckFrame);
    readOptionalPicture(loader, root + "/opened-deck-frame", rummy->m_openedDeckFrame);
    readOptionalPicture(loader, root + "/finish-slot-frame", rummy->m_finishSlotFrame);
    if (loader.hasNode(root + "/opened-deck-label")) {
        readGraphicsTextWithOffset(loader, root + "/opened-deck-label",
                                   texts.getString("dlg.table.tablegraphics.rummy.opened-deck"), rummy->m_openedDeckLabel);
    }

    const CStringUtf8 cardsPath = root + "/" + gameSpecificNodeName(data, loader, root, "cards");
    const CStringUtf8 faceFolder = cardFaceFolder(loader, cardsSkin);
    readCardFace(loader, cardsPath, faceFolder, "jokercard", rummy->m_jokerCardImage);
    readCardFace(loader, cardsPath, faceFolder, "jokermask", rummy->m_jokerMaskImage);

    loadRummyPracticeGraphics(tableSkin, data, root + "/practice");
}

void loadRummyPracticeGraphics(CSkinsManagerBase& tableSkin, CTableGraphicsDataBase& data,
                               const CStringUtf8& practicePath) {
    auto* rummy = dynamic_cast<CTableGraphicsDataRummy*>(&data);
    const CResLoader& loader = tableSkin.m_resLoader;
    if (rummy == nullptr || !loader.hasNode(practicePath)) return;
    CSkinLSImpl texts(&tableSkin);

    const struct {
        const char* name;
        scl::CImageWithPoint CTableGraphicsDataRummy::*target;
    } backgrounds[] = {
        {"joker-bg", &CTableGraphicsDataRummy::m_practiceJokerBg},
        {"closed-deck-bg", &CTableGraphicsDataRummy::m_practiceClosedDeckBg},
        {"opened-deck-bg", &CTableGraphicsDataRummy::m_practiceOpenedDeckBg},
        {"finish-slot-bg", &CTableGraphicsDataRummy::m_practiceFinishSlotBg},
    };
    for (const auto& item : backgrounds) {
        readImageWithPoint(loader, requiredChild(loader, practicePath, item.name), rummy->*item.target);
    }
    loader.readImage(requiredChild(loader, practicePath, "valid-group"), rummy->m_validGroupImage, "img");
    loader.readImage(requiredChild(loader, practicePath, "invalid-group"), rummy->m_invalidGroupImage, "img");

    const struct {
        const char* name;
        const char* key;  // null: the scene sets the text on a copy
        scl::CGraphicsText CTableGraphicsDataRummy::*target;
    } hints[] = {
        {"joker-text", "dlg.table.tablegraphics.rummy.practice.joker", &CTableGraphicsDataRummy::m_practiceJokerText},
        {"closed-deck-text", "dlg.table.tablegraphics.rummy.practice.closed-deck",
         &CTableGraphicsDataRummy::m_practiceClosedDeckText},
        {"opened-deck-text", "dlg.table.tablegraphics.rummy.practice.opened-deck",
         &CTableGraphicsDataRummy::m_practiceOpenedDeckText},
        {"finish-slot-text", "dlg.table.tablegraphics.rummy.practice.finish-slot",
         &CTableGraphicsDataRummy::m_practiceFinishSlotText},
        {"valid-group/card-group-text", nullptr, &CTableGraphicsDataRummy::m_validGroupText},
        {"invalid-group/card-group-text", nullptr, &CTableGraphicsDataRummy::m_invalidGroupText},
    };
    for (const auto& item : hints) {
        scl::CGraphicsText& target = rummy->*item.target;
        const CStringUtf8 text = item.key != nullptr ? texts.getString(item.key) : target.getText();
        readGraphicsTextWithOffset(loader, requiredChild(loader, practicePath, item.name), text, target);
    }

    readTablePosition(loader, practicePath + "/valid-group", rummy->m_validGroupPos);
    readTablePosition(loader, practicePath + "/invalid-group", rummy->m_invalidGroupPos);
}

}  // namespace gui
}  // namespace Poker
