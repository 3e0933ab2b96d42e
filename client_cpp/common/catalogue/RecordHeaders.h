#pragma once

// The headers of the record classes that record fields carry (see
// CatalogueRecords.def). Every class of that list must be complete here for
// the catalogue to build; add each record's header as the record lands.

#include "common/game/Big2ClientGameState.h"
#include "common/game/CallBreakClientGameState.h"
#include "common/game/CallBreakGameResults.h"
#include "common/game/CardsSet.h"
#include "common/game/ClientGameState.h"
#include "common/game/RummyClientGameState.h"
#include "common/game/Seat.h"
#include "common/protocol/ListenerInfo.h"
#include "common/records/AccountRecords.h"
#include "common/records/AttributesInfo.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/GameSummaryRecords.h"
#include "common/records/LevelsConfig.h"
#include "common/records/ParticipationRecords.h"
#include "common/records/PlayerRecords.h"
#include "common/records/PrizeDistribution.h"
#include "common/records/TableEventRecords.h"
#include "common/records/TableInfo.h"
#include "common/records/TablePlayerRecords.h"
#include "common/records/TournamentInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "common/records/TournamentPlayerRecords.h"
#include "common/records/TranslationRecords.h"
