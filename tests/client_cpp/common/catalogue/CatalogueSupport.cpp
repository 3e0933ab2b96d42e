#include "CatalogueSupport.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "common/catalogue/Catalogue.h"
#include "common/game/CardsSetDescriptor.h"
#include "common/protocol/FieldDescriptor.h"
#include "common/protocol/Holder.h"
#include "common/protocol/Stream.h"

using namespace Poker;
using tvl::base::CStringUtf8;

namespace cattest {

CMessageFactory& catalogueFactory() {
    static CMessageFactory* factory = [] {
        auto* built = new CMessageFactory();
        registerCatalogue(*built);
        return built;
    }();
    return *factory;
}

void ensureProcessFactoryHasCatalogue() {
    static const bool done = [] {
        CMessageFactory& process = CMessageFactory::instance();
        if (!process.findType(1))
            registerCatalogue(process);
        return true;
    }();
    (void)done;
}

namespace {

// Record type-name texts back to the class names of the catalogue tables.
struct CRecordNames {
    std::map<std::string, std::string> rec;
    std::map<std::string, std::string> vec;
    CRecordNames() {
#define POKER_CATALOGUE_RECORD(cls, recName, vecName) \
    add(rec, recName, #cls);                           \
    add(vec, vecName, #cls);
#include "common/catalogue/CatalogueRecords.def"
#undef POKER_CATALOGUE_RECORD
    }
    static void add(std::map<std::string, std::string>& names, const char* typeName, const char* cls) {
        if (*typeName == 0)
            return;
        if (!names.emplace(typeName, cls).second)
            throw std::logic_error(std::string("two record members named ") + typeName);
    }
};

const CRecordNames& recordNames() {
    static const CRecordNames names;
    return names;
}

template <class D>
bool is(const CFieldDescriptor& d) {
    return dynamic_cast<const D*>(&d) != nullptr;
}

std::string defaultText(const CFieldDescriptor& d) {
    std::unique_ptr<CHolder> holder(d.createHolder());
    if (auto* h = dynamic_cast<CVHolder<bool>*>(holder.get()))
        return h->getValue() ? "true" : "";
    if (auto* h = dynamic_cast<CVHolder<unsigned int>*>(holder.get()))
        return h->getValue() ? std::to_string(h->getValue()) : "";
    if (auto* h = dynamic_cast<CVHolder<int>*>(holder.get()))
        return h->getValue() ? std::to_string(h->getValue()) : "";
    if (auto* h = dynamic_cast<CVHolder<long long>*>(holder.get()))
        return h->getValue() ? std::to_string(h->getValue()) : "";
    if (auto* h = dynamic_cast<CVHolder<double>*>(holder.get()))
        return h->getValue() != 0.0 ? std::to_string(h->getValue()) : "";
    if (auto* h = dynamic_cast<CVHolder<CStringUtf8>*>(holder.get()))
        return std::string(h->getValue().c_str(), h->getValue().size());
    return "";
}

}  // namespace

std::string kindCode(const CFieldDescriptor& d) {
    if (is<CValueFieldDescriptor<unsigned int>>(d)) return "u32";
    if (is<CValueFieldDescriptor<int>>(d)) return "i32";
    if (is<CValueFieldDescriptor<long long>>(d)) return "i64";
    if (is<CValueFieldDescriptor<double>>(d)) return "f64";
    if (is<CValueFieldDescriptor<CStringUtf8>>(d)) return "str";
    if (is<CPasswordStringDescriptor>(d)) return "pwd";
    if (is<CValueAsFieldDescriptor<int, char>>(d)) return "i8";
    if (is<CValueAsFieldDescriptor<bool, char>>(d)) return "bool";
    if (is<CSimpleVectorFieldDescriptor<unsigned int, CListSpecificSerializer<unsigned int>>>(d)) return "list<u32>";
    if (is<CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>>(d)) return "list<i32>";
    if (is<CSimpleVectorFieldDescriptor<long long, CListSpecificSerializer<long long>>>(d)) return "list<i64>";
    if (is<CSimpleVectorFieldDescriptor<CStringUtf8, CSerializer<CStringUtf8>>>(d)) return "list<str>";
    if (is<CClientSeatListDescriptor>(d)) return "list<CClientSeat>";
    if (is<CCardsSetDescriptor>(d)) return "cards";
    if (is<CMessageWrapperDescriptor>(d)) return "msg";
    // A record member: its holder tells a vector from a single record, its
    // type name the record class.
    std::unique_ptr<CHolder> holder(d.createHolder());
    const bool vector = dynamic_cast<const CVecHolderBase*>(holder.get()) != nullptr;
    const auto& names = vector ? recordNames().vec : recordNames().rec;
    const auto found = names.find(d.getTypeName());
    if (found == names.end())
        return std::string("?unknown member ") + d.getTypeName();
    return (vector ? "vec<" : "rec<") + found->second + ">";
}

std::string fieldSignature(const CFieldDescriptor& d) {
    std::string text = std::string(d.getName()) + " " + kindCode(d);
    if (d.getVersion() != 0)
        text += (d.isDeleted() ? " until " : " from ") + std::to_string(d.getVersion());
    else if (d.isDeleted())
        text += " until 0";
    const std::string defaultValue = defaultText(d);
    if (!defaultValue.empty())
        text += " default " + defaultValue;
    if (*d.getDescription())
        text += std::string(" \"") + d.getDescription() + "\"";
    return text;
}

std::string typeSignature(const CMessageType& type) {
    std::string text;
    for (std::size_t i = 0; i < type.getFieldCount(); ++i) {
        if (i)
            text += "; ";
        text += fieldSignature(type.getField(i));
    }
    return text;
}

void fillMessage(CMessage& message, uint32_t seed) {
    for (std::size_t i = 0; i < message.getHolderCount(); ++i) {
        CHolder& holder = message.getHolderAt(i);
        const int n = static_cast<int>(seed * 97 + i * 7 + 3);
        const std::string text = "v" + std::to_string(n);
        if (auto* h = dynamic_cast<CAsHolder<int, char>*>(&holder))
            h->setValue(n % 100 - 50);
        else if (auto* h = dynamic_cast<CAsHolder<bool, char>*>(&holder))
            h->setValue(!h->getValue());
        else if (auto* h = dynamic_cast<CVHolder<unsigned int>*>(&holder))
            h->setValue(0x01020300u + static_cast<unsigned int>(n));
        else if (auto* h = dynamic_cast<CVHolder<int>*>(&holder))
            h->setValue(-n);
        else if (auto* h = dynamic_cast<CVHolder<long long>*>(&holder))
            h->setValue(-(static_cast<long long>(n) << 30));
        else if (auto* h = dynamic_cast<CVHolder<double>*>(&holder))
            h->setValue(n + 0.25);
        else if (auto* h = dynamic_cast<CVHolder<CStringUtf8>*>(&holder))
            h->setValue(CStringUtf8(text.c_str()));
        else if (auto* h = dynamic_cast<CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>*>(&holder))
            h->setValue({static_cast<unsigned int>(n), 7u});
        else if (auto* h = dynamic_cast<CVecHolder<int, CListSpecificSerializer<int>>*>(&holder))
            h->setValue({-n, 9});
        else if (auto* h = dynamic_cast<CVecHolder<long long, CListSpecificSerializer<long long>>*>(&holder))
            h->setValue({static_cast<long long>(n) * 100000, -1});
        else if (auto* h = dynamic_cast<CVecHolder<CStringUtf8, CSerializer<CStringUtf8>>*>(&holder))
            h->setValue({CStringUtf8(text.c_str()), CStringUtf8()});
        else if (auto* h = dynamic_cast<CSelfHolder<CCardsSet>*>(&holder)) {
            CCardsSet cards;
            cards.addCard(n % 52);
            cards.addCard((n + 5) % 52);
            h->setValue(cards);
        } else if (auto* h = dynamic_cast<CMessageHolder*>(&holder))
            h->setValue(catalogueFactory().createInstance(5));  // Logout: no fields
    }
}

std::string holderBytes(const CHolder& holder) {
    return bytesOf(holder, holder.isDeleted() ? 0u : 0xFFFFFFFFu);
}

}  // namespace cattest
