// GiProxyGraphics: saving a drawable's world draw as bytes, reading them back with bounds checks, and
// replaying them into a world draw.
#include "gi/GiProxyGraphics.h"

#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiEdgeData.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/GiRecordingDraw.h"
#include "gi/LineWeightFiling.h"
#include "rx/TextConversion.h"

#include <zstd.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// Opens the plain form; the version, the item count and the items follow without padding. It
// differs from the packed magic in its last byte, which is how reading tells the two apart.
constexpr std::uint8_t kMagic[4] = {'G', 'I', 'P', 'G'};
// Items carry no field tags, so a change to the order or width of what WriteItem writes needs a
// new number here. Reading accepts only an exact match.
constexpr std::uint32_t kFormatVersion = 1;
// The highest primitive value ReadItem accepts; one added after kPolygonDc must move it, or its
// items fail to read. The enumerator values are stored, so reordering GiPrimitive would change the
// meaning of saved bytes.
constexpr std::uint8_t kLastPrimitive = static_cast<std::uint8_t>(GiPrimitive::kPolygonDc);

// The packed form: the magic "GIPZ", the 32-bit size of the plain bytes, then one compressed frame of them
// with its content size and checksum. Reading refuses a plain size beyond kMaxPackRatio times the packed
// bytes or beyond kMaxPlainSize before allocating; graphics that would pack tighter (or are larger) are kept
// plain, so every packed form this code writes reads again.
constexpr std::uint8_t kPackedMagic[4] = {'G', 'I', 'P', 'Z'};
// Eight bytes: four of magic and four of size.
constexpr std::size_t kPackedHeader = sizeof kPackedMagic + sizeof(std::uint32_t);
// At 64, a packed form of 1,000 bytes may claim at most 64,000 plain bytes.
constexpr std::size_t kMaxPackRatio = 64;
// 256 shifted left by 20 bits is 268,435,456 bytes, which also fits the 32-bit size field.
constexpr std::size_t kMaxPlainSize = std::size_t(256) << 20;
// The fastest level: graphics are packed as they are drawn, at every save that draws them.
constexpr int kPackLevel = 1;

// Lets unique_ptr release the context through the library's own function when its thread ends.
struct CompressContextFree
{
    void operator()(ZSTD_CCtx* context) const { ZSTD_freeCCtx(context); }
};
struct DecompressContextFree
{
    void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

// The plain bytes packed, or left as they are when packing does not pay or could not be read back.
std::vector<std::uint8_t> Pack(std::vector<std::uint8_t> plain)
{
    // Each early return hands back the plain bytes, so a failure to compress costs space and not
    // data.
    if (plain.size() > kMaxPlainSize)
        return plain;
    // Kept for the thread's lifetime, so repeated saves reuse one context and need no lock.
    thread_local const std::unique_ptr<ZSTD_CCtx, CompressContextFree> context(ZSTD_createCCtx());
    if (context == nullptr)
        return plain;
    // The reused context still holds the previous call's session and parameters, so both are
    // cleared before they are set again.
    ZSTD_CCtx_reset(context.get(), ZSTD_reset_session_and_parameters);
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_compressionLevel, kPackLevel);
    ZSTD_CCtx_setParameter(context.get(), ZSTD_c_checksumFlag, 1);
    // ZSTD_compressBound gives the worst-case frame size, so even bytes that do not compress fit
    // behind the header.
    std::vector<std::uint8_t> packed(kPackedHeader + ZSTD_compressBound(plain.size()));
    const std::size_t size = ZSTD_compress2(context.get(), packed.data() + kPackedHeader,
                                            packed.size() - kPackedHeader, plain.data(), plain.size());
    if (ZSTD_isError(size) != 0)
        return plain;
    packed.resize(kPackedHeader + size);
    // The header counts as packed size here, as it does in Unpack, so both sides apply the same
    // limit. For example, 100,000 plain bytes packed into 1,500 stay plain, because 64 × 1,500 is
    // 96,000.
    if (packed.size() >= plain.size() || plain.size() > kMaxPackRatio * packed.size())
        return plain;
    std::memcpy(packed.data(), kPackedMagic, sizeof kPackedMagic);
    const auto plainSize = static_cast<std::uint32_t>(plain.size());
    std::memcpy(packed.data() + sizeof kPackedMagic, &plainSize, sizeof plainSize);
    return packed;
}

