#pragma once

// Field holders: the value of one field inside one message, with its
// version/deleted gate. Each holder writes, reads, sizes and prints its own
// field; the message body is just the holders one after another.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/protocol/Serializable.h"
#include "common/protocol/Serializer.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CMessage;

// The process-wide instance of a serializer class.
template <class S>
inline const S& serializerInstance() {
    return S::sm_instance;
}

// Smallest number of bytes one element takes on the wire through element
// serializer S; 0 when it cannot be known in advance (records). Used to
// refuse a vector count that the remaining data cannot possibly hold before
// any element is allocated.
template <class S>
struct CElementMinWireSize {
    static constexpr uint64_t value = 0;
};
template <>
struct CElementMinWireSize<CListSpecificSerializer<int>> {
    static constexpr uint64_t value = 4;
};
template <>
struct CElementMinWireSize<CListSpecificSerializer<unsigned int>> {
    static constexpr uint64_t value = 4;
};
template <>
struct CElementMinWireSize<CListSpecificSerializer<long long>> {
    static constexpr uint64_t value = 1;
};
template <>
struct CElementMinWireSize<CSerializer<tvl::base::CStringUtf8>> {
    static constexpr uint64_t value = 2;
};

// Exact number of bytes of every element through element serializer S when
// all elements have the same size; 0 otherwise. Lists of such elements are
// read straight from the stream's bytes when all of them are there.
template <class S>
struct CElementFixedWireSize {
    static constexpr uint64_t value = 0;
};
template <>
struct CElementFixedWireSize<CListSpecificSerializer<int>> {
    static constexpr uint64_t value = 4;
};
template <>
struct CElementFixedWireSize<CListSpecificSerializer<unsigned int>> {
    static constexpr uint64_t value = 4;
};

// Base of every field holder.
class CHolder : public ISerializable {
public:
    ~CHolder() override;

    virtual bool isSet() const { return m_isSet; }
    virtual bool isDeleted() const { return m_deleted; }
    // True when the value is the zero of its type (not the field's default).
    virtual bool isEmpty() const = 0;

    uint32_t getVersion() const { return m_version; }

    // Whether the field travels on a stream of the given protocol version: a
    // live field from its version on, a deleted field only below its version.
    bool isPresent(uint32_t protocolVersion) const {
        return m_deleted ? m_version > protocolVersion : m_version <= protocolVersion;
    }

protected:
    CHolder(bool deleted, uint32_t version) : m_isSet(false), m_deleted(deleted), m_version(version) {}
    CHolder(const CHolder&) = delete;
    CHolder& operator=(const CHolder&) = delete;

    bool m_isSet;
    const bool m_deleted;
    const uint32_t m_version;
};

// A plain value written through the default serializer of its type.
template <class T>
class CVHolder : public CHolder {
public:
    using ValueType = T;

    CVHolder(bool deleted, uint32_t version, const T& initial)
        : CHolder(deleted, version), m_value(initial) {}

    const T& getValue() const { return m_value; }
    T& getValue() { return m_value; }
    void setValue(const T& value) {
        m_value = value;
        m_isSet = true;
    }

    void write(COutStream& stream) const override {
        if (isPresent(stream.m_protocolVersion))
            serializerInstance<CSerializer<T>>().write(stream, &m_value);
    }
    void read(CInStream& stream) override {
        if (isPresent(stream.m_protocolVersion))
            serializerInstance<CSerializer<T>>().read(stream, &m_value);
        m_isSet = true;
    }
    uint64_t size(uint32_t protocolVersion) const override {
        return isPresent(protocolVersion) ? serializerInstance<CSerializer<T>>().size(&m_value, protocolVersion) : 0;
    }
    tvl::base::CStringUtf8 toString(uint32_t protocolVersion) const override {
        return serializerInstance<CSerializer<T>>().toString(&m_value, protocolVersion);
    }
    bool isEmpty() const override { return m_value == T(); }

protected:
    T m_value;
};

// A value of type T that travels narrowed to U (an int or a bool as one byte).
template <class T, class U>
class CAsHolder : public CVHolder<T> {
public:
    CAsHolder(bool deleted, uint32_t version, const T& initial) : CVHolder<T>(deleted, version, initial) {}

    void write(COutStream& stream) const override {
        if (this->isPresent(stream.m_protocolVersion))
            serializerInstance<CAsSerializer<T, U>>().write(stream, &this->m_value);
    }
    void read(CInStream& stream) override {
        if (this->isPresent(stream.m_protocolVersion))
            serializerInstance<CAsSerializer<T, U>>().read(stream, &this->m_value);
        this->m_isSet = true;
    }
    uint64_t size(uint32_t protocolVersion) const override {
        return this->isPresent(protocolVersion)
                   ? serializerInstance<CAsSerializer<T, U>>().size(&this->m_value, protocolVersion)
                   : 0;
    }
    tvl::base::CStringUtf8 toString(uint32_t protocolVersion) const override {
        return serializerInstance<CAsSerializer<T, U>>().toString(&this->m_value, protocolVersion);
    }
};

