// StripEnclosingQuotes: the quote rule shared by parameter equations and part conditions.
#pragma once

#include "mfc/CString.h"

// The text without one pair of enclosing quote characters (any two of ' ` U+2018 U+2019); a text of fewer
// than two characters is kept.
CString StripEnclosingQuotes(const CString& text);
