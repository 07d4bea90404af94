// A user's edit of a drawing, end to end: a straight rectangular duct is moved, its length grip stretched and
// the duct copied; a fitting dragged by its origin grip snaps onto the duct's open end; a tap and a hanger
// dragged over the duct are placed on it. Once in process through the host calls the real commands make (with
// a scripted product that refreshes what each command changed, as the product does), once through cadhost's
// edit command with the product stand-in. Either way the saved drawing reopens with all of it: the parts
// where the edit left them and the graph connecting the fitting, the tap and the hanger to the duct.
#include "connectivity/Connector.h"
#include "connectivity/EntitySystem.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "document/DocData.h"
#include "formula/Parameter.h"
#include "geometry/GeomHanger.h"
#include "geometry/rectangular/GeomBox.h"
#include "part/Grip.h"
#include "part/TKVREntity.h"
#include "rx/AcEditor.h"
#include "rx/AcRx.h"
#include "settings/TKVRDrawingSettings.h"
#include "support/ScriptedCallbackARX.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet);

namespace
{
namespace fs = std::filesystem;

// The parts of the drawing by their handles, which stay theirs in every reading of the drawing.
struct Parts
{
    AcDbHandle duct, fitting, tap, hanger;
};

void Add(TKVREntity& part, const wchar_t* name, const wchar_t* symbol, const wchar_t* value)
{
    part.AddParameter(name, symbol, value, Parameter::kLength, L"Edit", L"Edit", false, false, false, false,
                      L"");
}

void AddConnector(TKVREntity& part, const wchar_t* name, const wchar_t* type, const wchar_t* location,
                  const wchar_t* out, const wchar_t* size1 = L"[A]", const wchar_t* size2 = L"[B]")
{
    auto* connector = new Connector();
    connector->m_strName = name;
    connector->m_strType = type;
    connector->m_strLocation = location;
    connector->m_strOutVector = out;
    connector->m_strSize1 = size1;
    connector->m_strSize2 = size2;
    part.AddConnector(connector);
}

// A straight rectangular duct 20 x 10 of the given length along X, its length grip at its end.
TKVREntity* NewDuct(const wchar_t* name, const wchar_t* length, const AcGePoint3d& at)
{
    auto* duct = new TKVREntity();
    duct->m_strLibrary = L"Rectangular";
    duct->m_strPart = name;
    Add(*duct, L"A", L"A", L"20");
    Add(*duct, L"B", L"B", L"10");
    Add(*duct, L"Length", L"L", length);
    auto* box = new GeomBox();
    box->m_strAxis = L"[L] 0 0";
    box->m_strStartWidth = box->m_strEndWidth = L"[A]";
    box->m_strStartDepth = box->m_strEndDepth = L"[B]";
    duct->AddGeometry(box);
    AddConnector(*duct, L"1", L"Rectangular", L"0 0 0", L"-1 0 0");
    AddConnector(*duct, L"2", L"Rectangular", L"[L] 0 0", L"1 0 0");
    auto* grip = new Grip();
    grip->m_sParameterName = L"Length";
    grip->SetConnectorName(L"2");
    duct->AddGrip(grip);
    duct->SetRawXform(AcGeMatrix3d::translation(at.asVector()), false);
    return duct;
}

AcDbObjectId AppendTo(AcDbDatabase& database, TKVREntity* part)
{
    AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForWrite);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, part), Acad::eOk);
    part->close();
    return id;
}

