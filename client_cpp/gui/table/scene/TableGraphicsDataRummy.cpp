#include "gui/table/scene/TableGraphicsDataRummy.h"

namespace Poker {
namespace gui {

CTableGraphicsDataRummy::CTableGraphicsDataRummy(const ITableGraphicsHelper& dataHelper, std::uint8_t helperMode)
    : CTableGraphicsDataBase(dataHelper, helperMode) {}

CTableGraphicsDataRummy::~CTableGraphicsDataRummy() = default;

}  // namespace gui
}  // namespace Poker
