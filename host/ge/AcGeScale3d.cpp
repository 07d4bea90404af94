// AcGeScale3d operations.
#include "ge/AcGeScale3d.h"

#include "ge/AcGeMatrix3d.h"

#include <cmath>

// Compares scale factors and moves them into and out of matrices. Extraction measures axis
// lengths, so extracted factors are not negative; removeScale builds on it and then divides the
// matrix columns.
constinit const AcGeScale3d AcGeScale3d::kIdentity(1.0, 1.0, 1.0);

bool AcGeScale3d::isEqualTo(const AcGeScale3d& s, const AcGeTol& tol) const
{
    return std::fabs(sx - s.sx) <= tol.equalPoint() && std::fabs(sy - s.sy) <= tol.equalPoint() &&
           std::fabs(sz - s.sz) <= tol.equalPoint();
}

bool AcGeScale3d::isProportional(const AcGeTol& tol) const
{
    return std::fabs(sx - sy) <= tol.equalPoint() && std::fabs(sy - sz) <= tol.equalPoint();
}

AcGeMatrix3d& AcGeScale3d::getMatrix(AcGeMatrix3d& mat) const
{
    return mat.setToScaling(*this);
}

AcGeScale3d& AcGeScale3d::extractScale(const AcGeMatrix3d& mat)
{
    return set(mat.getCsXAxis().length(), mat.getCsYAxis().length(), mat.getCsZAxis().length());
}

AcGeScale3d& AcGeScale3d::removeScale(AcGeMatrix3d& mat)
{
    // Must come before the loop, which changes the columns being measured.
    extractScale(mat);
    for (int c = 0; c < 3; ++c)
    {
        const double s = (*this)[static_cast<unsigned>(c)];
        // A collapsed axis has no direction to recover, so its column stays as it is.
        if (s == 0.0)
            continue;
        for (int r = 0; r < 3; ++r)
            mat.entry[r][c] /= s;
    }
    return *this;
}
