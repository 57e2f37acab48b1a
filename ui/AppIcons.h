#pragma once

#include <wx/iconbndl.h>

namespace Orvanta {

// The application icon in all its sizes: on Windows the icon group resource
// "IDI_ICON1" of the executable, elsewhere the PNG files built into the program.
wxIconBundle LoadAppIcons();

}  // namespace Orvanta
