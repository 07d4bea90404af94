// The sample drawing's run of rectangular fittings, laid out as a person lays out a run: each part placed and
// turned so that its start meets the previous part's end, with a connector at each end. Sizes in inches.
#include "SampleRectangularRun.h"

#include "connectivity/Connector.h"
#include "db/AcDbSymbolTable.h"
#include "ge/AcGeMatrix3d.h"
#include "geometry/rectangular/GeomBox.h"
#include "geometry/rectangular/GeomBoxAngle.h"
#include "geometry/rectangular/GeomBoxMiter.h"
#include "geometry/rectangular/GeomBoxOffsetRadius.h"
#include "geometry/rectangular/GeomBoxParker.h"
#include "geometry/rectangular/GeomBoxToFlatOval.h"
#include "geometry/rectangular/GeomBoxToRound.h"
#include "geometry/rectangular/GeomBoxTransition.h"
#include "part/TKVREntity.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// One open end of a part, in the part's coordinates.
struct Port
{
    const wchar_t* type;
    AcGePoint3d location;
    AcGeVector3d out;
    double size1;
    double size2;
};

// Where the run has got to: the end point and heading (radians about Z) the next part starts from.
struct Cursor
{
    AcGePoint3d at;
    double heading = 0.0;

    AcGeMatrix3d Placement() const
    {
        return AcGeMatrix3d::translation(at.asVector()) *
               AcGeMatrix3d::rotation(heading, AcGeVector3d::kZAxis);
    }
    // Moves to a point given in the current part's coordinates and turns by an angle.
    void Advance(const AcGePoint3d& local, double turn)
    {
        at = Placement() * local;
        heading += turn;
    }
};

Connector* MakeConnector(const wchar_t* name, const Port& port)
{
    auto* connector = new Connector();
    connector->m_strName = name;
    connector->m_strType = port.type;
    connector->m_strLocation.Format(L"%.6f %.6f %.6f", port.location.x, port.location.y, port.location.z);
    connector->m_strOutVector.Format(L"%.6f %.6f %.6f", port.out.x, port.out.y, port.out.z);
    connector->m_strSize1.Format(L"%g", port.size1);
    connector->m_strSize2.Format(L"%g", port.size2);
    return connector;
}

Acad::ErrorStatus AppendPart(AcDbBlockTableRecord* space, const wchar_t* partName,
                             const AcGeMatrix3d& placement, GeomBase* geometry, const Port& start,
                             const Port& end)
{
    auto* part = new TKVREntity();
    part->m_strLibrary = L"Rectangular";
    part->m_strPart = partName;
    part->SetRawXform(placement, false);
    part->AddGeometry(geometry);
    part->AddConnector(MakeConnector(L"1", start));
    part->AddConnector(MakeConnector(L"2", end));
    AcDbObjectId id;
    const Acad::ErrorStatus status = space->appendAcDbEntity(id, part);
    if (status != Acad::eOk)
    {
        delete part;
        return status;
    }
    return part->close();
}

Port RectangularPort(const AcGePoint3d& location, const AcGeVector3d& out, double width, double depth)
{
    return {L"Rectangular", location, out, width, depth};
}

CString Number(double value)
{
    CString text;
    text.Format(L"%g", value);
    return text;
}

// A straight duct of the given length and section from the cursor on, which then moves to its end.
Acad::ErrorStatus AppendStraight(AcDbBlockTableRecord* space, Cursor& cursor, double length, double width,
                                 double depth)
{
    auto* duct = new GeomBox();
    duct->m_strAxis.Format(L"%g 0 0", length);
    duct->m_strStartWidth = duct->m_strEndWidth = Number(width);
    duct->m_strStartDepth = duct->m_strEndDepth = Number(depth);
    const AcGePoint3d end(length, 0, 0);
    const Acad::ErrorStatus status =
        AppendPart(space, L"Straight", cursor.Placement(), duct,
                   RectangularPort(AcGePoint3d::kOrigin, -AcGeVector3d::kXAxis, width, depth),
                   RectangularPort(end, AcGeVector3d::kXAxis, width, depth));
    cursor.Advance(end, 0.0);
    return status;
}
} // namespace

