#pragma once

// Reads the "tablegraphics" section of a table skin into the table graphics
// data of one table window: table background and felt (from their own
// skins), the elements at the centre of the table, cards, chips, the seats of
// the layout for the table's seat count and the player looks.

#include <cstdint>

#include "gui/table/scene/TableGraphicsDataBase.h"
#include "scl/base/sclresizeinfo.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace scl {
class IForm;
class CImageWithPoint;
class CPosition;
class CGraphicsText;
}  // namespace scl

namespace gui {
class CResLoader;
class CSkinsManagerBase;

// The element name N under `basePath` for the table's game: N[game="X"] (X the
// character of the game type), else N[game=<decimal>], else N itself.
tvl::base::CStringUtf8 gameSpecificNodeName(const CTableGraphicsDataBase& data, const CResLoader& loader,
                                            const tvl::base::CStringUtf8& basePath,
                                            const tvl::base::CStringUtf8& name);

bool readTablePosition(const CResLoader& loader, const tvl::base::CStringUtf8& path, scl::CPosition& position,
                       const tvl::base::CStringUtf8& childName = tvl::base::CStringUtf8());
bool readImageWithPoint(const CResLoader& loader, const tvl::base::CStringUtf8& path, scl::CImageWithPoint& out);
bool readGraphicsTextWithOffset(const CResLoader& loader, const tvl::base::CStringUtf8& path,
                                const tvl::base::CStringUtf8& text, scl::CGraphicsText& out);

// Throws tvl::base::ELogicError with the skin's "table-graphics-loader.error"
// frame around the message.
[[noreturn]] void throwTableGraphicsError(const CSkinsManagerBase& tableSkin, const tvl::base::CStringUtf8& pattern,
                                          const tvl::base::CStringUtf8& arg1 = tvl::base::CStringUtf8(),
                                          const tvl::base::CStringUtf8& arg2 = tvl::base::CStringUtf8());

void loadTableGraphicsTables(CSkinsManagerBase& tableSkin, CTableGraphicsDataBase& data, std::uint32_t seatCount,
                             const tvl::base::CStringUtf8& root);
void loadTableGraphicsChips(CSkinsManagerBase& tableSkin, CTableGraphicsDataBase& data,
                            const tvl::base::CStringUtf8& path);
void loadTableGraphicsCards(CSkinsManagerBase& tableSkin, CSkinsManagerBase& cardsSkin,
                            CSkinsManagerBase& cardBackSkin, CTableGraphicsDataBase& data,
                            const tvl::base::CStringUtf8& path);
void loadTableGraphicsPlayers(CSkinsManagerBase& tableSkin, CTableGraphicsDataBase& data,
                              const tvl::base::CStringUtf8& root);

void loadTableGraphics(scl::IForm* form, CSkinsManagerBase& tableSkin, CSkinsManagerBase& backgroundSkin,
                       CSkinsManagerBase& feltSkin, CSkinsManagerBase& cardsSkin, CSkinsManagerBase& cardBackSkin,
                       CTableGraphicsDataBase& data, const tvl::base::CStringUtf8& nodePath, std::uint32_t seatCount,
                       const tvl::base::CStringUtf8& backgroundName, scl::CResizeInfo& resizeRule);

}  // namespace gui
}  // namespace Poker
