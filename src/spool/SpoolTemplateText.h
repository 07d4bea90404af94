// SpoolTemplateText: the parts list's text templates ("{IN}", "[L%mm]", ...) expanded against a part's
// parameter values, with the inch fractions the parts list writes. Implemented in SpoolDetailsParts.cpp.
#pragma once

#include "mfc/Afx.h"

class TKVREntity;

CString SpoolTemplateText(const TKVREntity* part, const CString& text);
