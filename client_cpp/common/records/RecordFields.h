#pragma once

// Declared records: a record lists its fields once, and one engine walks that
// list to write, read, size, compare and print the record. The engine is not a
// template: every record shares the same four table walks; the only
// per-record code is the declaration and four one-line forwards.
//
// How to declare a record
// -----------------------
//   class CFoo : public CDeclaredRecord<CFoo> {
//   public:
//       uint32_t id = 0;
//       int32_t mt = '_';
//       long long amount = 0;
//       tvl::base::CStringUtf8 note;
//       static const CRecordLayout& layout();
//   };
//
//   const CRecordLayout& CFoo::layout() {
//       static const CRecordLayout s = CRecordDecl<CFoo>()
//           // wire: member, wire codec, version gate, value stored when the
//           // gate leaves the field out (default: the constructor's value)
//           .wire(&CFoo::id, ECodec::U32)
//           .wire(&CFoo::mt, ECodec::I8)                  // int held, one byte sent
//           .wire(&CFoo::amount, ECodec::I64)             // compact signed form
//           .wire(&CFoo::note, ECodec::Text, Gate::from(250), Closed::value(0))
//           // text, in print order (independent of the wire order)
//           .lit("CFoo( ")
//           .text("id=", &CFoo::id)
//           .key(", mt=", &CFoo::mt, EKeyTable::MoneyType)
//           .money(", amount=", &CFoo::amount, &CFoo::mt)
//           .text(", note=", &CFoo::note, Gate::from(250))   // printed from 250 on
//           .lit(" )")
//           .build();
//       return s;
//   }
//
// The in-memory type of a member comes from the member pointer; the codec
// says how it travels (a 32-bit int sent as ECodec::I8 is CAsSerializer<int,
// char>, a 64-bit unsigned sent as ECodec::U32 is CAsSerializer<unsigned long,
// unsigned int>, and so on). Gates are inclusive ranges of protocol versions;
// a gate "> N" is Gate::from(N + 1), a field dropped at N is Gate::below(N).
// Fields present only for some values of another field use .when(member, mask)
// right after the field (bit k of the mask: present when that member is k).
// A field marked .stopWhenUnchanged() ends the wire form when its value is 2
// (the update kind): write, read and size stop after it.
//
// Records with unusual shapes (parts shared through virtual bases, fields
// that moved between versions) keep code of their own and may still use a
// layout for the plain runs of fields.
//
// Reading never allocates for a count the remaining bytes cannot hold: such a
// count fails the stream before any element is stored. Text forms never throw:
// a one-character code of 0 prints "\0", one of 0x80 or more prints "\xNN".

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <set>
#include <type_traits>
#include <vector>

#include "common/game/AttributesMixin.h"
#include "common/protocol/Serializable.h"
#include "common/protocol/Stream.h"
#include "common/records/RecordKeys.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// How a member is held in memory (deduced from the member pointer).
enum class EMem : std::uint8_t { Bool, I8, U8, I16, U16, I32, U32, I64, U64, F64, Text, SetU32, Attributes, None };

// How a field travels.
enum class ECodec : std::uint8_t {
    I8,         // 1 byte; read sign-extends (CSerializer<char>, CAsSerializer<int, char>)
    U8,         // 1 byte; read zero-extends (bool, unsigned char, CAsSerializer<.., unsigned char>)
    I16,        // 2 bytes LE; read sign-extends
    U16,        // 2 bytes LE; read zero-extends
    I32,        // 4 bytes LE
    U32,        // 4 bytes LE; read zero-extends (also CAsSerializer<unsigned long, unsigned int>)
    I64,        // compact signed 64-bit form (CSerializer<long long>)
    F64,        // IEEE binary64 LE
    VarU32,     // LEB128 of the low 32 bits
    VarU64,     // LEB128 of 64 bits
    VarS32,     // zig-zag of the low 32 bits, then LEB128
    VarS64,     // zig-zag, then LEB128
    Text,       // 2- or 4-byte length, then UTF-8 bytes
    SetU32,     // 4-byte count, then 4-byte elements ascending; read inserts
    SetVarU32,  // LEB128 count, then LEB128 elements ascending; read inserts
    Zero32,     // a retired 4-byte value: written as 0, read and dropped
    Attributes  // the attribute set (CAttributesMixin)
};

// Inclusive range of protocol versions in which a field travels or prints.
struct Gate {
    std::uint32_t min = 0;
    std::uint32_t max = 0xFFFFFFFFu;

