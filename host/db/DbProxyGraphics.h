// DbProxyGraphics: the proxy graphics a database keeps for its custom entities from one save to the next,
// so that a save draws again only the entities whose graphics may have changed (db/DrawingFile.cpp).
//
// Rules of this platform:
// - An entity's graphics are kept with the digest of its filed bytes when they were made, its change count
//   then (AcDbStub::m_changes), and every other object it opened while drawing them, each with its change
//   count and the digest of its filed bytes.
// - A change of an object is a write that recorded a modification (assertWriteEnabled), an erase or
//   un-erase, a read into it (dwgIn: undo, copies, files) and a recorded graphics change
//   (AcDbEntity::recordGraphicsModified). Clearing the mark (recordGraphicsModified(false)) keeps nothing:
//   the graphics of a changed object are always made again.
// - A save uses the kept graphics while the entity's filed bytes have the same digest, neither it nor any
//   object it opened changed, and it neither asks to be drawn each time (kDrawableRegenDraw) nor is
//   overruled; otherwise it draws the entity and keeps what it drew, unless the entity asked to be drawn
//   each time, is overruled, opened an object of another database or changed something while drawing.
// - What an entity's drawing reads outside the database its application answers for: it records a graphics
//   change on the entities concerned when that changes, or has them drawn each time.
// - A drawing file keeps, beside each entity's graphics that may be used again, the digest of its filed
//   bytes and the handles and digests of the objects it opened, and names the build of the host and of the
//   applications that drew them. Graphics read from a file of the same build are kept as if just made when
//   those digests agree with the bytes the file holds for the objects.
#pragma once

#include "db/AcDbHandle.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class AcDbStub;

struct DbProxyGraphicsEntry
{
    struct Dependency
    {
        AcDbStub* stub = nullptr;
        std::uint32_t changes = 0;
        std::uint64_t digest = 0;
    };

    std::vector<std::uint8_t> graphics;
    std::uint64_t digest = 0;
    std::uint32_t changes = 0;
    std::vector<Dependency> dependencies;
};

// A digest of filed bytes: equal bytes give equal digests; different bytes almost never do.
std::uint64_t DbDigest(const std::uint8_t* bytes, std::size_t size);
inline std::uint64_t DbDigest(const std::vector<std::uint8_t>& bytes)
{
    return DbDigest(bytes.data(), bytes.size());
}

// While a watch is alive, every object opened (in any mode, however often) is noted with its change count
// at its first open, in the order of the first opens; a watch made while another is alive hides it until it
// goes.
class DbOpenWatch
{
public:
    DbOpenWatch();
    ~DbOpenWatch();
    DbOpenWatch(const DbOpenWatch&) = delete;
    DbOpenWatch& operator=(const DbOpenWatch&) = delete;

    const std::vector<std::pair<AcDbStub*, std::uint32_t>>& Opened() const { return m_opened; }

    // Called by the open protocol for every open granted.
    static void Note(AcDbStub* stub);

private:
    DbOpenWatch* m_previous = nullptr;
    std::vector<std::pair<AcDbStub*, std::uint32_t>> m_opened;
};

// The dependencies of a kept entry as a drawing file keeps them: per object its handle and digest, 16 bytes
// little endian; and back, false for bytes that are not such a list.
std::vector<std::uint8_t> DbEncodeDependencies(const std::vector<std::pair<AcDbHandle, std::uint64_t>>& list);
bool DbDecodeDependencies(const std::uint8_t* bytes, std::size_t size,
                          std::vector<std::pair<AcDbHandle, std::uint64_t>>& list);
