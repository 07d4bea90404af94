// Facts about the product shown to users: the maker's web address used in the application-name texts and in
// the newer-version warning.
#pragma once

inline constexpr const wchar_t* kMakerWebAddress = L"https://www.dorvantix.example/";
