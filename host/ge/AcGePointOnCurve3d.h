// AcGePointOnCurve3d: a parameter on a curve, answering the point and its derivatives there. It refers
// to the curve without owning it.
#pragma once

#include "ge/AcGeCurve3d.h"

class AcGePointOnCurve3d : public AcGeEntity3d
{
public:
    AcGePointOnCurve3d() = default;
    explicit AcGePointOnCurve3d(const AcGeCurve3d& curve, double param = 0.0)
        : m_curve(&curve), m_param(param)
    {
    }

    AcGe::EntityId type() const override { return AcGe::kPointOnCurve3d; }
    bool isKindOf(AcGe::EntityId id) const override
    {
        return id == AcGe::kPointOnCurve3d || id == AcGe::kPointEnt3d || AcGeEntity3d::isKindOf(id);
    }
    AcGeEntity3d* copy() const override { return new AcGePointOnCurve3d(*this); }

    const AcGeCurve3d* curve() const { return m_curve; }
    double parameter() const { return m_param; }
    AcGePointOnCurve3d& setCurve(const AcGeCurve3d& curve)
    {
        m_curve = &curve;
        return *this;
    }
    AcGePointOnCurve3d& setParameter(double param)
    {
        m_param = param;
        return *this;
    }

    // The point at the parameter; the origin without a curve.
    AcGePoint3d point() const;
    AcGePoint3d point(double param)
    {
        m_param = param;
        return point();
    }
    // The derivative of the given order (1 or more) at the parameter; zero without a curve.
    AcGeVector3d deriv(int order) const;
    AcGeVector3d deriv(int order, double param)
    {
        m_param = param;
        return deriv(order);
    }

    // The same curve object and parameter.
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override
    {
        if (other.type() != type())
            return false;
        const auto& o = static_cast<const AcGePointOnCurve3d&>(other);
        return m_curve == o.m_curve && valuesEqual(m_param, o.m_param, tol);
    }

    // A point on a curve is not moved itself: the curve it refers to is.
    AcGeEntity3d& transformBy(const AcGeMatrix3d&) override { return *this; }
    bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const override
    {
        return point().isEqualTo(p, tol);
    }

private:
    const AcGeCurve3d* m_curve = nullptr;
    double m_param = 0.0;
};
