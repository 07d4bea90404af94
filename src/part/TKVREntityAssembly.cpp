// TKVREntity: couplings and part assemblies (transient members at the part's start that the product later
// turns into drawing parts: keeping, choosing, placing, measuring and handing them over), and the part's
// classification queries.
#include "part/TKVREntity.h"

#include "connectivity/Connector.h"
#include "connectivity/NameLists.h"
#include "connectivity/PartPlacementQueries.h"
#include "formula/Parameter.h"
#include "document/DocData.h"
#include "frame/ICallbackARX.h"
#include "settings/TKVRDrawingSettings.h"
#include "geometry/GeomHelper.h"

#include <algorithm>
#include <iterator>

namespace
{
// A direction shorter than this has no heading in the plan.
constexpr double kShortDirection = 1e-6;
constexpr int kFlipAngleDecimals = 6;
// The flip angles of drawing settings that were never changed: 3/4 and 7/4 of a turn.
constexpr double kDefaultLowerFlipAngle = 2.356194490192345;
constexpr double kDefaultUpperFlipAngle = 5.497787143782138;

const wchar_t* const kAirTerminalLibraries[] = {L"Krueger Air Terminals", L"Metalaire Air Terminals",
                                                L"Nailor Air Terminals",  L"Phoenix Controls",
                                                L"Price Air Terminals",   L"Titus Air Terminals"};

double ValueOr(const TKVREntity& part, const wchar_t* name, double otherwise, bool& found)
{
    const Parameter* parameter = part.GetParameterNamed(name);
    found = parameter != nullptr;
    return found ? parameter->ValueAsDouble() : otherwise;
}

// The connector's frame in world coordinates with the given X (a connector's own or reversed out vector) and
// its up vector as Z.
AcGeMatrix3d FrameOf(const AcGePoint3d& origin, const AcGeVector3d& x, const AcGeVector3d& z)
{
    const AcGeVector3d y = z.crossProduct(x).normal();
    return AcGeMatrix3d().setCoordSystem(origin, x, y, z);
}

// A part-unit placement's frame in the drawing: its origin carried by the unit scaling, its axes kept.
AcGeMatrix3d FrameInDrawing(const AcGeMatrix3d& placement, const AcGeMatrix3d& toDrawing)
{
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    placement.getCoordSystem(origin, x, y, z);
    return AcGeMatrix3d().setCoordSystem(toDrawing * origin, x, y, z);
}

AcGeMatrix3d Align(const AcGeMatrix3d& from, const AcGeMatrix3d& to)
{
    AcGePoint3d fromOrigin, toOrigin;
    AcGeVector3d fromX, fromY, fromZ, toX, toY, toZ;
    from.getCoordSystem(fromOrigin, fromX, fromY, fromZ);
    to.getCoordSystem(toOrigin, toX, toY, toZ);
    return AcGeMatrix3d::alignCoordSys(fromOrigin, fromX, fromY, fromZ, toOrigin, toX, toY, toZ);
}

// A pipe coupling member's end: its size ("Size", else "Size 1" or "Size 2" by the connector) and its
// connection type (the value of "Connector A" or "Connector C"); false for another connector name or when
// either is missing.
bool MemberEnd(const Connector& connector, double& size, CString& type)
{
    const TKVREntity* member = connector.m_pEntity;
    if (member == nullptr)
        return false;
    const bool first = connector.m_strName == L"1";
    if (!first && connector.m_strName != L"2")
        return false;
    const Parameter* sizeParameter = member->GetParameterNamed(L"Size");
    if (sizeParameter == nullptr)
        sizeParameter = member->GetParameterNamed(first ? L"Size 1" : L"Size 2");
    const Parameter* typeParameter = member->GetParameterNamed(first ? L"Connector A" : L"Connector C");
    if (sizeParameter == nullptr || typeParameter == nullptr)
        return false;
    size = sizeParameter->ValueAsDouble();
    type = typeParameter->ValueAsString();
    return true;
}
} // namespace

// --- keeping the list --------------------------------------------------------------------------------------

void TKVREntity::AddPartAssembly(const AcArray<TKVREntity*>& members)
{
    DeletePartAssembly();
    for (TKVREntity* member : members)
        m_partAssembly.append(member);
}

