// AcDbObjectPointer<T>: opens an object for the lifetime of the pointer and closes it at the end. An
// object made with create() (not in a database) is deleted at the end instead, unless it was added to a
// database meanwhile or released.
#pragma once

#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"

template <class T> class AcDbObjectPointer
{
public:
    AcDbObjectPointer() = default;
    AcDbObjectPointer(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false)
    {
        open(id, mode, openErased);
    }
    ~AcDbObjectPointer() { closeInternal(); }
    AcDbObjectPointer(const AcDbObjectPointer&) = delete;
    AcDbObjectPointer& operator=(const AcDbObjectPointer&) = delete;

    Acad::ErrorStatus openStatus() const { return m_status; }
    Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool openErased = false)
    {
        closeInternal();
        m_status = acdbOpenObject(m_object, id, mode, openErased);
        return m_status;
    }
    // Takes over an object already opened (or not in a database) by the caller.
    Acad::ErrorStatus acquire(T*& objToAcquire)
    {
        if (objToAcquire == nullptr)
            return Acad::eNullPtr;
        closeInternal();
        m_object = objToAcquire;
        objToAcquire = nullptr;
        m_status = Acad::eOk;
        return Acad::eOk;
    }
    // Gives up the object without closing it.
    Acad::ErrorStatus release(T*& releasedObj)
    {
        if (m_object == nullptr)
            return Acad::eNullPtr;
        releasedObj = m_object;
        m_object = nullptr;
        m_status = Acad::eNullPtr;
        return Acad::eOk;
    }
    Acad::ErrorStatus close()
    {
        if (m_object == nullptr)
            return Acad::eNullPtr;
        closeInternal();
        return Acad::eOk;
    }
    Acad::ErrorStatus create()
    {
        closeInternal();
        m_object = new T();
        m_status = Acad::eOk;
        return Acad::eOk;
    }

    T* object() { return m_object; }
    const T* object() const { return m_object; }
    T* operator->() { return m_object; }
    const T* operator->() const { return m_object; }
    operator T*() { return m_object; }
    operator const T*() const { return m_object; }

private:
    void closeInternal()
    {
        if (m_object != nullptr)
        {
            if (m_object->objectId().isNull())
                delete m_object;
            else
                m_object->close();
        }
        m_object = nullptr;
        m_status = Acad::eNullPtr;
    }

    T* m_object = nullptr;
    Acad::ErrorStatus m_status = Acad::eNullPtr;
};

using AcDbEntityPointer = AcDbObjectPointer<AcDbEntity>;