    static constexpr Gate all() { return Gate{}; }
    static constexpr Gate from(std::uint32_t v) { return Gate{v, 0xFFFFFFFFu}; }
    static constexpr Gate below(std::uint32_t v) { return Gate{0, v - 1}; }
    static constexpr Gate between(std::uint32_t a, std::uint32_t b) { return Gate{a, b}; }
    constexpr bool open(std::uint32_t v) const { return v >= min && v <= max; }
};

// What read stores in a field that the gate leaves out.
struct Closed {
    enum EKind : std::uint8_t { AsDefault, Keep, Value };
    EKind kind = AsDefault;
    std::int64_t number = 0;     // numbers, codes and booleans
    const char* text = "";       // texts

    static Closed asDefault() { return Closed{}; }
    static Closed keep() { return Closed{Keep, 0, ""}; }
    static Closed value(std::int64_t n) { return Closed{Value, n, ""}; }
    static Closed textValue(const char* t) { return Closed{Value, 0, t}; }
};

enum class ETextStyle : std::uint8_t {
    Literal,        // the label alone
    Dec,            // decimal, signed or unsigned by the member type
    Bool01,         // 1 or 0
    BoolWord,       // true or false
    Char,           // the character; 0 as "\0", 0x80 and up as "\xNN"
    Double,         // "%0.13g"
    Text,           // as it is
    Key,            // key of a code through a key table
    Money,          // through Poker::formatMoney (1, 1, 0, target '_')
    Bit,            // 1 or 0 for (value & mask)
    Flag,           // letter when (value & mask), else "_"
    SetList,        // elements ascending joined by ","
    Attributes,     // the attribute set's text
    UnchangedMark   // " [UNCHANGED]" and the end of the text when the update kind is 2
};

struct CFieldDesc {
    std::uint32_t offset = 0;
    EMem mem = EMem::None;
    ECodec codec = ECodec::U32;
    // The codec and the member kind of a number field as one code (the
    // reader's switch); kNotNumber for every other field.
    std::uint8_t numberKind = kNotNumber;
    static constexpr std::uint8_t kNotNumber = 0xFF;
    bool stopWhenUnchanged = false;
    bool compared = true;
    Gate gate;
    Closed::EKind closedKind = Closed::AsDefault;
    std::int64_t closedNumber = 0;     // numbers; doubles as their bit image
    tvl::base::CStringUtf8 closedText;
    // Presence depending on another member: present when that member's value
    // (taken as unsigned) is below 64 and its bit is set in condMask.
    std::int32_t condOffset = -1;
    EMem condMem = EMem::None;
    std::uint64_t condMask = 0;
    bool condOutside = false;  // the answer for a value of 64 or more
    // The controlling member's codec: presence is decided on the value as it
    // travels, so that writer and reader agree on a value cut to fewer bits.
    ECodec condCodec = ECodec::I64;
};

struct CTextItem {
    const char* label = "";
    ETextStyle style = ETextStyle::Literal;
    std::uint32_t offset = 0;
    EMem mem = EMem::None;
    Gate gate;
    EKeyTable keyTable = EKeyTable::MoneyType;
    std::uint64_t mask = 0;
    const char* letter = "";
    std::int32_t moneyTypeOffset = -1;  // -1: no money type (-1 is passed)
    EMem moneyTypeMem = EMem::None;
    std::int32_t condOffset = -1;
    EMem condMem = EMem::None;
    std::uint64_t condMask = 0;
    bool condOutside = false;
};

// One step of reading a just-made record at some protocol versions: a field
// read (passed over when its bytes are those of its default), or the closed
// value of a field the versions leave out.
struct CFreshStep {
    std::uint16_t field = 0;
    bool storeClosed = false;
    // A field whose default value has a fixed wire image (bytes
    // [imageBegin, imageEnd) of the plan's image); runEnd is the end of the
    // run of such fields that it begins.
    bool passable = false;
    std::uint32_t imageBegin = 0;
    std::uint32_t imageEnd = 0;
    std::uint32_t runEnd = 0;
    // The index of the step after the run.
    std::uint32_t runEndStep = 0;
};

// The steps of one range of protocol versions (from `fromVersion` to the
// next plan's).
struct CFreshPlan {
    std::uint32_t fromVersion = 0;
    std::vector<CFreshStep> steps;
    std::vector<std::uint8_t> image;
    // For each byte of the image, the step whose image holds it.
    std::vector<std::uint32_t> stepAt;
};

