#pragma once

// Who made the game and how to reach them, shown in the info dialog. The name and the postal address
// are placeholders: a release passes the maker's own with -DPARZELLA_MAKER_NAME="..." and so on. The
// mail and homepage addresses come from the build settings PARZELLA_MAIL and PARZELLA_HOMEPAGE.
#ifndef PARZELLA_MAKER_NAME
#define PARZELLA_MAKER_NAME "Parzella-Team"
#endif
#ifndef PARZELLA_MAKER_STREET
#define PARZELLA_MAKER_STREET "Musterweg 1"
#endif
#ifndef PARZELLA_MAKER_CITY
#define PARZELLA_MAKER_CITY "12345 Beispielstadt"
#endif
#ifndef PARZELLA_MAIL
#define PARZELLA_MAIL "parzella@example.org"
#endif
#ifndef PARZELLA_HOMEPAGE
#define PARZELLA_HOMEPAGE "https://parzella.example.org/"
#endif

namespace parzella::maker {
inline constexpr const char* Name = PARZELLA_MAKER_NAME;
inline constexpr const char* Street = PARZELLA_MAKER_STREET;
inline constexpr const char* City = PARZELLA_MAKER_CITY;
inline constexpr const char* Mail = PARZELLA_MAIL;
inline constexpr const char* Homepage = PARZELLA_HOMEPAGE;
} // namespace parzella::maker