Acad::ErrorStatus AppendRectangularRun(AcDbBlockTableRecord* space, double y)
{
    constexpr double kDepth = 12.0;
    constexpr double kMainWidth = 20.0;
    constexpr double kBranchWidth = 16.0;
    const AcGeVector3d back = -AcGeVector3d::kXAxis;
    const AcGeVector3d ahead = AcGeVector3d::kXAxis;
    Cursor cursor{AcGePoint3d(0, y, 0), 0.0};
    Acad::ErrorStatus status = Acad::eOk;

    // A round duct comes in: the transition's rectangular end meets the main's start, its round end faces
    // back along the run.
    {
        auto* toRound = new GeomBoxToRound();
        toRound->m_strLength = L"24";
        toRound->m_strWidth = Number(kMainWidth);
        toRound->m_strDepth = Number(kDepth);
        toRound->m_strRectangularCollar = L"3";
        toRound->m_strRadius = L"8";
        toRound->m_strRoundCollar = L"3";
        Cursor reversed{cursor.at, std::numbers::pi};
        status = AppendPart(space, L"Rectangular to Round", reversed.Placement(), toRound,
                            RectangularPort(AcGePoint3d::kOrigin, back, kMainWidth, kDepth),
                            {L"Round", AcGePoint3d(24, 0, 0), ahead, 16, 16});
    }
    // The main: a straight duct, then a reducer to the branch width.
    if (status == Acad::eOk)
        status = AppendStraight(space, cursor, 48, kMainWidth, kDepth);
    if (status == Acad::eOk)
    {
        auto* reducer = new GeomBoxTransition();
        reducer->m_strLength = L"18";
        reducer->m_strStartWidth = Number(kMainWidth);
        reducer->m_strStartDepth = reducer->m_strEndDepth = Number(kDepth);
        reducer->m_strStartCollar = reducer->m_strEndCollar = L"3";
        reducer->m_strEndWidth = Number(kBranchWidth);
        status = AppendPart(space, L"Transition", cursor.Placement(), reducer,
                            RectangularPort(AcGePoint3d::kOrigin, back, kMainWidth, kDepth),
                            RectangularPort(AcGePoint3d(18, 0, 0), ahead, kBranchWidth, kDepth));
        cursor.Advance(AcGePoint3d(18, 0, 0), 0.0);
    }
    // A radius offset shifts the run 12 to the left over 40.
    if (status == Acad::eOk)
    {
        auto* offset = new GeomBoxOffsetRadius();
        offset->m_strInletWidth = offset->m_strOutletWidth = Number(kBranchWidth);
        offset->m_strInletDepth = offset->m_strOutletDepth = Number(kDepth);
        offset->m_strInletLength = offset->m_strOutletLength = L"4";
        offset->m_strLength = L"40";
        offset->m_strOffset = L"12";
        status = AppendPart(space, L"Radius Offset", cursor.Placement(), offset,
                            RectangularPort(AcGePoint3d::kOrigin, back, kBranchWidth, kDepth),
                            RectangularPort(AcGePoint3d(40, 12, 0), ahead, kBranchWidth, kDepth));
        cursor.Advance(AcGePoint3d(40, 12, 0), 0.0);
    }
    // An angle piece whose end is cut at 30 degrees, and a mitred elbow turning on by 60: the run now heads
    // along world +Y.
    const double cut = std::numbers::pi / 6;
    if (status == Acad::eOk)
    {
        auto* angle = new GeomBoxAngle();
        angle->m_strAxis = L"24 0 0";
        angle->m_strStartWidth = angle->m_strEndWidth = Number(kBranchWidth);
        angle->m_strStartDepth = angle->m_strEndDepth = Number(kDepth);
        angle->m_strEndAngle = L"30";
        status =
            AppendPart(space, L"Angle", cursor.Placement(), angle,
                       RectangularPort(AcGePoint3d::kOrigin, back, kBranchWidth, kDepth),
                       RectangularPort(AcGePoint3d(24, 0, 0), AcGeVector3d(std::cos(cut), std::sin(cut), 0),
                                       kBranchWidth, kDepth));
        cursor.Advance(AcGePoint3d(24, 0, 0), cut);
    }
    if (status == Acad::eOk)
    {
        const double turn = std::numbers::pi / 3;
        const double leg = 18.0;
        auto* miter = new GeomBoxMiter();
        miter->m_strAngle = L"60";
        miter->m_strLength = Number(leg);
        miter->m_strInletWidth = miter->m_strOutletWidth = Number(kBranchWidth);
        miter->m_strInletDepth = miter->m_strOutletDepth = Number(kDepth);
        const AcGePoint3d outlet(leg + leg * std::cos(turn), leg * std::sin(turn), 0);
        status = AppendPart(
            space, L"Mitred Elbow", cursor.Placement(), miter,
            RectangularPort(AcGePoint3d::kOrigin, back, kBranchWidth, kDepth),
            RectangularPort(outlet, AcGeVector3d(std::cos(turn), std::sin(turn), 0), kBranchWidth, kDepth));
        cursor.Advance(outlet, turn);
    }
    if (status == Acad::eOk)
        status = AppendStraight(space, cursor, 36, kBranchWidth, kDepth);
    // A quarter-round turn that leaves through its side: the run heads back along world -X.
    if (status == Acad::eOk)
    {
        const double straight = 12.0;
        auto* parker = new GeomBoxParker();
        parker->m_strWidth = Number(kBranchWidth);
        parker->m_strInletDepth = parker->m_strOutletDepth = Number(kDepth);
        parker->m_strLength = Number(straight);
        parker->m_strOutletWidth = Number(kBranchWidth);
        const AcGePoint3d outlet(straight + kBranchWidth / 2, kBranchWidth / 2, 0);
        status = AppendPart(space, L"Parker", cursor.Placement(), parker,
                            RectangularPort(AcGePoint3d::kOrigin, back, kBranchWidth, kDepth),
                            RectangularPort(outlet, AcGeVector3d::kYAxis, kBranchWidth, kDepth));
        cursor.Advance(outlet, std::numbers::pi / 2);
    }
    if (status == Acad::eOk)
        status = AppendStraight(space, cursor, 30, kBranchWidth, kDepth);
    // The run leaves as flat-oval duct.
    if (status == Acad::eOk)
    {
        auto* toOval = new GeomBoxToFlatOval();
        toOval->m_strLength = L"24";
        toOval->m_strWidth = Number(kBranchWidth);
        toOval->m_strDepth = Number(kDepth);
        toOval->m_strRectangularCollar = L"3";
        toOval->m_strRadius = L"5";
        toOval->m_strOvalWidth = L"24";
        toOval->m_strOvalCollar = L"3";
        status = AppendPart(space, L"Rectangular to Flat Oval", cursor.Placement(), toOval,
                            RectangularPort(AcGePoint3d::kOrigin, back, kBranchWidth, kDepth),
                            {L"FlatOval", AcGePoint3d(24, 0, 0), ahead, 24, 10});
    }
    return status;
}
