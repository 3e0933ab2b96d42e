#include "gui/table/GameDataHelperRummy.h"

#include "common/game/RummyClientGameState.h"
#include "gui/base/guiresloader.h"

namespace Poker {
namespace gui {

const Poker::CRummyClientGameState& CGameDataHelperRummy::gameState() const {
    return dynamic_cast<const Poker::CRummyClientGameState&>(drawingState());
}

bool CGameDataHelperRummy::hasRummyNode(std::uint32_t kind, const CResLoader& loader,
                                        const tvl::base::CStringUtf8& path) const {
    if (!m_rummyLayout)
        return false;
    const char* variant = nullptr;
    if (kind == 1)
        variant = "_vertical_rummy";
    else if (kind == 2)
        variant = "_rummy";
    else
        return false;
    return loader.hasNode(path + variant + (m_isXPhoneLayout ? "_xphone" : ""));
}

tvl::base::CStringUtf8 CGameDataHelperRummy::getSkinNodePath(const CResLoader& loader, std::uint32_t orientation,
                                                             bool* verticalFound) const {
    return skinNodeWithPreview(loader, "/table_rummy_preview", "/table_rummy", orientation, verticalFound);
}

std::int32_t CGameDataRummyGraphicsHelper::wildJoker() const { return m_helper.gameState().wildJoker; }

std::uint32_t CGameDataRummyGraphicsHelper::dealtCardsCount() const {
    return static_cast<std::uint32_t>(m_helper.gameParams().m_holeCards);
}

}  // namespace gui
}  // namespace Poker
