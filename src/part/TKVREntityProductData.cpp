// TKVREntity: data the part fills from its drawing and its neighbours for the product: its item number,
// its named points (hanger rod tops, survey point) and the parameters a tap takes from its duct.
#include "connectivity/Connection.h"
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "formula/Parameter.h"
#include "document/DocData.h"
#include "ge/AcGeContext.h"
#include "geometry/GeomHanger.h"
#include "geometry/GeomPoint.h"
#include "part/TKVREntity.h"

#include <cwchar>
#include <numbers>

namespace
{
// Fills a part's parameters from the drawing's numbering and from a connected duct, and reports
// its named points in world coordinates. The two updating methods return early during undo or when
// something they need is missing, and ask for write access only after those checks; the point
// query only reads. Directions and positions are compared in world space, while lengths cross
// between parts through each part's PartToDrawingUnits factor.
AcGeVector3d WorldAxis(const TKVREntity& part, const AcGeVector3d& axis)
{
    return AcGeVector3d(axis).transformBy(part.WcsXform());
}

AcGePoint3d WorldOrigin(const TKVREntity& part)
{
    return part.WcsXform() * AcGePoint3d::kOrigin;
}

} // namespace

void TKVREntity::GetItemNumber()
{
    // Nothing is written while an undo runs, so the values it restores are left alone.
    if (isUndoing())
        return;
    Parameter* itemNumber = GetParameterNamed(L"Item Number");
    if (itemNumber == nullptr)
        return;
    assertWriteEnabled();
    DocData* docData = DocData::GetDocData(database());
    // With an INN parameter the number is kept there and Item Number follows through its equation;
    // without one, Item Number holds the text itself.
    if (Parameter* number = GetParameterSymbol(L"INN"))
    {
        // Empty or non-numeric text parses as 0, which counts as not numbered yet; an existing
        // number such as 12 is kept.
        Adesk::UInt32 value = static_cast<Adesk::UInt32>(std::wcstoul(number->ValueAsString(), nullptr, 10));
        if (value == 0)
            docData->GetItemNumber(this, value);
        CString text;
        if (value != 0)
            text.Format(L"%lu", static_cast<unsigned long>(value));
        number->SetValue(text, false);
        // INN must be set first, so that the equation sees the new number.
        itemNumber->EvaluateEquation();
        return;
    }
    const CString current = itemNumber->ValueAsString();
    // Only an empty text or exactly "0" is replaced, so a number already given survives repeated
    // calls.
    if (!current.IsEmpty() && current != L"0")
        return;
    Adesk::UInt32 value = 0;
    itemNumber->SetValue(docData->GetItemNumber(this, value), false);
}

// The four arrays grow in step, one entry each per point. Every false return comes before the
// first append, so a refused request leaves them as they were.
bool TKVREntity::GetPointInfo(PointType type, AcGePoint3dArray& points, AcGeDoubleArray& numbers,
                              CStringArray& names, CStringArray& descriptions) const
{
    assertReadEnabled();
    if (m_geometries.isEmpty() || m_geometries.first() == nullptr)
        return false;
    const Parameter* id = GetParameterNamed(L"ID");
    const Parameter* description = GetParameterNamed(L"Description");
    if (type == kHangerPoints)
    {
        const auto* hanger = dynamic_cast<const GeomHanger*>(m_geometries.first());
        const Parameter* length = GetParameterNamed(L"Hanger Length");
        if (hanger == nullptr || id == nullptr || description == nullptr || length == nullptr)
            return false;
        AcArray<AcGePoint3d> rods;
        hanger->GetHangerPoints(rods);
        // The rod length is a part length; the rod's top a world height.
        const double rise = length->ValueAsDouble() * PartToDrawingUnits();
        for (int i = 0; i < rods.length(); ++i)
        {
            // The rod point goes to world space before the rise is added, so the rise is vertical
            // even when the hanger is tilted: a world z of 100 and a rise of 24 give 124.
            AcGePoint3d top = WcsXform() * rods[i];
            top.z += rise;
            points.append(top);
            numbers.append(0.0);
            CString name;
            // Numbering starts at 1: an ID of H7 with two rods gives H7-1 and H7-2.
            name.Format(L"%s-%d", static_cast<const wchar_t*>(id->ValueAsString()), i + 1);
            names.Add(name);
            descriptions.Add(description->ValueAsString());
        }
        return true;
    }
    if (type != kSurveyPoint || dynamic_cast<const GeomPoint*>(m_geometries.first()) == nullptr)
        return false;
    const Parameter* name = GetParameterNamed(L"Name");
    const Parameter* pointType = GetParameterNamed(L"Point Type");
    // The null tests must stay ahead of the text comparison, which dereferences pointType.
    if (id == nullptr || name == nullptr || description == nullptr || pointType == nullptr ||
        pointType->ValueAsString() != L"Survey")
        return false;
    points.append(WorldOrigin(*this));
    numbers.append(0.0);
    names.Add(name->ValueAsString().IsEmpty() ? id->ValueAsString() : name->ValueAsString());
    descriptions.Add(description->ValueAsString());
    return true;
}

