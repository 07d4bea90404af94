// GeomRoundFlex: class version, factory registration, filing (version, base block, texts in member order),
// the spline it owns, its evaluation and its validity.
#include "geometry/round/GeomRoundFlex.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbSpline.h"
#include "formula/ScriptEngine.h"
#include "geometry/FittingFrame.h"

#include <cmath>

// Holds the geometry's stored state and turns it into numbers. The four expression texts are what
// gets filed and copied; the spline is working state that Draw refits from them, so it is neither
// filed nor copied. Evaluate resolves the texts through the owner, and both Draw and the hanger
// search pass the result to IsValid before using it.
const Adesk::UInt16 GeomRoundFlex::m_ui16Version = 1;

REGISTER_GEOMETRY_CLASS(GeomRoundFlex)

namespace
{
// The spline a flex starts with: from the origin to (36, 0, -24), leaving along +X, arriving along -Z.
AcDbSpline* NewSpline()
{
    // Draw only replaces fit points 0 and 1 and the tangents, so the spline must start with
    // exactly two fit points.
    return new AcDbSpline(AcGePoint3dArray{AcGePoint3d(0, 0, 0), AcGePoint3d(36, 0, -24)},
                          AcGeVector3d::kXAxis, -AcGeVector3d::kZAxis, 4, 0.0);
}

constexpr int kFitPoints = 2;
} // namespace

GeomRoundFlex::GeomRoundFlex() : m_pSpline(NewSpline()) {}

// The destructor deletes the spline, so sharing the pointer between copies would free it twice.
GeomRoundFlex::GeomRoundFlex(const GeomRoundFlex& other)
    : GeomBase(other), m_strDiameter(other.m_strDiameter), m_strStartTangent(other.m_strStartTangent),
      m_strEndTangent(other.m_strEndTangent), m_strFitPoints(other.m_strFitPoints), m_pSpline(NewSpline())
{
}

GeomRoundFlex& GeomRoundFlex::operator=(const GeomRoundFlex& other)
{
    if (this == &other)
        return *this;
    GeomBase::operator=(other);
    m_strDiameter = other.m_strDiameter;
    m_strStartTangent = other.m_strStartTangent;
    m_strEndTangent = other.m_strEndTangent;
    m_strFitPoints = other.m_strFitPoints;
    // The spline stays this geometry's own.
    return *this;
}

GeomRoundFlex::~GeomRoundFlex()
{
    delete m_pSpline;
}

Acad::ErrorStatus GeomRoundFlex::DwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus status = WriteFrame(filer, m_ui16Version); status != Acad::eOk)
        return status;
    // This order is the record's layout and must match the list in DwgInFields.
    WriteTexts(filer, {&m_strDiameter, &m_strStartTangent, &m_strEndTangent, &m_strFitPoints});
    return filer->filerStatus();
}

Acad::ErrorStatus GeomRoundFlex::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    if (const Acad::ErrorStatus status = ReadFrame(filer, m_ui16Version, version); status != Acad::eOk)
        return status;
    ReadTexts(filer, {&m_strDiameter, &m_strStartTangent, &m_strEndTangent, &m_strFitPoints});
    return filer->filerStatus();
}

void GeomRoundFlex::EvaluateData(double& diameter, AcGeVector3d& startTangent, AcGeVector3d& endTangent,
                                 AcGePoint3dArray& fitPoints) const
{
    const FittingFrame frame(*this);
    const SymbolMap* symbols = OwnerSymbols();
    // Returning here leaves the caller's presets: diameter 1.0 but no fit points, which IsValid
    // rejects.
    if (!frame.HasOwner() || symbols == nullptr)
        return;
    frame.Number(m_strDiameter, diameter);
    frame.Vector(m_strStartTangent, startTangent);
    frame.Vector(m_strEndTangent, endTangent);
    ScriptEngine::GetPointArrayFromString(*symbols, m_strFitPoints, fitPoints);
}

GeomRoundFlex::Evaluation GeomRoundFlex::Evaluate() const
{
    Evaluation e;
    EvaluateData(e.diameter, e.startTangent, e.endTangent, e.fitPoints);
    return e;
}

bool GeomRoundFlex::IsValid(const Evaluation& e) const
{
    // Callers dereference the owner once this check has passed.
    if (m_pOwner == nullptr)
        return false;
    // A NaN diameter already fails the comparison with 0; isfinite also stops infinity. The
    // diameter later divides the curve length to count waves and rings.
    return e.diameter > 0.0 && std::isfinite(e.diameter) && e.fitPoints.length() == kFitPoints &&
           FittingFrame::AllFinite(e.fitPoints) && e.startTangent.length() > 0.0 &&
           e.endTangent.length() > 0.0 &&
           FittingFrame::AllFinite({e.startTangent.x, e.startTangent.y, e.startTangent.z, e.endTangent.x,
                                    e.endTangent.y, e.endTangent.z});
}

// Tangents (5, 0, 0) and (1, 0, 0) both give (1, 0, 0). A zero vector has no direction, so IsValid
// comes first.
AcGeVector3d GeomRoundFlex::EndDirection(const AcGeVector3d& tangent)
{
    return tangent.normal(AcGeContext::gTol);
}