// A whole record, written through the record's own operations with nothing
// around it.
template <class R>
class CSelfHolder : public CHolder {
public:
    using ValueType = R;

    // Extra arguments go to the record's constructor.
    template <class... Args>
    CSelfHolder(bool deleted, uint32_t version, Args&&... args)
        : CHolder(deleted, version), m_value(std::forward<Args>(args)...) {}

    const R& getValue() const { return m_value; }
    R& getValue() { return m_value; }
    void setValue(const R& value) {
        m_value = value;
        m_isSet = true;
    }

    void write(COutStream& stream) const override {
        if (isPresent(stream.m_protocolVersion))
            m_value.write(stream);
    }
    void read(CInStream& stream) override {
        if (isPresent(stream.m_protocolVersion))
            m_value.read(stream);
        m_isSet = true;
    }
    uint64_t size(uint32_t protocolVersion) const override {
        return isPresent(protocolVersion) ? m_value.size(protocolVersion) : 0;
    }
    tvl::base::CStringUtf8 toString(uint32_t protocolVersion) const override {
        return m_value.toString(protocolVersion);
    }
    bool isEmpty() const override { return false; }

protected:
    R m_value;
};

// Shared code of the vector holders (count handling and texts).
class CVecHolderBase : public CHolder {
protected:
    CVecHolderBase(bool deleted, uint32_t version) : CHolder(deleted, version) {}

    static tvl::base::CStringUtf8 textHead(std::size_t count);
    static void appendElementText(tvl::base::CStringUtf8& text, std::size_t index,
                                  const tvl::base::CStringUtf8& elementText);
};

// The storage of the last large list of records of a kind that declares a
// reset for reuse (`resetForReuse`): when the list that holds it goes (its
// message freed, by whichever owner let go of it last), its vector, records,
// text buffers and all, is kept here, and the next large list of that kind
// is read into it instead of allocating and building its records afresh
// (and freeing the old ones). A steady stream of lobby lists thus makes and
// frees almost nothing. One list is kept per kind, the largest given.
template <class T>
class CSpareListStorage {
public:
    // Lists shorter than this are neither kept nor given one.
    static constexpr std::size_t kMinRecords = 256;

    // Takes the vector's storage when worth keeping (the vector is left
    // empty then); whatever it displaces is freed outside the lock.
    static void give(std::vector<T>& values) {
        if (values.capacity() < kMinRecords)
            return;
        std::vector<T> displaced;
        {
            CSlot& slot = instance();
            std::lock_guard<std::mutex> lock(slot.mutex);
            if (slot.values.capacity() >= values.capacity())
                return;
            displaced.swap(slot.values);
            slot.values.swap(values);
        }
    }

    // Swaps the kept storage into an empty vector that is to hold `count`
    // records; false when none is kept or the list is short.
    static bool take(std::vector<T>& values, std::size_t count) {
        if (count < kMinRecords || values.capacity() != 0)
            return false;
        CSlot& slot = instance();
        std::lock_guard<std::mutex> lock(slot.mutex);
        if (slot.values.capacity() == 0)
            return false;
        values.swap(slot.values);
        return true;
    }

private:
    struct CSlot {
        std::mutex mutex;
        std::vector<T> values;
    };
    // Never destroyed: holders freed late in the program's exit still give
    // to it.
    static CSlot& instance() {
        static CSlot* const slot = new CSlot;
        return *slot;
    }
};

// What a list's reader gathers of each record of a kind that declares a
// digest (`ListDigest` and `digestForList`): the few fields that whoever
// applies the list reads of every entry, taken while the record just read is
// still in cache and kept in one small array beside the list. Kinds without
// one get an empty digest that is never gathered.
struct CNoListDigest {};
template <class T, class = void>
struct CListDigestOf {
    using type = CNoListDigest;
    static constexpr bool kGathered = false;
};
template <class T>
struct CListDigestOf<T, std::enable_if_t<std::is_same<decltype(&T::digestForList),
                                                      void (T::*)(typename T::ListDigest&) const>::value>> {
    using type = typename T::ListDigest;
    static constexpr bool kGathered = true;
};

// A vector of records or scalars; S is the element serializer. Each element
// has a set flag: true once it was added, set or read. Elements are flagged
// from the front only, so the flags are kept as the count of flagged ones.
template <class T, class S>
class CVecHolder : public CVecHolderBase {
public:
    using ValueType = std::vector<T>;
    using ElementType = T;

