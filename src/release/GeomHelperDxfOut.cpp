// GeomHelper's DXF dumps of modeler bodies, shells and polygons, with their file counters: a debugging aid
// linked into the debug deliverable only (no other deliverable has these symbols).
#include "db/AcDbMText.h"
#include "geometry/GeomHelper.h"
#include "gi/AcGiEdgeData.h"
#include "modeler/AModelerBody.h"

#include <cstdio>
#include <filesystem>
#include <memory>

int GeomHelper::bodyDxfOutIndex = 0;
int GeomHelper::facelistDxfOutIndex = 0;
int GeomHelper::vertexListDxfOutIndex = 0;

namespace
{
constexpr int kRuleLength = 80;
constexpr Adesk::UInt8 kVisibleEdge = 1;
constexpr int kVisibleColor = 1;
constexpr int kHiddenColor = 252;

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The dump's file name: "base_N.ext" when numbered, else "base.ext".
CString DumpName(const CString& baseName, bool numbered, int index, const wchar_t* extension)
{
    CString name;
    if (numbered)
        name.Format(L"%s_%d.%s", baseName.GetString(), index, extension);
    else
        name.Format(L"%s.%s", baseName.GetString(), extension);
    return name;
}

std::filesystem::path PathOf(const CString& name)
{
    return std::filesystem::path(std::wstring(name.GetString()));
}

// Created, or emptied when it exists; null when it cannot be opened.
File OpenForWriting(const CString& name)
{
    return File(std::fopen(PathOf(name).c_str(), "w"));
}

void WriteRule(std::FILE* text)
{
    for (int i = 0; i < kRuleLength; ++i)
        std::fputc('-', text);
    std::fputc('\n', text);
}

void WritePoint(std::FILE* dxf, const char* x, const char* y, const char* z, const AcGePoint3d& point)
{
    std::fprintf(dxf, "%s\n%lf\n%s\n%lf\n%s\n%lf\n", x, point.x, y, point.y, z, point.z);
}

// The two files of a shell or polygon dump, opened together; the header lines are written once both are open.
class DumpFiles
{
public:
    DumpFiles(const CString& baseName, bool numbered, int index)
    {
        const CString dxfName = DumpName(baseName, numbered, index, L"dxf");
        m_dxf = OpenForWriting(dxfName);
        if (!m_dxf)
            return;
        m_text = OpenForWriting(DumpName(baseName, numbered, index, L"txt"));
        if (!m_text)
            return;
        std::fprintf(m_text.get(), "This file accompanies: %s\n", PathOf(dxfName).string().c_str());
        WriteRule(m_text.get());
        std::fputs("999\nThis dxfFile was produced by Wqo's GeomHelper::DxfOut utility\n"
                   "  0\nSECTION\n  2\nENTITIES\n",
                   m_dxf.get());
    }

    bool IsOpen() const { return m_dxf && m_text; }
    std::FILE* Dxf() const { return m_dxf.get(); }
    std::FILE* Text() const { return m_text.get(); }

    // Each point numbered by a centred text, then the rule line.
    void WritePoints(const AcGePoint3dArray& points) const
    {
        for (int i = 0; i < points.length(); ++i)
        {
            const AcGePoint3d& point = points[i];
            CString label;
            label.Format(L"%d\n", i);
            const AcGePoint3d position = LabelPosition(point, label);
            std::fprintf(Text(), "Point[%d] = %lf,%lf,%lf\n", i, point.x, point.y, point.z);
            std::fputs("  0\nTEXT\n  8\n0\n100\nAcDbText\n", Dxf());
            WritePoint(Dxf(), " 10", " 20", " 30", position);
            std::fprintf(Dxf(), " 40\n1.0\n  1\n%d\n 72\n1\n", i);
            WritePoint(Dxf(), " 11", " 21", " 31", point);
            std::fputs("100\nAcDbText\n 73\n2\n", Dxf());
        }
        WriteRule(Text());
    }

    // A LINE; color 0 writes no colour lines.
    void WriteLine(const AcGePoint3d& start, const AcGePoint3d& end, int color) const
    {
        std::fputs("  0\nLINE\n  8\n0\n100\nAcDbLine\n", Dxf());
        if (color != 0)
            std::fprintf(Dxf(), "62\n%d\n", color);
        WritePoint(Dxf(), " 10", " 20", " 30", start);
        WritePoint(Dxf(), " 11", " 21", " 31", end);
    }

    void Finish() const { std::fputs("  0\nENDSEC\n  0\nEOF\n", Dxf()); }

private:
    // Where a text of height 1, centred on the point both ways, starts.
    static AcGePoint3d LabelPosition(const AcGePoint3d& point, const CString& label)
    {
        AcDbText text;
        text.setHorizontalMode(AcDb::kTextCenter);
        text.setVerticalMode(AcDb::kTextVertMid);
        text.setHeight(1.0);
        text.setTextString(label.GetString());
        text.setAlignmentPoint(point);
        return text.position();
    }

