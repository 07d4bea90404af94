// AcGeLine3d: an unbounded straight line through a point along a vector.
#pragma once

#include "ge/AcGeLinearEnt3d.h"

// Leaves the inherited straight-curve code unbounded, so evaluation, nearest points and crossings
// accept any parameter along the line.
class AcGeLine3d : public AcGeLinearEnt3d
{
public:
    static const AcGeLine3d kXAxis;
    static const AcGeLine3d kYAxis;
    static const AcGeLine3d kZAxis;

    // The X axis.
    AcGeLine3d() : AcGeLinearEnt3d(Bounds::kNone) {}
    AcGeLine3d(const AcGePoint3d& point, const AcGeVector3d& vect) : AcGeLinearEnt3d(Bounds::kNone)
    {
        set(point, vect);
    }
    AcGeLine3d(const AcGePoint3d& point1, const AcGePoint3d& point2) : AcGeLinearEnt3d(Bounds::kNone)
    {
        set(point1, point2);
    }

    AcGe::EntityId type() const override { return AcGe::kLine3d; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kLine3d || AcGeLinearEnt3d::isKindOf(id);
    }
    AcGeEntity3d* copy() const override { return new AcGeLine3d(*this); }

    AcGeLine3d& set(const AcGePoint3d& point, const AcGeVector3d& vect)
    {
        m_point = point;
        // The vector keeps its length, and that length sets the parameter scale: with vect (2, 0,
        // 0), parameter 3 lies 6 units from the point.
        m_vec = vect;
        return *this;
    }
    AcGeLine3d& set(const AcGePoint3d& point1, const AcGePoint3d& point2)
    {
        // Parameter 0 falls on point1 and 1 on point2. Equal points leave a zero vector, which the
        // intersection methods reject.
        return set(point1, point2 - point1);
    }
};
