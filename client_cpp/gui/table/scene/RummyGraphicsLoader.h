#pragma once

// Reads the rummy parts of a table skin's graphics section into the rummy
// graphics data: the decks, the finish slot and the new-group slot with their
// labels and frames, the faces of the printed joker and of the joker mask, and
// the hints of the practice mode. Other graphics data kinds read nothing here.

#include "gui/table/scene/TableGraphicsDataBase.h"
#include "gui/table/scene/CardImageSource.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class CResLoader;
class CSkinsManagerBase;

// The rummy elements of the section `root` (and of its cards node), then the
// practice graphics. A rummy skin must have the finish-slot and new-group-slot
// labels, and the joker card and joker mask under its cards node.
void loadRummyTableGraphics(CSkinsManagerBase& tableSkin, CSkinsManagerBase& cardsSkin, CTableGraphicsDataBase& data,
                            const tvl::base::CStringUtf8& root);

// The practice hints under `practicePath` (root + "/practice"); nothing when
// the node is missing or the data is not the rummy kind. Once the node exists
// every hint element must exist too.
void loadRummyPracticeGraphics(CSkinsManagerBase& tableSkin, CTableGraphicsDataBase& data,
                               const tvl::base::CStringUtf8& practicePath);

}  // namespace gui
}  // namespace Poker
