// Hatches: pattern, loops, transform, extents, outline drawing and filing.
#include "db/AcDbHatch.h"

#include "db/AcDbDwgFiler.h"
#include "db/DbGeometry.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "rx/AcRxClass.h"

#include <cwctype>

// Stores a hatch as 2D loops plus the normal and elevation that place their plane in space;
// toWorld joins the two for transform, extents and drawing. Each loop keeps exactly one bulge per
// vertex and at least two vertices, which appendLoop and dwgInFields enforce and the other methods
// rely on. Setters check their input before asserting write access, so a refused value changes
// nothing.
ACRX_CONS_DEFINE_MEMBERS(AcDbHatch, AcDbEntity, L"HATCH")

namespace
{
// The predefined patterns this host knows, compared ignoring case as the platform does. A predefined name
// outside the list is refused, as an unknown name is refused by the platform's pattern file.
const wchar_t* const kPredefinedPatterns[] = {
    L"SOLID",  L"ANSI31", L"ANSI32", L"ANSI33", L"ANSI34", L"ANSI35", L"ANSI36", L"ANSI37",
    L"ANSI38", L"ANGLE",  L"BRICK",  L"CROSS",  L"DASH",   L"DOTS",   L"EARTH",  L"GRAVEL",
    L"HEX",    L"HONEY",  L"INSUL",  L"LINE",   L"NET",    L"NET3",   L"SQUARE", L"ZIGZAG",
};

// The loop stops at the end of the shorter text, and the final comparison is true only if both
// ended there: "net" matches "NET" but not "NET3".
bool EqualIgnoringCase(const wchar_t* a, const wchar_t* b)
{
    for (; *a != L'\0' && *b != L'\0'; ++a, ++b)
        if (std::towupper(*a) != std::towupper(*b))
            return false;
    return *a == *b;
}

bool IsPredefinedPattern(const ACHAR* name)
{
    for (const wchar_t* known : kPredefinedPatterns)
        if (EqualIgnoringCase(name, known))
            return true;
    return false;
}
} // namespace

// Only predefined names are checked against the list; user and custom patterns may carry any
// non-null name.
Acad::ErrorStatus AcDbHatch::setPattern(HatchPatternType type, const ACHAR* name)
{
    if (name == nullptr)
        return Acad::eInvalidInput;
    if (type == kPreDefined && !IsPredefinedPattern(name))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_patternType = type;
    m_patternName = name;
    return Acad::eOk;
}

AcDbHatch::HatchPatternType AcDbHatch::patternType() const
{
    assertReadEnabled();
    return m_patternType;
}

const ACHAR* AcDbHatch::patternName() const
{
    assertReadEnabled();
    // Points into the hatch's own string, so it stays usable only until the name changes or the
    // hatch is destroyed.
    return m_patternName.c_str();
}

double AcDbHatch::patternScale() const
{
    assertReadEnabled();
    return m_patternScale;
}

Acad::ErrorStatus AcDbHatch::setPatternScale(double scale)
{
    // Written as a negated test so that NaN is refused along with zero and negative scales.
    if (!(scale > 0.0))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_patternScale = scale;
    return Acad::eOk;
}

double AcDbHatch::patternAngle() const
{
    assertReadEnabled();
    return m_patternAngle;
}

Acad::ErrorStatus AcDbHatch::setPatternAngle(double angle)
{
    assertWriteEnabled();
    m_patternAngle = angle;
    return Acad::eOk;
}

AcDbHatch::HatchStyle AcDbHatch::hatchStyle() const
{
    assertReadEnabled();
    return m_style;
}

Acad::ErrorStatus AcDbHatch::setHatchStyle(HatchStyle style)
{
    assertWriteEnabled();
    m_style = style;
    return Acad::eOk;
}

bool AcDbHatch::associative() const
{
    assertReadEnabled();
    return m_associative;
}

Acad::ErrorStatus AcDbHatch::setAssociative(bool associative)
{
    assertWriteEnabled();
    m_associative = associative;
    return Acad::eOk;
}

AcGeVector3d AcDbHatch::normal() const
{
    assertReadEnabled();
    return m_normal;
}

// The vertices are coordinates in the plane of this normal, so a new normal moves the whole hatch
// in space. It is stored at unit length so that the elevation remains a true distance along it.
Acad::ErrorStatus AcDbHatch::setNormal(const AcGeVector3d& normal)
{
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Acad::eOk;
}