// The compiled declaration of one record class: the engine's input.
class CRecordLayout {
public:
    void write(const void* record, COutStream& stream) const;
    void read(void* record, CInStream& stream) const;
    // read() into a record that still holds the values of a default-made
    // one (the declaration's probe): the same result, with the same stream
    // rules, but a run of fields whose bytes are exactly those of their
    // defaults is passed over at once instead of decoded field by field
    // (most of a sparse record). Over a standard stream it is read().
    // Returns the number of fields passed over.
    std::size_t readFresh(void* record, CInStream& stream) const;
    // Builds the plans of readFresh from a default-made record.
    void prepareFresh(const void* probe);
    std::uint64_t size(const void* record, std::uint32_t protocolVersion) const;
    // Appends the text items in order.
    void appendText(const void* record, std::uint32_t protocolVersion, tvl::base::CStringUtf8& out) const;
    tvl::base::CStringUtf8 toString(const void* record, std::uint32_t protocolVersion) const;
    // Every compared wire field equal (doubles as numbers, sets element by
    // element, attribute sets by their own equality).
    bool equals(const void* a, const void* b) const;

    // Sets every wire field to a value that differs from the constructor's
    // default and survives the field's codec (tests and benchmarks fill
    // records through this). Fields that end the wire form stay unchanged.
    void fillSample(void* record, std::uint32_t seed) const;
    // The protocol versions at which some gate opens or closes (each gate's
    // first version and the version after its last), ascending.
    std::vector<std::uint32_t> gateVersions() const;

    // read() from the field of that index on.
    void readFrom(void* record, CInStream& stream, std::size_t first) const;

    std::vector<CFieldDesc> m_fields;
    std::vector<CTextItem> m_text;
    // By ascending fromVersion; empty when readFresh is read().
    std::vector<CFreshPlan> m_freshPlans;
    std::int32_t m_unchangedOffset = -1;  // the update kind, when the record has one
    EMem m_unchangedMem = EMem::None;
};

namespace detail {

template <class M>
constexpr EMem memOf() {
    using T = std::remove_cv_t<M>;
    if constexpr (std::is_same<T, bool>::value) {
        return EMem::Bool;
    } else if constexpr (std::is_integral<T>::value) {
        constexpr bool s = std::is_signed<T>::value;
        if constexpr (sizeof(T) == 1) return s ? EMem::I8 : EMem::U8;
        if constexpr (sizeof(T) == 2) return s ? EMem::I16 : EMem::U16;
        if constexpr (sizeof(T) == 4) return s ? EMem::I32 : EMem::U32;
        if constexpr (sizeof(T) == 8) return s ? EMem::I64 : EMem::U64;
        return EMem::None;
    } else if constexpr (std::is_same<T, double>::value) {
        return EMem::F64;
    } else if constexpr (std::is_same<T, tvl::base::CStringUtf8>::value) {
        return EMem::Text;
    } else if constexpr (std::is_same<T, std::set<std::uint32_t>>::value) {
        return EMem::SetU32;
    } else {
        return EMem::None;
    }
}

// Loads any numeric member as a 64-bit value (unsigned kinds zero-extend).
std::int64_t loadNumber(const void* record, std::uint32_t offset, EMem mem);

// Checks a codec against the member kind at declaration time; throws
// tvl::base::ELogicError on a mismatch (a programming error).
void checkCodec(EMem mem, ECodec codec);

// The one code of a number member kind and a number codec; kNotNumber when
// either is not a number.
constexpr std::uint8_t numberKindOf(EMem mem, ECodec codec) {
    return mem < EMem::Text && codec < ECodec::Text && codec != ECodec::Zero32
               ? static_cast<std::uint8_t>(static_cast<unsigned>(codec) * 10 + static_cast<unsigned>(mem))
               : CFieldDesc::kNotNumber;
}

}  // namespace detail

// Builds a CRecordLayout for record class R. A default-constructed R serves
// as the probe from which member offsets and default values are taken.
template <class R>
class CRecordDecl {
public:
    CRecordDecl() : m_probe() {}

    template <class M>
    CRecordDecl& wire(M R::*member, ECodec codec, Gate gate = Gate::all(), Closed closed = Closed::asDefault()) {
        constexpr EMem mem = detail::memOf<M>();
        static_assert(mem != EMem::None, "member type has no wire form");
        detail::checkCodec(mem, codec);
        CFieldDesc f;
        f.offset = offsetOf(member);
        f.mem = mem;
        f.codec = codec;
        f.numberKind = detail::numberKindOf(mem, codec);
        f.gate = gate;
        setClosed(f, closed);
        m_layout.m_fields.push_back(f);
        return *this;
    }