void TKVREntity::DeletePartAssembly()
{
    for (TKVREntity* member : m_partAssembly)
        delete member;
    m_partAssembly.removeAll();
}

void TKVREntity::AddPartAssemblyToModelSpace()
{
    ICallbackARX* callback = GetCallbackARX();
    if (callback == nullptr)
    {
        DeletePartAssembly();
        return;
    }
    // The product takes each member it adds; the module deletes those it declines.
    while (!m_partAssembly.isEmpty())
    {
        TKVREntity* member = m_partAssembly.first();
        m_partAssembly.removeFirst();
        if (member == nullptr)
            continue;
        const CString library =
            member->m_strLibrary == L"Piping" ? member->m_strLogicalLibrary : member->m_strLibrary;
        const AcDbObjectId id =
            callback->AddPartToModelSpace(member, CString(), CString(), library, CString(), true);
        if (id.isNull())
            delete member;
    }
    m_partAssembly.removeAll();
}

void TKVREntity::FillTransientPartAssembly(AcArray<TKVREntity*>& members) const
{
    assertReadEnabled();
    for (const TKVREntity* member : m_partAssembly)
    {
        if (member == nullptr)
            continue;
        auto* copy = new TKVREntity();
        copy->copyFrom(member);
        copy->m_bPartAssemblyEntityFlipped = member->m_bPartAssemblyEntityFlipped;
        members.append(copy);
    }
}

void TKVREntity::FlipPartAssemblyEntity()
{
    assertWriteEnabled();
    if (Parameter* flow = GetParameterNamed(L"Flow Direction"))
    {
        const CString value = flow->ValueAsString();
        if (value == L"Forward")
            flow->SetValue(CString(L"Reverse"), false);
        else if (value == L"Reverse")
            flow->SetValue(CString(L"Forward"), false);
    }
    m_bPartAssemblyEntityFlipped = true;
}

void TKVREntity::SetIsPartAssemblyEntityFlipped(bool flipped)
{
    m_bPartAssemblyEntityFlipped = flipped;
}

bool TKVREntity::IsPartAssemblyEntityFlipped() const
{
    return m_bPartAssemblyEntityFlipped;
}

TKVREntity* TKVREntity::GetPartAssemblyAtIndex(const int& index) const
{
    return index < 0 || index >= m_partAssembly.length() ? nullptr : m_partAssembly[index];
}

bool TKVREntity::HasPartAssembly() const
{
    return !m_partAssembly.isEmpty();
}

int TKVREntity::PartAssemblyCount() const
{
    return m_partAssembly.length();
}

// --- the assembly's ends and length ------------------------------------------------------------------------

Connector* TKVREntity::PartAssemblyConnector0()
{
    const TKVREntity* member = m_partAssembly.isEmpty() ? nullptr : m_partAssembly.first();
    if (member == nullptr || member->m_connectors.length() < 2)
        return nullptr;
    return member->m_connectors[member->m_bPartAssemblyEntityFlipped ? 1 : 0];
}

Connector* TKVREntity::PartAssemblyConnector1()
{
    const TKVREntity* member = m_partAssembly.isEmpty() ? nullptr : m_partAssembly.last();
    if (member == nullptr || member->m_connectors.length() < 2)
        return nullptr;
    return member->m_connectors[member->m_bPartAssemblyEntityFlipped ? 0 : 1];
}

double TKVREntity::PartAssemblyConnectorLength()
{
    const Connector* start = PartAssemblyConnector0();
    const Connector* end = PartAssemblyConnector1();
    if (start == nullptr || end == nullptr)
        return 0.0;
    return start->WcsLocation(true).distanceTo(end->WcsLocation(true));
}

