#pragma once

// Reads the hints of a rummy practice table from the table skin's graphics
// section into the rummy graphics data. Other graphics data kinds read
// nothing here.

#include "gui/table/scene/TableGraphicsDataBase.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class CSkinsManagerBase;

// The practice hints under `practicePath` (root + "/practice"); nothing when
// the node is missing or the data is not the rummy kind. Once the node exists
// every hint element must exist too.
void loadRummyPracticeGraphics(CSkinsManagerBase& tableSkin, CTableGraphicsDataBase& data,
                               const tvl::base::CStringUtf8& practicePath);

}  // namespace gui
}  // namespace Poker
