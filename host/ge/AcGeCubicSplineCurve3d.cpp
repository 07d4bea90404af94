// AcGeCubicSplineCurve3d: clamped cubic interpolation (tridiagonal solve for the derivatives at the fit
// points) and Hermite evaluation of each span.
#include "ge/AcGeCubicSplineCurve3d.h"

#include "ge/AcGeMatrix3d.h"

#include <algorithm>
#include <vector>

AcGeCubicSplineCurve3d::AcGeCubicSplineCurve3d(const AcGePoint3dArray& fitPnts,
                                               const AcGeVector3d& startDeriv, const AcGeVector3d& endDeriv,
                                               const AcGeTol& tol)
{
    for (const AcGePoint3d& p : fitPnts)
    {
        if (!m_points.isEmpty() && p.isEqualTo(m_points.last(), tol))
            continue;
        m_knots.append(m_points.isEmpty() ? 0.0 : m_knots.last() + p.distanceTo(m_points.last()));
        m_points.append(p);
    }
    const int n = m_points.length();
    m_derivs.setLogicalLength(n);
    if (n < 2)
        return;
    m_derivs[0] = startDeriv;
    m_derivs[n - 1] = endDeriv;
    if (n == 2)
        return;
    // Interior rows: h[i] D[i-1] + 2 (h[i-1] + h[i]) D[i] + h[i-1] D[i+1]
    //              = 3 (h[i] (P[i] - P[i-1]) / h[i-1] + h[i-1] (P[i+1] - P[i]) / h[i]),  h[i] = t[i+1] -
    //              t[i].
    // Solved by the Thomas algorithm; the system is diagonally dominant.
    const int m = n - 2;
    std::vector<double> diag(m), upper(m);
    std::vector<AcGeVector3d> rhs(m);
    for (int r = 0; r < m; ++r)
    {
        const int i = r + 1;
        const double h0 = m_knots[i] - m_knots[i - 1];
        const double h1 = m_knots[i + 1] - m_knots[i];
        diag[r] = 2.0 * (h0 + h1);
        upper[r] = h0;
        rhs[r] =
            ((m_points[i] - m_points[i - 1]) * (h1 / h0) + (m_points[i + 1] - m_points[i]) * (h0 / h1)) * 3.0;
        const double lower = h1;
        if (r == 0)
            rhs[r] -= startDeriv * lower;
        else
        {
            const double f = lower / diag[r - 1];
            diag[r] -= f * upper[r - 1];
            rhs[r] -= rhs[r - 1] * f;
        }
        if (r == m - 1)
            rhs[r] -= endDeriv * upper[r];
    }
    for (int r = m - 1; r >= 0; --r)
    {
        AcGeVector3d d = rhs[r];
        if (r < m - 1)
            d -= m_derivs[r + 2] * upper[r];
        m_derivs[r + 1] = d / diag[r];
    }
}

void AcGeCubicSplineCurve3d::getInterval(AcGeInterval& interval) const
{
    interval.set(0.0, m_knots.isEmpty() ? 0.0 : m_knots.last());
}

int AcGeCubicSplineCurve3d::spanAt(double param) const
{
    int span = 0;
    while (span + 2 < m_knots.length() && param >= m_knots[span + 1])
        ++span;
    return span;
}

AcGePoint3d AcGeCubicSplineCurve3d::evalPoint(double param) const
{
    AcGeVector3dArray derivs;
    return evalPoint(param, 0, derivs);
}

AcGePoint3d AcGeCubicSplineCurve3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivs) const
{
    derivs.removeAll();
    if (m_points.length() < 2)
    {
        for (int k = 1; k <= numDeriv; ++k)
            derivs.append(AcGeVector3d::kIdentity);
        return m_points.isEmpty() ? AcGePoint3d::kOrigin : m_points[0];
    }
    // Hermite form of the span in the local variable s in [0, 1] (extrapolated beyond the ends).
    const int i = spanAt(param);
    const double h = m_knots[i + 1] - m_knots[i];
    const double s = (param - m_knots[i]) / h;
    const AcGeVector3d p0 = m_points[i].asVector();
    const AcGeVector3d p1 = m_points[i + 1].asVector();
    const AcGeVector3d m0 = m_derivs[i] * h;
    const AcGeVector3d m1 = m_derivs[i + 1] * h;
    // Power form a + b s + c s^2 + d s^3.
    const AcGeVector3d b = m0;
    const AcGeVector3d c = (p1 - p0) * 3.0 - m0 * 2.0 - m1;
    const AcGeVector3d d = (p0 - p1) * 2.0 + m0 + m1;
    for (int k = 1; k <= numDeriv; ++k)
    {
        AcGeVector3d v;
        if (k == 1)
            v = (b + c * (2.0 * s) + d * (3.0 * s * s)) / h;
        else if (k == 2)
            v = (c * 2.0 + d * (6.0 * s)) / (h * h);
        else if (k == 3)
            v = d * 6.0 / (h * h * h);
        derivs.append(v);
    }
    return (p0 + (b + (c + d * s) * s) * s).asPoint();
}

double AcGeCubicSplineCurve3d::length(double fromParam, double toParam, double) const
{
    if (m_points.length() < 2 || fromParam == toParam)
        return 0.0;
    const double lo = std::min(fromParam, toParam);
    const double hi = std::max(fromParam, toParam);
    // Eight-point Gauss-Legendre nodes and weights on [-1, 1], applied to each piece of a span between lo
    // and hi, each span cut in four.
    static const double kNodes[] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                                    -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                                    0.7966664774136267,  0.9602898564975363};
    static const double kWeights[] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                                      0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                                      0.2223810344533745, 0.1012285362903763};
    constexpr int kPiecesPerSpan = 4;
    // Below the first knot and above the last the end spans run on: cut there too.
    std::vector<double> cuts{lo};
    for (int i = 0; i < m_knots.length(); ++i)
        if (m_knots[i] > lo && m_knots[i] < hi)
            cuts.push_back(m_knots[i]);
    cuts.push_back(hi);
    double total = 0.0;
    AcGeVector3dArray derivs;
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c)
    {
        const double step = (cuts[c + 1] - cuts[c]) / kPiecesPerSpan;
        for (int piece = 0; piece < kPiecesPerSpan; ++piece)
        {
            const double a = cuts[c] + step * piece;
            for (int k = 0; k < 8; ++k)
            {
                evalPoint(a + step * (kNodes[k] + 1.0) / 2.0, 1, derivs);
                total += kWeights[k] * derivs[0].length() * step / 2.0;
            }
        }
    }
    return total;
}

AcGeEntity3d& AcGeCubicSplineCurve3d::transformBy(const AcGeMatrix3d& mat)
{
    // The fit points and end derivatives are carried; the knots keep their values, so the curve is the
    // image of the old one under an affine matrix.
    for (AcGePoint3d& p : m_points)
        p.transformBy(mat);
    for (AcGeVector3d& v : m_derivs)
        v.transformBy(mat);
    return *this;
}

bool AcGeCubicSplineCurve3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    if (other.type() != type())
        return false;
    const auto& o = static_cast<const AcGeCubicSplineCurve3d&>(other);
    if (o.m_points.length() != m_points.length())
        return false;
    for (int i = 0; i < m_points.length(); ++i)
        if (!m_points[i].isEqualTo(o.m_points[i], tol) || !m_derivs[i].isEqualTo(o.m_derivs[i], tol))
            return false;
    return true;
}
