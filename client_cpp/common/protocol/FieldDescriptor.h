#pragma once

// Field descriptors: the declaration of one field inside one message type
// (name, description, version, deleted flag, default) and the maker of that
// field's holder in every new message of the type.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <memory>
#include <new>

#include "common/protocol/Holder.h"

namespace Poker {

class CMessage;

class CFieldDescriptor {
public:
    virtual ~CFieldDescriptor();

    // The constant type-name text of the field's kind ("uint", "IntList"...).
    virtual const char* getTypeName() const = 0;
    // A new holder of the field's kind; the caller owns it.
    virtual CHolder* createHolder() const = 0;
    // Bytes of the holder when it can be made in place inside a message's
    // one block of holders (placeHolder); 0 when it is made on its own.
    virtual std::size_t holderSize() const { return 0; }
    // Makes the holder at `place` (holderSize() bytes, aligned for
    // std::max_align_t); the caller destroys it without freeing the place.
    virtual CHolder* placeHolder(void* /*place*/) const { return nullptr; }
    // True when a holder made in place owns nothing and its destructor does
    // nothing: its message then just releases the place.
    virtual bool placedHolderEndsTrivially() const { return false; }

    const char* getName() const { return m_name; }
    const char* getDescription() const { return m_description; }
    uint32_t getVersion() const { return m_version; }
    bool isDeleted() const { return m_deleted; }

protected:
    // name and description are not copied: they must outlive the descriptor
    // (the catalogue passes literals). A null description means none.
    CFieldDescriptor(const char* name, const char* description, uint32_t version, bool deleted)
        : m_name(name), m_description(description ? description : ""), m_version(version), m_deleted(deleted) {}
    CFieldDescriptor(const CFieldDescriptor&) = delete;
    CFieldDescriptor& operator=(const CFieldDescriptor&) = delete;

    const char* m_name;
    const char* m_description;
    uint32_t m_version;
    bool m_deleted;
};

// Type-name text of a descriptor class. The generic descriptors below read
// it from here; whoever declares a record or seat member specialises it
// (before the descriptor is used) with POKER_FIELD_TYPE_NAME, at namespace
// Poker scope, e.g.
//   POKER_FIELD_TYPE_NAME("CTablesInfo", CVectorFieldDescriptor<CTableInfo>);
template <class Descriptor>
struct CFieldTypeName;

#define POKER_FIELD_TYPE_NAME(text, ...)                 \
    template <>                                          \
    struct CFieldTypeName<__VA_ARGS__> {                 \
        static constexpr const char* value = text;       \
    }

// How a record field builds its record. By default the record is
// default-constructed; a record that needs a constructor argument specialises
// this (e.g. returning new CSelfHolder<R>(deleted, version, 1u)).
template <class R>
struct CRecordHolderMaker {
    static CSelfHolder<R>* create(bool deleted, uint32_t version) { return new CSelfHolder<R>(deleted, version); }
};

// A plain value of type T with a default.
template <class T>
class CValueFieldDescriptor : public CFieldDescriptor {
public:
    CValueFieldDescriptor(const char* name, const char* description, uint32_t version, bool deleted,
                          const T& defaultValue = T())
        : CFieldDescriptor(name, description, version, deleted), m_default(defaultValue) {}

    const char* getTypeName() const override { return CFieldTypeName<CValueFieldDescriptor<T>>::value; }
    CHolder* createHolder() const override { return new CVHolder<T>(m_deleted, m_version, m_default); }
    std::size_t holderSize() const override { return sizeof(CVHolder<T>); }
    CHolder* placeHolder(void* place) const override { return new (place) CVHolder<T>(m_deleted, m_version, m_default); }
    bool placedHolderEndsTrivially() const override { return std::is_trivially_destructible<T>::value; }

    const T& getDefault() const { return m_default; }

protected:
    T m_default;
};

// A value of type T sent narrowed to U, with a default.
template <class T, class U>
class CValueAsFieldDescriptor : public CFieldDescriptor {
public:
    CValueAsFieldDescriptor(const char* name, const char* description, uint32_t version, bool deleted,
                            const T& defaultValue = T())
        : CFieldDescriptor(name, description, version, deleted), m_default(defaultValue) {}

    const char* getTypeName() const override { return CFieldTypeName<CValueAsFieldDescriptor<T, U>>::value; }
    CHolder* createHolder() const override { return new CAsHolder<T, U>(m_deleted, m_version, m_default); }
    std::size_t holderSize() const override { return sizeof(CAsHolder<T, U>); }
    CHolder* placeHolder(void* place) const override {
        return new (place) CAsHolder<T, U>(m_deleted, m_version, m_default);
    }
    bool placedHolderEndsTrivially() const override { return std::is_trivially_destructible<T>::value; }

