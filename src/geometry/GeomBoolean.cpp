// GeomBoolean: class constants, factory registration, the deep copy of its boundaries and filing (the
// thickness, then the counted boundary records).
#include "geometry/GeomBoolean.h"

#include "frame/DwgFilingHelpers.h"
#include "frame/DwgTextFiler.h"
#include "geometry/BooleanBoundary.h"

const Adesk::UInt16 GeomBoolean::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomBoolean)

GeomBoolean::GeomBoolean(TKVREntity* owner, const CString& thickness) : m_sThickness(thickness)
{
    m_pOwner = owner;
}

GeomBoolean::GeomBoolean(const GeomBoolean& other) : GeomBase(other), m_sThickness(other.m_sThickness)
{
    CopyBoundariesFrom(other);
}

GeomBoolean& GeomBoolean::operator=(const GeomBoolean& other)
{
    if (this == &other)
        return *this;
    GeomBase::operator=(other);
    m_sThickness = other.m_sThickness;
    DeleteBoundaries();
    CopyBoundariesFrom(other);
    return *this;
}

GeomBoolean::~GeomBoolean()
{
    DeleteBoundaries();
}

// A boundary holds host curves that are copied through their own filing, as the drawing keeps them; the
// selection marker is per-draw state and is carried over as it is.
void GeomBoolean::CopyBoundariesFrom(const GeomBoolean& other)
{
    for (int i = 0; i < other.m_Boundaries.length(); ++i)
    {
        const BooleanBoundary* source = other.m_Boundaries[i];
        if (source == nullptr)
            continue;
        DwgTextFiler filer;
        source->DwgOutFields(&filer);
        filer.seek(0, 0);
        auto* copy = new BooleanBoundary();
        copy->DwgInFields(&filer);
        copy->m_iGSMarker = source->m_iGSMarker;
        m_Boundaries.append(copy);
    }
}

void GeomBoolean::DeleteBoundaries()
{
    for (int i = 0; i < m_Boundaries.length(); ++i)
        delete m_Boundaries[i];
    m_Boundaries.setLogicalLength(0);
}

Acad::ErrorStatus GeomBoolean::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    WriteDwgString(filer, m_sThickness);
    // Empty slots are not filed: the count is that of the records written.
    INT_PTR count = 0;
    for (int i = 0; i < m_Boundaries.length(); ++i)
        count += m_Boundaries[i] != nullptr ? 1 : 0;
    WriteDwgInt32(filer, CastToInt(count));
    for (int i = 0; i < m_Boundaries.length(); ++i)
    {
        if (m_Boundaries[i] == nullptr)
            continue;
        if (const Acad::ErrorStatus status = m_Boundaries[i]->DwgOutFields(filer); status != Acad::eOk)
            return status;
    }
    return filer->filerStatus();
}

// Boundaries are read one by one and appended to those present; a failing record is dropped and its status
// answered, so a corrupt count stops at the end of the data.
Acad::ErrorStatus GeomBoolean::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadDwgString(filer, m_sThickness);
    Adesk::Int32 count = 0;
    ReadDwgInt32(filer, count);
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        auto* boundary = new BooleanBoundary();
        const Acad::ErrorStatus status = boundary->DwgInFields(filer);
        if (status != Acad::eOk || filer->filerStatus() != Acad::eOk)
        {
            delete boundary;
            return status != Acad::eOk ? status : filer->filerStatus();
        }
        m_Boundaries.append(boundary);
    }
    return filer->filerStatus();
}
