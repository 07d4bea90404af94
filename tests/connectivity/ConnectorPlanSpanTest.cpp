// A connector's opening seen from above: the level direction across its axis and how far its section reaches
// along it, against the section's own outline, however the part is turned, sloped and rolled.
#include "connectivity/Connector.h"
#include "part/PartTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
struct Section
{
    const char* name;
    const wchar_t* type;
    double size1; // along up x out
    double size2; // along up
};

// Points (along up x out, along up) around the section's outline, finely spaced; a type that has no shape of
// its own is round.
std::vector<std::pair<double, double>> Outline(const Section& section)
{
    const std::wstring type = section.type;
    const double w = section.size1 / 2.0;
    const double h = section.size2 / 2.0;
    if (type == L"Rectangular" || type == L"CableTray")
        return {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    constexpr int kSteps = 7200;
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < kSteps; ++i)
    {
        const double angle = 2.0 * std::numbers::pi * i / kSteps;
        if (type != L"FlatOval")
        {
            points.emplace_back(w * std::cos(angle), w * std::sin(angle));
            continue;
        }
        // Round ends of the smaller size, their centres apart along the larger one.
        const double r = std::min(w, h);
        const double c = std::cos(angle) > 0.0 ? 1.0 : -1.0;
        const double s = std::sin(angle) > 0.0 ? 1.0 : -1.0;
        points.emplace_back(w > h ? c * (w - r) + r * std::cos(angle) : r * std::cos(angle),
                            w > h ? r * std::sin(angle) : s * (h - r) + r * std::sin(angle));
    }
    return points;
}
} // namespace

class ConnectorPlanSpanTest : public PartDrawingFixture
{
};

TEST_F(ConnectorPlanSpanTest, ReachesAsFarAsTheSectionSeenFromAbove)
{
    const Section sections[] = {
        {"round", L"Round", 10, 1},
        {"rectangular", L"Rectangular", 10, 6},
        {"cable tray", L"CableTray", 4, 12},
        {"flat oval", L"FlatOval", 10, 6},
        {"flat oval taller than wide", L"FlatOval", 6, 10},
        {"untyped", L"", 8, 3},
    };
    const double pi = std::numbers::pi;
    Data().GetDrawingSettings()->m_eUnitSystem = TKVRDrawingSettings::kMillimetres;
    for (const Section& section : sections)
        for (const double slope : {0.0, pi / 6, -pi / 3})
            for (int roll = 0; roll < 360; roll += 15)
            {
                SCOPED_TRACE(::testing::Message()
                             << section.name << ", slope " << slope << ", roll " << roll << " degrees");
                PartPtr part = NewPart();
                part->m_eUnitSystem = TKVRDrawingSettings::kInches;
                part->m_rawXform = AcGeMatrix3d::translation(AcGeVector3d(30, -20, 7)) *
                                   AcGeMatrix3d::rotation(1.1, AcGeVector3d::kZAxis) *
                                   AcGeMatrix3d::rotation(-slope, AcGeVector3d::kYAxis) *
                                   AcGeMatrix3d::rotation(roll * pi / 180.0, AcGeVector3d::kXAxis);
                Connector* connector = AddTestConnector(*part, L"2", section.type, L"4 0 0", L"1 0 0");
                connector->m_strSize1 = std::to_wstring(section.size1).c_str();
                connector->m_strSize2 = std::to_wstring(section.size2).c_str();

                AcGePoint3d location;
                AcGeVector3d across;
                double reach = 0.0;
                connector->GetPlanSpan(location, across, reach);
                const AcGeMatrix3d world = part->WcsXform();
                EXPECT_TRUE(location.isEqualTo(world * AcGePoint3d(4, 0, 0)));
                EXPECT_NEAR(across.length(), 1.0, 1e-12);
                EXPECT_NEAR(across.z, 0.0, 1e-12) << "level";
                EXPECT_NEAR(across.dotProduct(world * AcGeVector3d::kXAxis), 0.0, 1e-9) << "across the axis";
                double farthest = 0.0;
                for (const auto& [side, up] : Outline(section))
                    farthest =
                        std::max(farthest, (world * AcGePoint3d(4, side, up) - location).dotProduct(across));
                EXPECT_NEAR(reach, farthest, 1e-5 * 25.4) << "in drawing units";
            }
}