    const T& getDefault() const { return m_default; }

protected:
    T m_default;
};

// A whole record R.
template <class R>
class CSelfFieldDescriptor : public CFieldDescriptor {
public:
    CSelfFieldDescriptor(const char* name, const char* description, uint32_t version, bool deleted)
        : CFieldDescriptor(name, description, version, deleted) {}

    const char* getTypeName() const override { return CFieldTypeName<CSelfFieldDescriptor<R>>::value; }
    CHolder* createHolder() const override { return CRecordHolderMaker<R>::create(m_deleted, m_version); }
};

// A vector of records R, each through its own operations.
template <class R>
class CVectorFieldDescriptor : public CFieldDescriptor {
public:
    using HolderType = CVecHolder<R, CSerializer<ISerializable>>;

    CVectorFieldDescriptor(const char* name, const char* description, uint32_t version, bool deleted)
        : CFieldDescriptor(name, description, version, deleted) {}

    const char* getTypeName() const override { return CFieldTypeName<CVectorFieldDescriptor<R>>::value; }
    CHolder* createHolder() const override { return new HolderType(m_deleted, m_version); }
    std::size_t holderSize() const override { return sizeof(HolderType); }
    CHolder* placeHolder(void* place) const override { return new (place) HolderType(m_deleted, m_version); }
};

// A vector of T whose elements go through element serializer S.
template <class T, class S>
class CSimpleVectorFieldDescriptor : public CFieldDescriptor {
public:
    using HolderType = CVecHolder<T, S>;

    CSimpleVectorFieldDescriptor(const char* name, const char* description, uint32_t version, bool deleted)
        : CFieldDescriptor(name, description, version, deleted) {}

    const char* getTypeName() const override { return CFieldTypeName<CSimpleVectorFieldDescriptor<T, S>>::value; }
    CHolder* createHolder() const override { return new HolderType(m_deleted, m_version); }
    std::size_t holderSize() const override { return sizeof(HolderType); }
    CHolder* placeHolder(void* place) const override { return new (place) HolderType(m_deleted, m_version); }
};

// A string whose text form hides the value.
class CPasswordStringDescriptor : public CFieldDescriptor {
public:
    CPasswordStringDescriptor(const char* name, const char* description, uint32_t version, bool deleted)
        : CFieldDescriptor(name, description, version, deleted) {}

    const char* getTypeName() const override;
    CHolder* createHolder() const override;
};

// A whole nested message.
class CMessageWrapperDescriptor : public CFieldDescriptor {
public:
    CMessageWrapperDescriptor(const char* name, const char* description, uint32_t version, bool deleted,
                              std::shared_ptr<CMessage> defaultValue = std::shared_ptr<CMessage>());
    ~CMessageWrapperDescriptor() override;

    const char* getTypeName() const override;
    CHolder* createHolder() const override;

    const std::shared_ptr<CMessage>& getDefault() const { return m_default; }

protected:
    std::shared_ptr<CMessage> m_default;
};

// Type names of the members that do not depend on a record.
POKER_FIELD_TYPE_NAME("uint", CValueFieldDescriptor<unsigned int>);
POKER_FIELD_TYPE_NAME("int", CValueFieldDescriptor<int>);
POKER_FIELD_TYPE_NAME("Funds", CValueFieldDescriptor<long long>);
POKER_FIELD_TYPE_NAME("double", CValueFieldDescriptor<double>);
POKER_FIELD_TYPE_NAME("string", CValueFieldDescriptor<tvl::base::CStringUtf8>);
POKER_FIELD_TYPE_NAME("int", CValueAsFieldDescriptor<int, char>);
POKER_FIELD_TYPE_NAME("bool", CValueAsFieldDescriptor<bool, char>);
POKER_FIELD_TYPE_NAME("IntList", CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>);
POKER_FIELD_TYPE_NAME("UIntList", CSimpleVectorFieldDescriptor<unsigned int, CListSpecificSerializer<unsigned int>>);
POKER_FIELD_TYPE_NAME("FundsList", CSimpleVectorFieldDescriptor<long long, CListSpecificSerializer<long long>>);
POKER_FIELD_TYPE_NAME("StringList",
                      CSimpleVectorFieldDescriptor<tvl::base::CStringUtf8, CSerializer<tvl::base::CStringUtf8>>);

}  // namespace Poker