    // The attribute set of a record that has CAttributesMixin as a base.
    CRecordDecl& attributes(Gate gate = Gate::all()) {
        CFieldDesc f;
        f.offset = baseOffset<CAttributesMixin>();
        f.mem = EMem::Attributes;
        f.codec = ECodec::Attributes;
        f.gate = gate;
        f.closedKind = Closed::Keep;
        m_layout.m_fields.push_back(f);
        return *this;
    }

    // A retired 4-byte value with no member.
    CRecordDecl& retired(Gate gate) {
        CFieldDesc f;
        f.mem = EMem::None;
        f.codec = ECodec::Zero32;
        f.gate = gate;
        f.compared = false;
        m_layout.m_fields.push_back(f);
        return *this;
    }

    // Modifiers of the field (or text item) declared last.
    CRecordDecl& stopWhenUnchanged() {
        CFieldDesc& f = m_layout.m_fields.back();
        f.stopWhenUnchanged = true;
        f.compared = false;
        m_layout.m_unchangedOffset = static_cast<std::int32_t>(f.offset);
        m_layout.m_unchangedMem = f.mem;
        return *this;
    }
    CRecordDecl& notCompared() {
        m_layout.m_fields.back().compared = false;
        return *this;
    }
    template <class M>
    CRecordDecl& when(M R::*member, std::uint64_t mask) {
        CFieldDesc& f = m_layout.m_fields.back();
        f.condOffset = static_cast<std::int32_t>(offsetOf(member));
        f.condMem = detail::memOf<M>();
        f.condMask = mask;
        for (const CFieldDesc& g : m_layout.m_fields) {
            if (g.offset == static_cast<std::uint32_t>(f.condOffset) && g.mem == f.condMem) {
                f.condCodec = g.codec;
            }
        }
        return *this;
    }
    // Text item printed only for the member values whose bit is set in the
    // mask; `outside` answers for values of 64 or more (negative ones too).
    template <class M>
    CRecordDecl& textWhen(M R::*member, std::uint64_t mask, bool outside = false) {
        CTextItem& t = m_layout.m_text.back();
        t.condOffset = static_cast<std::int32_t>(offsetOf(member));
        t.condMem = detail::memOf<M>();
        t.condMask = mask;
        t.condOutside = outside;
        return *this;
    }

    // --- text items, in print order ---
    CRecordDecl& lit(const char* text, Gate gate = Gate::all()) {
        CTextItem t;
        t.label = text;
        t.gate = gate;
        m_layout.m_text.push_back(t);
        return *this;
    }
    // The natural text of the member: decimal numbers, 1/0 booleans, the
    // character of a char, "%0.13g" doubles, texts as they are, sets as
    // comma-joined lists.
    template <class M>
    CRecordDecl& text(const char* label, M R::*member, Gate gate = Gate::all()) {
        constexpr EMem mem = detail::memOf<M>();
        ETextStyle style = ETextStyle::Dec;
        if (mem == EMem::Bool) style = ETextStyle::Bool01;
        if (mem == EMem::I8) style = ETextStyle::Char;
        if (mem == EMem::F64) style = ETextStyle::Double;
        if (mem == EMem::Text) style = ETextStyle::Text;
        if (mem == EMem::SetU32) style = ETextStyle::SetList;
        return item(label, member, style, gate);
    }
    template <class M>
    CRecordDecl& boolWord(const char* label, M R::*member, Gate gate = Gate::all()) {
        return item(label, member, ETextStyle::BoolWord, gate);
    }
    // A number holding a one-character code, printed as the character.
    template <class M>
    CRecordDecl& chr(const char* label, M R::*member, Gate gate = Gate::all()) {
        return item(label, member, ETextStyle::Char, gate);
    }
    // A character printed as its code in signed decimal.
    template <class M>
    CRecordDecl& dec(const char* label, M R::*member, Gate gate = Gate::all()) {
        return item(label, member, ETextStyle::Dec, gate);
    }
    template <class M>
    CRecordDecl& key(const char* label, M R::*member, EKeyTable table, Gate gate = Gate::all()) {
        item(label, member, ETextStyle::Key, gate);
        m_layout.m_text.back().keyTable = table;
        return *this;
    }
    template <class M>
    CRecordDecl& money(const char* label, M R::*member, Gate gate = Gate::all()) {
        return item(label, member, ETextStyle::Money, gate);
    }
    template <class M, class T>
    CRecordDecl& money(const char* label, M R::*member, T R::*moneyType, Gate gate = Gate::all()) {
        item(label, member, ETextStyle::Money, gate);
        m_layout.m_text.back().moneyTypeOffset = static_cast<std::int32_t>(offsetOf(moneyType));
        m_layout.m_text.back().moneyTypeMem = detail::memOf<T>();
        return *this;
    }
    template <class M>
    CRecordDecl& bit(const char* label, M R::*member, std::uint64_t mask) {
        item(label, member, ETextStyle::Bit, Gate::all());
        m_layout.m_text.back().mask = mask;
        return *this;
    }
    template <class M>
    CRecordDecl& flag(const char* letter, M R::*member, std::uint64_t mask) {
        item("", member, ETextStyle::Flag, Gate::all());
        m_layout.m_text.back().mask = mask;
        m_layout.m_text.back().letter = letter;
        return *this;
    }
    CRecordDecl& attributesText(const char* label) {
        CTextItem t;
        t.label = label;
        t.style = ETextStyle::Attributes;
        t.offset = baseOffset<CAttributesMixin>();
        t.mem = EMem::Attributes;
        m_layout.m_text.push_back(t);
        return *this;
    }
    CRecordDecl& unchangedMark() {
        CTextItem t;
        t.style = ETextStyle::UnchangedMark;
        m_layout.m_text.push_back(t);
        return *this;
    }

