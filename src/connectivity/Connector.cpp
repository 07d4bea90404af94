// Connector: text conversions, evaluated properties and the filed record (versions 1 to 3).
#include "connectivity/Connector.h"

#include "formula/ScriptEngine.h"
#include "frame/DwgFilingHelpers.h"
#include "part/TKVREntity.h"

const Adesk::UInt16 Connector::m_ui16Version = 3;

namespace
{
// Text forms of the connector types, indexed by value.
const wchar_t* const kTypeTexts[] = {
    L"UnknownType", L"Rectangular", L"Round",  L"FlatOval",  L"RectangularTap", L"RoundTap", L"FlatOvalTap",
    L"CableTray",   L"Conduit",     L"Piping", L"PipingTap", L"Hanger",         L"Phenolic", L"PhenolicTap",
};
constexpr int kTypeCount = sizeof(kTypeTexts) / sizeof(kTypeTexts[0]);

// Stored numbers outside the enumeration are kept as integers until they are named.
CString TypeText(int value)
{
    return value >= 1 && value < kTypeCount ? kTypeTexts[value] : kTypeTexts[0];
}

CString FlowText(int value)
{
    if (value == Connector::kIn)
        return L"In";
    if (value == Connector::kOut)
        return L"Out";
    return L"UnknownFlow";
}
} // namespace

Connector::ConnectorType Connector::ConnectorTypeFromString(const CString& text)
{
    for (int i = 1; i < kTypeCount; ++i)
        if (text == kTypeTexts[i])
            return static_cast<ConnectorType>(i);
    return kUnknownType;
}

CString Connector::ConnectorTypeToString(const ConnectorType& type)
{
    return TypeText(static_cast<int>(type));
}

Connector::ConnectorFlow Connector::ConnectorFlowFromString(const CString& text)
{
    if (text == L"In")
        return kIn;
    if (text == L"Out")
        return kOut;
    return kUnknownFlow;
}

CString Connector::ConnectorFlowToString(const ConnectorFlow& flow)
{
    return FlowText(static_cast<int>(flow));
}

bool Connector::ConnectorEnabledFromString(const CString& text)
{
    return text.CompareNoCase(L"False") != 0;
}

bool Connector::IsTapType(ConnectorType type)
{
    return type == kRectangularTap || type == kRoundTap || type == kFlatOvalTap || type == kPipingTap ||
           type == kPhenolicTap;
}

Acad::ErrorStatus Connector::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    for (const CString* text : {&m_strName, &m_strType, &m_strLocation, &m_strOutVector, &m_strUpVector,
                                &m_strSize1, &m_strSize2, &m_strFlow, &m_strEnabled})
        WriteDwgString(filer, *text);
    return filer->filerStatus();
}

Acad::ErrorStatus Connector::DwgInFields(AcDbDwgFiler* filer)
{
    Adesk::UInt16 version = 0;
    const Acad::ErrorStatus es = CheckDwgVersion(filer, version, m_ui16Version);
    if (es != Acad::eOk)
        return es;
    ReadDwgString(filer, m_strName);
    if (version > 1)
    {
        ReadDwgString(filer, m_strType);
    }
    else
    {
        Adesk::UInt8 type = 0;
        ReadDwgUInt8(filer, type);
        m_strType = TypeText(type);
    }
    for (CString* text : {&m_strLocation, &m_strOutVector, &m_strUpVector, &m_strSize1, &m_strSize2})
        ReadDwgString(filer, *text);
    if (version > 1)
    {
        ReadDwgString(filer, m_strFlow);
    }
    else
    {
        Adesk::UInt8 flow = 0;
        ReadDwgUInt8(filer, flow);
        m_strFlow = FlowText(flow);
    }
    if (version > 2)
        ReadDwgString(filer, m_strEnabled);
    return filer->filerStatus();
}

void Connector::Draw(AcGiCommonDraw*, const CString&, const int& gsMarker, const AcGeVector3d&, const bool&,
                     const bool&)
{
    m_iGSMarker = gsMarker;
}

Connector::ConnectorType Connector::Type() const
{
    if (m_pEntity == nullptr || m_strType.IsEmpty())
        return kUnknownType;
    return ConnectorTypeFromString(
        ScriptEngine::GetSimpleStringFromString(m_pEntity->GetParameterValueMap(false), m_strType));
}

Connector::ConnectorFlow Connector::Flow() const
{
    if (m_pEntity == nullptr || m_strFlow.IsEmpty())
        return kUnknownFlow;
    return ConnectorFlowFromString(
        ScriptEngine::GetSimpleStringFromString(m_pEntity->GetParameterValueMap(false), m_strFlow));
}