double AcDbHatch::elevation() const
{
    assertReadEnabled();
    return m_elevation;
}

// Shifts every loop along the normal, since toWorld uses the elevation as the third coordinate.
Acad::ErrorStatus AcDbHatch::setElevation(double elevation)
{
    assertWriteEnabled();
    m_elevation = elevation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                        const AcGeDoubleArray& bulges)
{
    // Two vertices are enough because bulged edges between them can enclose an area. Bulges must
    // be absent or match the vertices one for one.
    if (vertices.length() < 2 || (bulges.length() != 0 && bulges.length() != vertices.length()))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    Loop loop;
    loop.type = loopType;
    for (int i = 0; i < vertices.length(); ++i)
    {
        loop.vertices.push_back(vertices[i]);
        // Missing bulges are stored as zeros, meaning straight edges, so later code can index both
        // arrays together.
        loop.bulges.push_back(bulges.length() != 0 ? bulges[i] : 0.0);
    }
    m_loops.push_back(loop);
    return Acad::eOk;
}

int AcDbHatch::numLoops() const
{
    assertReadEnabled();
    return static_cast<int>(m_loops.size());
}

// Replaces the contents of both arrays. Bulges come back one per vertex, as zeros even if the loop
// was appended without them. On a bad index the outputs are untouched.
Acad::ErrorStatus AcDbHatch::getLoopAt(int index, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                                       AcGeDoubleArray& bulges) const
{
    assertReadEnabled();
    if (index < 0 || index >= static_cast<int>(m_loops.size()))
        return Acad::eInvalidIndex;
    const Loop& loop = m_loops[static_cast<size_t>(index)];
    loopType = loop.type;
    vertices.setLogicalLength(0);
    bulges.setLogicalLength(0);
    for (size_t i = 0; i < loop.vertices.size(); ++i)
    {
        vertices.append(loop.vertices[i]);
        bulges.append(loop.bulges[i]);
    }
    return Acad::eOk;
}

// Later loops move down by one index, so a caller removing several should go from the highest
// index to the lowest.
Acad::ErrorStatus AcDbHatch::removeLoopAt(int index)
{
    if (index < 0 || index >= static_cast<int>(m_loops.size()))
        return Acad::eInvalidIndex;
    assertWriteEnabled();
    m_loops.erase(m_loops.begin() + index);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::evaluateHatch(bool)
{
    return Acad::eOk;
}

// Places the point in the plane's own axes with the elevation as z, then turns those axes into
// world axes. The result depends on the current normal and elevation.
AcGePoint3d AcDbHatch::toWorld(const AcGePoint2d& point) const
{
    return AcGeMatrix3d::planeToWorld(m_normal) * AcGePoint3d(point.x, point.y, m_elevation);
}

// Moves the loops by way of world space: lift the vertices with the old plane, transform them,
// derive the new plane, then project them back into it.
Acad::ErrorStatus AcDbHatch::subTransformBy(const AcGeMatrix3d& xform)
{
    // Bulges describe circular arcs, which stay circular only under uniform scaling; other
    // matrices are refused before anything changes.
    if (!xform.isUniScaledOrtho())
        return Acad::eNotApplicable;
    assertWriteEnabled();
    // All world points, this origin included, must be taken before the normal changes, because
    // toWorld reads the normal and elevation.
    const AcGePoint3d origin = xform * toWorld(AcGePoint2d(0, 0));
    std::vector<std::vector<AcGePoint3d>> world;
    for (const Loop& loop : m_loops)
    {
        world.emplace_back();
        for (const AcGePoint2d& p : loop.vertices)
            world.back().push_back(xform * toWorld(p));
    }
    m_normal.transformBy(xform);
    // The matrix may scale the normal, so its unit length is restored before the plane is built
    // from it.
    m_normal.normalize();
    const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(m_normal);
    // The new elevation is the moved plane origin's height along the new normal: with a Z normal,
    // elevation 5 moved up by 3 gives 8.
    m_elevation = (toPlane * origin).z;
    m_patternScale *= xform.scale();
    for (size_t l = 0; l < m_loops.size(); ++l)
    {
        for (size_t i = 0; i < m_loops[l].vertices.size(); ++i)
        {
            const AcGePoint3d p = toPlane * world[l][i];
            m_loops[l].vertices[i].set(p.x, p.y);
            // A mirroring matrix reverses the sense of turn within the plane, so each arc must
            // bend the other way: bulge 1 becomes -1.
            if (xform.det() < 0.0)
                m_loops[l].bulges[i] = -m_loops[l].bulges[i];
        }
    }
    return Acad::eOk;
}

// Starts from an empty box; a hatch without loops leaves it empty and reports eInvalidExtents.
Acad::ErrorStatus AcDbHatch::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    extents = AcDbExtents();
    for (const Loop& loop : m_loops)
    {
        for (const AcGePoint2d& p : loop.vertices)
            extents.addPoint(toWorld(p));
    }
    return extents.isValidExtents() ? Acad::eOk : Acad::eInvalidExtents;
}

