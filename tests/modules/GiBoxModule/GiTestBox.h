// GiTestBox: a custom entity for the tests of drawing: an axis-aligned box (corner and size, filed) that
// draws itself per viewport as a shell in green with a red circle on its top. The box module registers it
// in cadhost; tests register the same class in their own process to write drawings that hold boxes.
// The class has internal linkage: a module must not export inline statics (they would keep it mapped).
#pragma once

#include "db/AcDbDwgFiler.h"
#include "db/AcDbEntity.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "rx/AcRxClass.h"

namespace
{
class GiTestBox : public AcDbEntity
{
public:
    static AcRxClass*& Slot()
    {
        static AcRxClass* cls = nullptr;
        return cls;
    }
    static AcRxClass* desc() { return Slot(); }
    AcRxClass* isA() const override { return Slot(); }

    static void Register()
    {
        AcDbEntity::desc();
        if (Slot() == nullptr)
            Slot() = newAcRxClass(
                L"GiTestBox", L"AcDbEntity", 0, [] { return static_cast<AcRxObject*>(new GiTestBox()); },
                L"GITESTBOX", L"Drawing test box");
    }
    static void Unregister()
    {
        deleteAcRxClass(Slot());
        Slot() = nullptr;
    }

    AcGePoint3d m_corner;
    AcGeVector3d m_size{1.0, 1.0, 1.0};

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
        if (es != Acad::eOk)
            return es;
        filer->writePoint3d(m_corner);
        filer->writeVector3d(m_size);
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
        if (es != Acad::eOk)
            return es;
        filer->readPoint3d(&m_corner);
        filer->readVector3d(&m_size);
        return filer->filerStatus();
    }

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw*) override { return Adesk::kFalse; }
    void subViewportDraw(AcGiViewportDraw* vd) override
    {
        const AcGePoint3d& c = m_corner;
        const AcGeVector3d& s = m_size;
        const AcGePoint3d v[8] = {c,
                                  c + AcGeVector3d(s.x, 0, 0),
                                  c + AcGeVector3d(s.x, s.y, 0),
                                  c + AcGeVector3d(0, s.y, 0),
                                  c + AcGeVector3d(0, 0, s.z),
                                  c + AcGeVector3d(s.x, 0, s.z),
                                  c + s,
                                  c + AcGeVector3d(0, s.y, s.z)};
        static const Adesk::Int32 faces[] = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4,
                                             4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7};
        vd->subEntityTraits().setColor(3);
        vd->geometry().shell(8, v, sizeof(faces) / sizeof(faces[0]), faces);
        vd->subEntityTraits().setColor(1);
        const double radius = 0.25 * (s.x < s.y ? s.x : s.y);
        vd->geometry().circle(c + AcGeVector3d(s.x / 2, s.y / 2, s.z), radius, AcGeVector3d::kZAxis);
    }
};
} // namespace
