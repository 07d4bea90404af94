// Connector: text conversions, evaluated properties, the catalogue joints sitting on it and their gap, and
// the filed record (versions 1 to 3). Its drawing is in ConnectorDraw.cpp.
#include "connectivity/Connector.h"

#include <cmath>

#include "formula/Parameter.h"
#include "formula/ScriptEngine.h"
#include "document/DocData.h"
#include "frame/DwgFilingHelpers.h"
#include "ge/AcGeContext.h"
#include "settings/JointDetails.h"
#include "settings/TKVRDrawingSettings.h"
#include "part/TKVREntity.h"

// Turns a connector's stored texts, which may name parameters of its owning part, into types,
// flows, frames and gaps. Type, Flow, Enabled and the geometry methods work the texts out against
// the owner's parameter values on every call, so answers follow the part and nothing evaluated is
// kept here. GetGapDistance reads the type first, then takes the gap either from the piping
// standard or from the first joint GetJointInfo finds in the drawing's catalogue, and WcsLocation
// adds half of it. Without an owner the methods fall back to fixed defaults. Filing, copying and
// comparing handle the raw texts and need no owner.
const Adesk::UInt16 Connector::m_ui16Version = 3;

namespace
{
// Text forms of the connector types, indexed by value.
const wchar_t* const kTypeTexts[] = {
    L"UnknownType", L"Rectangular", L"Round",  L"FlatOval",  L"RectangularTap", L"RoundTap", L"FlatOvalTap",
    L"CableTray",   L"Conduit",     L"Piping", L"PipingTap", L"Hanger",         L"Phenolic", L"PhenolicTap",
};
// Taken from the table, so a text appended there is covered by both directions of the conversion.
// The table's order must match the enumeration, because positions are cast straight to
// ConnectorType.
constexpr int kTypeCount = sizeof(kTypeTexts) / sizeof(kTypeTexts[0]);

// Gaps this small count as no gap.
constexpr double kNoGap = 1e-7;

// The letter pair of a rectangular connector's joint parameters and the one letter of a round one, by
// connector name; empty for another name.
CString RectangularLetters(const CString& name)
{
    // The match is exact, so "01" gives no letters and the joint look-up that asked for them
    // fails.
    if (name == L"1")
        return L"AB";
    if (name == L"2")
        return L"CD";
    if (name == L"3")
        return L"EF";
    if (name == L"4")
        return L"GH";
    return L"";
}

// Stored numbers outside the enumeration are kept as integers until they are named.
CString TypeText(int value)
{
    // Index 13 gives "PhenolicTap"; 0, 14 and negative numbers all give "UnknownType", so a
    // damaged byte never reads past the table.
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

// Exact and case-sensitive. The search starts at 1 because "UnknownType" and unmatched texts end
// in the same result anyway.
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

// Only "False", in any letter case, disables a connector; "0", "No" or an empty text leaves it
// enabled.
bool Connector::ConnectorEnabledFromString(const CString& text)
{
    return text.CompareNoCase(L"False") != 0;
}

// Hangers are not taps; code that treats both as hosted, as the connection index does, has to ask
// for each.
bool Connector::IsTapType(ConnectorType type)
{
    return type == kRectangularTap || type == kRoundTap || type == kFlatOvalTap || type == kPipingTap ||
           type == kPhenolicTap;
}

// The order of the texts is the file format and must stay in step with DwgInFields. A new text
// goes at the end, with a higher version number and a version test on reading.
Acad::ErrorStatus Connector::DwgOutFields(AcDbDwgFiler* filer) const
{
    WriteDwgUInt16(filer, m_ui16Version);
    for (const CString* text : {&m_strName, &m_strType, &m_strLocation, &m_strOutVector, &m_strUpVector,
                                &m_strSize1, &m_strSize2, &m_strFlow, &m_strEnabled})
        WriteDwgString(filer, *text);
    return filer->filerStatus();
}

// A failed version check returns before any field is touched. Version 1 held type and flow as
// bytes, which become texts here so that the rest of the class knows one form only: byte 7 is read
// as "CableTray".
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
    // Versions 1 and 2 hold no such text, so m_strEnabled keeps what it had before the read; if
    // that is empty, Enabled answers true.
    if (version > 2)
        ReadDwgString(filer, m_strEnabled);
    return filer->filerStatus();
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

// Rectangular, round and flat oval taps share the family of their end type. "Flat Oval" has a
// space here while the type's text has none, so a family cannot be passed to
// ConnectorTypeFromString.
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

// The arguments are both input and output: without an owner none is written, so callers set
// defaults first, as GetPlanSpan does. The sizes come back unscaled even when world is true.
void Connector::EvaluateData(const bool& world, AcGeMatrix3d& frame, AcGePoint3d& location, AcGeVector3d& out,
                             AcGeVector3d& up, double& size1, double& size2) const
{
    if (m_pEntity == nullptr)
        return;
    const SymbolMap& symbols = m_pEntity->GetParameterValueMap(false);
    // Evaluated into a local first, so that a size that cannot be worked out leaves the caller's
    // value alone.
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
    // The frame needs square axes, so an up vector that is not square to out is replaced. Out
    // along X gives X cross Y, which is Z; out along Y would give a zero product, hence the fixed
    // Z.
    if (!up.isPerpendicularTo(out))
        up = out.isParallelTo(AcGeVector3d::kYAxis) ? AcGeVector3d::kZAxis
                                                    : out.crossProduct(AcGeVector3d::kYAxis).normalize();
    // Up cross out makes out, side, up right-handed: with out X and up Z, side is Y.
    AcGeVector3d side = up.crossProduct(out).normalize();
    if (world)
    {
        // Side is transformed rather than worked out again, so a mirroring matrix carries through
        // to the frame. The directions are normalized again because a matrix may scale.
        const AcGeMatrix3d xform = m_pEntity->WcsXform();
        location.transformBy(xform);
        out.transformBy(xform).normalize();
        side.transformBy(xform).normalize();
        up.transformBy(xform).normalize();
    }
    frame.setCoordSystem(location, out, side, up);
}

// Gives the half-width of the opening as seen from above, in drawing units, and the unit direction
// it is measured along. Without an owner that is the origin, Y and a reach of zero.
void Connector::GetPlanSpan(AcGePoint3d& location, AcGeVector3d& across, double& reach) const
{
    AcGeMatrix3d frame;
    location = AcGePoint3d::kOrigin;
    AcGeVector3d out = AcGeVector3d::kXAxis;
    AcGeVector3d up = AcGeVector3d::kZAxis;
    double size1 = 0.0;
    double size2 = 0.0;
    EvaluateData(true, frame, location, out, up, size1, size2);
    out.normalize();
    up.normalize();
    across = up.crossProduct(out).normal();
    const double toDrawing = m_pEntity == nullptr ? 1.0 : m_pEntity->PartToDrawingUnits();
    size1 *= toDrawing;
    size2 *= toDrawing;
    reach = size1 / 2.0;
    // A section whose side lies level (a level, sloped or upright opening) reaches half its first size
    // across in plan, whatever its shape.
    AcGeVector3d level = AcGeVector3d::kZAxis.crossProduct(out);
    // With out vertical, Z cross out is zero and there is no direction to normalize; the
    // connector's own side is then level and serves as it is.
    if (std::fabs(across.z) <= AcGeContext::gTol.equalVector() || level.isZeroLength())
        return;
    // Rolled about its axis: the section is seen aslant; the level direction square to the axis in plan
    // meets the circle at its radius, and the rectangle and the flat oval's straight part by the share of
    // each side along it.
    level.normalize();
    // Keeps the result on the same hand as the connector's side, so across does not flip when the
    // section is only slightly rolled.
    if (level.dotProduct(across) < 0.0)
        level.negate();
    const double alongSide = std::fabs(level.dotProduct(across));
    const double alongUp = std::fabs(level.dotProduct(up));
    switch (Type())
    {
    case kRectangular:
    case kRectangularTap:
    case kCableTray:
    case kPhenolic:
    case kPhenolicTap:
        // A 24 by 12 section facing X and rolled a quarter turn has alongSide 0 and alongUp 1, so
        // it reaches 6; rolled 45 degrees it reaches about 12.73.
        reach = (size1 * alongSide + size2 * alongUp) / 2.0;
        break;
    // For 24 by 12 rolled 45 degrees: the straight part of 12 counts for about 8.49, the round
    // ends add 12, and half the sum is about 10.24.
    case kFlatOval:
    case kFlatOvalTap:
        // Round ends of the smaller size on a straight part along the larger one.
        reach = size1 >= size2 ? ((size1 - size2) * alongSide + size2) / 2.0
                               : ((size2 - size1) * alongUp + size1) / 2.0;
        break;
    // Other types keep half of size1, the radius of a circle, which rolling does not change.
    default:
        break;
    }
    across = level;
}

AcGePoint3d Connector::WcsLocation(bool withGap) const
{
    if (m_pEntity == nullptr)
        return AcGePoint3d::kOrigin;
    AcGePoint3d location;
    ScriptEngine::GetPointFromString(m_pEntity->GetParameterValueMap(false), m_strLocation, location);
    location.transformBy(m_pEntity->WcsXform());
    // Each connector moves out by half its own gap, so two that face each other with equal gaps
    // give the same point, the joint face.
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

// Not the opposite of IsTapType: kHanger and kUnknownType belong to neither.
bool Connector::IsEndType(ConnectorType type)
{
    return type == kRectangular || type == kRound || type == kFlatOval || type == kCableTray ||
           type == kConduit || type == kPiping || type == kPhenolic;
}

CString Connector::JointParameterName(const CString& connectorName)
{
    const CString letters = RectangularLetters(connectorName);
    return letters.IsEmpty() ? CString() : CString(L"Connector ") + letters.Left(1);
}

// All four pointers must come in null. They are set to entries of the settings' joint list, which
// keeps them, and are meant for use only after true: a failed search may leave some of them set.
bool Connector::GetJointInfo(const double& size1, const double& size2, JointDetails*& joint1,
                             JointDetails*& joint2, JointDetails*& joint3, JointDetails*& joint4) const
{
    if (m_pEntity == nullptr || joint1 != nullptr || joint2 != nullptr || joint3 != nullptr ||
        joint4 != nullptr)
        return false;
    CString names[4];
    switch (Type())
    {
    case kRectangular:
    case kRectangularTap:
    case kPhenolic:
    case kPhenolicTap:
    {
        const CString letters = RectangularLetters(m_strName);
        if (letters.IsEmpty())
            return false;
        // The larger size's letter comes first.
        const CString first = CString(L"Connector ") + letters.Left(1);
        const CString second = CString(L"Connector ") + letters.Mid(1, 1);
        // Connector "1" sized 24 by 12 asks for A1, A2, B1, B2; sized 12 by 24 it asks for B1, B2,
        // A1, A2. Equal sizes keep the first letter in front. GetGapDistance relies on this order,
        // as it uses the first joint.
        const CString& lead = size1 >= size2 ? first : second;
        const CString& other = size1 >= size2 ? second : first;
        names[0] = lead + L"1";
        names[1] = lead + L"2";
        names[2] = other + L"1";
        names[3] = other + L"2";
        break;
    }
    case kRound:
    case kFlatOval:
    case kRoundTap:
    case kFlatOvalTap:
    case kPiping:
    case kPipingTap:
    {
        const CString name = JointParameterName(m_strName);
        if (name.IsEmpty())
            return false;
        // These types have one joint parameter, so all four results end up as the same joint.
        for (CString& each : names)
            each = name;
        break;
    }
    default:
        return false;
    }
    CString values[4];
    for (int i = 0; i < 4; ++i)
    {
        const Parameter* parameter = m_pEntity->GetParameterNamed(names[i]);
        if (parameter == nullptr)
            return false;
        values[i] = parameter->ValueAsString();
    }
    TKVRDrawingSettings* settings = DrawingSettingsOf(m_pEntity->database());
    if (settings == nullptr)
        return false;
    // Pointers to the caller's own pointers, so a match in the loop is written straight to the
    // arguments.
    JointDetails** found[4] = {&joint1, &joint2, &joint3, &joint4};
    for (int j = 0; j < settings->m_joints.length(); ++j)
    {
        JointDetails* joint = settings->m_joints[j];
        if (joint == nullptr)
            continue;
        bool complete = true;
        for (int i = 0; i < 4; ++i)
        {
            // The first catalogue entry with a given id wins, and one entry may fill several
            // places in the same pass.
            if (*found[i] == nullptr && joint->m_strId == values[i])
                *found[i] = joint;
            complete = complete && *found[i] != nullptr;
        }
        if (complete)
            return true;
    }
    return false;
}

double Connector::GetGapDistance() const
{
    if (m_pEntity == nullptr)
        return 0.0;
    const SymbolMap& symbols = m_pEntity->GetParameterValueMap(false);
    double size1 = 0.0;
    ScriptEngine::GetDoubleFromString(symbols, m_strSize1, size1);
    double gap = 0.0;
    if (IsPipingType(Type()))
        gap = PipingGap(DrawingSettingsOf(nullptr), size1);
    else
    {
        double size2 = 0.0;
        ScriptEngine::GetDoubleFromString(symbols, m_strSize2, size2);
        JointDetails* joints[4] = {nullptr, nullptr, nullptr, nullptr};
        const TKVRDrawingSettings* settings = DrawingSettingsOf(nullptr);
        if (GetJointInfo(size1, size2, joints[0], joints[1], joints[2], joints[3]) && settings != nullptr)
            gap = JointGapInDrawingUnits(*joints[0], settings->m_eUnitSystem);
    }
    // Also turns a gap that is not a number into zero, since that comparison is false; a negative
    // gap beyond the limit passes through unchanged.
    return std::fabs(gap) > kNoGap ? gap : 0.0;
}

double Connector::PipingGap(const TKVRDrawingSettings* settings, double size1) const
{
    const Parameter* standard = m_pEntity == nullptr ? nullptr : m_pEntity->GetParameterNamed(L"Standard");
    if (standard == nullptr || settings == nullptr)
        return 0.0;
    return settings->GetPipingGap(standard->ValueAsString(), size1,
                                  TKVRDrawingSettings::UnitSystem(m_pEntity->GetUnitSystem()));
}

// The owner is not copied, so the same texts are evaluated against this connector's own part
// afterwards. A new text must be added here, in DataMatches and in the filing.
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

// Compares the texts as written, not their values: sizes "12" and "12.0" differ.
bool Connector::DataMatches(const Connector& other) const
{
    return m_strName == other.m_strName && m_strType == other.m_strType &&
           m_strLocation == other.m_strLocation && m_strOutVector == other.m_strOutVector &&
           m_strUpVector == other.m_strUpVector && m_strSize1 == other.m_strSize1 &&
           m_strSize2 == other.m_strSize2 && m_strFlow == other.m_strFlow &&
           m_strEnabled == other.m_strEnabled;
}

TKVRDrawingSettings* DrawingSettingsOf(AcDbDatabase* database)
{
    return DocData::GetDocData(database)->GetDrawingSettings(false);
}

double JointGapInDrawingUnits(const JointDetails& joint, Adesk::UInt32 drawingUnits)
{
    // A local copy, because the conversion changes its argument in place and the catalogue entry
    // must keep its own units.
    double gap = joint.m_dGap;
    TKVRDrawingSettings::ConvertDistance(gap,
                                         static_cast<TKVRDrawingSettings::UnitSystem>(joint.m_uiUnitSystem),
                                         static_cast<TKVRDrawingSettings::UnitSystem>(drawingUnits));
    return gap;
}
