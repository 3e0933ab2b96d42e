#include "gui/table/scene/RummyGraphicsLoader.h"

#include "gui/base/guiresloader.h"
#include "gui/base/guiskinls.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/scene/TableGraphicsDataRummy.h"
#include "gui/table/scene/TableGraphicsLoader.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace gui {

using tvl::base::CStringUtf8;

namespace {

// A practice node's child read with the reader that raises when it is missing.
CStringUtf8 requiredChild(const CResLoader& loader, const CStringUtf8& practicePath, const char* name) {
    const CStringUtf8 path = practicePath + "/" + name;
    loader.getNode(path);
    return path;
}

}  // namespace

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
