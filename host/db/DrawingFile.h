// DrawingFile: writes a database to and reads it from a drawing file, one SQLite database per drawing
// (.dwgdb) with three tables:
//   header  (key TEXT PRIMARY KEY, value)   format version, host release, handle seed, well-known handles
//   classes (id, name, dxf_name, app_name, proxy_flags, is_entity)
//   objects (handle, class, owner, data)    data: the object's fields through the file filer
// and a fourth, proxy_graphics (handle, data), with the proxy graphics of the custom entities that drew any
// (packed or plain, as gi/GiProxyGraphics.h writes and reads them); files without it read as saved without
// proxy graphics.
#pragma once

#include "rx/AcadErrorStatus.h"

#include <cstddef>
#include <string>

class AcDbDatabase;

class DrawingFile
{
public:
    // Format version of the files this platform writes; newer files are refused.
    static constexpr int kFormatVersion = 1;

    static Acad::ErrorStatus Save(AcDbDatabase& db, const std::string& path);
    static Acad::ErrorStatus Read(AcDbDatabase& db, const std::string& path);

    // How many custom entities the last save drew for their proxy graphics; the others were saved with the
    // graphics kept for them (db/DbProxyGraphics.h).
    static std::size_t EntitiesDrawnAtLastSave() { return s_drawnAtLastSave; }

private:
    static std::size_t s_drawnAtLastSave;
};