// Looks at the magic alone; whether the rest holds together is for Unpack to decide.
bool IsPacked(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= sizeof kPackedMagic &&
           std::memcmp(bytes.data(), kPackedMagic, sizeof kPackedMagic) == 0;
}

// The plain bytes of a packed form; false for damaged or hostile bytes (nothing allocated beyond the bounds).
bool Unpack(const std::vector<std::uint8_t>& packed, std::vector<std::uint8_t>& plain)
{
    if (packed.size() < kPackedHeader)
        return false;
    std::uint32_t plainSize = 0;
    std::memcpy(&plainSize, packed.data() + sizeof kPackedMagic, sizeof plainSize);
    const std::uint8_t* frame = packed.data() + kPackedHeader;
    const std::size_t frameSize = packed.size() - kPackedHeader;
    // These tests come before the resize. The frame must fill the remaining bytes exactly, so
    // trailing data is refused, and its own content size must agree with the header. The library's
    // error and unknown-size results are huge values that match neither number, so they are
    // refused here too.
    if (plainSize > kMaxPlainSize || plainSize > kMaxPackRatio * packed.size() ||
        ZSTD_findFrameCompressedSize(frame, frameSize) != frameSize ||
        ZSTD_getFrameContentSize(frame, frameSize) != plainSize)
        return false;
    thread_local const std::unique_ptr<ZSTD_DCtx, DecompressContextFree> context(ZSTD_createDCtx());
    if (context == nullptr)
        return false;
    plain.resize(plainSize);
    const std::size_t size = ZSTD_decompressDCtx(context.get(), plain.data(), plain.size(), frame, frameSize);
    // Decompression also verifies the frame's checksum, so altered content shows up as an error.
    return ZSTD_isError(size) == 0 && size == plainSize;
}

// Appends fixed-width values one after another, without tags or padding, so the reader must ask
// for the same types in the same order. Take moves the bytes out and ends the writer's use.
class Writer
{
public:
    void U8(std::uint8_t v) { m_bytes.push_back(v); }
    void U16(std::uint16_t v) { Raw(v); }
    void U32(std::uint32_t v) { Raw(v); }
    void I32(std::int32_t v) { Raw(v); }
    void I64(std::int64_t v) { Raw(v); }
    void F64(double v) { Raw(v); }
    void Point(const AcGePoint3d& p)
    {
        F64(p.x);
        F64(p.y);
        F64(p.z);
    }
    void Vector(const AcGeVector3d& v)
    {
        F64(v.x);
        F64(v.y);
        F64(v.z);
    }
    void Bytes(const void* data, std::size_t size)
    {
        // The data pointer of an empty vector may be null, so it is not touched.
        if (size == 0)
            return;
        const auto* p = static_cast<const std::uint8_t*>(data);
        m_bytes.insert(m_bytes.end(), p, p + size);
    }
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }

private:
    // The host is little endian; the layout is fixed as little endian.
    template <typename T> void Raw(T v) { Bytes(&v, sizeof v); }

    std::vector<std::uint8_t> m_bytes;
};

// Every read checks the bytes left; after the first failure every read yields zero and Ok() is false.
class Reader
{
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    bool Ok() const { return m_ok; }
    std::size_t Left() const { return m_bytes.size() - m_at; }
    void Fail() { m_ok = false; }

