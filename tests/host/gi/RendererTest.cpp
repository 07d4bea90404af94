// The renderer: picture files of each format, the fit of the drawing to the picture in each view, and
// refusal of unknown formats and unwritable paths.
#include "gi/GiRenderer.h"

#include "gi/GiRecordingDraw.h"
#include "TestDrawable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
// A 40 × 20 × 10 box as a shell with a red circle on top and a text: a small scene for every view.
class Scene : public TestDrawable
{
public:
    // The shape is set in a callback that takes a viewport draw, so the shell, circle and text are
    // issued when the drawable is drawn for a view, not here. Vertices 0 to 3 go round the bottom
    // at z = 0 and 4 to 7 round the top in the same order, so vertex i + 4 lies straight above
    // vertex i.
    Scene()
    {
        viewport = [](AcGiViewportDraw* vd)
        {
            static const AcGePoint3d v[8] = {{0, 0, 0},  {40, 0, 0},  {40, 20, 0},  {0, 20, 0},
                                             {0, 0, 10}, {40, 0, 10}, {40, 20, 10}, {0, 20, 10}};
            // Each face is a count of 4 followed by four vertex indices, wound counter-clockwise
            // as seen from outside the box: the bottom is 0, 3, 2, 1 and the top 4, 5, 6, 7.
            static const Adesk::Int32 faces[] = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4,
                                                 4, 1, 2, 6, 5, 4, 2, 3, 7, 6, 4, 3, 0, 4, 7};
            vd->subEntityTraits().setColor(4);
            // The third argument is the length of the list in integers, 6 × 5 = 30, not the number
            // of faces.
            vd->geometry().shell(8, v, sizeof(faces) / sizeof(faces[0]), faces);
            vd->subEntityTraits().setColor(1);
            // With radius 5 about (20, 10) the circle stays inside the 40 × 20 top, so it does not
            // change the extents that the fit test relies on.
            vd->geometry().circle(AcGePoint3d(20, 10, 10), 5.0, AcGeVector3d::kZAxis);
            vd->subEntityTraits().setColor(7);
            vd->geometry().text(AcGePoint3d(2, 2, 10), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 3.0, 1.0,
                                0.0, L"Duct");
        };
    }
};

// Pixel bounds, inclusive on all four sides; a left of -1 means that no inked pixel was found.
struct Box
{
    int left = -1, top = -1, right = -1, bottom = -1;
};

