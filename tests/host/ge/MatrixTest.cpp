// AcGeMatrix3d: layout, builders, inverse and align round trips, mirroring determinants.
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeScale3d.h"

#include <gtest/gtest.h>

namespace
{
constexpr double kPi = AcGe::kPi;

TEST(AcGeMatrix3d, LayoutAndProductOrder)
{
    // Storage is entry[row][column] with column vectors, so the translation fills the last column
    // of rows 0 to 2 and a transpose moves it to the bottom row.
    const AcGeMatrix3d t = AcGeMatrix3d::translation({1, 2, 3});
    EXPECT_EQ(t.entry[0][3], 1.0);
    EXPECT_EQ(t.entry[2][3], 3.0);
    EXPECT_EQ(t.entry[3][3], 1.0);
    const AcGeMatrix3d r = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis);
    // A * B applies B first.
    EXPECT_TRUE((t * r * AcGePoint3d(1, 0, 0)).isEqualTo({1, 3, 3}));
    // Order matters here: translating first gives (2, 2, 3), which the quarter turn about Z sends
    // to (-2, 2, 3), whereas turning first gives (1, 3, 3).
    EXPECT_TRUE((r * t * AcGePoint3d(1, 0, 0)).isEqualTo({-2, 2, 3}));
    AcGeMatrix3d m = r;
    // Pre-multiplying puts the argument on the left (t * r), so it acts after what m already
    // holds; post-multiplying puts it on the right, so it acts before.
    m.preMultBy(t);
    EXPECT_TRUE(m.isEqualTo(t * r));
    m = r;
    m.postMultBy(t);
    EXPECT_TRUE(m.isEqualTo(r * t));
    EXPECT_TRUE(t.transpose().transpose().isEqualTo(t));
    EXPECT_EQ(t.transpose().entry[3][0], 1.0);
}

TEST(AcGeMatrix3d, RotationAboutCenter)
{
    // The axis has length 2 on purpose: only its direction may count, which the determinant of 1
    // confirms. Relative to the center, (2, 1, 0) is the offset (1, 0, 0), which turns to (0, 1,
    // 0) and lands on (1, 2, 0).
    const AcGeMatrix3d r = AcGeMatrix3d::rotation(kPi / 2, {0, 0, 2}, {1, 1, 0});
    EXPECT_TRUE((r * AcGePoint3d(1, 1, 5)).isEqualTo({1, 1, 5}));
    EXPECT_TRUE((r * AcGePoint3d(2, 1, 0)).isEqualTo({1, 2, 0}));
    EXPECT_NEAR(r.det(), 1.0, 1e-14);
}

TEST(AcGeMatrix3d, InverseRoundTrips)
{
    // The cases cover pure translation, rotation with scaling about separate centers, uneven
    // scaling of a mirror, and a frame whose axes are perpendicular but of lengths 1, 2 and 3.
    const AcGeMatrix3d cases[] = {
        AcGeMatrix3d::translation({10, -20, 30}),
        AcGeMatrix3d::rotation(0.7, {1, 2, 3}, {4, 5, 6}) * AcGeMatrix3d::scaling(2.5, {1, 0, 0}),
        AcGeMatrix3d::scaling(AcGeScale3d(1, 2, 3)) *
            AcGeMatrix3d::mirroring(AcGePlane({1, 1, 1}, {1, -1, 0})),
        AcGeMatrix3d().setCoordSystem({5, 5, 5}, {0, 1, 0}, {0, 0, 2}, {3, 0, 0}),
    };
    for (const auto& m : cases)
    {
        // Both product orders are checked, and then the in-place form through its determinant,
        // which must be the reciprocal of the original's.
        EXPECT_TRUE((m * m.inverse()).isEqualTo(AcGeMatrix3d::kIdentity, AcGeTol()));
        EXPECT_TRUE((m.inverse() * m).isEqualTo(AcGeMatrix3d::kIdentity));
        AcGeMatrix3d inv = m;
        inv.invert();
        EXPECT_NEAR(inv.det() * m.det(), 1.0, 1e-12);
    }
    EXPECT_NEAR(cases[2].det(), -6.0, 1e-13); // uneven scaling 1 x 2 x 3 after a mirror
    // The axes Y, Z, X are a cyclic order, so handedness is kept and the determinant is +(1 x 2 x
    // 3).
    EXPECT_NEAR(cases[3].det(), 6.0, 1e-13);
    // A singular matrix is left as it is.
    const AcGeMatrix3d flat = AcGeMatrix3d::scaling(AcGeScale3d(1, 1, 0));
    EXPECT_TRUE(flat.isSingular());
    EXPECT_TRUE(flat.inverse().isEqualTo(flat));
    AcGeMatrix3d out;
    // The two forms report failure differently: the one returning a matrix hands back the singular
    // input, while this one returns false and out holds the identity.
    EXPECT_FALSE(flat.inverse(out, 1e-12));
    EXPECT_TRUE(out.isEqualTo(AcGeMatrix3d::kIdentity));
}

