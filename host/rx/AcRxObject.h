// AcRxObject: root of every run-time typed object of the platform, and the class-declaration macros that
// give a class its descriptor (desc), its checked cast and isA.
#pragma once

#include "rx/AcHeap.h"
#include "rx/AcadErrorStatus.h"
#include "rx/adesk.h"

#include <new>

class AcRxClass;

// Declares the run-time type members of a class. The matching definition is one of the
// ACRX_*_DEFINE_MEMBERS macros of rx/AcRxClass.h (host classes) or hand-written (module classes).
#define ACRX_DECLARE_MEMBERS(CLASS_NAME)                                                                     \
    virtual AcRxClass* isA() const override;                                                                 \
    static AcRxClass* gpDesc;                                                                                \
    static AcRxClass* desc();                                                                                \
    static CLASS_NAME* cast(const AcRxObject* inPtr)                                                         \
    {                                                                                                        \
        return ((inPtr == nullptr) || !inPtr->isKindOf(CLASS_NAME::desc()))                                  \
                   ? nullptr                                                                                 \
                   : const_cast<CLASS_NAME*>(static_cast<const CLASS_NAME*>(inPtr));                         \
    }                                                                                                        \
    static void rxInit()

class AcRxObject
{
public:
    virtual ~AcRxObject();

    static AcRxClass* gpDesc;
    static AcRxClass* desc();
    static AcRxObject* cast(const AcRxObject* inPtr) { return const_cast<AcRxObject*>(inPtr); }

    virtual AcRxClass* isA() const;
    // True when this object's class is aClass or derives from it.
    bool isKindOf(const AcRxClass* aClass) const;

    virtual AcRxObject* clone() const;
    virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);
    virtual bool isEqualTo(const AcRxObject* other) const;

    // Run-time objects live on the host heap: their memory comes from acHeapAlloc and goes back with
    // acHeapFree. The placement forms are declared as well, since a class operator new hides the global ones.
    static void* operator new(std::size_t size)
    {
        void* block = acHeapAlloc(size);
        if (block == nullptr)
            throw std::bad_alloc();
        return block;
    }
    static void* operator new[](std::size_t size) { return operator new(size); }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return acHeapAlloc(size); }
    static void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
    {
        return acHeapAlloc(size);
    }
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* block) noexcept { acHeapFree(block); }
    static void operator delete[](void* block) noexcept { acHeapFree(block); }
    static void operator delete(void* block, const std::nothrow_t&) noexcept { acHeapFree(block); }
    static void operator delete[](void* block, const std::nothrow_t&) noexcept { acHeapFree(block); }
    static void operator delete(void*, void*) noexcept {}

protected:
    AcRxObject() = default;
};