bool Connector::Enabled() const
{
    if (m_pEntity == nullptr || m_strEnabled.IsEmpty())
        return true;
    return ConnectorEnabledFromString(
        ScriptEngine::GetSimpleStringFromString(m_pEntity->GetParameterValueMap(false), m_strEnabled));
}

CString Connector::Family() const
{
    switch (Type())
    {
    case kRectangular:
    case kRectangularTap:
        return L"Rectangular";
    case kRound:
    case kRoundTap:
        return L"Round";
    case kFlatOval:
    case kFlatOvalTap:
        return L"Flat Oval";
    case kPhenolic:
        return L"Phenolic";
    default:
        return L"";
    }
}

void Connector::EvaluateData(const bool& world, AcGeMatrix3d& frame, AcGePoint3d& location, AcGeVector3d& out,
                             AcGeVector3d& up, double& size1, double& size2) const
{
    if (m_pEntity == nullptr)
        return;
    const SymbolMap& symbols = m_pEntity->GetParameterValueMap(false);
    double size = 0.0;
    if (ScriptEngine::GetDoubleFromString(symbols, m_strSize1, size))
        size1 = size;
    if (ScriptEngine::GetDoubleFromString(symbols, m_strSize2, size))
        size2 = size;
    ScriptEngine::GetPointFromString(symbols, m_strLocation, location);
    ScriptEngine::GetVectorFromString(symbols, m_strOutVector, out);
    out.normalize();
    ScriptEngine::GetVectorFromString(symbols, m_strUpVector, up);
    up.normalize();
    if (!up.isPerpendicularTo(out))
        up = out.isParallelTo(AcGeVector3d::kYAxis) ? AcGeVector3d::kZAxis
                                                    : out.crossProduct(AcGeVector3d::kYAxis).normalize();
    AcGeVector3d side = up.crossProduct(out).normalize();
    if (world)
    {
        const AcGeMatrix3d xform = m_pEntity->WcsXform();
        location.transformBy(xform);
        out.transformBy(xform).normalize();
        side.transformBy(xform).normalize();
        up.transformBy(xform).normalize();
    }
    frame.setCoordSystem(location, out, side, up);
}

AcGePoint3d Connector::WcsLocation(bool withGap) const
{
    if (m_pEntity == nullptr)
        return AcGePoint3d::kOrigin;
    AcGePoint3d location;
    ScriptEngine::GetPointFromString(m_pEntity->GetParameterValueMap(false), m_strLocation, location);
    location.transformBy(m_pEntity->WcsXform());
    if (withGap)
    {
        AcGeVector3d out;
        ScriptEngine::GetVectorFromString(m_pEntity->GetParameterValueMap(false), m_strOutVector, out);
        out.transformBy(m_pEntity->WcsXform()).normalize();
        location += out * (GetGapDistance() / 2.0);
    }
    return location;
}

AcGeVector3d Connector::WcsVector(const CString& text, const AcGeVector3d& noOwner) const
{
    if (m_pEntity == nullptr)
        return noOwner;
    AcGeVector3d vector;
    ScriptEngine::GetVectorFromString(m_pEntity->GetParameterValueMap(false), text, vector);
    return vector.transformBy(m_pEntity->WcsXform()).normalize();
}

AcGeVector3d Connector::WcsOutVector() const
{
    return WcsVector(m_strOutVector, AcGeVector3d::kXAxis);
}

AcGeVector3d Connector::WcsUpVector() const
{
    return WcsVector(m_strUpVector, AcGeVector3d::kZAxis);
}

double Connector::GetGapDistance() const
{
    return 0.0;
}

void Connector::CopyDataFrom(const Connector& other)
{
    m_strName = other.m_strName;
    m_strType = other.m_strType;
    m_strLocation = other.m_strLocation;
    m_strOutVector = other.m_strOutVector;
    m_strUpVector = other.m_strUpVector;
    m_strSize1 = other.m_strSize1;
    m_strSize2 = other.m_strSize2;
    m_strFlow = other.m_strFlow;
    m_strEnabled = other.m_strEnabled;
}

bool Connector::DataMatches(const Connector& other) const
{
    return m_strName == other.m_strName && m_strType == other.m_strType &&
           m_strLocation == other.m_strLocation && m_strOutVector == other.m_strOutVector &&
           m_strUpVector == other.m_strUpVector && m_strSize1 == other.m_strSize1 &&
           m_strSize2 == other.m_strSize2 && m_strFlow == other.m_strFlow &&
           m_strEnabled == other.m_strEnabled;
}