// The drawing before the edit: settings as the product makes them, the duct at the origin, the fitting, the
// tap and the hanger away from it.
Parts BuildDrawing(AcDbDatabase& database)
{
    AcDbDictionary* named = nullptr;
    database.getNamedObjectsDictionary(named, AcDb::kForWrite);
    auto* product = new AcDbDictionary();
    AcDbObjectId productId, settingsId;
    named->setAt(L"TKVRDICTIONARY", product, productId);
    named->close();
    auto* settings = new TKVRDrawingSettings();
    product->setAt(L"TKVRDRAWINGSETTINGS", settings, settingsId);
    product->close();
    settings->close();

    Parts parts;
    parts.duct = AppendTo(database, NewDuct(L"Straight", L"60", AcGePoint3d::kOrigin)).handle();
    parts.fitting = AppendTo(database, NewDuct(L"Transition", L"20", AcGePoint3d(200, 50, 0))).handle();
    auto* tap = new TKVREntity();
    tap->m_strLibrary = L"Round";
    tap->m_strPart = L"Round Tap";
    Add(*tap, L"Tap Size", L"TS", L"6");
    AddConnector(*tap, L"1", L"RoundTap", L"0 0 0", L"-1 0 0", L"6", L"6");
    tap->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(300, 0, 0)), false);
    parts.tap = AppendTo(database, tap).handle();
    auto* hanger = new TKVREntity();
    hanger->m_strLibrary = L"Hangers";
    hanger->m_strPart = L"Trapeze";
    hanger->AddGeometry(new GeomHanger());
    AddConnector(*hanger, L"1", L"Hanger", L"0 0 0", L"-1 0 0", L"1", L"1");
    hanger->SetRawXform(AcGeMatrix3d::translation(AcGeVector3d(400, 0, 0)), false);
    parts.hanger = AppendTo(database, hanger).handle();
    return parts;
}

// The operations of the edit, as cadhost's script takes them; the in-process edit runs the same.
std::string Script(const Parts& parts)
{
    const auto hex = [](const AcDbHandle& handle)
    {
        char text[24];
        std::snprintf(text, sizeof(text), "%llX", static_cast<unsigned long long>(handle.value()));
        return std::string(text);
    };
    std::ostringstream script;
    script << "# the duct: moved, stretched by its length grip, copied\n"
           << "move " << hex(parts.duct) << " 10,0,0\n"
           << "grip " << hex(parts.duct) << " 1 20,0,0\n"
           << "copy " << hex(parts.duct) << " 0,100,0\n"
           << "\n"
           << "snap " << hex(parts.fitting) << " 92,3,0\n"
           << "tap " << hex(parts.tap) << " 50,0,40\n"
           << "hanger " << hex(parts.hanger) << " 30,2,40\n";
    return script.str();
}

AcGePoint3d Location(const AcDbObjectId& id)
{
    AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
    return part.openStatus() == Acad::eOk ? part->WcsLocation() : AcGePoint3d(-1, -1, -1);
}

// What the saved drawing holds after the edit.
void ExpectEdited(const fs::path& file, const Parts& parts)
{
    AcDbDatabase reopened(false, true);
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    ASSERT_EQ(reopened.readDwgFile(file.wstring().c_str()), Acad::eOk);
    const auto reopenedId = [&](const AcDbHandle& handle)
    {
        AcDbObjectId found;
        reopened.getAcDbObjectId(found, false, handle);
        return found;
    };
    const AcDbObjectId duct = reopenedId(parts.duct);
    const AcDbObjectId fitting = reopenedId(parts.fitting);
    const AcDbObjectId tap = reopenedId(parts.tap);
    const AcDbObjectId hanger = reopenedId(parts.hanger);
    {
        AcDbObjectPointer<TKVREntity> part(duct, AcDb::kForRead);
        ASSERT_EQ(part.openStatus(), Acad::eOk);
        EXPECT_TRUE(part->WcsLocation().isEqualTo(AcGePoint3d(10, 0, 0)));
        EXPECT_EQ(part->GetParameterNamed(L"Length")->ValueAsDouble(), 80.0);
    }
    EXPECT_TRUE(Location(fitting).isEqualTo(AcGePoint3d(90, 0, 0)));
    const AcGePoint3d tapAt = Location(tap);
    EXPECT_TRUE(tapAt.isEqualTo(AcGePoint3d(50, 0, 5))) << tapAt.x << " " << tapAt.y << " " << tapAt.z;
    EXPECT_TRUE(Location(hanger).isEqualTo(AcGePoint3d(30, 0, 0)));
    {
        AcDbObjectPointer<TKVREntity> part(hanger, AcDb::kForRead);
        EXPECT_EQ(static_cast<const GeomHanger*>(part->Geometries()[0])->m_translations.length(), 2);
    }
    // The copy: a fourth duct-like part, 100 to the side.
    int copies = 0;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(reopened.modelSpaceId(), AcDb::kForRead);
        for (const AcDbObjectId& id : space->entityIds())
        {
            AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
            if (part.openStatus() == Acad::eOk && id != duct && part->m_strPart == L"Straight" &&
                part->WcsLocation().isEqualTo(AcGePoint3d(10, 100, 0)))
                ++copies;
        }
    }
    EXPECT_EQ(copies, 1);
    // The graph: the fitting closes the duct's end; the tap and the hanger sit on the duct.
    EntitySystem* graph = DocData::GetDocData(&reopened)->GetEntitySystem();
    ASSERT_NE(graph, nullptr);
    Connection joint;
    EXPECT_TRUE(graph->FindConnection(duct, fitting, joint));
    EXPECT_TRUE(joint.IsClosed());
    AcDbObjectPointer<TKVREntity> tapPart(tap, AcDb::kForRead);
    AcDbObjectPointer<TKVREntity> hangerPart(hanger, AcDb::kForRead);
    AcDbObjectId host;
    EXPECT_TRUE(graph->GetEntityForTap(tapPart.object(), host));
    EXPECT_EQ(host, duct);
    EXPECT_TRUE(graph->GetEntityForHanger(hangerPart.object(), host));
    EXPECT_EQ(host, duct);
    tapPart.close();
    hangerPart.close();
    acdbHostApplicationServices()->setWorkingDatabase(previous);
    DocDataManager::Instance()->databaseToBeDestroyed(&reopened);
}

