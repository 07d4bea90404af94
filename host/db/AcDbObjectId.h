// AcDbObjectId and its typed kinds: the session-long identity of a database object. An id refers to a stub
// owned by its database; the null id refers to none. Its full value (asOldId) is what a copy filer records.
#pragma once

#include "db/AcDbHandle.h"
#include "rx/adesk.h"

#include <functional>

class AcDbStub;
class AcRxClass;
class AcDbDatabase;

class AcDbObjectId
{
public:
    AcDbObjectId() = default;
    explicit AcDbObjectId(AcDbStub* stub) : m_stub(stub) {}

    static const AcDbObjectId kNull;

    bool isNull() const { return m_stub == nullptr; }
    void setNull() { m_stub = nullptr; }
    // True when the id refers to an object of a live database.
    bool isValid() const;
    bool isErased() const;
    bool isEffectivelyErased() const { return isErased(); }
    AcDbDatabase* database() const;
    AcDbDatabase* originalDatabase() const { return database(); }
    AcDbHandle handle() const;
    // The class of the object the id refers to; null when the id is not valid.
    AcRxClass* objectClass() const;

    Adesk::IntPtr asOldId() const { return reinterpret_cast<Adesk::IntPtr>(m_stub); }
    AcDbObjectId& setFromOldId(Adesk::IntPtr oldId)
    {
        m_stub = reinterpret_cast<AcDbStub*>(oldId);
        return *this;
    }
    AcDbStub* stub() const { return m_stub; }

    bool operator==(const AcDbObjectId& other) const { return m_stub == other.m_stub; }
    bool operator!=(const AcDbObjectId& other) const { return m_stub != other.m_stub; }
    bool operator<(const AcDbObjectId& other) const { return m_stub < other.m_stub; }
    bool operator>(const AcDbObjectId& other) const { return m_stub > other.m_stub; }
    bool operator<=(const AcDbObjectId& other) const { return m_stub <= other.m_stub; }
    bool operator>=(const AcDbObjectId& other) const { return m_stub >= other.m_stub; }

protected:
    AcDbStub* m_stub = nullptr;
};

// The four reference kinds a filer distinguishes. They carry no data of their own.
class AcDbHardOwnershipId : public AcDbObjectId
{
public:
    AcDbHardOwnershipId() = default;
    AcDbHardOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};

class AcDbSoftOwnershipId : public AcDbObjectId
{
public:
    AcDbSoftOwnershipId() = default;
    AcDbSoftOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};

class AcDbHardPointerId : public AcDbObjectId
{
public:
    AcDbHardPointerId() = default;
    AcDbHardPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};

class AcDbSoftPointerId : public AcDbObjectId
{
public:
    AcDbSoftPointerId() = default;
    AcDbSoftPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};

template <> struct std::hash<AcDbObjectId>
{
    size_t operator()(const AcDbObjectId& id) const noexcept { return std::hash<const void*>()(id.stub()); }
};