    using ListDigest = typename CListDigestOf<T>::type;

    CVecHolder(bool deleted, uint32_t version) : CVecHolderBase(deleted, version) {}
    ~CVecHolder() override {
        // Nobody else can reach the values now: their storage may serve the
        // next list of this kind.
        if constexpr (kReusesStorage)
            CSpareListStorage<T>::give(m_values);
        if constexpr (CListDigestOf<T>::kGathered)
            CSpareListStorage<ListDigest>::give(m_digests);
    }

    const std::vector<T>& getValue() const { return m_values; }
    std::vector<T>& getValue() {
        // The caller may change the values: the digests may no longer match.
        // (A reader of a received message shared between threads may come
        // here just to read: the mark is atomic.)
        m_digestsCurrent.store(false, std::memory_order_relaxed);
        return m_values;
    }
    // The digest of every value, in the values' order, as the last complete
    // read gathered them; null when the values were not read whole from a
    // stream or may have changed since (or the kind has no digest).
    const std::vector<ListDigest>* getListDigests() const {
        if (!m_digestsCurrent.load(std::memory_order_relaxed) || m_digests.size() != m_values.size())
            return nullptr;
        return &m_digests;
    }
    std::vector<bool> getSetFlags() const {
        // Built by assign: the counted constructor of an empty bit vector
        // offsets a null pointer inside the library.
        std::vector<bool> flags;
        if (m_setCount != 0)
            flags.assign(m_setCount, true);
        return flags;
    }

    void setValue(const std::vector<T>& values) {
        m_digestsCurrent.store(false, std::memory_order_relaxed);
        m_values = values;
        m_setCount = m_values.size();
        m_isSet = true;
    }
    void addValue(const T& value) {
        m_digestsCurrent.store(false, std::memory_order_relaxed);
        m_values.push_back(value);
        ++m_setCount;
    }

    // True when empty, else when every element was set or read.
    bool isSet() const override {
        if (m_values.empty())
            return true;
        return m_setCount >= m_values.size();
    }
    bool isEmpty() const override { return m_values.empty(); }

    void write(COutStream& stream) const override {
        if (!isPresent(stream.m_protocolVersion))
            return;
        // Refuses a vector longer than readers accept.
        writeElementCount(stream, m_values.size());
        const S& serializer = serializerInstance<S>();
        for (const T& element : m_values)
            serializer.write(stream, &element);
    }

    void read(CInStream& stream) override {
        if (!isPresent(stream.m_protocolVersion))
            return;
        m_digestsCurrent.store(false, std::memory_order_relaxed);
        // A count above the limit raises before anything changes; one that the
        // remaining data cannot hold fails the stream instead of allocating.
        const uint32_t count = readElementCount(stream, CElementMinWireSize<S>::value);
        if (stream.hasError() && count == 0)
            return;
        if constexpr (CElementFixedWireSize<S>::value != 0) {
            if (const uint8_t* bytes = stream.take(count * CElementFixedWireSize<S>::value)) {
                m_values.resize(count);
                for (std::size_t i = 0; i < count; ++i)
                    m_values[i] = detail::loadLE<T>(bytes + i * CElementFixedWireSize<S>::value);
                m_setCount = count;
                return;
            }
        }
        // Records of a list freed earlier, reset to their defaults one by
        // one before being read as new ones (the first `reused` elements).
        std::size_t reused = 0;
        if constexpr (kReusesStorage) {
            if (CSpareListStorage<T>::take(m_values, count))
                reused = std::min<std::size_t>(m_values.size(), count);
        }
        // Surplus elements go first; new ones are made only as they are read,
        // so memory follows the data actually present.
        if (m_values.size() > count)
            m_values.resize(count);
        // Elements of a known minimum size were just checked against the data
        // left, so room for all of them can be made at once. Records take at
        // least a byte each in practice: room for as many as the data left
        // could hold is made at once, so that each one is read where it
        // stays and the vector never grows by copying the records read.
        const std::size_t room =
            CElementMinWireSize<S>::value != 0
                ? count
                : static_cast<std::size_t>(std::min<uint64_t>(count, stream.getRemainingSize()));
        m_values.reserve(room);
        m_setCount = std::min(m_setCount, m_values.size());
        if constexpr (CListDigestOf<T>::kGathered) {
            CSpareListStorage<ListDigest>::take(m_digests, count);
            m_digests.clear();
            m_digests.reserve(room);
        }
        const S& serializer = serializerInstance<S>();
        CFreshReads fresh;
        std::size_t i = 0;
        try {
            for (; i < count; ++i) {
                if (i == m_values.size()) {
                    m_values.emplace_back();
                    readNewElement(serializer, stream, m_values[i], fresh);
                } else if (i < reused) {
                    if constexpr (kReusesStorage)
                        m_values[i].resetForReuse();
                    readNewElement(serializer, stream, m_values[i], fresh);
                } else {
                    serializer.read(stream, &m_values[i]);
                }
                m_setCount = std::max(m_setCount, i + 1);
                if (stream.hasError()) {
                    // The data ran out: whatever follows would be garbage, and
                    // the caller rejects the message anyway.
                    m_values.resize(i + 1);
                    m_setCount = i + 1;
                    return;
                }
                if constexpr (CListDigestOf<T>::kGathered) {
                    m_digests.emplace_back();
                    m_values[i].digestForList(m_digests.back());
                }
            }
        } catch (...) {
            // As when the data runs out: the elements after the one whose
            // read threw go (a freed list's old records among them).
            if (i < m_values.size()) {
                m_values.resize(i + 1);
                m_setCount = std::min(m_setCount, i + 1);
            }
            throw;
        }
        m_digestsCurrent.store(CListDigestOf<T>::kGathered, std::memory_order_relaxed);
    }

