// The render styles on a drawing of one duct-like box with a line passing under it: the line's middle,
// behind the box when seen from above, is dashed in the hidden-line style (or left out), covered by the
// lit faces in the shaded style and drawn over the faces in the wire style; the depth-buffered raster of
// the shaded style; the four-view sheet at one scale.
#include "modules/GiBoxModule/GiTestBox.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "gi/GiModelView.h"
#include "gi/GiRenderer.h"
#include "gi/GiShadedRaster.h"
#include "gi/GiSheet.h"

#include <gtest/gtest.h>

namespace
{
// The box spans x 0..40, y 0..20, z 0..10; the line runs along Y at x = 8.15, z = -5, from y = -20 to 40.
// Seen from above in a 240 × 240 picture with a margin of 20 the drawing spans 40 × 60 units, so 10/3
// pixels per unit with (20, 10) at the centre of the picture: the line runs down the middle of pixel column
// 80.
constexpr int kSide = 240;
constexpr int kLineColumn = 80;   // x = 8
constexpr int kUnderTheBox = 120; // y = 10
constexpr int kHiddenFrom = 95;   // the stretch of the line under the box, clear of the box's outline
constexpr int kHiddenTo = 145;
constexpr int kInFrontOfTheBox = 175; // y = -6.5

class RenderStyles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GiTestBox::Register();
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_db.modelSpaceId(), AcDb::kForWrite);
        ASSERT_EQ(space.openStatus(), Acad::eOk);
        auto* box = new GiTestBox();
        box->m_size.set(40, 20, 10);
        ASSERT_EQ(space->appendAcDbEntity(box), Acad::eOk);
        box->close();
        auto* line = new AcDbLine(AcGePoint3d(8.15, -20, -5), AcGePoint3d(8.15, 40, -5));
        ASSERT_EQ(space->appendAcDbEntity(line), Acad::eOk);
        line->close();
    }
    void TearDown() override { GiTestBox::Unregister(); }

    std::vector<std::uint32_t> Picture(GiRenderStyle style, bool showHidden = true)
    {
        GiViewContent content;
        EXPECT_EQ(GiMakeModelView(m_db, AcGeVector3d::kZAxis, style, content), Acad::eOk);
        GiRenderOptions options;
        options.width = options.height = kSide;
        options.margin = 20;
        options.style = style;
        options.showHidden = showHidden;
        std::vector<std::uint32_t> pixels;
        EXPECT_EQ(GiRenderToPixels(content, AcGeVector3d::kZAxis, options, pixels), Acad::eOk);
        return pixels;
    }

    static std::uint32_t At(const std::vector<std::uint32_t>& pixels, int x, int y)
    {
        return pixels[std::size_t(y) * kSide + std::size_t(x)] & 0xFFFFFF;
    }

    AcDbDatabase m_db;
};

int Red(std::uint32_t rgb)
{
    return int((rgb >> 16) & 0xFF);
}
int Green(std::uint32_t rgb)
{
    return int((rgb >> 8) & 0xFF);
}
bool Dark(std::uint32_t rgb)
{
    return Red(rgb) < 0x50 && Green(rgb) < 0x50 && int(rgb & 0xFF) < 0x50;
}
constexpr std::uint32_t kWhite = 0xFFFFFF;
} // namespace

TEST_F(RenderStyles, HiddenLineStyleDashesTheEdgeBehindTheBoxOrLeavesItOut)
{
    const std::vector<std::uint32_t> dashed = Picture(GiRenderStyle::kHidden);
    EXPECT_TRUE(Dark(At(dashed, kLineColumn, kInFrontOfTheBox)))
        << std::hex << At(dashed, kLineColumn, kInFrontOfTheBox);
    EXPECT_FALSE(Dark(At(dashed, kLineColumn, kUnderTheBox)));
    int inked = 0, blank = 0;
    for (int y = kHiddenFrom; y <= kHiddenTo; ++y)
    {
        const std::uint32_t rgb = At(dashed, kLineColumn, y);
        EXPECT_FALSE(Dark(rgb)) << "a hidden stretch drawn solid at y " << y;
        ++(rgb == kWhite ? blank : inked);
    }
    EXPECT_GT(inked, 10);
    EXPECT_GT(blank, 5);

    const std::vector<std::uint32_t> without = Picture(GiRenderStyle::kHidden, false);
    EXPECT_TRUE(Dark(At(without, kLineColumn, kInFrontOfTheBox)));
    for (int y = kHiddenFrom; y <= kHiddenTo; ++y)
        EXPECT_EQ(At(without, kLineColumn, y), kWhite) << "y " << y;
}

// Under the box the shaded style shows the box's lit green top, the wire style the line drawn over it.
TEST_F(RenderStyles, ShadedFacesCoverWhatIsBehindThemWhereWiresShowIt)
{
    const std::uint32_t shaded = At(Picture(GiRenderStyle::kShaded), kLineColumn, kUnderTheBox);
    EXPECT_GT(Green(shaded), 0x80) << std::hex << shaded;
    EXPECT_LT(Red(shaded), 0x40) << std::hex << shaded;
    EXPECT_TRUE(Dark(At(Picture(GiRenderStyle::kWire), kLineColumn, kUnderTheBox)));
}

