// The debug build's modeler dumps: file names and their counters, the DXF and text files of polygons and
// shells, and a dump whose text file cannot be created.
#include "geometry/GeomHelper.h"
#include "gi/AcGiEdgeData.h"
#include "modeler/AModelerBody.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
class DxfOut : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("dvx-dxfout-" + std::to_string(getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        GeomHelper::bodyDxfOutIndex = 0;
        GeomHelper::facelistDxfOutIndex = 0;
        GeomHelper::vertexListDxfOutIndex = 0;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    CString Base(const char* name) const { return CString((m_folder / name).wstring().c_str()); }
    std::string Read(const char* name) const
    {
        std::ifstream in(m_folder / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static int Count(const std::string& text, const std::string& what)
    {
        int count = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++count;
        return count;
    }

    fs::path m_folder;
};

const std::string kRule = std::string(80, '-') + "\n";

TEST_F(DxfOut, NumberedDumpsCountEachKindOnItsOwn)
{
    const AcGePoint3d square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    GeomHelper::DxfOutPolygon(AcGeMatrix3d::kIdentity, 3, square, Base("a"), true);
    // A body dump between the two polygon dumps numbers its own file.
    std::filesystem::remove(m_folder / "a_0.dxf");
    GeomHelper::DxfOutBody(AModeler::Body::box({0, 0, 0}, {1, 2, 3}), Base("a"), true);
    EXPECT_NE(Read("a_0.dxf").find("3DFACE"), std::string::npos);
    GeomHelper::DxfOutPolygon(AcGeMatrix3d::kIdentity, 3, square, Base("a"), true);
    EXPECT_TRUE(fs::exists(m_folder / "a_0.txt"));
    EXPECT_TRUE(fs::exists(m_folder / "a_1.dxf"));
    EXPECT_TRUE(fs::exists(m_folder / "a_1.txt"));
    EXPECT_EQ(GeomHelper::vertexListDxfOutIndex, 2);
    EXPECT_EQ(GeomHelper::bodyDxfOutIndex, 1);
    EXPECT_EQ(GeomHelper::facelistDxfOutIndex, 0);

    // Unnumbered dumps keep the base name and leave the counters alone; an empty polygon writes nothing.
    GeomHelper::DxfOutPolygon(AcGeMatrix3d::kIdentity, 3, square, Base("b"), false);
    EXPECT_TRUE(fs::exists(m_folder / "b.dxf"));
    EXPECT_TRUE(fs::exists(m_folder / "b.txt"));
    GeomHelper::DxfOutPolygon(AcGeMatrix3d::kIdentity, 0, square, Base("c"), true);
    GeomHelper::DxfOutPolygon(AcGeMatrix3d::kIdentity, AcGePoint3dArray(), Base("c"), true);
    EXPECT_FALSE(fs::exists(m_folder / "c_2.dxf"));
    EXPECT_EQ(GeomHelper::vertexListDxfOutIndex, 2);
}

// A one-point polygon written whole: the header, a closed ring of two centred point numbers and one line,
// moved by the matrix.
TEST_F(DxfOut, PolygonFilesLineForLine)
{
    const AcGePoint3d point(1, 2, 3);
    GeomHelper::DxfOutPolygon(AcGeMatrix3d::translation({10, 0, 0}), 1, &point, Base("p"), false);
    const auto label = [](const char* number)
    {
        return std::string("  0\nTEXT\n  8\n0\n100\nAcDbText\n 10\n10.400000\n 20\n1.500000\n 30\n3.000000\n"
                           " 40\n1.0\n  1\n") +
               number +
               "\n 72\n1\n 11\n11.000000\n 21\n2.000000\n 31\n3.000000\n"
               "100\nAcDbText\n 73\n2\n";
    };
    const std::string first = label("0");
    const std::string second = label("1");
    EXPECT_EQ(Read("p.dxf"), "999\nThis dxfFile was produced by Wqo's GeomHelper::DxfOut utility\n"
                             "  0\nSECTION\n  2\nENTITIES\n" +
                                 first + second +
                                 "  0\nLINE\n  8\n0\n100\nAcDbLine\n 10\n11.000000\n 20\n2.000000\n 30\n"
                                 "3.000000\n 11\n11.000000\n 21\n2.000000\n 31\n3.000000\n"
                                 "  0\nENDSEC\n  0\nEOF\n");
    EXPECT_EQ(Read("p.txt"), "This file accompanies: " + (m_folder / "p.dxf").string() + "\n" + kRule +
                                 "Point[0] = 11.000000,2.000000,3.000000\n"
                                 "Point[1] = 11.000000,2.000000,3.000000\n" +
                                 kRule);

    const AcGePoint3d triangle[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    GeomHelper::DxfOutPolygon(AcGeMatrix3d::kIdentity, 3, triangle, Base("t"), false);
    EXPECT_EQ(Count(Read("t.dxf"), "\nTEXT\n"), 4);
    EXPECT_EQ(Count(Read("t.dxf"), "\nLINE\n"), 3);
}

// Two faces (a triangle and a quad sharing an edge): without visibility every edge is undefined and no colour
// is written; with it, visible edges are colour 1 and the others 252, in face-list order.
TEST_F(DxfOut, ShellEdgesByVisibility)
{
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                                 AcGePoint3d(0, 1, 0), AcGePoint3d(2, 0, 0)})
        points.append(p);
    AcGeIntArray faces;
    for (int entry : {4, 0, 1, 2, 3, 3, 1, 4, 2})
        faces.append(entry);

    AcGiEdgeData none;
    GeomHelper::DxfOutShell(points, faces, none, Base("s"), true);
    const std::string plainDxf = Read("s_0.dxf");
    const std::string plainText = Read("s_0.txt");
    EXPECT_EQ(Count(plainDxf, "\nLINE\n"), 7);
    EXPECT_EQ(Count(plainDxf, "\n62\n"), 0);
    EXPECT_EQ(Count(plainText, "= Undefined\n"), 7);
    EXPECT_NE(plainText.find(kRule +
                             "Face index = 0\nFace vertex count = 4\nFace vertex index[0] = 0\n"
                             "Face vertex index[1] = 1\nFace vertex index[2] = 2\n"
                             "Face vertex index[3] = 3\n" +
                             kRule + "Face index = 5\nFace vertex count = 3\n"),
              std::string::npos)
        << plainText;
    EXPECT_NE(plainText.find("Edge[3] = Point[3], Point[0] = Undefined\n"
                             "Edge[4] = Point[1], Point[4] = Undefined\n"),
              std::string::npos);

    const Adesk::UInt8 visibility[] = {1, 0, 1, 2, 1, 1, 0};
    AcGiEdgeData edges;
    edges.setVisibility(visibility);
    GeomHelper::DxfOutShell(points, faces, edges, Base("s"), true);
    const std::string dxf = Read("s_1.dxf");
    const std::string text = Read("s_1.txt");
    EXPECT_EQ(Count(dxf, "AcDbLine\n62\n1\n"), 4);
    EXPECT_EQ(Count(dxf, "AcDbLine\n62\n252\n"), 3);
    EXPECT_EQ(Count(text, "= Visible\n"), 4);
    EXPECT_EQ(Count(text, "= Invisible\n"), 3);
    EXPECT_NE(text.find("Edge[1] = Point[1], Point[2] = Invisible\n"), std::string::npos);
    // The first line drawn, from vertex 0 to vertex 1, is visible.
    EXPECT_NE(dxf.find("LINE\n  8\n0\n100\nAcDbLine\n62\n1\n 10\n0.000000\n 20\n0.000000\n 30\n0.000000\n"
                       " 11\n1.000000\n"),
              std::string::npos);
    EXPECT_EQ(GeomHelper::facelistDxfOutIndex, 2);
}

// A face list that runs out before its count, and indices outside the points: what there is is listed, and
// lines are drawn only between real points.
TEST_F(DxfOut, ShellWalksATruncatedFaceListAndSkipsLinesToMissingPoints)
{
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(1, 0, 0));
    AcGeIntArray faces;
    for (int entry : {0, 3, 0, 1, 9, 5, 0})
        faces.append(entry);
    GeomHelper::DxfOutShell(points, faces, AcGiEdgeData(), Base("z"), false);
    const std::string text = Read("z.txt");
    EXPECT_NE(text.find("Face index = 0\nFace vertex count = 0\n"), std::string::npos);
    EXPECT_NE(text.find("Face index = 5\nFace vertex count = 5\nFace vertex index[0] = 0\n"),
              std::string::npos);
    EXPECT_EQ(Count(text, "\nEdge["), 4);
    EXPECT_EQ(Count(Read("z.dxf"), "\nLINE\n"), 2);
}

TEST_F(DxfOut, ADumpWhoseTextFileCannotBeCreatedLeavesAnEmptyDxfFile)
{
    fs::create_directory(m_folder / "f_0.txt");
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    AcGeIntArray faces;
    faces.append(1);
    faces.append(0);
    GeomHelper::DxfOutShell(points, faces, AcGiEdgeData(), Base("f"), true);
    EXPECT_TRUE(fs::exists(m_folder / "f_0.dxf"));
    EXPECT_EQ(fs::file_size(m_folder / "f_0.dxf"), 0u);
    EXPECT_EQ(GeomHelper::facelistDxfOutIndex, 0);

    // Neither file: nothing at all.
    GeomHelper::DxfOutPolygon(AcGeMatrix3d::kIdentity, points, Base("missing/g"), true);
    EXPECT_EQ(GeomHelper::vertexListDxfOutIndex, 0);
}
} // namespace
