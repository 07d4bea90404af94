// SampleDrawing: settings, part appending and placements of the sample drawing.
#include "SampleDrawing.h"

#include "connectivity/Connector.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "settings/TKVRDrawingSettings.h"
#include "geometry/GeomBase.h"
#include "part/TKVREntity.h"

#include <numbers>

namespace
{
// The drawing-settings proxy-graphics mode in which parts save their bodies as seen in 3D (mode 1 saves a
// plan view).
constexpr Adesk::UInt32 kProxyGraphicsIsometric = 2;

CString PointText(const AcGePoint3d& p)
{
    // Ten significant digits without trailing zeros, parted by single spaces: (1.5, 0, 12) becomes
    // "1.5 0 12".
    CString text;
    text.Format(L"%.10g %.10g %.10g", p.x, p.y, p.z);
    return text;
}

CString VectorText(const AcGeVector3d& v)
{
    // Added to the origin, the vector becomes a point with the same three numbers, so both kinds
    // of text share one format.
    return PointText(AcGePoint3d::kOrigin + v);
}

// Puts a new object into a dictionary open for write and closes the dictionary; the object stays open when
// it is added and is deleted when it is not.
Acad::ErrorStatus AddEntry(AcDbDictionary* dictionary, const wchar_t* key, AcDbObject* object)
{
    AcDbObjectId id;
    const Acad::ErrorStatus status = dictionary->setAt(key, object, id);
    // Closed on success and failure alike, so the caller must not use the dictionary after this
    // call.
    dictionary->close();
    if (status != Acad::eOk)
        delete object;
    return status;
}

// The caller takes over the new connector; AppendPart hands it straight to the part. Positions,
// directions and sizes are all stored as text.
Connector* MakeConnector(const SampleConnector& spec)
{
    auto* connector = new Connector();
    connector->m_strName = spec.name.c_str();
    connector->m_strType = spec.type.c_str();
    connector->m_strLocation = PointText(spec.location);
    connector->m_strOutVector = VectorText(spec.out);
    connector->m_strUpVector = VectorText(spec.up);
    connector->m_strSize1 = SampleNumberText(spec.size1);
    connector->m_strSize2 = SampleNumberText(spec.size2);
    return connector;
}
} // namespace

Acad::ErrorStatus SampleDrawing::CreateSettings()
{
    // The product application makes the drawing's settings object under its dictionary entry.
    AcDbDictionary* namedObjects = nullptr;
    Acad::ErrorStatus status = m_database.getNamedObjectsDictionary(namedObjects, AcDb::kForWrite);
    if (status != Acad::eOk)
        return status;
    auto* productDictionary = new AcDbDictionary();
    // On success productDictionary is still open for write, as the next AddEntry needs it; that
    // call then closes it.
    status = AddEntry(namedObjects, L"TKVRDICTIONARY", productDictionary);
    if (status != Acad::eOk)
        return status;
    auto* settings = new TKVRDrawingSettings();
    settings->m_eProxyGraphicsMode =
        static_cast<TKVRDrawingSettings::ProxyGraphicsMode>(kProxyGraphicsIsometric);
    status = AddEntry(productDictionary, L"TKVRDRAWINGSETTINGS", settings);
    if (status != Acad::eOk)
        return status;
    // The id is taken while the object is open, and the object is closed before the lookup below
    // goes through the database.
    const AcDbObjectId settingsId = settings->objectId();
    settings->close();
    bool created = false;
    // The module's own lookup must arrive at the object just made. Another id means that the
    // dictionary keys above are not the ones the module uses.
    if (TKVRDrawingSettings::GetDrawingSettingsId(false, created, &m_database) != settingsId)
        return Acad::eNullObjectId;
    return Acad::eOk;
}

