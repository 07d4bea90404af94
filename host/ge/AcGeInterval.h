// AcGeInterval: a parameter range of a curve, bounded or not at either end.
#pragma once

#include "ge/AcGeContext.h"

#include <cmath>

class AcGeInterval
{
public:
    // Unbounded at both ends.
    AcGeInterval() = default;
    AcGeInterval(double lower, double upper) { set(lower, upper); }
    // Bounded at one end only: bounded below when boundedBelow, else above.
    AcGeInterval(bool boundedBelow, double bound) { set(boundedBelow, bound); }

    void set(double lower, double upper)
    {
        m_lower = lower < upper ? lower : upper;
        m_upper = lower < upper ? upper : lower;
        m_boundedBelow = m_boundedAbove = true;
    }
    void set(bool boundedBelow, double bound)
    {
        m_boundedBelow = boundedBelow;
        m_boundedAbove = !boundedBelow;
        m_lower = m_upper = bound;
    }
    void set() { m_boundedBelow = m_boundedAbove = false; }

    double lowerBound() const { return m_lower; }
    double upperBound() const { return m_upper; }
    bool isBoundedBelow() const { return m_boundedBelow; }
    bool isBoundedAbove() const { return m_boundedAbove; }
    bool isBounded() const { return m_boundedBelow && m_boundedAbove; }
    bool isUnBounded() const { return !m_boundedBelow && !m_boundedAbove; }
    // Length of a bounded interval; -1 for an unbounded one.
    double length() const { return isBounded() ? m_upper - m_lower : -1.0; }
    bool contains(double value, double tol = AcGeContext::gTol.equalPoint()) const
    {
        return (!m_boundedBelow || value >= m_lower - tol) && (!m_boundedAbove || value <= m_upper + tol);
    }
    // The value moved into the interval.
    double clamp(double value) const
    {
        if (m_boundedBelow && value < m_lower)
            return m_lower;
        if (m_boundedAbove && value > m_upper)
            return m_upper;
        return value;
    }

private:
    double m_lower = 0.0;
    double m_upper = 0.0;
    bool m_boundedBelow = false;
    bool m_boundedAbove = false;
};