double TKVREntity::PartAssemblyLength()
{
    if (m_partAssembly.isEmpty())
        return 0.0;
    const TKVREntity* first = m_partAssembly.first();
    const TKVREntity* last = m_partAssembly.last();
    if (first == nullptr || last == nullptr)
        return 0.0;
    bool a = false, b = false;
    if (m_partAssembly.length() == 1)
    {
        // A duct coupler is two collars and a bead; a pipe coupling is its socket-to-socket length. The
        // member's lengths are of its own units, the answer is a drawing length as the connector length is.
        if (first->m_strLibrary == L"Round" ||
            (first->m_strLibrary == L"Flat Oval" &&
             (first->m_strPart == L"Male Coupler" || first->m_strPart == L"Female Coupler")))
        {
            const double collar = ValueOr(*first, L"Collar Length", 0.0, a);
            const double bead = ValueOr(*first, L"Bead Length", 0.0, b);
            return a && b ? (2.0 * collar + bead) * first->PartToDrawingUnits() : 0.0;
        }
        if (first->m_strLogicalLibrary != L"Piping")
            return 0.0;
        const double toDrawing = first->PartToDrawingUnits();
        const double socket1 = ValueOr(*first, L"Socket Depth 1", 0.0, a) * toDrawing;
        const double socket2 = ValueOr(*first, L"Socket Depth 2", 0.0, b) * toDrawing;
        return a && b ? PartAssemblyConnectorLength() - socket1 - socket2 : 0.0;
    }
    const auto isFlange = [](const TKVREntity& member)
    { return member.m_strLogicalLibrary == L"Piping" && member.m_strLogicalPart == L"Flange"; };
    if (!isFlange(*first) || !isFlange(*last))
        return 0.0;
    const double socket1 = ValueOr(*first, L"Socket Depth", 0.0, a) * first->PartToDrawingUnits();
    const double socket2 = ValueOr(*last, L"Socket Depth", 0.0, b) * last->PartToDrawingUnits();
    return a && b ? PartAssemblyConnectorLength() - socket1 - socket2 : 0.0;
}

// --- choosing a coupling -----------------------------------------------------------------------------------

bool TKVREntity::CreateDuctCoupling(const CString& shape, const CString& couplingKind,
                                    const CString& selector)
{
    assertWriteEnabled();
    CString name;
    double a = 0.0, b = 0.0;
    ICallbackARX* callback = GetCallbackARX();
    const bool sameShape = (shape == L"Flat Oval" && m_strLibrary == L"Flat Oval") ||
                           (shape == L"Round" && m_strLibrary == L"Round");
    if (sameShape && (couplingKind == L"Full" || couplingKind == L"Cut") &&
        (m_strPart == L"Full" || m_strPart == L"Cut"))
    {
        bool found = false;
        a = ValueOr(*this, L"A", 0.0, found);
        b = ValueOr(*this, L"B", a, found);
        if (a > 0.0 && b > 0.0 && callback != nullptr)
            name = callback->GetDuctCouplingName(selector, a, b);
    }
    if (name.IsEmpty())
    {
        DeletePartAssembly();
        return false;
    }
    if (IsDuctCouplingCompatible(name))
        return true;
    DeletePartAssembly();
    AcArray<TKVREntity*> members;
    const bool made = callback != nullptr && callback->CreateDuctCouplingParts(m_strLibrary, name, members);
    if (made)
        AddPartAssembly(members);
    return made;
}

bool TKVREntity::IsDuctCouplingCompatible(const CString& couplingName) const
{
    return !m_partAssembly.isEmpty() && m_partAssembly.first() != nullptr &&
           m_partAssembly.first()->m_strPart == couplingName;
}

bool TKVREntity::CreatePipeCoupling(double startSize, double endSize, const CString& startType,
                                    const CString& endType)
{
    assertWriteEnabled();
    if (IsPipeCouplingCompatible(startSize, endSize, startType, endType))
        return true;
    DeletePartAssembly();
    const Parameter* standard = GetParameterNamed(L"Standard");
    const CString standardText = standard == nullptr ? CString() : standard->ValueAsString();
    if (standardText.IsEmpty() || startType.IsEmpty() || endType.IsEmpty())
        return false;
    ICallbackARX* callback = GetCallbackARX();
    AcArray<TKVREntity*> members;
    const bool made =
        callback != nullptr &&
        callback->CreatePipeCouplingParts(startSize, endSize, startType, endType, standardText, members);
    if (made)
        AddPartAssembly(members);
    return made;
}