// Fills the part completely before it enters model space, then numbers it. Until the append
// succeeds the part belongs to this method, afterwards to the database.
Acad::ErrorStatus SampleDrawing::AppendPart(const SamplePart& spec, AcDbObjectId* id)
{
    auto* part = new TKVREntity();
    part->m_strLibrary = spec.library.c_str();
    part->m_strPart = spec.part.c_str();
    part->SetRawXform(spec.placement, false);
    for (const SampleParameter& parameter : spec.parameters)
        part->AddParameter(parameter.name.c_str(), parameter.symbol.c_str(),
                           SampleNumberText(parameter.value), Parameter::kLength, L"Edit", L"View", false,
                           false, false, true, L"");
    // Starts blank and must exist before NumberPart runs, which fetches it by this name and uses
    // it without a null check.
    part->AddParameter(L"Item Number", L"IN", L"", Parameter::kUntypedText, L"View", L"View", false, false,
                       false, false, L"");
    for (GeomBase* geometry : spec.geometries)
        part->AddGeometry(geometry);
    for (const SampleConnector& connector : spec.connectors)
        part->AddConnector(MakeConnector(connector));

    AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForWrite);
    Acad::ErrorStatus status = space.openStatus();
    AcDbObjectId appended;
    if (status == Acad::eOk)
        status = space->appendAcDbEntity(appended, part);
    if (status != Acad::eOk)
    {
        // The database did not take the part, so it is freed here; id and m_parts stay as they
        // were.
        delete part;
        return status;
    }
    if (id != nullptr)
        *id = appended;
    // Recorded before numbering: if NumberPart fails, the part is still in the drawing and in this
    // list, although the status is an error.
    m_parts.push_back(appended);
    // Needs the part still open from the append; the close that follows runs whatever the
    // numbering answers.
    status = NumberPart(part);
    part->close();
    return status;
}

Acad::ErrorStatus SampleDrawing::NumberPart(TKVREntity* part)
{
    bool created = false;
    AcDbObjectPointer<TKVRDrawingSettings> settings(
        TKVRDrawingSettings::GetDrawingSettingsId(false, created, &m_database), AcDb::kForWrite);
    if (settings.openStatus() != Acad::eOk)
        return settings.openStatus();
    Adesk::UInt32 number = 0;
    // The text that GetItemNumber returns goes into the parameter; the number it also hands back
    // is not used here.
    part->GetParameterNamed(L"Item Number")->SetValue(settings->GetItemNumber(part, number), false);
    return Acad::eOk;
}

// Builds a right-handed frame at origin with X along out and Z as near to world up as X allows.
// out must not be zero, as it gives no direction.
AcGeMatrix3d SamplePlacement(const AcGePoint3d& origin, const AcGeVector3d& out, bool rolled)
{
    const AcGeVector3d xAxis = out.normal();
    AcGeVector3d zAxis = AcGeVector3d::kZAxis.orthoProject(xAxis);
    // A vertical run leaves nothing of world Z after the projection, so world Y stands in. For out
    // (0,0,1), Z becomes (0,1,0) and Y becomes (1,0,0).
    if (zAxis.isZeroLength())
        zAxis = AcGeVector3d::kYAxis.orthoProject(xAxis);
    // On a sloping run the projection is shorter than 1, about 0.707 at 45 degrees, and would
    // scale the part if left so.
    zAxis.normalize();
    const AcGeVector3d yAxis = zAxis.crossProduct(xAxis);
    AcGeMatrix3d placement;
    placement.setCoordSystem(origin, xAxis, yAxis, zAxis);
    // Multiplied on the right, the half turn acts in the part's own axes before it is placed: Y
    // and Z reverse while X stays on the run.
    if (rolled)
        placement = placement * AcGeMatrix3d::rotation(std::numbers::pi, AcGeVector3d::kXAxis);
    return placement;
}

// Sets the part's origin at the run's open end, moves that end to the chosen outlet and passes the
// other outlets to cap. Any placement already in part is overwritten.
Acad::ErrorStatus SampleDrawing::LayOnRun(SamplePart part, std::size_t runOutlet, bool rolled, Cap cap)
{
    part.placement = SamplePlacement(m_runEnd.point, m_runEnd.out, rolled);
    Acad::ErrorStatus status = AppendPart(part);
    // Connector 0 is skipped as the end that meets the run, so outlets count from connector 1:
    // runOutlet 0 is connectors[1]. A runOutlet past the last connector caps every outlet and
    // leaves the run end where it was.
    for (std::size_t i = 1; i < part.connectors.size() && status == Acad::eOk; ++i)
    {
        const AcGePoint3d at = part.placement * part.connectors[i].location;
        // The matrix turns a vector without moving it; normal() brings the result back to unit
        // length.
        const AcGeVector3d out = (part.placement * part.connectors[i].out).normal();
        // Outlets are handled in connector order, so a cap for one before the run outlet still
        // sees the old m_runEnd. A failed cap ends the loop, and parts already appended remain.
        if (i == runOutlet + 1)
            m_runEnd = {at, out};
        else
            status = cap(*this, at, out, part.connectors[i].size1);
    }
    return status;
}

CString SampleNumberText(double value)
{
    CString text;
    // Ten digits hide binary rounding: 0.1 + 0.2 is written as "0.3", and 12.0 as "12".
    text.Format(L"%.10g", value);
    return text;
}
