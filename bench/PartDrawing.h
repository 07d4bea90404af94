// The drawings the part benchmarks work on: the module started as the host starts it, and drawings of
// kPartCount parts in their model space, the first made of straight rectangular ducts written in formulas
// as catalogue parts are.
#pragma once

#include "HostModule.h"

#include "connectivity/Connector.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "geometry/GeomCircle.h"
#include "geometry/GeomExtrusion.h"
#include "geometry/GeomFaceSet.h"
#include "geometry/GeomPolyline.h"
#include "part/TKVREntity.h"
#include "rx/AcRx.h"

namespace
{
constexpr int kPartCount = 1000;

// A straight rectangular duct in formulas: a face-set body of width W, depth D and length L, its centre
// line, an end ring, a stiffening angle swept across its top and a connector at each end, as a catalogue
// part is written.
TKVREntity* NewDuct(int index)
{
    auto* part = new TKVREntity();
    part->m_strLibrary = L"Rectangular";
    part->m_strPart = L"Straight";
    CString value;
    value.Format(L"%d", 10 + index % 7);
    part->AddParameter(L"Width", L"W", value, Parameter::kLength, L"Edit", L"Edit", false, false, false,
                       false, L"");
    value.Format(L"%d", 6 + index % 5);
    part->AddParameter(L"Depth", L"D", value, Parameter::kLength, L"Edit", L"Edit", false, false, false,
                       false, L"");
    part->AddParameter(L"Length", L"L", L"0", Parameter::kLength, L"Edit", L"Edit", false, false, false,
                       false, L"[W*4+12]");
    part->UpdateAllParametersWithEquations(true);

    auto* body = new GeomFaceSet();
    body->m_strPoints = L"0 [-W/2] [-D/2],[L] [-W/2] [-D/2],[L] [W/2] [-D/2],0 [W/2] [-D/2],"
                        L"0 [-W/2] [D/2],[L] [-W/2] [D/2],[L] [W/2] [D/2],0 [W/2] [D/2]";
    body->m_strFaceList = L"4 0 3 2 1 4 4 5 6 7 4 0 1 5 4 4 1 2 6 5 4 2 3 7 6 4 3 0 4 7";
    part->AddGeometry(body);
    auto* centreLine = new GeomPolyline();
    centreLine->m_strPoints = L"0 0 0,[L] 0 0";
    part->AddGeometry(centreLine);
    auto* ring = new GeomCircle();
    ring->m_strCenter = L"[L] 0 0";
    ring->m_strNormal = L"1 0 0";
    ring->m_strRadius = L"[D/2]";
    part->AddGeometry(ring);
    auto* stiffener = new GeomExtrusion();
    stiffener->m_strProfile = L"0 0 0,0 2 0,0 2 0.25,0 0.25 0.25,0 0.25 2,0 0 2,0 0 0";
    stiffener->m_strLength = L"[W+4]";
    stiffener->m_strOrigin = L"[L/2] [-W/2-2] [D/2]";
    stiffener->m_strXAxis = L"0 1 0";
    stiffener->m_strZAxis = L"1 0 0";
    part->AddGeometry(stiffener);
    for (const wchar_t* location : {L"0 0 0", L"[L] 0 0"})
    {
        auto* connector = new Connector();
        connector->m_strName = location[0] == L'0' ? L"1" : L"2";
        connector->m_strType = L"Rectangular";
        connector->m_strLocation = location;
        connector->m_strOutVector = location[0] == L'0' ? L"-1 0 0" : L"1 0 0";
        connector->m_strSize1 = L"[W]";
        connector->m_strSize2 = L"[D]";
        part->AddConnector(connector);
    }
    part->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(100.0 * (index % 40), 60.0 * (index / 40), 0.0)),
                      false);
    return part;
}

// One drawing of kPartCount parts in its model space, made by the given maker.
class PartDrawing
{
public:
    explicit PartDrawing(TKVREntity* (*make)(int))
    {
        static Module module;
        m_database = new AcDbDatabase(true, true);
        acdbHostApplicationServices()->setWorkingDatabase(m_database);
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_database->modelSpaceId(), AcDb::kForWrite);
        for (int i = 0; i < kPartCount; ++i)
        {
            TKVREntity* part = make(i);
            AcDbObjectId id;
            if (space->appendAcDbEntity(id, part) != Acad::eOk)
            {
                delete part;
                continue;
            }
            part->close();
            m_ids.append(id);
        }
    }
    ~PartDrawing()
    {
        if (acdbHostApplicationServices()->workingDatabase() == m_database)
            acdbHostApplicationServices()->setWorkingDatabase(nullptr);
        delete m_database;
    }
    PartDrawing(const PartDrawing&) = delete;
    PartDrawing& operator=(const PartDrawing&) = delete;

    const AcDbObjectIdArray& Ids() const { return m_ids; }
    // The host draws with the drawing being regenerated as its working drawing.
    void MakeWorking() const { acdbHostApplicationServices()->setWorkingDatabase(m_database); }

private:
    AcDbDatabase* m_database = nullptr;
    AcDbObjectIdArray m_ids;
};

PartDrawing& Drawing()
{
    static PartDrawing drawing(NewDuct);
    drawing.MakeWorking();
    return drawing;
}

} // namespace