TEST(AcGeMatrix3d, CoordSystemAndAlign)
{
    const AcGePoint3d o(1, 2, 3);
    const AcGeVector3d x(0, 1, 0), y(-1, 0, 0), z(0, 0, 1);
    AcGeMatrix3d cs;
    cs.setCoordSystem(o, x, y, z);
    AcGePoint3d go;
    AcGeVector3d gx, gy, gz;
    cs.getCoordSystem(go, gx, gy, gz);
    EXPECT_TRUE(go.isEqualTo(o) && gx.isEqualTo(x) && gy.isEqualTo(y) && gz.isEqualTo(z));
    // The axes become the columns, so local (1, 0, 0) maps to o + x = (1, 3, 3).
    EXPECT_TRUE((cs * AcGePoint3d(1, 0, 0)).isEqualTo({1, 3, 3}));

    // Align maps the from-system onto the to-system; aligning back undoes it.
    const AcGePoint3d to(-4, 0, 7);
    // The target axes are mutually perpendicular, right-handed and all of length 2, so mapping the
    // unit axes onto them is a rotation with a uniform scale of 2.
    const AcGeVector3d tx(0, 0, 2), ty(0, 2, 0), tz(-2, 0, 0);
    const AcGeMatrix3d a = AcGeMatrix3d::alignCoordSys(o, x, y, z, to, tx, ty, tz);
    EXPECT_TRUE((a * o).isEqualTo(to));
    EXPECT_TRUE((a * (o + y)).isEqualTo(to + ty));
    // A vector takes no translation, so x maps straight to tx, while the points above also carry
    // the shift between origins.
    EXPECT_TRUE((a * x).isEqualTo(tx));
    const AcGeMatrix3d back = AcGeMatrix3d::alignCoordSys(to, tx, ty, tz, o, x, y, z);
    EXPECT_TRUE((back * a).isEqualTo(AcGeMatrix3d::kIdentity));
    EXPECT_TRUE(a.isUniScaledOrtho());
    EXPECT_NEAR(a.scale(), 2.0, 1e-14);
}

TEST(AcGeMatrix3d, MirroringDeterminantsAndInvolution)
{
    // The sign follows the number of reversed axes: one for a plane, three for a point, two for a
    // line. Mirroring in a line is therefore a half turn and keeps handedness.
    const struct
    {
        AcGeMatrix3d m;
        double det;
    } cases[] = {
        {AcGeMatrix3d::mirroring(AcGePlane({1, 2, 3}, {1, 1, 0})), -1.0},
        {AcGeMatrix3d::mirroring(AcGePoint3d(1, 2, 3)), -1.0},
        {AcGeMatrix3d::mirroring(AcGeLine3d({1, 2, 3}, AcGeVector3d(0, 1, 1))), 1.0},
    };
    for (const auto& c : cases)
    {
        EXPECT_NEAR(c.m.det(), c.det, 1e-14);
        EXPECT_TRUE((c.m * c.m).isEqualTo(AcGeMatrix3d::kIdentity));
        // A reflection still counts as uniformly scaled orthogonal, so this test alone does not
        // rule out a negative determinant.
        EXPECT_TRUE(c.m.isUniScaledOrtho());
    }
    // Points of the mirror stay put; others go to the far side.
    const AcGeMatrix3d mp = AcGeMatrix3d::mirroring(AcGePlane({0, 0, 1}, AcGeVector3d::kZAxis));
    EXPECT_TRUE((mp * AcGePoint3d(5, 6, 1)).isEqualTo({5, 6, 1}));
    // The point lies 3 above the plane z = 1, so it goes to 3 below, z = -2.
    EXPECT_TRUE((mp * AcGePoint3d(5, 6, 4)).isEqualTo({5, 6, -2}));
    const AcGeMatrix3d ml = AcGeMatrix3d::mirroring(AcGeLine3d({1, 0, 0}, AcGeVector3d::kZAxis));
    EXPECT_TRUE((ml * AcGePoint3d(2, 0, 9)).isEqualTo({0, 0, 9}));
}

TEST(AcGeMatrix3d, ScaledOrthoChecks)
{
    EXPECT_TRUE(AcGeMatrix3d::scaling(1000.0).isUniScaledOrtho());
    EXPECT_FALSE(AcGeMatrix3d::scaling(AcGeScale3d(1, 2, 1)).isUniScaledOrtho());
    EXPECT_TRUE(AcGeMatrix3d::scaling(AcGeScale3d(1, 2, 1)).isScaledOrtho());
    AcGeMatrix3d shear;
    // This tilts the Y column to (0.5, 1, 0), no longer perpendicular to the X column; uneven
    // scaling alone changes only column lengths and still passes isScaledOrtho.
    shear.entry[0][1] = 0.5;
    EXPECT_FALSE(shear.isScaledOrtho());
    AcGeScale3d s;
    // The rotation must stand on the left: applied after the scaling, it keeps the column lengths
    // 2, 3 and 4. In the other order the scaling would distort the rotated columns.
    s.extractScale(AcGeMatrix3d::rotation(1.0, {1, 1, 0}) * AcGeMatrix3d::scaling(AcGeScale3d(2, 3, 4)));
    EXPECT_TRUE(s.isEqualTo(AcGeScale3d(2, 3, 4), AcGeTol()));
}

TEST(AcGeMatrix3d, WorldToPlaneAndBack)
{
    // For the Z normal the plane's axes are the world's.
    EXPECT_TRUE(AcGeMatrix3d::planeToWorld(AcGeVector3d::kZAxis).isEqualTo(AcGeMatrix3d::kIdentity));
    // A tilted plane with a normal that is not of unit length, so neither the axes nor the origin
    // coincide with the world's.
    const AcGePlane plane({1, 2, 3}, {1, -2, 0.5});
    const AcGeMatrix3d w2p = AcGeMatrix3d::worldToPlane(plane);
    EXPECT_TRUE((w2p * AcGeMatrix3d::planeToWorld(plane)).isEqualTo(AcGeMatrix3d::kIdentity));
    // A point of the plane has plane z 0; its normal maps to +Z.
    EXPECT_NEAR((w2p * AcGePoint3d(1, 2, 3)).z, 0.0, 1e-14);
    // Equality with the unit Z axis also requires plane.normal() to have unit length, although the
    // plane was built from a longer vector.
    EXPECT_TRUE((w2p * plane.normal()).isEqualTo(AcGeVector3d::kZAxis));
}
} // namespace
