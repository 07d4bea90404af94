// AcGeTol: the pair of tolerances every geometric comparison takes. Points compare by distance against
// equalPoint; vectors compare (and count as zero, parallel, perpendicular) against equalVector.
#pragma once

class AcGeTol
{
public:
    // The platform's defaults.
    static constexpr double kDefaultEqualPoint = 1e-10;
    static constexpr double kDefaultEqualVector = 1e-12;

    AcGeTol() = default;

    double equalPoint() const { return m_equalPoint; }
    double equalVector() const { return m_equalVector; }
    void setEqualPoint(double value) { m_equalPoint = value; }
    void setEqualVector(double value) { m_equalVector = value; }

private:
    double m_equalPoint = kDefaultEqualPoint;
    double m_equalVector = kDefaultEqualVector;
};
