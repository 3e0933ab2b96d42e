#pragma once

// Lists of nested rows inside history records: a 4-byte count, then each
// row's own bytes at the owner's protocol version, and the text block that
// prints each row on a line of its own.

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/game/GameStateWire.h"
#include "common/protocol/Serializable.h"
#include "common/protocol/Serializer.h"
#include "common/protocol/Stream.h"
#include "common/records/RecordFields.h"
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
    if (!gswire::countFits(stream, count, Row().size(stream.m_protocolVersion))) return;
    for (std::uint32_t i = 0; i < count; ++i) {
        Row row;
        row.read(stream);
        if (stream.hasError()) return;
        rows.push_back(std::move(row));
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

template <class R, class = void>
struct HasTextTail : std::false_type {};
template <class R>
struct HasTextTail<R, std::void_t<decltype(R::textTail())>> : std::true_type {};

}  // namespace rowlist

// A history record whose declared fields (R::layout()) are followed on the
// wire by its player rows. Its text is the layout's text; where R also
// declares a textTail(), the number of rows and that tail follow; then the
// row block and " )".
template <class R, class Row>
class CRecordWithRows : public ISerializable {
public:
    std::vector<Row> playersInfo;

    void write(COutStream& stream) const override {
        R::layout().write(self(), stream);
        rowlist::write(stream, playersInfo);
    }

    // Empties playersInfo before filling it; a player row that fails to read
    // leaves the rows before it.
    void read(CInStream& stream) override {
        R::layout().read(static_cast<R*>(this), stream);
        if (stream.hasError()) return;
        rowlist::read(stream, playersInfo);
    }

    std::uint64_t size(std::uint32_t protocolVersion) const override {
        return R::layout().size(self(), protocolVersion) + rowlist::size(playersInfo, protocolVersion);
    }

    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override {
        tvl::base::CStringUtf8 out(static_cast<std::size_t>(256));
        R::layout().appendText(self(), protocolVersion, out);
        if constexpr (rowlist::HasTextTail<R>::value) {
            out += ", playersInfoSize=";
            out += tvl::base::CStringUtf8::fromUInt64(playersInfo.size(), 10);
            R::textTail().appendText(self(), protocolVersion, out);
        }
        rowlist::appendBlock(out, playersInfo, protocolVersion);
        out += " )";
        return out;
    }

    bool operator==(const R& other) const {
        return R::layout().equals(self(), &other) && playersInfo == other.playersInfo;
    }
    bool operator!=(const R& other) const { return !(*this == other); }

protected:
    CRecordWithRows() = default;

private:
    const R* self() const { return static_cast<const R*>(this); }
};

}  // namespace Poker
