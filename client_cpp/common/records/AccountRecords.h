#pragma once

// Records around the player's account: granted tickets, rows of the
// tournament history, stored options, lines of lobby statistics and the
// responsible-gaming limits in one money type.

#include <cstdint>
#include <map>

#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CGrantTicketInfo : public ISerializable {
public:
    // Bits of `flags`, printed as these letters in bit order.
    enum : std::uint32_t {
        FLAG_T = 0x1,
        FLAG_C = 0x2,  // the ticket can be redeemed
        FLAG_H = 0x4,
        FLAG_A = 0x8,
        FLAG_F = 0x10,
        FLAG_U = 0x20,
        FLAG_R = 0x40,
        FLAGS_KNOWN = 0x7F,
    };
    static constexpr std::int32_t STATUS_ACTIVE = 'A';

    std::uint32_t id = 0;
    tvl::base::CStringUtf8 name;
    std::int32_t status = '_';
    tvl::base::CStringUtf8 expirationDate{tvl::base::CStringUtf8::inlineLiteral("0000-00-00 00:00:00")};
    long long amount = 0;
    std::int32_t moneyType = '_';
    std::uint32_t flags = 0;
    std::uint32_t ttl = 0;
    std::uint32_t playerId = 0;
    tvl::base::CStringUtf8 issueDate{tvl::base::CStringUtf8::inlineLiteral("0000-00-00 00:00:00")};
    std::int32_t issueReason = '_';
    std::uint32_t obtainTournamentId = 0;
    std::uint32_t spendTournamentId = 0;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // All fields; of the flags only the seven known bits.
    bool operator==(const CGrantTicketInfo& other) const;
    bool operator!=(const CGrantTicketInfo& other) const { return !(*this == other); }

    static const CRecordLayout& layout();
};

class CHistoryPlayerInTournamentRec : public CDeclaredRecord<CHistoryPlayerInTournamentRec> {
public:
    std::uint32_t tournamentId = 0;
    tvl::base::CStringUtf8 startDate;
    tvl::base::CStringUtf8 tournamentName;
    std::int32_t tournamentType = -1;
    std::int32_t moneyType = '_';
    long long totalBuyIn = 0;
    long long mainPrizeAmount = 0;
    std::int32_t secondPrizeMoneyType = '_';
    long long secondPrizeAmount = 0;
    std::int32_t placeFrom = -1;  // first place of the range reached
    std::int32_t placeTo = -1;    // last place of the range
    bool isTicket = false;

    static const CRecordLayout& layout();
};

class CPlayerOptionInfo : public CDeclaredRecord<CPlayerOptionInfo> {
public:
    CPlayerOptionInfo() = default;
    CPlayerOptionInfo(const tvl::base::CStringUtf8& key_, const tvl::base::CStringUtf8& value_)
        : key(key_), value(value_) {}

    tvl::base::CStringUtf8 key;    // option name
    tvl::base::CStringUtf8 value;

    static const CRecordLayout& layout();
};

class CLobbyStatDetail : public CDeclaredRecord<CLobbyStatDetail> {
public:
    std::int32_t dt = 0;    // the kind of line
    std::int32_t mt = 'P';  // money type
    std::uint32_t n_tables = 0;
    std::uint32_t n_players = 0;
    std::uint32_t n_countries = 0;

    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;
    virtual tvl::base::CStringUtf8 fieldsToString(std::uint32_t protocolVersion) const;

    static const CRecordLayout& layout();
};

class CPlayerLimitsInfo : public ISerializable {
public:
    // Limit types that the client's forms read.
    enum : std::uint32_t {
        LIMIT_SELF_RESTRICTION = 1,  // start and end of the period
        LIMIT_CASH_TABLE = 3,
        LIMIT_TOURNAMENT_BUY_IN_1 = 4,
        LIMIT_TOURNAMENT_BUY_IN_2 = 5,
        LIMIT_DEPOSIT = 6,
    };
    // From this protocol version the map travels as a list after the money
    // type; before it, six fixed blocks precede the money type.
    static constexpr std::uint32_t kListVersion = 304;

    struct LimitEntry {
        tvl::base::CStringUtf8 start;
        tvl::base::CStringUtf8 end;
        long long amount = 0;
        long long param = 0;

        bool operator==(const LimitEntry& other) const {
            return start == other.start && end == other.end && amount == other.amount && param == other.param;
        }
        bool operator!=(const LimitEntry& other) const { return !(*this == other); }
    };
    typedef std::map<std::uint32_t, LimitEntry> TLimits;

    std::uint32_t playerId = 0;
    std::int32_t moneyType = 'P';
    TLimits limits;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    bool hasLimit(std::uint32_t type) const { return limits.count(type) != 0; }
    // A copy of the entry, or an empty one (empty texts, zero numbers).
    LimitEntry getLimit(std::uint32_t type) const;

    bool operator==(const CPlayerLimitsInfo& other) const {
        return playerId == other.playerId && moneyType == other.moneyType && limits == other.limits;
    }
    bool operator!=(const CPlayerLimitsInfo& other) const { return !(*this == other); }
};

}  // namespace Poker
