/*
 * Loads the application icon as a bundle of sizes, from the executable's resources on Windows and
 * by decoding built-in PNG data elsewhere.
 */
#include "ui/AppIcons.h"

#if defined(__WINDOWS__)

namespace Orvanta {

wxIconBundle LoadAppIcons()
{
    return wxIconBundle("IDI_ICON1", nullptr);
}

}  // namespace Orvanta
#else

#include "ui/AppIconData.h"

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

namespace Orvanta {

wxIconBundle LoadAppIcons()
{
    // Decoding needs this handler; the check avoids registering it twice.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    wxIconBundle bundle;
    std::size_t count = 0;
    const EmbeddedImage* images = AppIconImages(count);
    for (std::size_t i = 0; i < count; ++i) {
        wxMemoryInputStream stream(images[i].data, images[i].size);
        const wxImage image(stream, wxBITMAP_TYPE_PNG);
        // An image that can't be decoded is left out, so the other sizes still load.
        if (!image.IsOk()) {
            continue;
        }
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(image));
        bundle.AddIcon(icon);
    }
    return bundle;
}

}  // namespace Orvanta
#endif
