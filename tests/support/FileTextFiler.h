// A text filer that reports itself as a file filer, so that records take the paths they take when a drawing
// file is read or written (settings data, item-number upgrades).
#pragma once

#include "frame/DwgTextFiler.h"

class FileTextFiler : public DwgTextFiler
{
public:
    AcDb::FilerType filerType() const override { return AcDb::kFileFiler; }
};