TEST_F(RenderStyles, SheetDrawsFourLabelledViewsAtOneScale)
{
    GiSheet sheet;
    GiSheetOptions options;
    options.title = "boxes";
    ASSERT_EQ(sheet.Build(m_db, options), Acad::eOk);
    const GiPage& page = sheet.Page();
    ASSERT_EQ(page.views.size(), 4u);
    std::vector<std::string> labels;
    for (const GiPageLabel& label : page.labels)
        labels.push_back(label.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"TOP", "ISOMETRIC", "FRONT", "RIGHT", "boxes"}));
    // One scale, the largest at which every view fits its box.
    bool oneFitsExactly = false;
    for (const GiPageView& view : page.views)
    {
        EXPECT_EQ(view.scale, sheet.Scale());
        const double fit = GiFitScale(*view.content, view.viewDir, view.style, view.box);
        EXPECT_LE(sheet.Scale(), fit * (1 + 1e-12));
        oneFitsExactly = oneFitsExactly || sheet.Scale() == fit;
        EXPECT_EQ(view.style, view.viewDir == GiViewDirection(GiViewKind::kIso) ? GiRenderStyle::kShaded
                                                                                : GiRenderStyle::kHidden);
    }
    EXPECT_TRUE(oneFitsExactly);

    // Every view draws inside its own box.
    std::vector<std::uint32_t> pixels;
    ASSERT_EQ(GiRenderPageToPixels(page, pixels), Acad::eOk);
    for (const GiPageView& view : page.views)
    {
        int inked = 0;
        for (int y = int(view.box.top) + 1; y < int(view.box.top + view.box.height); ++y)
            for (int x = int(view.box.left) + 1; x < int(view.box.left + view.box.width); ++x)
                inked +=
                    (pixels[std::size_t(y) * std::size_t(page.width) + std::size_t(x)] & 0xFFFFFF) != kWhite;
        EXPECT_GT(inked, 100) << view.viewDir.x << " " << view.viewDir.y << " " << view.viewDir.z;
    }

    GiSheetOptions tiny;
    tiny.width = tiny.height = 60;
    EXPECT_EQ(GiSheet().Build(m_db, tiny), Acad::eInvalidInput);
}

// Two overlapping squares, either drawn first: the nearer one shows. A face seen edge-on draws nothing.
TEST(ShadedRaster, NearerFacesWinWhateverTheOrder)
{
    const GiFace low{{{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}}};
    const GiFace high{{{{5, 5, 2}, {15, 5, 2}, {15, 15, 2}, {5, 15, 2}}}};
    const GiFace edgeOn{{{{0, 0, 5}, {20, 20, 5}, {20, 20, 9}, {0, 0, 9}}}};
    const GiRgb red{1, 0, 0};
    const GiRgb blue{0, 0, 1};
    const GiViewProjection projection(AcGeVector3d::kZAxis, {{0, 0, 0}, {20, 20, 0}},
                                      GiDeviceBox{{0, 0, 20, 20}, 0});
    for (bool lowFirst : {true, false})
    {
        GiShadedRaster raster(20, 20, 0, 0, 1, 2);
        raster.addFace(lowFirst ? low : high, lowFirst ? red : blue, projection);
        raster.addFace(lowFirst ? high : low, lowFirst ? blue : red, projection);
        raster.addFace(edgeOn, red, projection);
        const std::vector<std::uint32_t> pixels = raster.pixels();
        // Device y runs downwards: world (7.5, 7.5) is pixel (7, 12), world (2.5, 2.5) pixel (2, 17).
        const std::uint32_t overlap = pixels[12 * 20 + 7];
        EXPECT_EQ(overlap >> 24, 0xFFu);
        EXPECT_EQ(Red(overlap), 0);
        EXPECT_GT(int(overlap & 0xFF), 0) << std::hex << overlap;
        EXPECT_GT(Red(pixels[17 * 20 + 2]), 0);
        EXPECT_EQ(pixels[2 * 20 + 2], 0u) << "nothing drawn is transparent";
    }
    // A box's top, front and right sides take three different shades, lightest on top.
    const double top = GiShadedRaster::Brightness(AcGeVector3d::kZAxis);
    const double front = GiShadedRaster::Brightness(-AcGeVector3d::kYAxis);
    const double right = GiShadedRaster::Brightness(AcGeVector3d::kXAxis);
    EXPECT_GT(top, front);
    EXPECT_GT(front, right);
    EXPECT_GE(right, GiShadedRaster::kAmbient);
}

TEST(Renderer, StyleNames)
{
    GiRenderStyle style = GiRenderStyle::kWire;
    EXPECT_TRUE(GiParseRenderStyle("Shaded", style));
    EXPECT_EQ(style, GiRenderStyle::kShaded);
    EXPECT_TRUE(GiParseRenderStyle("hidden", style));
    EXPECT_EQ(style, GiRenderStyle::kHidden);
    EXPECT_FALSE(GiParseRenderStyle("realistic", style));
}