// The box of the pixels that are not white.
Box InkBox(const std::vector<std::uint32_t>& pixels, int width, int height)
{
    Box box;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The mask drops the top byte, so only the colour decides whether a pixel counts as
            // white.
            if ((pixels[std::size_t(y) * width + x] & 0xFFFFFF) == 0xFFFFFF)
                continue;
            // The first inked pixel sets all four sides; taking the minimum against the initial -1
            // would leave left and top at -1 for good.
            if (box.left < 0)
            {
                box = {x, y, x, y};
                continue;
            }
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// Returns the first n bytes of the file, or fewer if it is shorter; a file that cannot be opened
// gives an empty string, which then fails the comparison with a signature.
std::string Head(const std::filesystem::path& path, std::size_t n)
{
    // Binary mode matters because the PNG signature holds both \r\n and a lone \n, which a
    // text-mode read may translate.
    std::ifstream in(path, std::ios::binary);
    std::string bytes(n, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

class RendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name is part of the directory name, so tests of this fixture do not share
        // files or delete each other's in TearDown.
        m_dir = std::filesystem::temp_directory_path() /
                ("gi_render_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
};
} // namespace

TEST_F(RendererTest, WritesEachFormatByExtension)
{
    Scene scene;
    const GiDisplayList list = RecordDrawable(&scene, GiViewDirection(GiViewKind::kIso));
    const struct
    {
        const char* name;
        std::string magic;
    } formats[] = {{"scene.png", "\x89PNG\r\n\x1a\n"}, {"scene.SVG", "<?xml"}, {"scene.pdf", "%PDF-"}};
    // The upper-case SVG extension also checks that the format is chosen without regard to case.
    for (const auto& f : formats)
    {
        const std::filesystem::path path = m_dir / f.name;
        ASSERT_EQ(GiRenderToFile(list, GiViewDirection(GiViewKind::kIso), path.string()), Acad::eOk)
            << f.name;
        EXPECT_EQ(Head(path, f.magic.size()), f.magic) << f.name;
        EXPECT_GT(std::filesystem::file_size(path), 200u) << f.name;
    }
}

// Pages in order: a PDF holds them all, one after the other; a picture holds one and refuses more.
TEST_F(RendererTest, APdfTakesSeveralPagesAndAPictureOne)
{
    GiPage page;
    page.width = 200;
    page.height = 100;
    page.frames.push_back({{10.0, 10.0, 50.0, 20.0}, 1.0});
    const std::vector<GiPage> pages(3, page);
    const std::filesystem::path pdf = m_dir / "pages.pdf";
    ASSERT_EQ(GiRenderPagesToFile(pages, pdf.string()), Acad::eOk);
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t count = 0;
    // "/Type /Page" is also the beginning of "/Type /Pages", the page tree node, so a match whose
    // 12 characters spell the longer name adds 0. Three pages and their tree node therefore count
    // as 3, not 4.
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
         at = bytes.find("/Type /Page", at + 1))
        count += bytes.compare(at, 12, "/Type /Pages") == 0 ? 0 : 1;
    EXPECT_EQ(count, 3u);
    for (const char* picture : {"pages.svg", "pages.png"})
    {
        EXPECT_EQ(GiRenderPagesToFile(pages, (m_dir / picture).string()), Acad::eInvalidInput) << picture;
        // This must come before the single-page call below, which writes to the same path; it
        // shows that a refusal leaves no file behind.
        EXPECT_FALSE(std::filesystem::exists(m_dir / picture)) << picture;
        EXPECT_EQ(GiRenderPagesToFile({page}, (m_dir / picture).string()), Acad::eOk) << picture;
    }
}

TEST_F(RendererTest, RefusesUnknownFormatsAndUnwritablePaths)
{
    Scene scene;
    const GiDisplayList list = RecordDrawable(&scene);
    EXPECT_EQ(GiRenderToFile(list, AcGeVector3d::kZAxis, (m_dir / "scene.bmp").string()),
              Acad::eInvalidInput);
    EXPECT_EQ(GiRenderToFile(list, AcGeVector3d::kZAxis, (m_dir / "noextension").string()),
              Acad::eInvalidInput);
    // The directory "missing" is never created, so the format is accepted but the file cannot be
    // opened, which gives a different error from an unknown extension.
    EXPECT_EQ(GiRenderToFile(list, AcGeVector3d::kZAxis, (m_dir / "missing" / "scene.png").string()),
              Acad::eFileAccessErr);
    EXPECT_EQ(GiRenderToFile(list, AcGeVector3d::kZAxis, (m_dir / "missing" / "scene.pdf").string()),
              Acad::eFileAccessErr);
    GiRenderOptions huge;
    // The path and format are good here, so the refusal comes from the width of 1048576 pixels
    // alone.
    huge.width = 1 << 20;
    EXPECT_EQ(GiRenderToFile(list, AcGeVector3d::kZAxis, (m_dir / "scene.png").string(), huge),
              Acad::eInvalidInput);
}

// The drawing fills the picture inside the margin along its limiting direction and is centred along
// the other: the 40 × 20 top view is width-limited, the 20 × 10 right view too, in a 400 × 400 picture.
TEST(Renderer, FitsTheDrawingToThePictureInEachView)
{
    GiRenderOptions options;
    options.width = 400;
    options.height = 400;
    options.margin = 20;
    // The margins leave 400 - 2 × 20 = 360 pixels of width. The top view is 20/40 = 0.5, so 180
    // pixels high; the front is 10/40 = 0.25, so 90; the right is 10/20 = 0.5, so 180 again.
    const struct
    {
        GiViewKind view;
        double aspect; // drawn height / drawn width
    } cases[] = {{GiViewKind::kTop, 0.5}, {GiViewKind::kFront, 0.25}, {GiViewKind::kRight, 0.5}};
    for (const auto& c : cases)
    {
        Scene scene;
        const AcGeVector3d dir = GiViewDirection(c.view);
        // The list is recorded for the same direction it is rendered from, so each view gets its
        // own recording.
        const GiDisplayList list = RecordDrawable(&scene, dir);
        std::vector<std::uint32_t> pixels;
        ASSERT_EQ(GiRenderToPixels(list, dir, options, pixels), Acad::eOk);
        const Box box = InkBox(pixels, options.width, options.height);
        ASSERT_GE(box.left, 0) << "nothing drawn";
        // Lines are a pixel or two wide and the text may stand out of the box a little.
        EXPECT_NEAR(box.left, 20, 3) << int(c.view);
        EXPECT_NEAR(box.right, 380, 3) << int(c.view);
        // The height does not limit the scale, so the spare space is split evenly and the middle
        // of the ink falls near row 200.
        EXPECT_NEAR((box.top + box.bottom) / 2.0, 200, 4) << int(c.view);
        EXPECT_NEAR(double(box.bottom - box.top), 360 * c.aspect, 8) << int(c.view);
    }
}

TEST(Renderer, ColourIndicesShowThroughTheColourTable)
{
    TestDrawable d;
    d.viewport = [](AcGiViewportDraw* vd)
    {
        static const AcGePoint3d square[4] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
        vd->subEntityTraits().setColor(5); // blue
        vd->subEntityTraits().setLineWeight(AcDb::kLnWt200);
        // Two points give one segment from (0, 0) to (10, 0). It has width but no height, so the
        // fit must cope with a zero extent and centre the line on the middle of the picture, where
        // the pixel is read.
        vd->geometry().polyline(2, square);
    };
    GiRenderOptions options;
    options.width = options.height = 100;
    std::vector<std::uint32_t> pixels;
    ASSERT_EQ(GiRenderToPixels(RecordDrawable(&d), AcGeVector3d::kZAxis, options, pixels), Acad::eOk);
    const std::uint32_t middle = pixels[50 * 100 + 50] & 0xFFFFFF;
    // The match is exact, so the pixel must lie fully inside the stroke; the heavy line weight
    // keeps it away from the blended edges.
    EXPECT_EQ(middle, 0x0000FFu);
}

// With no items there are no extents to fit, yet rendering must still succeed and fill the picture
// with white.
TEST(Renderer, EmptyListGivesAWhitePicture)
{
    GiRenderOptions options;
    options.width = options.height = 32;
    options.margin = 4;
    std::vector<std::uint32_t> pixels;
    ASSERT_EQ(GiRenderToPixels(GiDisplayList(), AcGeVector3d::kZAxis, options, pixels), Acad::eOk);
    EXPECT_EQ(InkBox(pixels, 32, 32).left, -1);
}

TEST(Renderer, ViewNames)
{
    GiViewKind kind;
    EXPECT_TRUE(GiParseViewKind("ISO", kind));
    EXPECT_EQ(kind, GiViewKind::kIso);
    EXPECT_FALSE(GiParseViewKind("bottom", kind));
    // A view direction points from the drawing towards the viewer: the front view looks from
    // negative Y, as the top view looks from positive Z.
    EXPECT_TRUE(GiViewDirection(GiViewKind::kFront).isEqualTo(AcGeVector3d(0, -1, 0)));
}
