// libFuzzer target over a whole drawing file holding the module's objects, opened with the module loaded in
// the order the host's editor opens a drawing (begin open, the drawing made the working one, read, initial
// open complete, end open), so the module's post-open work (connection rebuilds, item-number upgrades) runs
// over whatever was read. A drawing that opens is saved again, which runs every writer over it, and then
// closed as the editor closes it.
#include "db/AcDbDatabase.h"
#include "rx/AcEditor.h"
#include "rx/AcRx.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* packet);

namespace
{
std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string dir = std::filesystem::temp_directory_path().string();
    const std::string path = dir + "/fuzz-part-drawing-" + std::to_string(::getpid()) + ".dwgdb";
    const std::string again = path + ".again";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::wstring file = Wide(path);
    AcEditor* editor = acedEditor;
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    AcDbDatabase* previous = services->workingDatabase();
    if (editor != nullptr)
        editor->fireBeginDwgOpen(file.c_str());
    {
        auto database = std::make_unique<AcDbDatabase>(false);
        services->setWorkingDatabase(database.get());
        if (database->readDwgFile(file.c_str()) == Acad::eOk)
        {
            if (editor != nullptr)
            {
                editor->fireInitialDwgFileOpenComplete(database.get());
                editor->fireEndDwgOpen(file.c_str(), database.get());
            }
            database->saveAs(Wide(again).c_str());
        }
        if (editor != nullptr)
            editor->fireBeginClose(database.get());
    }
    services->setWorkingDatabase(previous);
    std::remove(path.c_str());
    std::remove(again.c_str());
    return 0;
}