void TKVREntity::UpdateTapParameters(const TKVREntity* duct)
{
    if (isUndoing())
        return;
    // Both first connectors are used below: the tap's to look up the connection, the duct's to
    // tell its shape.
    if (duct == nullptr || duct == this || !IsTap() || m_connectors.isEmpty() ||
        duct->m_connectors.isEmpty() || m_connectors.first() == nullptr ||
        duct->m_connectors.first() == nullptr)
        return;
    EntitySystem* graph = DocData::GetDocData(database())->GetEntitySystem();
    Connection connection;
    if (graph == nullptr || !graph->GetConnection(objectId(), m_connectors.first()->m_strName, connection))
        return;
    // The duct may be stored at either end of the connection; if it is at neither, the tap keeps
    // its values.
    if (connection.m_entityId1 != duct->objectId() && connection.m_entityId2 != duct->objectId())
        return;
    assertWriteEnabled();

    const AcGeVector3d tapX = WorldAxis(*this, AcGeVector3d::kXAxis);
    const AcGeVector3d tapY = WorldAxis(*this, AcGeVector3d::kYAxis);
    const AcGeVector3d ductX = WorldAxis(*duct, AcGeVector3d::kXAxis);
    const AcGeVector3d ductZ = WorldAxis(*duct, AcGeVector3d::kZAxis);

    if (Parameter* radius = GetParameterNamed(L"Tap Radius"))
    {
        // Zero stays in place when no case below finds a size. With a size of 12, a duct factor of
        // 2 and a tap factor of 1, the radius is 12 * 2 / 1 / 2 = 12.
        radius->SetValue(CString(L"0"), false);
        // Round and pipe ducts give their diameter; a flat-oval duct its flat height unless the tap stands
        // on its flat side.
        const Parameter* size = nullptr;
        switch (duct->m_connectors.first()->Type())
        {
        case Connector::kRound:
        case Connector::kPiping:
            size = duct->GetParameterSymbol(L"A");
            break;
        case Connector::kFlatOval:
            // Opposite directions count as parallel too, so a tap on either flat side keeps radius
            // 0.
            if (!tapX.isParallelTo(ductZ))
                size = duct->GetParameterSymbol(L"B");
            break;
        default:
            break;
        }
        // The duct's size is a length of its units, the radius one of the tap's.
        if (size != nullptr)
            radius->SetValue(size->ValueAsDouble() * duct->PartToDrawingUnits() / PartToDrawingUnits() / 2.0,
                             false);
    }
    if (Parameter* offset = GetParameterNamed(L"Tap Offset"))
    {
        offset->SetValue(CString(L"0"), false);
        const Parameter* y = GetParameterNamed(L"Y");
        const Parameter* z = GetParameterNamed(L"Z");
        // Both Y and Z are needed; if either is absent, the offset is measured from the tap's own
        // origin.
        const AcGePoint3d local = y != nullptr && z != nullptr
                                      ? AcGePoint3d(0.0, y->ValueAsDouble(), z->ValueAsDouble())
                                      : AcGePoint3d();
        // This direction is perpendicular to both tap and duct. Turning it to a non-negative z
        // fixes the sign: a tap along world Y on a duct along X gives (0,0,-1), flipped to
        // (0,0,1), so a tap above the duct's origin has a positive offset.
        AcGeVector3d across = tapX.crossProduct(ductX);
        if (across.z < 0.0)
            across = -across;
        // The dot product below is a distance only against a unit vector.
        across.normalize();
        // Measured in the world, written in the tap's units.
        offset->SetValue((WcsXform() * local - WorldOrigin(*duct)).dotProduct(across) / PartToDrawingUnits(),
                         false);
    }
    if (Parameter* angle = GetParameterNamed(L"Tap Angle"))
    {
        angle->SetValue(CString(L"0"), false);
        // The turn is measured from the duct's X axis to the tap's Y axis about the tap's X axis,
        // so a quarter turn is written as 90.
        angle->SetValue(ductX.angleTo(tapY, tapX) * 180.0 / std::numbers::pi, false);
    }
    CopyDuctText(L"Duct Reference A", L"CL", duct->GetParameterNamed(L"Reference A"));
    CopyDuctText(L"Duct Material Thickness", L"0", duct->GetParameterNamed(L"Material Thickness"));
    // The thickness is a length: from a duct of the other unit system it is taken into the tap's units.
    const double ductToTap = duct->PartToDrawingUnits() / PartToDrawingUnits();
    const Parameter* ductThickness = duct->GetParameterNamed(L"Material Thickness");
    Parameter* thickness = GetParameterNamed(L"Duct Material Thickness");
    // With equal units the copied text stands as the duct has it. Otherwise a number replaces it:
    // a thickness of 0.5 at a ratio of 2 becomes 1.
    if (ductToTap != 1.0 && ductThickness != nullptr && thickness != nullptr)
        thickness->SetValue(ductThickness->ValueAsDouble() * ductToTap, false);
}

// The fallback is written first and remains when the duct lacks the source parameter.
void TKVREntity::CopyDuctText(const wchar_t* name, const wchar_t* fallback, const Parameter* source)
{
    Parameter* parameter = GetParameterNamed(name);
    if (parameter == nullptr)
        return;
    parameter->SetValue(CString(fallback), false);
    if (source != nullptr)
        parameter->SetValue(source->ValueAsString(), false);
}