    std::uint8_t U8() { return Raw<std::uint8_t>(); }
    std::uint16_t U16() { return Raw<std::uint16_t>(); }
    std::uint32_t U32() { return Raw<std::uint32_t>(); }
    std::int32_t I32() { return Raw<std::int32_t>(); }
    std::int64_t I64() { return Raw<std::int64_t>(); }
    double F64() { return Raw<double>(); }
    AcGePoint3d Point()
    {
        const double x = F64(), y = F64(), z = F64();
        return {x, y, z};
    }
    AcGeVector3d Vector()
    {
        const double x = F64(), y = F64(), z = F64();
        return {x, y, z};
    }
    // A count of elements of elementSize bytes each, refused when they cannot all be there.
    std::uint32_t Count(std::size_t elementSize)
    {
        // The product is formed in size_t and compared with what is left: with 100 bytes
        // remaining, four 24-byte points (96) pass and five (120) fail. The zero returned on
        // failure makes the caller's reserve and loop do nothing.
        const std::uint32_t n = U32();
        if (!m_ok || std::size_t(n) * elementSize > Left())
        {
            m_ok = false;
            return 0;
        }
        return n;
    }
    bool Bytes(void* out, std::size_t size)
    {
        // Reading nothing succeeds unless an earlier read failed, and it avoids memcpy with the
        // possibly null pointer of an empty vector.
        if (size == 0)
            return m_ok;
        if (!m_ok || size > Left())
        {
            m_ok = false;
            return false;
        }
        std::memcpy(out, m_bytes.data() + m_at, size);
        m_at += size;
        return true;
    }

private:
    template <typename T> T Raw()
    {
        T v{};
        if (!Bytes(&v, sizeof v))
            return T{};
        return v;
    }

    // A reference and not a copy: the vector must outlive the reader and stay unchanged.
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_at = 0;
    // Nothing sets it back to true, so a caller can read a whole item and test once at the end.
    bool m_ok = true;
};

// The order of these calls is the format, and ReadItem must mirror it. Layer, linetype, material
// and visual style ids, draw flags, viewport index and nesting depth are not written, so a decoded
// item has their defaults.
void WriteItem(Writer& w, const GiDisplayItem& item)
{
    w.U8(static_cast<std::uint8_t>(item.primitive));
    const GiTraitsState& t = item.traits;
    w.U16(t.color);
    w.U32(t.trueColor.color());
    w.I64(t.selectionMarker);
    w.U8(static_cast<std::uint8_t>(t.fillType));
    w.I32(static_cast<std::int32_t>(t.lineWeight));
    w.F64(t.lineTypeScale);
    w.F64(t.thickness);
    w.U32(t.transparency.serializeOut());
    // All sixteen entries, row by row.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            w.F64(item.modelToWorld(r, c));
    w.U32(static_cast<std::uint32_t>(item.points.size()));
    for (const AcGePoint3d& p : item.points)
        w.Point(p);
    w.U8(item.hasNormal ? 1 : 0);
    w.Vector(item.normal);
    w.Vector(item.direction);
    for (double v : {item.radius, item.sweepAngle, item.height, item.width, item.oblique, item.majorAxis,
                     item.minorAxis, item.startAngle, item.endAngle, item.tilt})
        w.F64(v);
    w.U8(static_cast<std::uint8_t>(item.arcType));
    w.U32(item.rows);
    w.U32(item.columns);
    w.U32(static_cast<std::uint32_t>(item.faceList.size()));
    for (Adesk::Int32 v : item.faceList)
        w.I32(v);
    w.U32(static_cast<std::uint32_t>(item.edgeVisibility.size()));
    w.Bytes(item.edgeVisibility.data(), item.edgeVisibility.size());
    w.I64(item.baseMarker);
    // Stored as UTF-8 with its length in bytes, so the layout does not depend on the width of
    // wchar_t. The length can exceed the number of characters: "é" counts as 2.
    const std::string text = WideToUtf8(item.text);
    w.U32(static_cast<std::uint32_t>(text.size()));
    w.Bytes(text.data(), text.size());
}

