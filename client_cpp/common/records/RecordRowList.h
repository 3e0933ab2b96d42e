#pragma once

// Lists of nested rows inside history records: a 4-byte count, then each
// row's own bytes at the owner's protocol version, and the text block that
// prints each row on a line of its own.

#include <cstdint>
#include <vector>

#include "common/protocol/Serializer.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace rowlist {

template <class Row>
void write(COutStream& stream, const std::vector<Row>& rows) {
    detail::writeLE(stream, static_cast<std::uint32_t>(rows.size()));
    for (const Row& row : rows) row.write(stream);
}

// Empties the list, then appends one row with its defaults per entry, each
// read in turn; a row that fails keeps those before it. A count the
// remaining bytes cannot hold (a default row is the shortest) fails the
// stream before anything is stored.
template <class Row>
void read(CInStream& stream, std::vector<Row>& rows) {
    rows.clear();
    const std::uint32_t count = detail::readLE<std::uint32_t>(stream);
    if (stream.hasError()) return;
    const std::uint64_t remaining = stream.getRemainingSize();
    const std::uint64_t minBytes = Row().size(stream.m_protocolVersion);
    if (remaining != CInStream::kUnknownRemaining && minBytes != 0 && count > remaining / minBytes) {
        stream.setError();
        return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        Row row;
        row.read(stream);
        if (stream.hasError()) return;
        rows.push_back(row);
    }
}

template <class Row>
std::uint64_t size(const std::vector<Row>& rows, std::uint32_t protocolVersion) {
    std::uint64_t total = 4;
    for (const Row& row : rows) total += row.size(protocolVersion);
    return total;
}

// Nothing for an empty list; else a line feed, then per row "[i] (", the
// row's text and ")" and a line feed.
template <class Row>
void appendBlock(tvl::base::CStringUtf8& out, const std::vector<Row>& rows, std::uint32_t protocolVersion) {
    if (rows.empty()) return;
    out += tvl::base::CStringUtf8::sm_newLine;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out += "[";
        out += tvl::base::CStringUtf8::fromUInt64(i, 10);
        out += "] (";
        out += rows[i].toString(protocolVersion);
        out += ")";
        out += tvl::base::CStringUtf8::sm_newLine;
    }
}

}  // namespace rowlist
}  // namespace Poker