    File m_dxf;
    File m_text;
};

// The face list walked face by face: a count entry, then that many vertex indices (a negative count, a hole
// loop, its magnitude; a zero count is stepped over). The visitor sees each face's indices as they stand.
template <class Visitor> void ForEachFace(const AcGeIntArray& faceList, Visitor&& visit)
{
    int j = 0;
    while (j < faceList.length())
    {
        const int count = faceList[j];
        const int magnitude = count < 0 ? -count : count;
        const int first = j + 1;
        const int available = faceList.length() - first;
        const int taken = magnitude < available ? magnitude : available;
        visit(j, count, first, taken);
        j = first + taken;
    }
}

// The edge's colour by the next visibility entry (none without a visibility array).
int EdgeColor(const Adesk::UInt8* visibility, int edge)
{
    if (visibility == nullptr)
        return 0;
    return visibility[edge] == kVisibleEdge ? kVisibleColor : kHiddenColor;
}

const char* EdgeState(const Adesk::UInt8* visibility, int edge)
{
    if (visibility == nullptr)
        return "Undefined";
    return visibility[edge] == kVisibleEdge ? "Visible" : "Invisible";
}

bool IsVertex(const AcGePoint3dArray& points, int index)
{
    return index >= 0 && index < points.length();
}
} // namespace

void GeomHelper::DxfOutBody(const AModeler::Body& body, const CString& baseName, bool numbered)
{
    const int index = bodyDxfOutIndex;
    if (numbered)
        ++bodyDxfOutIndex;
    body.triangulateDxf(DumpName(baseName, numbered, index, L"dxf").GetString(), AModeler::kGenerateTriangles,
                        true);
}

void GeomHelper::DxfOutShell(const AcGePoint3dArray& points, const AcGeIntArray& faceList,
                             const AcGiEdgeData& edgeData, const CString& baseName, bool numbered)
{
    const DumpFiles files(baseName, numbered, facelistDxfOutIndex);
    if (!files.IsOpen())
        return;
    if (numbered)
        ++facelistDxfOutIndex;
    files.WritePoints(points);

    const Adesk::UInt8* visibility = edgeData.visibility();
    int edge = 0;
    ForEachFace(faceList,
                [&](int position, int count, int first, int taken)
                {
                    std::fprintf(files.Text(), "Face index = %d\n", position);
                    std::fprintf(files.Text(), "Face vertex count = %d\n", count);
                    for (int k = 0; k < taken; ++k)
                    {
                        const int from = faceList[first + k];
                        const int to = faceList[first + (k + 1) % taken];
                        std::fprintf(files.Text(), "Face vertex index[%d] = %d\n", k, from);
                        // An index outside the points draws no line but keeps its visibility entry.
                        if (IsVertex(points, from) && IsVertex(points, to))
                            files.WriteLine(points[from], points[to], EdgeColor(visibility, edge));
                        ++edge;
                    }
                    WriteRule(files.Text());
                });

    edge = 0;
    ForEachFace(faceList,
                [&](int, int, int first, int taken)
                {
                    for (int k = 0; k < taken; ++k)
                    {
                        std::fprintf(files.Text(), "Edge[%d] = Point[%d], Point[%d] = %s\n", edge,
                                     faceList[first + k], faceList[first + (k + 1) % taken],
                                     EdgeState(visibility, edge));
                        ++edge;
                    }
                });
    WriteRule(files.Text());
    files.Finish();
}

void GeomHelper::DxfOutPolygon(const AcGeMatrix3d& matrix, const AcGePoint3dArray& points,
                               const CString& baseName, bool numbered)
{
    if (points.isEmpty())
        return;
    AcGePoint3dArray ring;
    for (int i = 0; i < points.length(); ++i)
        ring.append(matrix * points[i]);
    const AcGePoint3d closing = ring.first();
    ring.append(closing);

    const DumpFiles files(baseName, numbered, vertexListDxfOutIndex);
    if (!files.IsOpen())
        return;
    if (numbered)
        ++vertexListDxfOutIndex;
    files.WritePoints(ring);
    for (int k = 0; k + 1 < ring.length(); ++k)
        files.WriteLine(ring[k], ring[k + 1], 0);
    files.Finish();
}

void GeomHelper::DxfOutPolygon(const AcGeMatrix3d& matrix, unsigned int count, const AcGePoint3d* points,
                               const CString& baseName, bool numbered)
{
    if (count == 0 || points == nullptr)
        return;
    AcGePoint3dArray copy;
    for (unsigned int i = 0; i < count; ++i)
        copy.append(points[i]);
    DxfOutPolygon(matrix, copy, baseName, numbered);
}