class EditScenario : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { acrxEntryPoint(AcRx::kInitAppMsg, nullptr); }
    static void TearDownTestSuite() { acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr); }

    void SetUp() override
    {
        char folder[] = "/tmp/edit_scenario_XXXXXX";
        m_dir = mkdtemp(folder);
        m_drawing = m_dir / "plan.dwgdb";
        AcDbDatabase database(true, true);
        AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&database);
        m_parts = BuildDrawing(database);
        ASSERT_EQ(database.saveAs(m_drawing.wstring().c_str()), Acad::eOk);
        acdbHostApplicationServices()->setWorkingDatabase(previous);
        DocDataManager::Instance()->databaseToBeDestroyed(&database);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    struct Run
    {
        int code = -1;
        std::string out;
    };
    // cadhost with the newest deliverable and the arguments (a shell word list); both outputs together.
    Run Cadhost(const std::string& arguments) const
    {
        const std::string command = "XDG_CONFIG_HOME=" + m_dir.string() + " " + std::string(DVX_BIN_DIR) +
                                    "/cadhost --module " + DVX_MODULE_DIR +
                                    "/Dorvantix.Acad24.3.Draft.Enabler.dbx " + arguments + " 2>&1";
        Run run;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr)
            return run;
        std::array<char, 4096> buffer{};
        for (std::size_t got = 0; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            run.out.append(buffer.data(), got);
        const int status = pclose(pipe);
        run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return run;
    }

    std::string Hex(const AcDbHandle& handle) const
    {
        char text[24];
        std::snprintf(text, sizeof(text), "%llX", static_cast<unsigned long long>(handle.value()));
        return text;
    }

    fs::path m_dir;
    fs::path m_drawing;
    Parts m_parts;
};
} // namespace

