#pragma once

// A value of the play-now strategy text ("Key=value;Key=value"). The server
// splits the text at ';' and '=', so a table password or a sort key holding
// them could add or change a field; '%', ';' and '=' are percent-encoded.

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

tvl::base::CStringUtf8 encodePlayNowStrategyValue(const tvl::base::CStringUtf8& value);

}  // namespace cdm
}  // namespace Poker
