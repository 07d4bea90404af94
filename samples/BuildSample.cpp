// build-sample: writes the sample drawing of the demo. Like the product's main application it links against
// the module, starts it through its entry point, creates parts with geometries through the module's classes
// and saves the drawing, which cadhost then lists and draws with the deliverable loaded.
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "settings/TKVRDrawingSettings.h"
#include "ge/AcGeMatrix3d.h"
#include "geometry/GeomArc.h"
#include "geometry/GeomCircle.h"
#include "geometry/GeomFaceSet.h"
#include "geometry/GeomPoint.h"
#include "geometry/GeomPolyline.h"
#include "part/TKVREntity.h"
#include "rx/AcRx.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet);

namespace
{
// A closed box of the given size as a face set: eight corners and six quadrilaterals.
GeomFaceSet* MakeBox(double length, double width, double height)
{
    auto* box = new GeomFaceSet();
    box->m_strPoints.Format(L"0 0 0,%g 0 0,%g %g 0,0 %g 0,0 0 %g,%g 0 %g,%g %g %g,0 %g %g", length, length,
                            width, width, height, length, height, length, width, height, width, height);
    box->m_strFaceList = L"4 0 3 2 1 4 4 5 6 7 4 0 1 5 4 4 1 2 6 5 4 2 3 7 6 4 3 0 4 7";
    return box;
}

AcGeMatrix3d Placement(double x, double y, double z)
{
    return AcGeMatrix3d::translation(AcGeVector3d(x, y, z));
}

Acad::ErrorStatus AppendPart(AcDbBlockTableRecord* space, const wchar_t* library, const wchar_t* partName,
                             const AcGeMatrix3d& placement, const std::vector<GeomBase*>& geometries)
{
    auto* part = new TKVREntity();
    part->m_strLibrary = library;
    part->m_strPart = partName;
    part->SetRawXform(placement, false);
    for (GeomBase* geometry : geometries)
        part->AddGeometry(geometry);
    AcDbObjectId id;
    const Acad::ErrorStatus status = space->appendAcDbEntity(id, part);
    if (status != Acad::eOk)
    {
        delete part;
        return status;
    }
    return part->close();
}

Acad::ErrorStatus BuildSample(AcDbDatabase& database)
{
    // The product application makes the drawing's settings object under its dictionary entry.
    AcDbDictionary* namedObjects = nullptr;
    Acad::ErrorStatus status = database.getNamedObjectsDictionary(namedObjects, AcDb::kForWrite);
    if (status != Acad::eOk)
        return status;
    auto* productDictionary = new AcDbDictionary();
    AcDbObjectId productDictionaryId;
    status = namedObjects->setAt(L"TKVRDICTIONARY", productDictionary, productDictionaryId);
    namedObjects->close();
    if (status != Acad::eOk)
    {
        delete productDictionary;
        return status;
    }
    auto* settings = new TKVRDrawingSettings();
    AcDbObjectId settingsId;
    status = productDictionary->setAt(L"TKVRDRAWINGSETTINGS", settings, settingsId);
    productDictionary->close();
    if (status != Acad::eOk)
    {
        delete settings;
        return status;
    }
    settings->close();
    bool created = false;
    if (TKVRDrawingSettings::GetDrawingSettingsId(false, created, &database) != settingsId)
        return Acad::eNullObjectId;

    AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForWrite);
    if (space.openStatus() != Acad::eOk)
        return space.openStatus();

    auto* centreLine = new GeomPolyline();
    centreLine->m_strPoints = L"0 6 6,48 6 6";
    centreLine->m_strName = L"CenterLines";
    status = AppendPart(space.object(), L"Rectangular", L"Straight", Placement(0, 0, 0),
                        {MakeBox(48, 12, 12), centreLine});
    if (status == Acad::eOk)
        status = AppendPart(space.object(), L"Rectangular", L"Straight", Placement(48, 0, 0),
                            {MakeBox(36, 12, 12)});
    if (status == Acad::eOk)
    {
        auto* ring = new GeomCircle();
        ring->m_strCenter = L"0 0 0";
        ring->m_strNormal = L"1 0 0";
        ring->m_strRadius = L"5";
        auto* bend = new GeomArc();
        bend->m_strCenter = L"0 0 12";
        bend->m_strRadius = L"12";
        bend->m_strStartVector = L"0 0 -1";
        bend->m_strNormal = L"0 1 0";
        bend->m_strSweepAngle = L"90";
        status =
            AppendPart(space.object(), L"Round", L"Elbow Centre Line", Placement(84, 6, 6), {ring, bend});
    }
    if (status == Acad::eOk)
    {
        auto* marker = new GeomPoint();
        marker->m_strSize = L"4";
        status = AppendPart(space.object(), L"Survey", L"Point", Placement(24, -12, 0), {marker});
    }
    if (status == Acad::eOk)
    {
        // One geometry of every type with its default data: the drawing holds every filed form.
        std::vector<GeomBase*> everyType;
        for (Adesk::UInt16 type = 1; type <= GeomBase::kLastGeomType; ++type)
        {
            if (GeomBase* geometry = CreateGeometry(type))
                everyType.push_back(geometry);
        }
        status = AppendPart(space.object(), L"Catalogue", L"Every Geometry", Placement(0, 36, 0), everyType);
    }
    return status;
}

// The model-space parts of a drawing, in drawing order; each opened for read (closed by the caller).
std::vector<TKVREntity*> OpenParts(AcDbDatabase& database)
{
    std::vector<TKVREntity*> parts;
    AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForRead);
    if (space.openStatus() != Acad::eOk)
        return parts;
    for (const AcDbObjectId& id : space->entityIds())
    {
        TKVREntity* part = nullptr;
        if (acdbOpenObject(part, id, AcDb::kForRead) == Acad::eOk)
            parts.push_back(part);
    }
    return parts;
}

// Reads the saved drawing back and compares every part with the one that was saved.
Acad::ErrorStatus CheckReopened(AcDbDatabase& saved, const std::wstring& path)
{
    AcDbDatabase reopened(false, true);
    Acad::ErrorStatus status = reopened.readDwgFile(path.c_str());
    if (status != Acad::eOk)
        return status;
    std::vector<TKVREntity*> before = OpenParts(saved);
    std::vector<TKVREntity*> after = OpenParts(reopened);
    bool equal = before.size() == after.size();
    for (std::size_t i = 0; equal && i < before.size(); ++i)
        equal = before[i]->PartDataMatches(after[i]);
    for (TKVREntity* part : before)
        part->close();
    for (TKVREntity* part : after)
        part->close();
    if (!equal)
        return Acad::eFilerError;
    std::printf("build-sample: %zu parts reopened equal\n", before.size());
    return Acad::eOk;
}
} // namespace

int main(int argc, char** argv)
{
    std::string out = "sample.dwgdb";
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            out = argv[++i];
        else
        {
            std::fprintf(stderr, "usage: build-sample [--out FILE.dwgdb]\n");
            return 2;
        }
    }

    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
    Acad::ErrorStatus status = Acad::eOk;
    {
        AcDbDatabase database(true, true);
        status = BuildSample(database);
        if (status == Acad::eOk)
        {
            const std::wstring wideOut(out.begin(), out.end());
            status = database.saveAs(wideOut.c_str());
            if (status == Acad::eOk)
                status = CheckReopened(database, wideOut);
        }
    }
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    if (status != Acad::eOk)
    {
        std::fprintf(stderr, "build-sample: %s\n", acadErrorStatusText(status));
        return 1;
    }
    std::printf("build-sample: wrote %s\n", out.c_str());
    return 0;
}
