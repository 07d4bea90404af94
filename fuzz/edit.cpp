// libFuzzer target over cadhost's edit: the bytes are decoded into a short sequence of editing operations on
// the sample drawing (its objects named by their handles, numbers of every kind: ordinary, huge, tiny,
// negative zero, infinite, NaN and beyond the range of a double), checked and run by the code cadhost's edit
// runs (host/app/EditOperations.cpp) with the product stand-in's behaviour, on the drawing opened as cadhost
// opens it; a sequence that runs whole is saved and read back. It stops on a sanitizer report, on an
// operation accepted with a number that is not finite, on a non-finite number in a part's placement, a
// connector's frame or sizes, or a numeric parameter value after an accepted operation, and on a saved
// drawing that does not read back (or reads back with such a number).
#include "EditOperations.h"
#include "HostSession.h"
#include "ProductStandIn.h"
#include "SampleDrawing.h"

#include "connectivity/Connector.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "formula/Parameter.h"
#include "frame/FiniteEntries.h"
#include "module/ProductEntryPoints.h"
#include "part/TKVREntity.h"
#include "rx/AcRx.h"
#include "rx/TextConversion.h"

#include <cinttypes>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet);

namespace
{
// A handle no object of the sample has.
constexpr const char* kNoObject = "FFFFFF";
constexpr std::size_t kMaxOperations = 6;
constexpr const char* kOperations[] = {"move",    "rotate", "copy", "erase",  "grip",
                                       "stretch", "snap",   "tap",  "hanger", "undo"};

std::string g_sample;
std::vector<std::string> g_handles;

// The bytes read one at a time; zeros once they run out.
class Bytes
{
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_at >= m_size; }
    std::uint8_t Next() { return m_at < m_size ? m_data[m_at++] : 0; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// One number as a user might write it; nonFinite is set when it reads as an infinity or NaN (or beyond the
// range of a double).
std::string Number(Bytes& bytes, bool& nonFinite)
{
    static const char* const kHuge[] = {"1e308", "-1e308",   "1.7976931348623157e308",
                                        "1e154", "-4.5e200", "9.9e307"};
    static const char* const kTiny[] = {"1e-300", "-4.9406564584124654e-324", "2.2250738585072014e-308",
                                        "1e-12"};
    static const char* const kZero[] = {"-0", "0", "-0.0"};
    static const char* const kNonFinite[] = {"inf",      "-inf",  "nan",    "-nan",
                                             "infinity", "1e309", "-1e400", "NaN"};
    const std::uint8_t kind = bytes.Next() % 8;
    const std::uint8_t pick = bytes.Next();
    switch (kind)
    {
    case 3:
        return kHuge[pick % std::size(kHuge)];
    case 4:
        return kTiny[pick % std::size(kTiny)];
    case 5:
        return kZero[pick % std::size(kZero)];
    case 6:
        nonFinite = true;
        return kNonFinite[pick % std::size(kNonFinite)];
    case 7:
        return std::to_string(int(pick) - 128);
    default:
    {
        // Quarters from -8192 to 8191.75.
        const auto raw = static_cast<std::int16_t>(pick | (bytes.Next() << 8));
        char text[32];
        std::snprintf(text, sizeof(text), "%.17g", raw / 4.0);
        return text;
    }
    }
}

std::string Triple(Bytes& bytes, bool& nonFinite)
{
    const std::string x = Number(bytes, nonFinite);
    const std::string y = Number(bytes, nonFinite);
    return x + "," + y + "," + Number(bytes, nonFinite);
}

// A grip or stretch point index: mostly a small one, sometimes one that is no index at all.
std::string Index(Bytes& bytes, bool& nonFinite)
{
    static const char* const kOdd[] = {"-1", "1e308", "inf", "nan", "2147483648", "0.5", "1e-300", "-0"};
    const std::uint8_t pick = bytes.Next();
    if (pick < 224)
        return std::to_string(pick % 8);
    const std::string text = kOdd[pick % std::size(kOdd)];
    if (text == "inf" || text == "nan")
        nonFinite = true;
    return text;
}

struct Decoded
{
    EditOperation operation;
    bool nonFinite = false;
};

std::vector<Decoded> Decode(Bytes& bytes)
{
    std::vector<Decoded> decoded;
    while (!bytes.AtEnd() && decoded.size() < kMaxOperations)
    {
        Decoded next;
        const std::string name = kOperations[bytes.Next() % std::size(kOperations)];
        std::vector<std::string>& words = next.operation.words;
        words.push_back(name);
        if (name != "undo")
        {
            const std::size_t which = bytes.Next() % (g_handles.size() + 1);
            words.push_back(which < g_handles.size() ? g_handles[which] : kNoObject);
        }
        if (name == "rotate")
        {
            words.push_back(Number(bytes, next.nonFinite));
            if (bytes.Next() % 2 != 0)
                words.push_back(Triple(bytes, next.nonFinite));
        }
        else if (name == "grip" || name == "stretch")
        {
            words.push_back(Index(bytes, next.nonFinite));
            words.push_back(Triple(bytes, next.nonFinite));
        }
        else if (name != "erase" && name != "undo")
            words.push_back(Triple(bytes, next.nonFinite));
        next.operation.where = "operation " + std::to_string(decoded.size() + 1);
        decoded.push_back(next);
    }
    return decoded;
}

[[noreturn]] void Fail(const std::string& what, const std::vector<Decoded>& operations)
{
    std::fprintf(stderr, "edit fuzz target: %s\n", what.c_str());
    for (const Decoded& decoded : operations)
    {
        std::string line;
        for (const std::string& word : decoded.operation.words)
            line += word + " ";
        std::fprintf(stderr, "  %s: %s\n", decoded.operation.where.c_str(), line.c_str());
    }
    std::abort();
}

// The first non-finite number of a part, in words; empty when all are finite.
std::string NonFiniteIn(const TKVREntity& part)
{
    if (!IsFinite(part.WcsXform()))
        return "its placement";
    for (const Connector* connector : part.Connectors())
    {
        if (connector == nullptr)
            continue;
        AcGeMatrix3d frame;
        AcGePoint3d location;
        AcGeVector3d out, up;
        double size1 = 0.0, size2 = 0.0;
        connector->EvaluateData(true, frame, location, out, up, size1, size2);
        if (!IsFinite(frame) || !IsFinite(location) || !IsFinite(out) || !IsFinite(up) ||
            !std::isfinite(size1) || !std::isfinite(size2))
            return "connector " + WideToUtf8(connector->m_strName.GetString());
    }
    for (const Parameter* parameter : part.Parameters())
    {
        if (parameter != nullptr && parameter->IsNumeric() && !std::isfinite(parameter->ValueAsDouble()))
            return "parameter " + WideToUtf8(parameter->m_sName.GetString());
    }
    return {};
}

// The first part of the drawing's model space holding a non-finite number, in words; empty when none does.
std::string NonFiniteIn(AcDbDatabase& database)
{
    AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForRead);
    if (space.openStatus() != Acad::eOk)
        return {};
    for (const AcDbObjectId& id : space->entityIds())
    {
        AcDbObjectPointer<TKVREntity> part(id, AcDb::kForRead);
        if (part.openStatus() != Acad::eOk)
            continue;
        const std::string where = NonFiniteIn(*part.object());
        if (!where.empty())
        {
            char handle[24];
            std::snprintf(handle, sizeof(handle), "%" PRIX64,
                          static_cast<std::uint64_t>(id.handle().value()));
            return "part " + std::string(handle) + ": " + where;
        }
    }
    return {};
}

void RemoveSample()
{
    std::remove(g_sample.c_str());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
    g_sample = std::filesystem::temp_directory_path().string() + "/fuzz-edit-sample-" +
               std::to_string(::getpid()) + ".dwgdb";
    {
        AcDbDatabase database(true, true);
        if (BuildSampleSystem(database) != Acad::eOk ||
            database.saveAs(std::wstring(g_sample.begin(), g_sample.end()).c_str()) != Acad::eOk)
        {
            std::fprintf(stderr, "edit fuzz target: cannot build the sample drawing\n");
            std::abort();
        }
        AcDbObjectPointer<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForRead);
        for (const AcDbObjectId& id : space->entityIds())
        {
            char handle[24];
            std::snprintf(handle, sizeof(handle), "%" PRIX64,
                          static_cast<std::uint64_t>(id.handle().value()));
            g_handles.push_back(handle);
        }
    }
    std::atexit(RemoveSample);
    // The product is present, as it is for cadhost's edit: parts offer their grips and place themselves.
    InstallProductStandIn(
        {&DorvantixSetPartCallbackARX, &DorvantixSetUtilsCallbackARX, &DorvantixRefreshPart});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    const std::vector<Decoded> operations = Decode(bytes);
    // As cadhost does, every operation is checked before the drawing is opened.
    for (const Decoded& decoded : operations)
    {
        std::string reason;
        const bool accepted = CheckEditOperation(decoded.operation, reason);
        if (accepted && decoded.nonFinite)
            Fail(decoded.operation.where + " was accepted with a number that is not finite", operations);
        if (!accepted)
            return 0;
    }
    std::ostringstream messages;
    HostSession session(messages);
    AcDbDatabase* database = session.OpenDrawing(g_sample);
    if (database == nullptr)
        Fail("the sample drawing does not open: " + messages.str(), operations);
    EditSession edit(*database);
    bool whole = true;
    for (const Decoded& decoded : operations)
    {
        std::string result;
        if (!edit.Run(decoded.operation, result))
        {
            whole = false;
            break;
        }
        const std::string nonFinite = NonFiniteIn(*database);
        if (!nonFinite.empty())
            Fail("after " + decoded.operation.where + " (" + result + "), " + nonFinite + " is not finite",
                 operations);
    }
    if (!whole)
    {
        // Nothing is saved, as cadhost saves nothing once an operation fails.
        session.CloseDrawing(database);
        return 0;
    }
    const std::string saved = std::filesystem::temp_directory_path().string() + "/fuzz-edit-" +
                              std::to_string(::getpid()) + ".dwgdb";
    if (!session.SaveDrawing(database, saved))
        Fail("the edited drawing does not save: " + messages.str(), operations);
    session.CloseDrawing(database);
    AcDbDatabase* reopened = session.OpenDrawing(saved);
    if (reopened == nullptr)
        Fail("the saved drawing does not read back: " + messages.str(), operations);
    const std::string nonFinite = NonFiniteIn(*reopened);
    if (!nonFinite.empty())
        Fail("the saved drawing reads back with " + nonFinite + " not finite", operations);
    session.CloseDrawing(reopened);
    std::remove(saved.c_str());
    return 0;
}
