// cadhost's editing operations: each one made through the host calls the real command makes: an object
// opened for write and transformed, its grips collected and moved, deep-cloned into model space, erased; the
// object's reactors and the database's reactors hear its close. The editor hears each command start and end.
#include "EditOperations.h"

#include "CommandMessages.h"
#include "UserSession.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbSymbolTable.h"
#include "db/DbGripEdit.h"
#include "ge/AcGe.h"
#include "rx/AcEditor.h"

#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace
{
constexpr double kRadiansPerDegree = AcGe::kPi / 180.0;

// The number the whole text spells (as strtod reads it); false for any other text. A number beyond the range
// of a double reads as an infinity; one too small to tell from zero as what strtod rounds it to.
bool ReadNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

bool ParseNumber(const std::string& text, double& value)
{
    return ReadNumber(text, value) && std::isfinite(value);
}

bool ParseIndex(const std::string& text, int& value)
{
    double number = 0.0;
    if (!ParseNumber(text, number) || number < 0.0 || number > INT_MAX || number != std::floor(number))
        return false;
    value = static_cast<int>(number);
    return true;
}

// The comma-separated parts of a word.
std::vector<std::string> Parts(const std::string& word)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(word);
    while (std::getline(stream, part, ','))
        parts.push_back(part);
    return parts;
}

// x,y,z
bool ParseTriple(const std::string& text, double (&xyz)[3])
{
    const std::vector<std::string> parts = Parts(text);
    if (parts.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i)
        if (!ParseNumber(parts[i], xyz[i]))
            return false;
    return true;
}

// The first number among the words after the handle that reads as an infinity or NaN (or beyond the range
// of a double); empty when there is none.
std::string FirstNonFiniteNumber(const std::vector<std::string>& words)
{
    for (std::size_t i = 2; i < words.size(); ++i)
    {
        for (const std::string& part : Parts(words[i]))
        {
            double value = 0.0;
            if (ReadNumber(part, value) && !std::isfinite(value))
                return part;
        }
    }
    return {};
}

std::string Hex(const AcDbObjectId& id)
{
    char text[24];
    std::snprintf(text, sizeof(text), "%" PRIX64, static_cast<std::uint64_t>(id.handle().value()));
    return text;
}

std::string PointText(const AcGePoint3d& point)
{
    char text[96];
    std::snprintf(text, sizeof(text), "%g,%g,%g", point.x, point.y, point.z);
    return text;
}

// What an operation did, in words, for the message of its undo: "the move of 1F".
std::string WhatItDid(const EditOperation& operation)
{
    static const struct
    {
        const char* name;
        const char* deed;
    } kDeeds[] = {{"move", "move"},   {"rotate", "rotation"}, {"copy", "copy"},
                  {"erase", "erase"}, {"grip", "grip edit"},  {"stretch", "stretch"},
                  {"snap", "snap"},   {"tap", "tap placing"}, {"hanger", "hanger placing"}};
    const std::vector<std::string>& w = operation.words;
    for (const auto& deed : kDeeds)
    {
        if (w[0] == deed.name)
            return "the " + std::string(deed.deed) + " of " + w[1];
    }
    return w[0];
}

// The editor hears the command start, and its end or failure; what the command changes in the drawing is one
// undo group (begun before the start is told, ended after the end is, so that what the reactors change on
// either is undone with the command). The undo command itself records nothing.
class CommandScope
{
public:
    CommandScope(AcDbDatabase& database, const wchar_t* name, bool recordsUndo = true)
        : m_database(database), m_name(name), m_recordsUndo(recordsUndo)
    {
        if (m_recordsUndo)
            m_database.beginUndoGroup();
        if (AcEditor* editor = acedEditor)
            editor->fireCommandWillStart(m_name);
    }
    ~CommandScope()
    {
        if (AcEditor* editor = acedEditor)
        {
            if (m_failed)
                editor->fireCommandFailed(m_name);
            else
                editor->fireCommandEnded(m_name);
        }
        if (m_recordsUndo)
            m_database.endUndoGroup();
    }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;
    void Fail() { m_failed = true; }

private:
    AcDbDatabase& m_database;
    const wchar_t* m_name;
    bool m_recordsUndo;
    bool m_failed = false;
};

// What a command did, in words, once it succeeded.
bool Done(const std::string& what, std::string& result)
{
    result = what;
    return true;
}

