// Requests about tables.

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "common/protocol/Message.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_table_requests {

tvl::base::logging::CLogger sm_logger("ClientDM.Requests");

constexpr std::int32_t kGetTableState = 14;
constexpr std::uint32_t kFastFoldFlag = 0x100;

void traceFailure(const char* builder, std::uint32_t argument, const tvl::base::ELogicError& e) {
    TVL_LOG_WARN(sm_logger, CStringUtf8("CClientDataModel::") + builder + "( " + CStringUtf8::fromUInt32(argument) +
                                " ): " + e.what());
}

}  // namespace detail_table_requests

void CClientDataModel::requestTableState(std::uint32_t tableId, std::uint64_t requester) {
    if (m_dispatcher->isRequestPending(detail_table_requests::kGetTableState, tableId, "tableId"))
        return;
    try {
        const Poker::CTableInfoPermanent permanent = m_tables.getTableInfoPermanent(tableId);
        const bool isRealTable =
            !(permanent.tableId == tableId && (permanent.tableFlags & detail_table_requests::kFastFoldFlag) != 0);
        std::shared_ptr<CMessage> message = createMessage(detail_table_requests::kGetTableState);
        setField(*message, "tableId", static_cast<unsigned int>(tableId));
        setField(*message, "playerEntryIdx", 0u);
        setField(*message, "isRealTable", isRealTable);
        sendRegistered(message, requester);
    } catch (const tvl::base::ELogicError& e) {
        detail_table_requests::traceFailure("requestTableState", tableId, e);
    }
}

}  // namespace cdm
}  // namespace Poker