    CRecordLayout build() {
        m_layout.prepareFresh(&m_probe);
        return m_layout;
    }

private:
    template <class M>
    std::uint32_t offsetOf(M R::*member) const {
        const char* base = reinterpret_cast<const char*>(&m_probe);
        return static_cast<std::uint32_t>(reinterpret_cast<const char*>(&(m_probe.*member)) - base);
    }
    template <class B>
    std::uint32_t baseOffset() const {
        const char* base = reinterpret_cast<const char*>(&m_probe);
        return static_cast<std::uint32_t>(reinterpret_cast<const char*>(static_cast<const B*>(&m_probe)) - base);
    }
    template <class M>
    CRecordDecl& item(const char* label, M R::*member, ETextStyle style, Gate gate) {
        CTextItem t;
        t.label = label;
        t.style = style;
        t.offset = offsetOf(member);
        t.mem = detail::memOf<M>();
        t.gate = gate;
        m_layout.m_text.push_back(t);
        return *this;
    }
    void setClosed(CFieldDesc& f, const Closed& closed) const {
        f.closedKind = closed.kind == Closed::Keep ? Closed::Keep : Closed::Value;
        if (closed.kind == Closed::Value) {
            f.closedNumber = closed.number;
            f.closedText = tvl::base::CStringUtf8(closed.text);
            if (f.mem == EMem::F64) {
                const double d = static_cast<double>(closed.number);
                std::memcpy(&f.closedNumber, &d, sizeof d);
            }
        } else if (closed.kind == Closed::AsDefault) {
            if (f.mem == EMem::Text) {
                f.closedText = *reinterpret_cast<const tvl::base::CStringUtf8*>(
                    reinterpret_cast<const char*>(&m_probe) + f.offset);
            } else if (f.mem == EMem::SetU32) {
                f.closedKind = Closed::Keep;
            } else {
                f.closedNumber = detail::loadNumber(&m_probe, f.offset, f.mem);
            }
        }
    }

    const R m_probe;
    CRecordLayout m_layout;
};

// Base of records whose wire and text forms are exactly their declaration:
// forwards the record operations to R::layout().
template <class R>
class CDeclaredRecord : public ISerializable {
public:
    void write(COutStream& stream) const override { R::layout().write(self(), stream); }
    void read(CInStream& stream) override { R::layout().read(static_cast<R*>(this), stream); }
    std::uint64_t size(std::uint32_t protocolVersion) const override {
        return R::layout().size(self(), protocolVersion);
    }
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override {
        return R::layout().toString(self(), protocolVersion);
    }

protected:
    CDeclaredRecord() = default;
    CDeclaredRecord(const CDeclaredRecord&) = default;
    CDeclaredRecord& operator=(const CDeclaredRecord&) = default;
    bool declaredEquals(const R& other) const { return R::layout().equals(self(), &other); }

private:
    const R* self() const { return static_cast<const R*>(this); }
};

// Text helpers shared by records with code of their own.
namespace rectext {
// A one-character code: the character; 0 as "\0"; 0x80 and up (taken as a
// byte) as "\xNN". Never throws.
void appendCode(tvl::base::CStringUtf8& out, std::int64_t code);
void appendBool01(tvl::base::CStringUtf8& out, bool value);
void appendBoolWord(tvl::base::CStringUtf8& out, bool value);
void appendDouble(tvl::base::CStringUtf8& out, double value);
}  // namespace rectext

}  // namespace Poker