// Opens the object for write as an entity, runs the host call on it and closes it; the close is what the
// object's and the database's reactors hear. A failure's reason is the call's own words, or its status in
// words.
bool WithEntity(AcDbDatabase& database, const std::string& handle, std::string& result,
                const std::function<Acad::ErrorStatus(AcDbEntity&, std::string&)>& call)
{
    AcDbObjectId id;
    if (!FindObjectByHandle(database, handle, id, result))
        return false;
    AcDbEntity* entity = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbEntity(entity, id, AcDb::kForWrite);
    if (es != Acad::eOk)
    {
        result = "cannot open " + handle + ": " + StatusInWords(es);
        return false;
    }
    es = call(*entity, result);
    entity->close();
    if (es != Acad::eOk)
    {
        result = handle + ": " + (result.empty() ? StatusInWords(es) : result);
        return false;
    }
    return true;
}

// Moves grip (or stretch point) index by offset, as the host's grip and stretch edits do: the points are
// collected first, then moved (grips through the grip-data form when the entity offers it).
Acad::ErrorStatus MovePoint(AcDbEntity& entity, bool stretch, int index, const AcGeVector3d& offset,
                            std::string& result)
{
    int count = 0;
    Acad::ErrorStatus es = Acad::eOk;
    if (stretch)
    {
        AcGePoint3dArray points;
        es = entity.getStretchPoints(points);
        if (es != Acad::eOk)
            return es;
        count = points.length();
        AcDbIntArray indices;
        indices.append(index);
        es = index < count ? entity.moveStretchPointsAt(indices, offset) : Acad::eInvalidIndex;
    }
    else
    {
        DbGripEdit::Form form = DbGripEdit::Form::kPoints;
        es = DbGripEdit::MoveGrip(entity, index, offset, count, form);
    }
    if (es != Acad::eInvalidIndex || index < count)
        return es;
    result = count == 0
                 ? "the object offers no " + std::string(stretch ? "stretch points" : "grips") +
                       " (a part offers them only with the product loaded)"
                 : "the object has " + std::to_string(count) + (stretch ? " stretch points" : " grips") +
                       " (0 to " + std::to_string(count - 1) + ")";
    return es;
}
} // namespace

