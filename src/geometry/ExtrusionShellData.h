// ExtrusionShellData: the shell of one extruded profile, built anew for every draw: the tessellated profile
// swept along local X (vertices, face list, per-edge visibility handed to the host as its edge data) and the
// 5-point plan outline drawn when the view looks along the profile's normal.
#pragma once

#include "ge/AcGePoint3d.h"
#include "geometry/GeomExtrusion.h"
#include "gi/AcGiEdgeData.h"
#include "rx/AcArray.h"
#include "rx/adesk.h"

class ExtrusionShellData : public AcGiEdgeData
{
public:
    // Arc segments are tessellated at this arc length (drawing units): inches, and millimetres.
    static constexpr double kArcStepInches = 0.2;
    static constexpr double kArcStepMillimetres = 5.08;
    // A full turn gets at least and at most this many arc steps.
    static constexpr double kMinStepsPerTurn = 12.0;
    static constexpr double kMaxStepsPerTurn = 120.0;

    // Builds nothing unless the profile has more than 2 points, is closed (last equals first) and the length
    // is positive. Segment j (from point j to j + 1) is an arc about arcCenter when arcFlags[j] is set; flags
    // beyond the last segment are ignored. unitSystem 1 is millimetres.
    ExtrusionShellData(const AcArray<AcGePoint3d>& profile, double length, const AcArray<bool>& arcFlags,
                       const AcGePoint3d& arcCenter, bool noStartCap, bool noEndCap, int unitSystem);
    // The shell of an evaluated extrusion.
    ExtrusionShellData(const GeomExtrusion::Evaluation& e, int unitSystem)
        : ExtrusionShellData(e.profile, e.length, e.arcFlags, e.arcCenter, e.noStartCap, e.noEndCap,
                             unitSystem)
    {
    }
    ~ExtrusionShellData() override = default;
    ExtrusionShellData(const ExtrusionShellData&) = delete;
    ExtrusionShellData& operator=(const ExtrusionShellData&) = delete;

    bool IsEmpty() const { return m_vertices.isEmpty(); }
    const AcGiEdgeData* EdgeData() const { return this; }
    const AcArray<int>& FaceList() const { return m_faceList; }
    const AcArray<AcGePoint3d>& Outline() const { return m_outline; }
    const AcArray<AcGePoint3d>& Vertices() const { return m_vertices; }
    const AcArray<Adesk::UInt8>& Visibility() const { return m_visibility; }

    // The number of steps an arc of this radius and sweep (radians) is drawn in.
    static int ArcSteps(double radius, double sweep, int unitSystem);

private:
    // The profile points with every arc tessellated, and whether each is a corner of the profile.
    void BuildWorkingPoints(const AcArray<AcGePoint3d>& profile, const AcGePoint3d& arcCenter,
                            int unitSystem);
    void BuildOutline();
    void BuildFaces(bool noStartCap, bool noEndCap);

    AcArray<Adesk::UInt8> m_visibility;
    AcArray<int> m_faceList;
    AcArray<AcGePoint3d> m_outline;
    AcArray<AcGePoint3d> m_vertices;
    AcArray<bool> m_arcFlags;
    AcArray<Adesk::UInt8> m_corners;
    double m_dLength = 0.0;
    AcArray<AcGePoint3d> m_working;
};
