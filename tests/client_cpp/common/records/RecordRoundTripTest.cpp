// Every record of the library survives the wire at every protocol version
// around each of its gates; the checks and the case builders are in
// RoundTripSupport, the cases in the *RoundTripCases.cpp tables.

#include <gtest/gtest.h>

#include "RoundTripSupport.h"

namespace rectest {
namespace {

class RecordRoundTrip : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordRoundTrip, SizeMatchesBytesAndReadRestoresThem) { expectRoundTripsAtEveryVersion(GetParam()); }

TEST_P(RecordRoundTrip, FilledRecordDiffersFromDefault) { expectFilledRecordDiffersFromDefault(GetParam()); }

TEST_P(RecordRoundTrip, EveryTruncationFailsTheStreamWithoutCrashing) {
    expectEveryTruncationFailsTheStream(GetParam());
}

TEST_P(RecordRoundTrip, MemoryAndStandardStreamsReadEveryPrefixAlike) {
    expectMemoryAndStandardStreamsAgreeOnEveryPrefix(GetParam());
}

TEST_P(RecordRoundTrip, FreshReadLeavesWhatReadLeaves) { expectFreshReadLeavesWhatReadLeaves(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Lobby, RecordRoundTrip, ::testing::ValuesIn(lobbyRecordCases()), testNameOf);
INSTANTIATE_TEST_SUITE_P(PlayerAndGame, RecordRoundTrip, ::testing::ValuesIn(playerAndGameRecordCases()), testNameOf);
INSTANTIATE_TEST_SUITE_P(HistoryAndExtras, RecordRoundTrip, ::testing::ValuesIn(historyAndExtrasRecordCases()),
                         testNameOf);
INSTANTIATE_TEST_SUITE_P(ClubAndOffer, RecordRoundTrip, ::testing::ValuesIn(clubAndOfferRecordCases()), testNameOf);
INSTANTIATE_TEST_SUITE_P(Tournament, RecordRoundTrip, ::testing::ValuesIn(tournamentRecordCases()), testNameOf);

}  // namespace
}  // namespace rectest
