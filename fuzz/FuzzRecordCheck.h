#pragma once

// The checks every record fuzz target makes on what it reads: nothing may
// crash, read outside the input or allocate beyond what the input can hold;
// the text form of whatever was read must never throw; and a record read from
// an intact stream must write exactly size() bytes, which read back whole and
// write again to as many bytes (or, where asked, to the same bytes). Each
// target keeps its own list of records and its own way of picking one.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/protocol/Serializable.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/Exception.h"

namespace fuzzrecords {

// How closely a record written again after the read-back must match the
// first writing. Records holding hash maps (attributes, balances) may write
// their entries in another order after a read, so most compare sizes only.
enum class TSame { Size, Bytes };

inline std::vector<uint8_t> writeExact(const Poker::ISerializable& record, uint32_t version) {
    std::vector<uint8_t> area(static_cast<std::size_t>(record.size(version)));
    Poker::COutStream out(area.data(), area.size(), version);
    record.write(out);
    if (out.hasError() || out.getWrittenSize() != area.size()) std::abort();
    return area;
}

template <class R>
void checkText(const R& record, uint32_t version) {
    try {
        (void)record.toString(version);
    } catch (...) {
        std::abort();
    }
}

// Writes the record, reads it back and writes it again; returns what was read
// back so that a target can compare it with the original where that is exact.
template <class R>
R checkRoundTrip(const R& record, uint32_t version, TSame same = TSame::Size) {
    const std::vector<uint8_t> first = writeExact(record, version);
    R back;
    Poker::CInStream in(first.data(), first.size(), version);
    back.read(in);
    if (in.hasError() || in.getReadSize() != first.size()) std::abort();
    const std::vector<uint8_t> second = writeExact(back, version);
    if (second.size() != first.size()) std::abort();
    if (same == TSame::Bytes && second != first) std::abort();
    return back;
}

// Reads one record from the whole input; false where the input is malformed,
// which the reader reports by a stream error or an exception of the family
// (an over-long variable-length count, a bad text).
template <class R>
bool readRecord(const uint8_t* data, std::size_t size, uint32_t version, R& record) {
    Poker::CInStream in(data, size, version);
    try {
        record.read(in);
    } catch (const tvl::base::EException&) {
        return false;
    }
    return !in.hasError();
}

template <class R, TSame same = TSame::Size>
void readAndCheck(const uint8_t* data, std::size_t size, uint32_t version) {
    R record;
    if (!readRecord(data, size, version, record)) return;
    checkText(record, version);
    (void)checkRoundTrip(record, version, same);
}

typedef void (*TCheck)(const uint8_t*, std::size_t, uint32_t);

// Runs the check the kind byte picks from a target's list.
template <std::size_t N>
void runCheck(const TCheck (&checks)[N], uint8_t kind, const uint8_t* data, std::size_t size, uint32_t version) {
    checks[kind % N](data, size, version);
}

// The input form of the targets that fuzz plain record lists: the first byte
// picks the protocol version from 185 to 312, the second the record, and the
// rest is the record's bytes.
template <std::size_t N>
void runListInput(const TCheck (&checks)[N], const uint8_t* data, std::size_t size) {
    if (size < 3) return;
    const uint32_t version = 185u + data[0] % 128u;
    runCheck(checks, data[1], data + 2, size - 2, version);
}

}  // namespace fuzzrecords