bool TKVREntity::IsPipeCouplingCompatible(double startSize, double endSize, const CString& startType,
                                          const CString& endType)
{
    const Connector* start = PartAssemblyConnector0();
    const Connector* end = PartAssemblyConnector1();
    if (start == nullptr || end == nullptr)
        return false;
    double size = 0.0;
    CString type;
    if (!MemberEnd(*start, size, type) ||
        !TKVRDrawingSettings::CanPipePartsConnect(startSize, size, startType, type))
        return false;
    return MemberEnd(*end, size, type) &&
           TKVRDrawingSettings::CanPipePartsConnect(endSize, size, endType, type);
}

// --- placing the assembly ----------------------------------------------------------------------------------

void TKVREntity::MovePartAssemblyToDesiredXform(AcGeMatrix3d& desired)
{
    assertWriteEnabled();
    const Connector* start = PartAssemblyConnector0();
    const Connector* end = PartAssemblyConnector1();
    if (start == nullptr || end == nullptr)
        return;
    // The members lie in the drawing while the placement is of the part's units: the placement is carried
    // into the drawing for the alignment, and the part's move back into its units.
    const AcGeMatrix3d toDrawing = DrawingUnitScaling();
    const AcGeMatrix3d toPart = toDrawing.inverse();
    // The assembly's start faces the part's placement: its start connector, looking back, goes onto the
    // part's frame.
    const AcGeMatrix3d fromStart =
        FrameOf(start->WcsLocation(false), -start->WcsOutVector(), start->WcsUpVector());
    const AcGeMatrix3d onPart = Align(fromStart, FrameInDrawing(desired, toDrawing));
    for (TKVREntity* member : m_partAssembly)
        if (member != nullptr)
            member->transformBy(onPart);
    // The part itself moves on by the assembly's length (back, when the jig is about to flip it).
    const AcGePoint3d p0 = start->WcsLocation(true);
    const AcGePoint3d p1 = end->WcsLocation(true);
    AcGeVector3d along = m_bWillJigFlipEntity ? p0 - p1 : p1 - p0;
    along.transformBy(toPart);
    desired = AcGeMatrix3d::translation(along) * desired;
    if (!m_bWillJigFlipEntity || m_connectors.length() < 2 || m_connectors[1] == nullptr)
        return;
    // A flipped part keeps its assembly at its far end: the assembly's end is laid onto the part's second
    // connector as it will lie at the new placement.
    const Connector* second = m_connectors[1];
    const AcGeMatrix3d carry = toDrawing * desired * m_rawXform.inverse() * toPart;
    const AcGePoint3d target = carry * second->WcsLocation(true);
    AcGeVector3d targetX = -second->WcsOutVector();
    targetX.transformBy(carry);
    targetX.normalize();
    const AcGeMatrix3d toSecond = FrameOf(target, targetX, second->WcsUpVector());
    const AcGeMatrix3d fromEnd = FrameOf(end->WcsLocation(true), end->WcsOutVector(), end->WcsUpVector());
    const AcGeMatrix3d onEnd = Align(fromEnd, toSecond);
    for (TKVREntity* member : m_partAssembly)
        if (member != nullptr)
            member->transformBy(onEnd);
}

// --- classification ----------------------------------------------------------------------------------------

bool TKVREntity::IsFlipped() const
{
    assertReadEnabled();
    AcGeVector3d heading = AcGeVector3d::kXAxis;
    heading.transformBy(WcsXform());
    heading.z = 0.0;
    if (heading.length() < kShortDirection)
        heading = AcGeVector3d::kXAxis;
    heading.normalize();
    const double angle =
        GeomHelper::Round(AcGeVector3d::kXAxis.angleTo(heading, AcGeVector3d::kZAxis), kFlipAngleDecimals);
    const TKVRDrawingSettings* settings = DocData::GetDocData(database())->GetDrawingSettings();
    const double lower = settings != nullptr ? settings->m_dLowerFlipAngle : kDefaultLowerFlipAngle;
    const double upper = settings != nullptr ? settings->m_dUpperFlipAngle : kDefaultUpperFlipAngle;
    return lower < angle && angle <= upper;
}

bool TKVREntity::IsUniformAndStraight() const
{
    assertReadEnabled();
    return PartPlacementQueries::IsUniformAndStraight(this);
}

bool TKVREntity::IsFromAirTerminalLibrary() const
{
    assertReadEnabled();
    return IsOneOfNames(m_strLibrary, kAirTerminalLibraries);
}
