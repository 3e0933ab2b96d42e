#pragma once

// A skin's set of small icons addressed by a text code: an image strip,
// one icon a row, and a list of rows naming each icon.

#include <map>
#include <memory>

#include "scl/base/sclimage.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class CResLoader;
}
namespace utils {

typedef std::map<tvl::base::CStringUtf8, std::shared_ptr<scl::CImage>> TSkinIconsTable;

// Fills the table from the node: its "icons" image matrix (column 0, one
// icon a row) and the "row" elements of its "/rows" child, each with a
// "code" and optionally the "idx" of its row. Copies of the icons are kept,
// so the table outlives the loader. An "idx" that is no number raises the
// string conversion error, leaving the rows read so far; a row past the
// strip is skipped.
void loadSkinIconsTable(TSkinIconsTable& table, const gui::CResLoader& loader, const tvl::base::CStringUtf8& nodePath);

}  // namespace utils
}  // namespace Poker
