// Tables, tournaments, currencies, cash, limits, connected players, chat,
// animation events and attribute sets.

#include "RoundTripSupport.h"
#include "common/records/AttributesInfo.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfo.h"

using namespace Poker;

namespace rectest {

namespace {

void fillTable(CTableInfo& t, std::uint32_t seed) {
    t.tableId = 7000 + seed;
    CTableInfoPermanent::layout().fillSample(static_cast<CTableInfoPermanent*>(&t), seed);
    CTableInfoState::layout().fillSample(static_cast<CTableInfoState*>(&t), seed + 1);
    t.gaFlags = 0x80000001u;
    t.gactivities = {3, 7, 70000 + seed};
    // One attribute: several would travel in the hash map's own order.
    t.setAttribute("MixedGameParameters", "\xC3\xA9");
}

}  // namespace

std::vector<RecordCase> lobbyRecordCases() {
    std::vector<RecordCase> cases;

    RecordCase table = withEquality<CTableInfo>(make<CTableInfo>(
        "CTableInfo", fillTable, gatesOf({&CTableInfoPermanent::layout(), &CTableInfoState::layout()}, {217})));
    table.readFresh = [](Poker::ISerializable& r, Poker::CInStream& in) { dynamic_cast<CTableInfo&>(r).readFresh(in); };
    table.fillSparse = [](Poker::ISerializable& record, std::uint32_t seed) {
        CTableInfo& t = dynamic_cast<CTableInfo&>(record);
        fillTable(t, seed);
        const CTableInfo defaults;
        resetMostFields(CTableInfoPermanent::layout(), static_cast<CTableInfoPermanent*>(&t),
                        static_cast<const CTableInfoPermanent*>(&defaults), seed % 3);
        resetMostFields(CTableInfoState::layout(), static_cast<CTableInfoState*>(&t),
                        static_cast<const CTableInfoState*>(&defaults), (seed + 1) % 3);
        if (seed % 2 == 0) {
            t.gaFlags = 0;
            t.gactivities.clear();
            t.clearAttributes();
        }
    };
    cases.push_back(table);
    cases.push_back(withEquality<CTableInfoPermanent>(make<CTableInfoPermanent>(
        "CTableInfoPermanent",
        [](CTableInfoPermanent& p, std::uint32_t seed) {
            p.tableId = 99;
            CTableInfoPermanent::layout().fillSample(&p, seed);
        },
        CTableInfoPermanent::layout().gateVersions())));
    cases.push_back(withEquality<CTableInfoState>(make<CTableInfoState>(
        "CTableInfoState",
        [](CTableInfoState& s, std::uint32_t seed) {
            s.tableId = 98;
            CTableInfoState::layout().fillSample(&s, seed);
            s.plrs = 9;  // fits both of its encodings
        },
        CTableInfoState::layout().gateVersions())));

    cases.push_back(declaredWithEquality<CTournamentInfo>("CTournamentInfo"));
    cases.push_back(declaredWithEquality<CCurrencyInfo>("CCurrencyInfo"));
    RecordCase interserver = declared<CCurrencyInfo>("CInterserverCurrencyCacheCurrencyInfo");
    interserver.create = [] { return std::unique_ptr<ISerializable>(new CInterserverCurrencyCacheCurrencyInfo()); };
    cases.push_back(interserver);
    cases.push_back(declared<CCurrencyExchangeRateInfo>("CCurrencyExchangeRateInfo"));
    cases.push_back(declared<CCashInfo>("CCashInfo"));
    cases.push_back(declared<CFinancialLimitsInfo>("CFinancialLimitsInfo"));
    cases.push_back(declared<CConnectedPlayerInfo>("CConnectedPlayerInfo"));
    cases.push_back(declaredWithEquality<CChatMessageInfo>("CChatMessageInfo"));

    // The animation event's optional texts travel only for some types.
    cases.push_back(declared<CAnimationEvent>("CAnimationEvent"));
    cases.push_back(declared<CAnimationEvent>("CAnimationEvent type 9",
                                              [](CAnimationEvent& e) { e.type = CAnimationEvent::AT_PLAYER_ACTION; }));
    cases.push_back(declared<CAnimationEvent>("CAnimationEvent type 15",
                                              [](CAnimationEvent& e) { e.type = CAnimationEvent::AT_TABLE_MESSAGE; }));
    cases.push_back(declared<CAnimationEvent>("CAnimationEvent negative type", [](CAnimationEvent& e) { e.type = -9; }));

    RecordCase attributes = withEquality<CAttributesInfo>(make<CAttributesInfo>(
        "CAttributesInfo",
        [](CAttributesInfo& a, std::uint32_t) {
            a.setAttribute("tag2", std::string(40000, 'z').c_str());  // a 4-byte text length
        },
        {}));
    // The long text makes every prefix expensive; a coarser walk covers it.
    attributes.truncationStep = 997;
    cases.push_back(attributes);
    return cases;
}

}  // namespace rectest
