#pragma once

// A data model as a server's configuration leaves it (its connected-once
// mark set), without a connection: the state of every model whose tables
// show games and seated players. A model never configured shows its tables
// empty.

#include "cdm/ClientDataModel.h"
#include "cdm/Dispatcher.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "cdm/ServerCB.h"
#include "common/datetime/DateTime.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"

namespace wintest {

inline void configureByServer(Poker::cdm::CClientDataModel& model) {
    auto message = Poker::CMessageFactory::instance().createInstance(tvl::base::CStringUtf8("ConfigureClient"));
    Poker::cdm::setField(*message, "serverUTCTime", Poker::utcNowAsString());
    model.dispatcher().handleMessage(model.lobby(), message);
    // The model's own notice of it (ready) is of no interest to the window.
    while (model.notificationQueue().pop()) {
    }
}

}  // namespace wintest
