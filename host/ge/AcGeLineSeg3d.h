// AcGeLineSeg3d: a straight segment from a start point to an end point (parameter 0 to 1).
#pragma once

#include "ge/AcGeLinearEnt3d.h"

// Stores a segment as its start and the whole vector to its end, so the inherited parameter runs
// from 0 to 1 and the base's clamping stops at the two ends.
class AcGeLineSeg3d : public AcGeLinearEnt3d
{
public:
    // The segment from the origin to (1, 0, 0).
    AcGeLineSeg3d() : AcGeLinearEnt3d(Bounds::kBoth) {}
    AcGeLineSeg3d(const AcGePoint3d& start, const AcGePoint3d& end) : AcGeLinearEnt3d(Bounds::kBoth)
    {
        set(start, end);
    }
    AcGeLineSeg3d(const AcGePoint3d& start, const AcGeVector3d& vect) : AcGeLinearEnt3d(Bounds::kBoth)
    {
        set(start, vect);
    }

    AcGe::EntityId type() const override { return AcGe::kLineSeg3d; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kLineSeg3d || AcGeLinearEnt3d::isKindOf(id);
    }
    AcGeEntity3d* copy() const override { return new AcGeLineSeg3d(*this); }

    AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGePoint3d& end) { return set(start, end - start); }
    AcGeLineSeg3d& set(const AcGePoint3d& start, const AcGeVector3d& vect)
    {
        m_point = start;
        m_vec = vect;
        return *this;
    }

    AcGePoint3d startPoint() const { return m_point; }
    AcGePoint3d endPoint() const { return m_point + m_vec; }
    // Parameter 0.5 of the segment: from (1, 0, 0) to (4, 0, 0) the vector is (3, 0, 0) and the
    // result (2.5, 0, 0).
    AcGePoint3d midPoint() const { return m_point + m_vec * 0.5; }
    // Declaring this overload would hide the base's length between two parameters, so the using
    // declaration brings that one back.
    double length() const { return m_vec.length(); }
    using AcGeLinearEnt3d::length;
};
