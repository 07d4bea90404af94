// Proxy graphics: a drawable's world draw saved as bytes and replayed gives the same world geometry and
// traits; per-viewport drawing saves nothing; damaged bytes of any length are refused without a crash;
// saved graphics are packed and the plain form still reads.
#include "TestDrawable.h"

#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiEdgeData.h"
#include "gi/GiProxyGraphics.h"
#include "gi/GiRecordingDraw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <numbers>
#include <string>

namespace
{
// Draws a little of everything under a transform, only when asked for proxy graphics (as custom
// entities do).
class ProxySource : public TestDrawable
{
public:
    // Sets up a world draw of exactly three primitives, a shell, an arc and a text, a count the
    // damage test checks after decoding. The first two lie under a translation and the text
    // outside it; they also use an indexed colour first and a true colour last, so both kinds of
    // trait pass through the bytes.
    ProxySource()
    {
        world = [](AcGiWorldDraw* wd)
        {
            // Any other regeneration type gets no world graphics, so a recording meant for
            // comparison has to ask for the proxy type explicitly.
            if (wd->regenType() != kAcGiSaveWorldDrawForProxy)
                return false;
            AcGiWorldGeometry& g = wd->geometry();
            wd->subEntityTraits().setColor(2);
            wd->subEntityTraits().setSelectionMarker(4);
            g.pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0)));
            static const AcGePoint3d v[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
            // One loop: the count 4, then four vertex indices, five entries in all. The visibility
            // flags below hold one value per edge and alternate, so a lost or shifted flag shows.
            static const Adesk::Int32 faces[5] = {4, 0, 1, 2, 3};
            static const Adesk::UInt8 visibility[4] = {1, 0, 1, 0};
            AcGiEdgeData edges;
            edges.setVisibility(visibility);
            g.shell(4, v, 5, faces, &edges);
            g.circularArc(AcGePoint3d::kOrigin, 2.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                          std::numbers::pi / 2, kAcGiArcChord);
            g.popModelTransform();
            AcCmEntityColor orange(255, 128, 0);
            wd->subEntityTraits().setTrueColor(orange);
            // The Ø lies outside ASCII, so the text also tests how characters are encoded in the
            // bytes.
            g.text(AcGePoint3d(0, 3, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 0.5, 1.0, 0.0,
                   L"Vent Ø");
            return true;
        };
    }
};

// Compares item by item. Points are compared in world coordinates, so a replay may keep the model
// transform apart or apply it to the points and still match.
void ExpectSameWorldGraphics(const GiDisplayList& a, const GiDisplayList& b)
{
    // The size checks are assertions because they guard the indexing that follows: a shorter
    // second list would otherwise be read past its end.
    ASSERT_EQ(a.size(), b.size()) << a.describe() << "---\n" << b.describe();
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ(a[i].primitive, b[i].primitive) << i;
        EXPECT_EQ(a[i].traits.color, b[i].traits.color) << i;
        EXPECT_EQ(a[i].traits.trueColor, b[i].traits.trueColor) << i;
        EXPECT_EQ(a[i].traits.selectionMarker, b[i].traits.selectionMarker) << i;
        EXPECT_EQ(a[i].faceList, b[i].faceList) << i;
        EXPECT_EQ(a[i].edgeVisibility, b[i].edgeVisibility) << i;
        EXPECT_EQ(a[i].text, b[i].text) << i;
        EXPECT_EQ(a[i].arcType, b[i].arcType) << i;
        ASSERT_EQ(a[i].points.size(), b[i].points.size()) << i;
        for (std::size_t k = 0; k < a[i].points.size(); ++k)
            EXPECT_LT(a[i].worldPoint(k).distanceTo(b[i].worldPoint(k)), 1e-12) << i;
    }
}
} // namespace

TEST(ProxyGraphics, SavedWorldDrawReplaysAsTheSameGraphics)
{
    ProxySource source;
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(GiSaveProxyGraphics(&source, bytes), Acad::eOk);
    ASSERT_FALSE(bytes.empty());

    // The original is recorded with the proxy type, without which the source draws nothing. The
    // replay below uses the default options, since saved bytes must draw in an ordinary
    // regeneration.
    GiRegenOptions proxyRegen;
    proxyRegen.regenType = kAcGiSaveWorldDrawForProxy;
    const GiDisplayList original = RecordDrawable(&source, AcGeVector3d::kZAxis, proxyRegen);

    TestDrawable proxy;
    // Success completes the world draw, so no viewport draw follows; a refusal answers false.
    proxy.world = [&](AcGiWorldDraw* wd) { return GiDrawProxyGraphics(bytes, wd) == Acad::eOk; };
    ExpectSameWorldGraphics(original, RecordDrawable(&proxy));
}

TEST(ProxyGraphics, PerViewportDrawingSavesNothing)
{
    TestDrawable d;
    d.viewport = [](AcGiViewportDraw* vd)
    { vd->geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis); };
    // The vector starts with content, which shows that saving empties it rather than leaving old
    // bytes behind.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(GiSaveProxyGraphics(&d, bytes), Acad::eOk);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(d.viewportCalls, 0);
}

