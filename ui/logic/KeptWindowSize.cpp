/*
 * Chooses between the size stored earlier and the window's present one.
 */
#include "ui/logic/KeptWindowSize.h"

namespace Orvanta {

std::optional<ClientSize> ClientSizeToKeep(const WindowSizeAtClose& window)
{
    if (window.notNormal) {
        return window.stored;
    }
    // An untouched window at its full default size, with nothing stored, isn't caught here: its
    // present size is stored.
    if ((window.stored || window.givenLimited) && window.now == window.given) {
        return window.stored;
    }
    return window.nowDip;
}

}  // namespace Orvanta