Adesk::Boolean AcDbHatch::subWorldDraw(AcGiWorldDraw* wd)
{
    if (wd == nullptr)
        return Adesk::kTrue;
    for (const Loop& loop : m_loops)
    {
        std::vector<AcGePoint3d> points;
        for (const AcGePoint2d& p : loop.vertices)
            points.push_back(toWorld(p));
        // Repeats the first point to close the outline, so four vertices make five points. front()
        // needs a loop that is not empty, which the two-vertex minimum ensures.
        points.push_back(points.front());
        wd->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data(), &m_normal);
    }
    return Adesk::kTrue;
}

// The field order is the format that dwgInFields expects. Each count precedes its items, and the
// enums are written as single bytes.
Acad::ErrorStatus AcDbHatch::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_patternType));
    filer->writeString(m_patternName.c_str());
    filer->writeDouble(m_patternScale);
    filer->writeDouble(m_patternAngle);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_style));
    filer->writeBool(m_associative);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_elevation);
    filer->writeInt32(static_cast<Adesk::Int32>(m_loops.size()));
    for (const Loop& loop : m_loops)
    {
        filer->writeInt32(loop.type);
        filer->writeInt32(static_cast<Adesk::Int32>(loop.vertices.size()));
        for (size_t i = 0; i < loop.vertices.size(); ++i)
        {
            filer->writePoint2d(loop.vertices[i]);
            filer->writeDouble(loop.bulges[i]);
        }
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbHatch::dwgInFields(AcDbDwgFiler* filer)
{
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    // The bytes are read into locals so that they can be range-checked before becoming enum
    // values.
    Adesk::UInt8 type = kPreDefined, style = kNormal;
    AcString name;
    filer->readUInt8(&type);
    filer->readString(name);
    filer->readDouble(&m_patternScale);
    filer->readDouble(&m_patternAngle);
    filer->readUInt8(&style);
    filer->readBool(&m_associative);
    filer->readVector3d(&m_normal);
    filer->readDouble(&m_elevation);
    // A value beyond the last enumerator falls back to the default: type 3 becomes kPreDefined.
    m_patternType = type <= kCustomDefined ? static_cast<HatchPatternType>(type) : kPreDefined;
    m_style = style <= kIgnore ? static_cast<HatchStyle>(style) : kNormal;
    m_patternName = name.str();
    // A zero normal defines no plane, so the world Z axis takes its place.
    if (m_normal.isZeroLength())
        m_normal = AcGeVector3d::kZAxis;
    m_loops.clear();
    int loops = 0;
    DbGeometry::ReadFiledCount(filer, loops);
    // The filer's status is tested on every pass, so a failed read ends the loop however large the
    // count is.
    for (int l = 0; l < loops && filer->filerStatus() == Acad::eOk; ++l)
    {
        Loop loop;
        int count = 0;
        filer->readInt32(&loop.type);
        DbGeometry::ReadFiledCount(filer, count);
        for (int i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        {
            AcGePoint2d p;
            double bulge = 0.0;
            filer->readPoint2d(&p);
            filer->readDouble(&bulge);
            loop.vertices.push_back(p);
            loop.bulges.push_back(bulge);
        }
        // A loop that is too short is dropped only after its data has been read, which keeps the
        // filer in position for the next loop.
        if (loop.vertices.size() >= 2)
            m_loops.push_back(loop);
    }
    return filer->filerStatus();
}