// Every truncation and every single flipped byte of valid bytes is refused or read as a well-formed
// list; nothing crashes or allocates beyond the bytes given.
TEST(ProxyGraphics, DamagedBytesAreRefused)
{
    ProxySource source;
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(GiSaveProxyGraphics(&source, bytes), Acad::eOk);
    GiDisplayList list;
    // The cuts run from no bytes at all up to one byte short of the full length, and each must be
    // refused with the list left empty.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut));
        EXPECT_NE(GiDecodeDisplayList(part, list), Acad::eOk) << cut;
        EXPECT_TRUE(list.empty());
    }
    for (std::size_t at = 0; at < bytes.size(); ++at)
    {
        std::vector<std::uint8_t> damaged = bytes;
        // Flips all eight bits of one byte, for example 0x01 to 0xFE.
        damaged[at] ^= 0xFF;
        TestDrawable proxy;
        proxy.world = [&](AcGiWorldDraw* wd)
        {
            // The result is ignored on purpose, since damaged bytes may be refused or may still
            // read as a valid list.
            GiDrawProxyGraphics(damaged, wd);
            return true;
        };
        const GiDisplayList replay = RecordDrawable(&proxy);
        AcGePoint3d lo, hi;
        // Computing the extents makes use of whatever geometry was accepted, so bad counts or
        // indices in it would show up here.
        replay.worldExtents(lo, hi);
    }
    std::vector<std::uint8_t> trailing = bytes;
    trailing.push_back(0);
    // A single byte after valid content is enough for refusal; the bytes have to be used up
    // exactly. The next check reads good bytes into the same list, which stays usable after the
    // failures.
    EXPECT_EQ(GiDecodeDisplayList(trailing, list), Acad::eInvalidInput);
    EXPECT_EQ(GiDecodeDisplayList(bytes, list), Acad::eOk);
    EXPECT_EQ(list.size(), 3u);
}

namespace
{
// Overwrites the stated plain size, a 32-bit number in bytes 4 to 7, right after the four-letter
// mark. The vector must hold at least 8 bytes.
void SetPlainSize(std::vector<std::uint8_t>& packed, std::uint32_t size)
{
    std::memcpy(packed.data() + 4, &size, sizeof size);
}
} // namespace

// Saved graphics are kept packed; the plain form (drawings saved before) reads the same, and a packed form
// whose stated size is out of bounds or disagrees with its frame is refused before anything is allocated.
TEST(ProxyGraphics, PackedAndPlainFormsReadAlike)
{
    ProxySource source;
    std::vector<std::uint8_t> packed;
    ASSERT_EQ(GiSaveProxyGraphics(&source, packed), Acad::eOk);
    GiDisplayList fromPacked;
    ASSERT_EQ(GiDecodeDisplayList(packed, fromPacked), Acad::eOk);
    const std::vector<std::uint8_t> plain = GiEncodeDisplayList(fromPacked);
    ASSERT_EQ(std::string(packed.begin(), packed.begin() + 4), "GIPZ");
    ASSERT_EQ(std::string(plain.begin(), plain.begin() + 4), "GIPG");
    EXPECT_LT(packed.size(), plain.size());
    // Packing the decoded list again gives the same bytes, so packing is repeatable and decoding
    // loses nothing that is saved.
    EXPECT_EQ(GiPackedDisplayList(fromPacked), packed);
    GiDisplayList fromPlain;
    ASSERT_EQ(GiDecodeDisplayList(plain, fromPlain), Acad::eOk);
    ExpectSameWorldGraphics(fromPacked, fromPlain);

    std::uint32_t plainSize = 0;
    std::memcpy(&plainSize, packed.data() + 4, sizeof plainSize);
    // The stated size covers the whole plain form, its GIPG mark included.
    EXPECT_EQ(plainSize, plain.size());
    const struct
    {
        const char* name;
        // The lambdas that capture take plainSize by reference, so it has to be read from the
        // header before the cases run.
        std::function<void(std::vector<std::uint8_t>&)> damage;
    } cases[] = {
        {"size far beyond the bytes", [](auto& b) { SetPlainSize(b, 0xFFFFFFFFu); }},
        {"size beyond the packing bound",
         [](auto& b) { SetPlainSize(b, static_cast<std::uint32_t>(b.size() * 64 + 1)); }},
        {"size one short of the frame's", [&](auto& b) { SetPlainSize(b, plainSize - 1); }},
        {"size one over the frame's", [&](auto& b) { SetPlainSize(b, plainSize + 1); }},
        {"header only", [](auto& b) { b.resize(8); }},
        {"a second frame after the first", [&](auto& b) { b.insert(b.end(), b.begin() + 8, b.end()); }},
    };
    for (const auto& c : cases)
    {
        // Every case damages a fresh copy, so one kind of damage does not mix with the next.
        std::vector<std::uint8_t> bytes = packed;
        c.damage(bytes);
        GiDisplayList list;
        EXPECT_EQ(GiDecodeDisplayList(bytes, list), Acad::eInvalidInput) << c.name;
        EXPECT_TRUE(list.empty()) << c.name;
    }
}

// Graphics that would pack beyond the bound a reader accepts stay plain, and read back.
TEST(ProxyGraphics, GraphicsPackingTooTightlyStayPlain)
{
    TestDrawable source;
    source.world = [](AcGiWorldDraw* wd)
    {
        // Identical circles pack extremely well. With 20000 of them the packed form would exceed
        // the ratio a reader accepts, so the writer has to fall back to the plain form, checked
        // below by its GIPG mark.
        for (int i = 0; i < 20000; ++i)
            wd->geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis);
        return true;
    };
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(GiSaveProxyGraphics(&source, bytes), Acad::eOk);
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "GIPG");
    GiDisplayList list;
    ASSERT_EQ(GiDecodeDisplayList(bytes, list), Acad::eOk);
    EXPECT_EQ(list.size(), 20000u);
}
