// The platform's MFC classes in one include, as module code that used the framework's precompiled header
// expects them: texts, arrays, maps, message boxes and the extension-module hooks.
#pragma once

#include "mfc/CArray.h"
#include "mfc/CMap.h"
#include "mfc/AfxWin.h"
#include "mfc/CString.h"
#include "win/WinCrt.h"
#include "win/WinUser.h"
#include "win/WinTypes.h"