    uint64_t size(uint32_t protocolVersion) const override {
        if (!isPresent(protocolVersion))
            return 0;
        uint64_t total = 2;
        const S& serializer = serializerInstance<S>();
        for (const T& element : m_values)
            total += serializer.size(&element, protocolVersion);
        return total;
    }

    tvl::base::CStringUtf8 toString(uint32_t protocolVersion) const override {
        tvl::base::CStringUtf8 text = textHead(m_values.size());
        const S& serializer = serializerInstance<S>();
        for (std::size_t i = 0; i < m_values.size(); ++i)
            appendElementText(text, i, serializer.toString(&m_values[i], protocolVersion));
        return text;
    }

protected:
    std::vector<T> m_values;
    std::size_t m_setCount = 0;
    std::vector<ListDigest> m_digests;
    std::atomic<bool> m_digestsCurrent{false};

private:
    template <class U, class = void>
    struct CResetsForReuse : std::false_type {};
    template <class U>
    struct CResetsForReuse<U, std::enable_if_t<std::is_same<decltype(&U::resetForReuse), void (U::*)()>::value>>
        : std::true_type {};
    // Records that can be put back to their defaults in place keep the
    // storage of freed lists for the next one (see CSpareListStorage).
    static constexpr bool kReusesStorage = CResetsForReuse<T>::value;

    // A record just made that declares a read of its own for that case
    // (fields at their defaults passed over) is read through it.
    template <class U, class = void>
    struct CReadsFresh : std::false_type {};
    template <class U>
    struct CReadsFresh<U, std::enable_if_t<std::is_same<decltype(&U::readFresh), bool (U::*)(CInStream&)>::value>>
        : std::true_type {};

    // Whether new elements are read through their own fresh read: it says
    // after each one whether it paid; after one that did not, the next
    // kProbeEvery - 1 are read plainly (a list of full records pays nothing
    // for the look at their bytes).
    struct CFreshReads {
        static constexpr unsigned kProbeEvery = 64;
        unsigned plainLeft = 0;
    };

    static void readNewElement(const S& serializer, CInStream& stream, T& element, CFreshReads& fresh) {
        if constexpr (std::is_same<S, CSerializer<ISerializable>>::value && CReadsFresh<T>::value) {
            if (fresh.plainLeft == 0) {
                if (!element.readFresh(stream)) fresh.plainLeft = CFreshReads::kProbeEvery - 1;
                return;
            }
            --fresh.plainLeft;
        }
        (void)fresh;
        serializer.read(stream, &element);
    }
};

// A string value whose text form never shows the secret.
class CPasswordStringHolder : public CVHolder<tvl::base::CStringUtf8> {
public:
    CPasswordStringHolder(bool deleted, uint32_t version)
        : CVHolder<tvl::base::CStringUtf8>(deleted, version, tvl::base::CStringUtf8()) {}

    // The empty text for an empty value, otherwise "***" whatever its length.
    tvl::base::CStringUtf8 toString(uint32_t protocolVersion) const override;
};

// A whole nested message (type identifier, message identifier, fields),
// written, read, sized and printed by CMessageSerializer.
class CMessageHolder : public CHolder {
public:
    using ValueType = std::shared_ptr<CMessage>;

    CMessageHolder(bool deleted, uint32_t version, std::shared_ptr<CMessage> initial);
    ~CMessageHolder() override;

    std::shared_ptr<CMessage> getValue() const { return m_value; }
    void setValue(std::shared_ptr<CMessage> value);

    // write and size raise ELogicError while no message is held.
    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    uint64_t size(uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(uint32_t protocolVersion) const override;
    bool isEmpty() const override { return false; }

private:
    std::shared_ptr<CMessage> m_value;
};

}  // namespace Poker
