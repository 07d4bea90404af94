// libFuzzer target over the drawing reader. The first byte chooses what the input is:
// - even: a whole drawing file (written to a temporary file and read with readDwgFile; a drawing that
//   reads is saved again, which runs the writer over whatever the reader accepted);
// - odd: the filed bytes of one object (the class chosen by the second byte among the registered
//   database classes), read through the file filer as the drawing reader does.
#include "db/AcDbBinaryFiler.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "rx/AcRxClass.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::vector<AcRxClass*> DatabaseClasses()
{
    std::vector<AcRxClass*> classes;
    for (AcRxClass* cls : acrxRegisteredClasses())
    {
        if (cls->constructor() != nullptr && cls->isDerivedFrom(AcDbObject::desc()))
            classes.push_back(cls);
    }
    return classes;
}

void ReadFile(const std::uint8_t* data, size_t size)
{
    static const std::string dir = std::filesystem::temp_directory_path().string();
    const std::string path = dir + "/fuzz-drawing-" + std::to_string(::getpid()) + ".dwgdb";
    const std::string again = path + ".again";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        AcDbDatabase db(false);
        const std::wstring wide(path.begin(), path.end());
        if (db.readDwgFile(wide.c_str()) == Acad::eOk)
        {
            const std::wstring wideAgain(again.begin(), again.end());
            db.saveAs(wideAgain.c_str());
        }
    }
    std::remove(path.c_str());
    std::remove(again.c_str());
}

void ReadObject(std::uint8_t classByte, const std::uint8_t* data, size_t size)
{
    static const std::vector<AcRxClass*> classes = DatabaseClasses();
    if (classes.empty())
        return;
    AcDbDatabase db;
    AcDbObject* obj = AcDbObject::cast(classes[classByte % classes.size()]->create());
    if (obj == nullptr)
        return;
    AcDbBinaryFiler filer(AcDb::kFileFiler, &db, std::vector<std::uint8_t>(data, data + size));
    obj->dwgIn(&filer);
    delete obj;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    if ((data[0] & 1) == 0)
        ReadFile(data + 1, size - 1);
    else
        ReadObject(data[1], data + 2, size - 2);
    return 0;
}