// The same host calls cadhost's edit makes, one command each, with a product that refreshes the parts each
// command changed when it ends.
TEST_F(EditScenario, InProcessThroughTheHostsCalls)
{
    AcDbDatabase database(false, true);
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&database);
    ASSERT_EQ(database.readDwgFile(m_drawing.wstring().c_str()), Acad::eOk);
    const auto id = [&](const AcDbHandle& handle)
    {
        AcDbObjectId found;
        database.getAcDbObjectId(found, false, handle);
        return found;
    };
    ScriptedCallbackARX product;
    AcDbObjectIdArray changed;
    product.m_bInheritParameters = true;
    AcEditor* editor = acedEditor;
    ASSERT_NE(editor, nullptr);
    // One command: the editor hears it start and end; the product then refreshes what it changed.
    const auto command = [&](const wchar_t* name, const AcDbObjectId& part, auto&& call)
    {
        product.m_strActiveCommand = name;
        editor->fireCommandWillStart(name);
        {
            AcDbObjectPointer<TKVREntity> open(part, AcDb::kForWrite);
            ASSERT_EQ(open.openStatus(), Acad::eOk);
            call(*open.object());
        }
        editor->fireCommandEnded(name);
        product.m_strActiveCommand.Empty();
        AcDbObjectIdArray refresh = changed;
        refresh.append(part);
        for (const AcDbObjectId& each : refresh)
        {
            AcDbObjectPointer<TKVREntity> open(each, AcDb::kForWrite);
            if (open.openStatus() == Acad::eOk)
                open->UpdateVisibility();
        }
        changed.removeAll();
    };
    const auto dragFirstGrip = [](TKVREntity& part, const AcGePoint3d& to)
    {
        AcGePoint3dArray grips;
        AcDbIntArray modes, ids, first;
        ASSERT_EQ(part.getGripPoints(grips, modes, ids), Acad::eOk);
        ASSERT_FALSE(grips.isEmpty());
        first.append(0);
        EXPECT_EQ(part.moveGripPointsAt(first, to - grips[0]), Acad::eOk);
    };
    const auto moveGrip = [](TKVREntity& part, int index, const AcGeVector3d& offset)
    {
        AcGePoint3dArray grips;
        AcDbIntArray modes, ids, indices;
        ASSERT_EQ(part.getGripPoints(grips, modes, ids), Acad::eOk);
        indices.append(index);
        EXPECT_EQ(part.moveGripPointsAt(indices, offset), Acad::eOk);
    };

    const AcDbObjectId duct = id(m_parts.duct);
    command(L"MOVE", duct,
            [](TKVREntity& part) {
                EXPECT_EQ(part.transformBy(AcGeMatrix3d::translation({10, 0, 0})), Acad::eOk);
            });
    command(L"GRIP_STRETCH", duct, [&](TKVREntity& part) { moveGrip(part, 1, AcGeVector3d(20, 0, 0)); });
    command(L"COPY", duct,
            [&](TKVREntity& part)
            {
                AcDbObject* clone = nullptr;
                AcDbIdMapping map;
                AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForWrite);
                ASSERT_EQ(part.deepClone(space.object(), clone, map), Acad::eOk);
                const AcDbObjectId copy = clone->objectId();
                space.close();
                AcDbObjectPointer<TKVREntity> copied(copy, AcDb::kForWrite);
                copied->transformBy(AcGeMatrix3d::translation({0, 100, 0}));
                changed.append(copy);
            });
    command(L"GRIP_STRETCH", id(m_parts.fitting),
            [&](TKVREntity& part) { dragFirstGrip(part, AcGePoint3d(92, 3, 0)); });
    command(L"GRIP_STRETCH", id(m_parts.tap),
            [&](TKVREntity& part) { dragFirstGrip(part, AcGePoint3d(50, 0, 40)); });
    command(L"GRIP_STRETCH", id(m_parts.hanger),
            [&](TKVREntity& part) { dragFirstGrip(part, AcGePoint3d(30, 2, 40)); });
    ASSERT_EQ(database.saveAs(m_drawing.wstring().c_str()), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(previous);
    DocDataManager::Instance()->databaseToBeDestroyed(&database);

    ExpectEdited(m_drawing, m_parts);
}

// cadhost's edit command with the product stand-in, the operations in a script file; the drawing is saved in
// place.
TEST_F(EditScenario, ThroughCadhost)
{
    const fs::path script = m_dir / "edit.txt";
    std::ofstream(script) << Script(m_parts);
    const Run run = Cadhost("edit " + m_drawing.string() + " --script " + script.string());
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("line 4: copied as"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("plan.dwgdb: saved"), std::string::npos) << run.out;

    ExpectEdited(m_drawing, m_parts);
}