// Reads straight through after a failure, relying on the reader's zeros and empty counts, and
// reports once at the end. The item means nothing when the result is false.
bool ReadItem(Reader& r, GiDisplayItem& item)
{
    const std::uint8_t primitive = r.U8();
    // The cast below still runs on a value out of range, but the failed read makes the caller drop
    // the item.
    if (primitive > kLastPrimitive)
        r.Fail();
    item.primitive = static_cast<GiPrimitive>(primitive);
    GiTraitsState& t = item.traits;
    t.color = r.U16();
    if (t.trueColor.setColor(r.U32()) != Acad::eOk)
        r.Fail();
    t.selectionMarker = static_cast<Adesk::LongPtr>(r.I64());
    // A value other than kAcGiFillAlways reads as kAcGiFillNever and does not fail the item; an
    // unknown arc type further down likewise becomes kAcGiArcSimple.
    t.fillType = r.U8() == kAcGiFillAlways ? kAcGiFillAlways : kAcGiFillNever;
    t.lineWeight = LineWeightFromFiled(r.I32());
    t.lineTypeScale = r.F64();
    t.thickness = r.F64();
    t.transparency.serializeIn(r.U32());
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c)
            item.modelToWorld(row, c) = r.F64();
    // Count has already confirmed that 24 bytes per point are present, so the reserve stays in
    // proportion to the input.
    const std::uint32_t points = r.Count(3 * sizeof(double));
    item.points.reserve(points);
    for (std::uint32_t i = 0; i < points; ++i)
        item.points.push_back(r.Point());
    item.hasNormal = r.U8() != 0;
    item.normal = r.Vector();
    item.direction = r.Vector();
    for (double* v : {&item.radius, &item.sweepAngle, &item.height, &item.width, &item.oblique,
                      &item.majorAxis, &item.minorAxis, &item.startAngle, &item.endAngle, &item.tilt})
        *v = r.F64();
    const std::uint8_t arcType = r.U8();
    item.arcType = arcType <= kAcGiArcChord ? static_cast<AcGiArcType>(arcType) : kAcGiArcSimple;
    item.rows = r.U32();
    item.columns = r.U32();
    const std::uint32_t faces = r.Count(sizeof(std::int32_t));
    item.faceList.reserve(faces);
    for (std::uint32_t i = 0; i < faces; ++i)
        item.faceList.push_back(r.I32());
    item.edgeVisibility.resize(r.Count(1));
    r.Bytes(item.edgeVisibility.data(), item.edgeVisibility.size());
    item.baseMarker = static_cast<Adesk::LongPtr>(r.I64());
    std::string text(r.Count(1), '\0');
    r.Bytes(text.data(), text.size());
    item.text = Utf8ToWide(text);
    // Neither this flag nor the regeneration type is stored: decoded items are marked as
    // world-draw output of a proxy save, whatever the encoded item held.
    item.fromWorldDraw = true;
    item.regenType = kAcGiSaveWorldDrawForProxy;
    return r.Ok();
}

// Sets either the true colour or the index. Since each item sets its colour and the other traits
// listed here, none of them carries over from the item before.
void ApplyTraits(AcGiSubEntityTraits& traits, const GiTraitsState& t)
{
    if (t.trueColor.isByColor())
        traits.setTrueColor(t.trueColor);
    else
        traits.setColor(t.color);
    traits.setSelectionMarker(t.selectionMarker);
    traits.setFillType(t.fillType);
    traits.setLineWeight(t.lineWeight);
    traits.setLineTypeScale(t.lineTypeScale);
    traits.setThickness(t.thickness);
    traits.setTransparency(t.transparency);
}

