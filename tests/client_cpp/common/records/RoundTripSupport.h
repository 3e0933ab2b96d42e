#pragma once

// The round trip every record must survive, and the builders of its cases.
//
// A case names a record class, a way to fill it with values other than its
// defaults (from a seed) and the protocol versions at which its wire form
// changes. Each filling is written at every version at and around those
// gates: the size the record announces equals the bytes written, a fresh
// record reads exactly those bytes and writes them again, and at the version
// that opens every gate it also prints the same and, where the class has
// equality, equals the original. Every prefix of the bytes at the top version
// must fail the stream (or throw one of ours) without crashing.
//
// The cases themselves are data, one table per family of records, in the
// *RoundTripCases.cpp files beside this one.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/protocol/Serializable.h"
#include "common/protocol/Stream.h"
#include "common/records/RecordFields.h"

namespace rectest {

// The protocol versions the client speaks.
const std::uint32_t kLowestVersion = 185;
const std::uint32_t kHighestVersion = 308;

struct RecordCase {
    std::string name;
    std::function<std::unique_ptr<Poker::ISerializable>()> create;
    // Fills a record of the case's class with values other than its defaults.
    std::function<void(Poker::ISerializable&, std::uint32_t seed)> fill;
    std::vector<std::uint32_t> gates;
    // Equality of two records of the case's class (null: none defined).
    std::function<bool(const Poker::ISerializable&, const Poker::ISerializable&)> equal;
    // Every how many bytes a truncated prefix is tried: 1 tries them all;
    // a coarser walk keeps very long records affordable.
    std::size_t truncationStep = 1;
    // The class's read into a record just made, which passes over fields at
    // their defaults (null: the class has none), and a filling that leaves
    // most fields at their defaults: those whose place in `layouts` is not
    // a multiple of the seed's remainder by 3 (a sparse record).
    std::function<void(Poker::ISerializable&, Poker::CInStream&)> readFresh;
    std::function<void(Poker::ISerializable&, std::uint32_t seed)> fillSparse;
};

// Sets back to the defaults' values the fields of `layout` whose index is
// not a multiple of 3 away from `keep` (numbers, texts and sets).
void resetMostFields(const Poker::CRecordLayout& layout, void* record, const void* defaults, std::uint32_t keep);

template <class R>
std::function<bool(const Poker::ISerializable&, const Poker::ISerializable&)> equality() {
    return [](const Poker::ISerializable& a, const Poker::ISerializable& b) {
        return dynamic_cast<const R&>(a) == dynamic_cast<const R&>(b);
    };
}

// A record of class R filled by `fill`, with the gates given.
template <class R>
RecordCase make(const std::string& name, std::function<void(R&, std::uint32_t)> fill,
                std::vector<std::uint32_t> gates) {
    RecordCase c;
    c.name = name;
    c.create = [] { return std::unique_ptr<Poker::ISerializable>(new R()); };
    c.fill = [fill](Poker::ISerializable& record, std::uint32_t seed) { fill(dynamic_cast<R&>(record), seed); };
    c.gates = std::move(gates);
    return c;
}

// A record whose wire form is its declaration alone, optionally adjusted
// after the sample values are in.
template <class R>
RecordCase declared(const std::string& name, std::function<void(R&)> adjust = nullptr) {
    RecordCase c = make<R>(
        name,
        [adjust](R& r, std::uint32_t seed) {
            R::layout().fillSample(&r, seed);
            if (adjust) adjust(r);
        },
        R::layout().gateVersions());
    c.readFresh = [](Poker::ISerializable& r, Poker::CInStream& in) { R::layout().readFresh(&dynamic_cast<R&>(r), in); };
    c.fillSparse = [adjust](Poker::ISerializable& record, std::uint32_t seed) {
        R& r = dynamic_cast<R&>(record);
        const R defaults;
        R::layout().fillSample(&r, seed);
        if (adjust) adjust(r);
        resetMostFields(R::layout(), &r, &defaults, seed % 3);
    };
    return c;
}

template <class R>
RecordCase withEquality(RecordCase c) {
    c.equal = equality<R>();
    return c;
}

template <class R>
RecordCase declaredWithEquality(const std::string& name) {
    return withEquality<R>(declared<R>(name));
}

// The gates of several layouts, after `more`.
std::vector<std::uint32_t> gatesOf(std::initializer_list<const Poker::CRecordLayout*> layouts,
                                   std::vector<std::uint32_t> more = {});

// The versions at and around each gate within the client's range, the ends
// of that range, and the version that opens every gate; sorted, no repeats.
std::vector<std::uint32_t> versionsFor(const RecordCase& c);

// The seeds each case is filled from for the round trip.
const std::vector<std::uint32_t>& fillSeeds();

// The checks, each over one case.
void expectRoundTripsAtEveryVersion(const RecordCase& c);
void expectFilledRecordDiffersFromDefault(const RecordCase& c);
void expectEveryTruncationFailsTheStream(const RecordCase& c);
// Every prefix of a filled record's bytes and of a default record's, read
// into a fresh record and into a filled one, leaves the same record, error
// and exception whether it is read in place from memory or through a
// standard stream (which never takes the in-place paths).
void expectMemoryAndStandardStreamsAgreeOnEveryPrefix(const RecordCase& c);
// The fresh read of a record just made leaves what read() leaves (record,
// bytes taken, error, exception) for default, full and sparse records at
// every version, and for every prefix of them at the highest version.
void expectFreshReadLeavesWhatReadLeaves(const RecordCase& c);

void PrintTo(const RecordCase& c, std::ostream* os);
// The case name with everything but letters and digits made '_'.
std::string testNameOf(const ::testing::TestParamInfo<RecordCase>& info);

// The family tables.
std::vector<RecordCase> lobbyRecordCases();
std::vector<RecordCase> playerAndGameRecordCases();
std::vector<RecordCase> historyAndExtrasRecordCases();
std::vector<RecordCase> clubAndOfferRecordCases();
std::vector<RecordCase> tournamentRecordCases();

}  // namespace rectest