// An operation that fails leaves the drawing as it was; a drawing is never replaced unasked; mistakes are
// told in words.
TEST_F(EditScenario, CadhostRefusesAndTellsWhy)
{
    const auto bytes = [](const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes(m_drawing);
    const std::string drawing = m_drawing.string();
    const std::string duct = Hex(m_parts.duct);
    const fs::path other = m_dir / "other.dwgdb";
    std::ofstream(other) << "keep me";
    const fs::path numbers = m_dir / "numbers.txt";
    std::ofstream(numbers) << "move " << duct << " 1,0,0\n\nrotate " << duct << " inf\n";
    const struct
    {
        std::string arguments;
        int code;
        std::string message;
    } cases[] = {
        {"edit " + drawing + " \"scale " + duct + " 2\"", 2,
         "operation 1: unknown operation scale (move, rotate, copy, erase, grip, stretch, snap, tap, hanger "
         "or "
         "undo)"},
        {"edit " + drawing + " \"move " + duct + " 1,2\"", 2, "operation 1: usage: move HANDLE DX,DY,DZ"},
        {"edit " + drawing + " \"move " + duct + " 1,0,0\" \"move 7777 1,0,0\"", 1,
         "operation 2: no object has the handle 7777; the drawing was not saved"},
        {"edit " + drawing + " \"grip " + duct + " 40 1,0,0\"", 1, "the object has 3 grips (0 to 2)"},
        {"edit " + drawing + " \"erase ZZ\"", 1, "not a handle: ZZ"},
        {"edit " + drawing + " --script " + (m_dir / "none.txt").string(), 1, "cannot read the script"},
        {"edit " + drawing + " --out " + other.string() + " \"move " + duct + " 1,0,0\"", 1,
         "other.dwgdb already exists; give --force to replace it"},
        {"edit " + drawing + " --force \"move " + duct + " 1,0,0\"", 2, "--force goes with --out"},
        {"new " + drawing, 1, "plan.dwgdb already exists; give --force to replace it"},
        {"describe " + drawing + " 7777", 1, "no object has the handle 7777"},
        {"edit " + (m_dir / "missing.dwgdb").string() + " \"erase 1\"", 1, "no such file (eFileNotFound)"},
        // Numbers that are not finite, or beyond the range of a double, are refused before the drawing is
        // opened; a finite move that takes a part beyond that range is refused by the part.
        {"edit " + drawing + " \"move " + duct + " 1,inf,0\"", 2,
         "operation 1: not a finite number: inf (coordinates, offsets and angles are finite numbers)"},
        {"edit " + drawing + " \"erase " + duct + "\" \"rotate " + duct + " NaN 0,0,0\"", 2,
         "operation 2: not a finite number: NaN"},
        {"edit " + drawing + " \"hanger " + duct + " 0,0,1e400\"", 2,
         "operation 1: not a finite number: 1e400"},
        {"edit " + drawing + " --script " + numbers.string(), 2,
         "numbers.txt line 3: not a finite number: inf"},
        {"edit " + drawing + " \"grip " + duct + " 1e308 1,0,0\"", 2, "usage: grip HANDLE INDEX DX,DY,DZ"},
        {"edit " + drawing + " \"move " + duct + " 1e308,0,0\" \"move " + duct + " 1e308,0,0\"", 1,
         "operation 2: " + duct + ": invalid input (eInvalidInput); the drawing was not saved"},
    };
    for (const auto& c : cases)
    {
        const Run run = Cadhost(c.arguments);
        EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.out;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.arguments << "\n" << run.out;
    }
    EXPECT_EQ(bytes(m_drawing), before);
    EXPECT_EQ(bytes(other), "keep me");

    // Asked to, a command replaces the file; an edit to another file leaves the drawing as it was. Numbers
    // too small to tell from zero, and negative zero, are numbers.
    const Run edited = Cadhost("edit " + drawing + " --out " + other.string() + " --force \"move " + duct +
                               " 1e-320,-0,4.9e-324\" \"erase " + duct + "\"");
    EXPECT_EQ(edited.code, 0) << edited.out;
    EXPECT_EQ(bytes(m_drawing), before);
    EXPECT_NE(bytes(other), "keep me");
    EXPECT_EQ(Cadhost("new " + drawing + " --force").code, 0);
    EXPECT_NE(bytes(m_drawing), before);
}

// Each undo takes back the newest step not yet undone and says which; once every step is undone the saved
// drawing lists and describes as before the edit. An undo with no step before it fails.
TEST_F(EditScenario, CadhostUndoesTheStepsNewestFirst)
{
    const std::string drawing = m_drawing.string();
    const std::string duct = Hex(m_parts.duct);
    const std::string fitting = Hex(m_parts.fitting);
    const auto listing = [&] {
        return Cadhost("list " + drawing).out +
               Cadhost("describe " + drawing + " " + duct + " " + fitting).out;
    };
    const std::string before = listing();
    const fs::path script = m_dir / "undo.txt";
    std::ofstream(script) << "move " << duct << " 10,0,0\n"
                          << "grip " << duct << " 1 20,0,0\n"
                          << "copy " << duct << " 0,100,0\n"
                          << "erase " << fitting << "\nundo\nundo\nundo\nundo\n";
    const Run run = Cadhost("edit " + drawing + " --script " + script.string());
    ASSERT_EQ(run.code, 0) << run.out;
    std::size_t at = 0;
    for (const std::string& line :
         {"line 5: undid the erase of " + fitting + " (" + script.string() + " line 4)",
          "line 6: undid the copy of " + duct + " (" + script.string() + " line 3)",
          "line 7: undid the grip edit of " + duct + " (" + script.string() + " line 2)",
          "line 8: undid the move of " + duct + " (" + script.string() + " line 1)"})
    {
        at = run.out.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << "\n" << run.out;
    }
    EXPECT_EQ(listing(), before);

    const Run nothing = Cadhost("edit " + drawing + " \"move " + duct + " 1,0,0\" undo undo");
    EXPECT_EQ(nothing.code, 1) << nothing.out;
    EXPECT_NE(nothing.out.find("operation 3: nothing to undo; the drawing was not saved"), std::string::npos)
        << nothing.out;
}

// describe lists a part as the host's LIST does: the entity lines, the part's names and elevations, and with
// the product its parameters; without the product the listing ends after the elevations.
TEST_F(EditScenario, DescribeListsThePart)
{
    const std::string arguments = "describe " + m_drawing.string() + " " + Hex(m_parts.duct);
    const Run listed = Cadhost(arguments);
    ASSERT_EQ(listed.code, 0) << listed.out;
    for (const char* line :
         {"TKVRENTITY  Layer: \"0\"", "Space: Model space", "Handle = ", "Dorvantix Entity",
          "Library = Rectangular", "Part    = Straight", "Top Elevation    = ", "Length = 60"})
        EXPECT_NE(listed.out.find(line), std::string::npos) << line << "\n" << listed.out;
    const Run bare = Cadhost(arguments + " --no-product");
    ASSERT_EQ(bare.code, 0) << bare.out;
    EXPECT_NE(bare.out.find("Bottom Elevation"), std::string::npos);
    EXPECT_EQ(bare.out.find("Length = "), std::string::npos) << bare.out;
}
// The connection a snap made goes with the snap's undo: the saved drawing holds the fitting where it was
// and no joint, where the snap alone saves both.
TEST_F(EditScenario, AnUndoneSnapLeavesNoJoint)
{
    const auto joined = [&](const fs::path& file, AcGePoint3d& fittingAt)
    {
        AcDbDatabase reopened(false, true);
        AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&reopened);
        EXPECT_EQ(reopened.readDwgFile(file.wstring().c_str()), Acad::eOk);
        AcDbObjectId duct, fitting;
        reopened.getAcDbObjectId(duct, false, m_parts.duct);
        reopened.getAcDbObjectId(fitting, false, m_parts.fitting);
        Connection joint;
        const bool found =
            DocData::GetDocData(&reopened)->GetEntitySystem()->FindConnection(duct, fitting, joint);
        fittingAt = Location(fitting);
        acdbHostApplicationServices()->setWorkingDatabase(previous);
        DocDataManager::Instance()->databaseToBeDestroyed(&reopened);
        return found;
    };
    const std::string snap = " \"snap " + Hex(m_parts.fitting) + " 62,3,0\"";
    const fs::path snapped = m_dir / "snapped.dwgdb";
    ASSERT_EQ(Cadhost("edit " + m_drawing.string() + snap + " --out " + snapped.string()).code, 0);
    AcGePoint3d at;
    EXPECT_TRUE(joined(snapped, at));
    EXPECT_TRUE(at.isEqualTo(AcGePoint3d(60, 0, 0)));

    const Run undone = Cadhost("edit " + m_drawing.string() + snap + " undo");
    ASSERT_EQ(undone.code, 0) << undone.out;
    EXPECT_FALSE(joined(m_drawing, at));
    EXPECT_TRUE(at.isEqualTo(AcGePoint3d(200, 50, 0)));
}
