// Straight parts of every section shape for the plan-line tests: a prism built on a connector's section, the
// placements that turn, slope, roll and turn over a part, and how far points reach to either side of an axis
// seen from above.
#pragma once

#include "CaptureTestSupport.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

// A connector section: its type and sizes (the first along up x out, the second along up) and the polygon
// (y, z) of a prism along X with that section, counter-clockwise seen from +X.
struct SectionShape
{
    const char* name;
    const wchar_t* library;
    const wchar_t* type;
    double size1;
    double size2;
    std::vector<AcGePoint2d> polygon;
};

// Round ends of radius r on a straight part of half-length straight along y (a circle when straight is 0),
// in steps of 10 degrees: in every direction the polygon reaches within 4e-3 r of the curve, never beyond.
inline std::vector<AcGePoint2d> OvalPolygon(double straight, double r)
{
    constexpr int kStepsPerHalf = 18;
    // A circle has no straight part: each half stops short of where the other starts.
    const int last = straight > 0.0 ? kStepsPerHalf : kStepsPerHalf - 1;
    std::vector<AcGePoint2d> polygon;
    for (const int half : {0, 1})
    {
        const double centre = half == 0 ? straight : -straight;
        for (int i = 0; i <= last; ++i)
        {
            const double angle = std::numbers::pi * (half - 0.5 + double(i) / kStepsPerHalf);
            polygon.emplace_back(centre + r * std::cos(angle), r * std::sin(angle));
        }
    }
    return polygon;
}

// A round section 10 across, a rectangular one 10 wide and 6 high, and a flat oval of the same sizes.
inline std::vector<SectionShape> SectionShapes()
{
    return {
        {"round", L"Round", L"Round", 10, 0, OvalPolygon(0, 5)},
        {"rectangular", L"Rectangular", L"Rectangular", 10, 6, {{-5, -3}, {5, -3}, {5, 3}, {-5, 3}}},
        {"flat oval", L"Flat Oval", L"FlatOval", 10, 6, OvalPolygon(2, 3)},
    };
}

// The prism along X from 0 to length on the polygon: both ends and one quadrilateral per side, each listed
// counter-clockwise seen from outside.
inline GeomFaceSet* NewPrismFaceSet(const std::vector<AcGePoint2d>& polygon, double length)
{
    const int n = static_cast<int>(polygon.size());
    std::wstring points;
    for (const double x : {0.0, length})
        for (const AcGePoint2d& corner : polygon)
        {
            if (!points.empty())
                points += L",";
            points +=
                std::to_wstring(x) + L" " + std::to_wstring(corner.x) + L" " + std::to_wstring(corner.y);
        }
    std::wstring faces = std::to_wstring(n);
    for (int i = n - 1; i >= 0; --i)
        faces += L" " + std::to_wstring(i);
    faces += L" " + std::to_wstring(n);
    for (int i = 0; i < n; ++i)
        faces += L" " + std::to_wstring(n + i);
    for (int i = 0; i < n; ++i)
    {
        const int next = (i + 1) % n;
        for (const int index : {i, next, n + next, n + i})
            faces += (index == i ? L" 4 " : L" ") + std::to_wstring(index);
    }
    auto* prism = new GeomFaceSet();
    prism->m_strPoints = points.c_str();
    prism->m_strFaceList = faces.c_str();
    return prism;
}

// Placements that keep a part's side level and ones that roll it about its own axis, slope it or both.
struct Placement
{
    const char* name;
    AcGeMatrix3d xform;
    bool level; // the side stays level: a section's polygon reaches across exactly as far as the section
};

inline std::vector<Placement> LevelAndRolledPlacements()
{
    const double pi = std::numbers::pi;
    const AcGeMatrix3d moved = AcGeMatrix3d::translation(AcGeVector3d(120, -75, 33));
    auto about = [](double angle, const AcGeVector3d& axis) { return AcGeMatrix3d::rotation(angle, axis); };
    const AcGeVector3d x = AcGeVector3d::kXAxis;
    const AcGeVector3d y = AcGeVector3d::kYAxis;
    const AcGeVector3d z = AcGeVector3d::kZAxis;
    return {
        {"as drawn", AcGeMatrix3d::kIdentity, true},
        {"turned about Z", moved * about(pi / 3, z), true},
        {"tipped about Y", moved * about(pi / 4, y), true},
        {"sloped 30 degrees", moved * about(0.5, z) * about(-pi / 6, y), true},
        {"turned over about X", moved * about(pi, x), true},
        {"turned over about Y", moved * about(pi, y) * about(2.0, z), true},
        {"rolled 30 degrees about its axis", moved * about(pi / 3, z) * about(pi / 6, x), false},
        {"rolled 45 degrees about its axis", moved * about(-1.0, z) * about(pi / 4, x), false},
        {"rolled 90 degrees about its axis", moved * about(pi / 2, x), false},
        {"sloped 30 degrees and rolled 45", moved * about(0.5, z) * about(-pi / 6, y) * about(pi / 4, x),
         false},
        {"turned about X", moved * about(pi / 5, x) * about(pi / 3, z), false},
        {"turned about Y", moved * about(-pi / 5, y) * about(pi / 3, z), false},
    };
}

// The signed distances, least and greatest, of the points from the line through a and b, all seen from
// above (positive to the left of a to b).
inline std::pair<double, double> PlanReach(const std::vector<AcGePoint3d>& points, const AcGePoint3d& a,
                                           const AcGePoint3d& b)
{
    const AcGeVector3d along = AcGeVector3d(b.x - a.x, b.y - a.y, 0).normal();
    const AcGeVector3d left = AcGeVector3d::kZAxis.crossProduct(along);
    double least = std::numeric_limits<double>::max();
    double greatest = -std::numeric_limits<double>::max();
    for (const AcGePoint3d& p : points)
    {
        const double d = AcGeVector3d(p.x - a.x, p.y - a.y, 0).dotProduct(left);
        least = std::min(least, d);
        greatest = std::max(greatest, d);
    }
    return {least, greatest};
}

// The corners of the part's face-set geometries in world coordinates: its body.
inline std::vector<AcGePoint3d> BodyCorners(const TKVREntity& part)
{
    std::vector<AcGePoint3d> corners;
    for (const GeomBase* geometry : part.Geometries())
    {
        if (geometry == nullptr || geometry->Type() != GeomBase::kFaceSet)
            continue;
        AcArray<AcGePoint3d> points;
        AcArray<int> faces;
        static_cast<const GeomFaceSet*>(geometry)->EvaluateData(points, faces);
        for (const AcGePoint3d& point : points)
            corners.push_back(part.WcsXform() * point);
    }
    return corners;
}