// Replays an item through the matching geometry call, in the item's own model coordinates. The
// cases that index into the points first check that there are enough and otherwise draw nothing.
void DrawItem(AcGiWorldGeometry& g, const GiDisplayItem& item)
{
    const std::vector<AcGePoint3d>& p = item.points;
    const auto n = static_cast<Adesk::UInt32>(p.size());
    // Only the polyline case uses this pointer, where null stands for no normal given; the other
    // cases pass item.normal itself.
    const AcGeVector3d* normal = item.hasNormal ? &item.normal : nullptr;
    switch (item.primitive)
    {
    case GiPrimitive::kCircle:
        if (n >= 1)
            g.circle(p[0], item.radius, item.normal);
        return;
    case GiPrimitive::kCircle3P:
        if (n >= 3)
            g.circle(p[0], p[1], p[2]);
        return;
    case GiPrimitive::kArc:
        if (n >= 1)
            g.circularArc(p[0], item.radius, item.normal, item.direction, item.sweepAngle, item.arcType);
        return;
    case GiPrimitive::kArc3P:
        if (n >= 3)
            g.circularArc(p[0], p[1], p[2], item.arcType);
        return;
    // A kPline item already holds its arcs as points, so it replays as an ordinary polyline.
    case GiPrimitive::kPolyline:
    case GiPrimitive::kPline:
        g.polyline(n, p.data(), normal, item.baseMarker);
        return;
    case GiPrimitive::kPolygon:
        g.polygon(n, p.data());
        return;
    case GiPrimitive::kMesh:
    {
        // The mesh call takes no point count, so rows × columns must match exactly: 3 rows of 4
        // need 12 points. Multiplying in size_t keeps large counts from wrapping at 32 bits.
        if (std::size_t(item.rows) * item.columns != p.size())
            return;
        AcGiEdgeData edges;
        if (!item.edgeVisibility.empty())
            edges.setVisibility(item.edgeVisibility.data());
        g.mesh(item.rows, item.columns, p.data(), item.edgeVisibility.empty() ? nullptr : &edges);
        return;
    }
    case GiPrimitive::kShell:
    {
        AcGiEdgeData edges;
        if (!item.edgeVisibility.empty())
            edges.setVisibility(item.edgeVisibility.data());
        g.shell(n, p.data(), static_cast<Adesk::UInt32>(item.faceList.size()), item.faceList.data(),
                item.edgeVisibility.empty() ? nullptr : &edges);
        return;
    }
    case GiPrimitive::kText:
        if (n >= 1)
            g.text(p[0], item.normal, item.direction, item.height, item.width, item.oblique,
                   item.text.c_str());
        return;
    case GiPrimitive::kXline:
        if (n >= 2)
            g.xline(p[0], p[1]);
        return;
    case GiPrimitive::kRay:
        if (n >= 2)
            g.ray(p[0], p[1]);
        return;
    case GiPrimitive::kEllipticalArc:
        if (n >= 1)
            g.ellipticalArc(p[0], item.normal, item.majorAxis, item.minorAxis, item.startAngle, item.endAngle,
                            item.tilt, item.arcType);
        return;
    case GiPrimitive::kRowOfDots:
        // Replayed as a count, a start and a step taken from the first two dots: dots at x = 0, 5
        // and 10 become 3, 0 and 5. A single dot gets a zero step.
        if (n >= 1)
            g.rowOfDots(static_cast<int>(n), p[0], n >= 2 ? p[1] - p[0] : AcGeVector3d());
        return;
    // Eye and device coordinates depend on a viewport, so nothing is drawn for them here. With no
    // default label, a compiler that checks enum switches can point out a primitive added later.
    case GiPrimitive::kPolylineEye:
    case GiPrimitive::kPolygonEye:
    case GiPrimitive::kPolylineDc:
    case GiPrimitive::kPolygonDc:
        return;
    }
}
} // namespace

// The result may be in either form, since Pack can hand the plain bytes back; GiDecodeDisplayList
// reads both.
std::vector<std::uint8_t> GiPackedDisplayList(const GiDisplayList& list)
{
    return Pack(GiEncodeDisplayList(list));
}

std::vector<std::uint8_t> GiEncodeDisplayList(const GiDisplayList& list)
{
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.U32(kFormatVersion);
    w.U32(static_cast<std::uint32_t>(list.size()));
    for (const GiDisplayItem& item : list)
        WriteItem(w, item);
    return w.Take();
}

