// The fittings whose frame takes its Z from a direction and its Y from that direction crossed with world X:
// a direction along world X, or none, leaves no frame, and such a fitting draws nothing and answers no query
// (instead of a shell squeezed onto a line).
#include "geometry/rectangular/GeomBoxElbowRadius.h"
#include "geometry/rectangular/GeomBoxElbowSquare.h"
#include "geometry/rectangular/GeomBoxMiter.h"
#include "geometry/rectangular/GeomBoxOffsetRadius.h"
#include "geometry/rectangular/GeomBoxOffsetRectangular.h"
#include "geometry/rectangular/GeomBoxParker.h"

#include "FittingTestSupport.h"

namespace
{
template <class T> GeomBase* WithAxis(const wchar_t* axis)
{
    auto* fitting = new T();
    fitting->m_strAxis = axis;
    return fitting;
}

const struct
{
    const char* name;
    GeomBase* (*make)(const wchar_t* axis);
} kDirectionAsZFittings[] = {
    {"radius elbow", &WithAxis<GeomBoxElbowRadius>},
    {"square-throat elbow", &WithAxis<GeomBoxElbowSquare>},
    {"mitred elbow", &WithAxis<GeomBoxMiter>},
    {"side-outlet fitting", &WithAxis<GeomBoxParker>},
    {"radius offset", &WithAxis<GeomBoxOffsetRadius>},
    {"rectangular offset", &WithAxis<GeomBoxOffsetRectangular>},
};

class DegenerateFrameTest : public FittingTest
{
};
} // namespace

TEST_F(DegenerateFrameTest, FittingWithoutAFrameDrawsNothingAndAnswersNothing)
{
    const AcGeVector3d views[] = {AcGeVector3d(1, 1, 1), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                                  -AcGeVector3d::kXAxis, AcGeVector3d::kYAxis};
    const AcGePoint3d pick(0.5, 0.5, 5);
    for (const auto& kind : kDirectionAsZFittings)
    {
        // Placed with its direction along world Z the fitting draws in every view.
        const GeomBase* placed = Add(kind.make(L"0 0 1"));
        for (const AcGeVector3d& view : views)
            EXPECT_FALSE(DrawOf(*placed, view, view.isParallelTo(AcGeVector3d(1, 1, 1))).empty())
                << kind.name;

        for (const wchar_t* axis : {L"1 0 0", L"-3 0 0", L"0 0 0"})
        {
            SCOPED_TRACE(::testing::Message() << kind.name << " along " << axis);
            const GeomBase* fitting = Add(kind.make(axis));
            for (const AcGeVector3d& view : views)
                for (const bool hideOrShade : {false, true})
                    EXPECT_EQ(Summary(DrawOf(*fitting, view, hideOrShade)), "");
            AcGeMatrix3d frame;
            AcArray<AcGeVector3d> rods;
            double distance = 0.0;
            EXPECT_FALSE(fitting->FindNearestHangerLocation(pick, -AcGeVector3d::kZAxis, false, frame, rods,
                                                            distance));
            EXPECT_FALSE(fitting->FindNearestTapLocation(pick, -AcGeVector3d::kZAxis, false, frame, distance,
                                                         TKVREntity::kNearestSide));
            AcArray<AcGeLineSeg3d> edges;
            EXPECT_FALSE(fitting->GetVisibleEdges(edges, nullptr, true));
            AcArray<double> lengths;
            EXPECT_FALSE(fitting->TurningVaneTrackLengths(lengths, 0.1));
            EXPECT_TRUE(lengths.isEmpty());
        }
    }
}
