// The layer-name constants of spool views: a view's visible and hidden curves go on the source layer's name
// followed by a suffix; the other constants are kept beside them for the product's main application.
#pragma once

inline constexpr const wchar_t* g_sHiddenLayerSuffix = L"-HID";
inline constexpr const wchar_t* g_sBorderLayerSuffix = L"-BDR";
inline constexpr const wchar_t* g_sSpoolLayerSuffix = L"-SP";
inline constexpr const wchar_t* g_sSpool = L"Spool";
inline constexpr const wchar_t* g_sVisibleLayerSuffix = L"-VIS";