// Takes the plain or the packed form. The list is emptied at the start and again when an item
// fails, so the caller gets the whole drawing or none of it.
Acad::ErrorStatus GiDecodeDisplayList(const std::vector<std::uint8_t>& bytes, GiDisplayList& list)
{
    list.clear();
    std::vector<std::uint8_t> unpacked;
    if (IsPacked(bytes) && !Unpack(bytes, unpacked))
        return Acad::eInvalidInput;
    // An empty buffer normally means the bytes were plain. A packed form that unpacks to nothing
    // also lands here and then fails the magic test.
    Reader r(unpacked.empty() ? bytes : unpacked);
    std::uint8_t magic[4] = {};
    r.Bytes(magic, sizeof magic);
    if (!r.Ok() || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return Acad::eInvalidInput;
    // Input that ends before the version reads as zero, so it too is answered with
    // eInvalidFileVersion.
    if (r.U32() != kFormatVersion)
        return Acad::eInvalidFileVersion;
    // Every item takes well over 64 bytes: a count beyond bytes / 64 cannot be right.
    const std::uint32_t count = r.Count(64);
    for (std::uint32_t i = 0; r.Ok() && i < count; ++i)
    {
        GiDisplayItem item;
        if (!ReadItem(r, item))
            break;
        list.append(std::move(item));
    }
    // Bytes left over after the last item are refused as well, because the count and the content
    // then disagree.
    if (!r.Ok() || r.Left() != 0)
    {
        list.clear();
        return Acad::eInvalidInput;
    }
    return Acad::eOk;
}

// Records the drawable under the proxy-save regeneration type and packs the result. A drawable
// that draws nothing gives eOk with empty bytes, which GiDrawProxyGraphics accepts as nothing to
// draw.
Acad::ErrorStatus GiSaveProxyGraphics(AcGiDrawable* drawable, std::vector<std::uint8_t>& bytes,
                                      AcDbDatabase* database, Adesk::UInt32* attributes)
{
    // Both outputs are reset before the null test, so a failed call leaves no earlier result in
    // them.
    bytes.clear();
    if (attributes != nullptr)
        *attributes = 0;
    if (drawable == nullptr)
        return Acad::eNullPtr;
    GiRegenOptions options;
    options.regenType = kAcGiSaveWorldDrawForProxy;
    options.database = database;
    GiDisplayList list;
    GiRecordingDraw recorder(list, options);
    // World draw only: what a drawable draws per viewport cannot be kept for all views.
    recorder.regen(drawable, std::vector<AcGeVector3d>{});
    if (!list.empty())
        bytes = GiPackedDisplayList(list);
    // Filled in even when nothing was drawn.
    if (attributes != nullptr)
        *attributes = recorder.attributesAnswered();
    return Acad::eOk;
}

// Queries the attributes without drawing: the recorder only supplies the traits object that
// setAttributes fills, and the list is there for its constructor.
Adesk::UInt32 GiDrawableAttributes(AcGiDrawable* drawable)
{
    if (drawable == nullptr)
        return AcGiDrawable::kDrawableNone;
    GiDisplayList list;
    GiRecordingDraw recorder(list);
    return drawable->setAttributes(&recorder.drawableTraits());
}

Acad::ErrorStatus GiDrawProxyGraphics(const std::vector<std::uint8_t>& bytes, AcGiWorldDraw* worldDraw)
{
    // Tested before the world draw, so a null world draw is accepted when there is nothing to
    // replay.
    if (bytes.empty())
        return Acad::eOk;
    if (worldDraw == nullptr)
        return Acad::eNullPtr;
    GiDisplayList list;
    // Everything is decoded before the first draw call, so damaged bytes draw nothing and never a
    // part.
    const Acad::ErrorStatus es = GiDecodeDisplayList(bytes, list);
    if (es != Acad::eOk)
        return es;
    AcGiWorldGeometry& geometry = worldDraw->geometry();
    for (const GiDisplayItem& item : list)
    {
        // The traits go first, because a primitive is drawn with those in force at its call.
        ApplyTraits(worldDraw->subEntityTraits(), item.traits);
        const bool placed = !item.modelToWorld.isEqualTo(AcGeMatrix3d::kIdentity);
        // Each item holds its full accumulated transform, so it is pushed alone and popped before
        // the next one; a transform left on the stack would displace the items that follow.
        if (placed)
            geometry.pushModelTransform(item.modelToWorld);
        DrawItem(geometry, item);
        if (placed)
            geometry.popModelTransform();
    }
    return Acad::eOk;
}