std::vector<std::string> EditWords(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

bool CheckEditOperation(const EditOperation& operation, std::string& reason)
{
    const std::vector<std::string>& w = operation.words;
    if (w.empty())
    {
        reason = "no operation";
        return false;
    }
    const std::string& name = w[0];
    const std::string nonFinite = FirstNonFiniteNumber(w);
    if (!nonFinite.empty())
    {
        reason =
            "not a finite number: " + nonFinite + " (coordinates, offsets and angles are finite numbers)";
        return false;
    }
    double xyz[3];
    double number = 0.0;
    int index = 0;
    const auto usage = [&](const std::string& form)
    {
        reason = "usage: " + form;
        return false;
    };
    if (name == "move" || name == "copy")
        return (w.size() == 3 && ParseTriple(w[2], xyz)) || usage(name + " HANDLE DX,DY,DZ");
    if (name == "rotate")
        return ((w.size() == 3 || w.size() == 4) && ParseNumber(w[2], number) &&
                (w.size() == 3 || ParseTriple(w[3], xyz))) ||
               usage("rotate HANDLE ANGLE [X,Y,Z]");
    if (name == "erase")
        return w.size() == 2 || usage("erase HANDLE");
    if (name == "grip" || name == "stretch")
        return (w.size() == 4 && ParseIndex(w[2], index) && ParseTriple(w[3], xyz)) ||
               usage(name + " HANDLE INDEX DX,DY,DZ");
    if (name == "snap" || name == "tap" || name == "hanger")
        return (w.size() == 3 && ParseTriple(w[2], xyz)) || usage(name + " HANDLE X,Y,Z");
    if (name == "undo")
        return w.size() == 1 || usage("undo");
    reason = "unknown operation " + name +
             " (move, rotate, copy, erase, grip, stretch, snap, tap, hanger or undo)";
    return false;
}

bool EditSession::Run(const EditOperation& operation, std::string& result)
{
    if (operation.words[0] == "undo")
        return Undo(result);
    if (!Apply(operation, result))
        return false;
    m_done.push_back(operation);
    return true;
}

bool EditSession::Undo(std::string& result)
{
    const CommandScope command(m_database, L"UNDO", false);
    if (m_done.empty())
    {
        result = "nothing to undo";
        return false;
    }
    const EditOperation& last = m_done.back();
    const Acad::ErrorStatus es = m_database.undo();
    if (es != Acad::eOk)
    {
        result = "cannot undo " + WhatItDid(last) + ": " + StatusInWords(es);
        return false;
    }
    result = "undid " + WhatItDid(last) + " (" + last.where + ")";
    m_done.pop_back();
    return true;
}

bool EditSession::Apply(const EditOperation& operation, std::string& result)
{
    const std::vector<std::string>& w = operation.words;
    const std::string& name = w[0];
    const std::string& handle = w[1];
    double xyz[3] = {0.0, 0.0, 0.0};
    if (name == "move")
    {
        const CommandScope command(m_database, L"MOVE");
        ParseTriple(w[2], xyz);
        const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(xyz[0], xyz[1], xyz[2]));
        return WithEntity(m_database, handle, result,
                          [&](AcDbEntity& entity, std::string&) { return entity.transformBy(move); }) &&
               Done("moved", result);
    }
    if (name == "rotate")
    {
        const CommandScope command(m_database, L"ROTATE");
        double angle = 0.0;
        ParseNumber(w[2], angle);
        if (w.size() == 4)
            ParseTriple(w[3], xyz);
        const AcGeMatrix3d turn = AcGeMatrix3d::rotation(angle * kRadiansPerDegree, AcGeVector3d::kZAxis,
                                                         AcGePoint3d(xyz[0], xyz[1], xyz[2]));
        return WithEntity(m_database, handle, result,
                          [&](AcDbEntity& entity, std::string&) { return entity.transformBy(turn); }) &&
               Done("rotated", result);
    }
    if (name == "copy")
        return Copy(w, result);
    if (name == "erase")
    {
        const CommandScope command(m_database, L"ERASE");
        return WithEntity(m_database, handle, result,
                          [&](AcDbEntity& entity, std::string&) { return entity.erase(); }) &&
               Done("erased", result);
    }
    if (name == "grip" || name == "stretch")
    {
        const bool stretch = name == "stretch";
        const CommandScope command(m_database, stretch ? L"STRETCH" : L"GRIP_STRETCH");
        int index = 0;
        ParseIndex(w[2], index);
        ParseTriple(w[3], xyz);
        const AcGeVector3d offset(xyz[0], xyz[1], xyz[2]);
        return WithEntity(m_database, handle, result,
                          [&](AcDbEntity& entity, std::string& reason)
                          { return MovePoint(entity, stretch, index, offset, reason); }) &&
               Done(stretch ? "stretched" : "grip moved", result);
    }
    // snap, tap, hanger: the first grip dragged to the point; the part places itself from there.
    const CommandScope command(m_database, L"GRIP_STRETCH");
    ParseTriple(w[2], xyz);
    const AcGePoint3d target(xyz[0], xyz[1], xyz[2]);
    std::string done;
    const bool ok = WithEntity(m_database, handle, result,
                               [&](AcDbEntity& entity, std::string& reason)
                               {
                                   AcGePoint3dArray before;
                                   DbGripEdit::Form form = DbGripEdit::Form::kPoints;
                                   DbGripEdit::GripPoints(entity, before, form);
                                   if (before.isEmpty())
                                       return MovePoint(entity, false, 0, AcGeVector3d(), reason);
                                   const Acad::ErrorStatus es =
                                       MovePoint(entity, false, 0, target - before[0], reason);
                                   AcGePoint3dArray after;
                                   DbGripEdit::GripPoints(entity, after, form);
                                   if (!after.isEmpty())
                                       done = "placed at " + PointText(after[0]);
                                   return es;
                               });
    if (ok)
        result = done.empty() ? "placed" : done;
    return ok;
}

bool EditSession::Copy(const std::vector<std::string>& w, std::string& result)
{
    const CommandScope command(m_database, L"COPY");
    double xyz[3] = {0.0, 0.0, 0.0};
    ParseTriple(w[2], xyz);
    AcDbObjectId id;
    if (!FindObjectByHandle(m_database, w[1], id, result))
        return false;
    AcDbObject* clone = nullptr;
    {
        AcDbObjectPointer<AcDbBlockTableRecord> space(m_database.modelSpaceId(), AcDb::kForWrite);
        AcDbObjectPointer<AcDbEntity> source(id, AcDb::kForRead);
        if (space.openStatus() != Acad::eOk || source.openStatus() != Acad::eOk)
        {
            result =
                "cannot open " + w[1] + ": " +
                StatusInWords(source.openStatus() != Acad::eOk ? source.openStatus() : space.openStatus());
            return false;
        }
        AcDbIdMapping map;
        const Acad::ErrorStatus es = source->deepClone(space.object(), clone, map);
        if (es != Acad::eOk || clone == nullptr)
        {
            result = "cannot copy " + w[1] + ": " + StatusInWords(es);
            return false;
        }
    }
    const AcDbObjectId copyId = clone->objectId();
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(xyz[0], xyz[1], xyz[2]));
    return WithEntity(m_database, Hex(copyId), result,
                      [&](AcDbEntity& entity, std::string&) { return entity.transformBy(move); }) &&
           Done("copied as " + Hex(copyId), result);
}
