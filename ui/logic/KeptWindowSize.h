#pragma once

#include "settings/SettingsKeys.h"

#include <optional>

namespace Orvanta {

// The window's client size kept for the next start. It is the user's choice
// in device-independent pixels, so it means the same at every display scale;
// what the program did to it on its own is never taken for a choice.
struct WindowSizeAtClose {
    // What was stored when the window opened (DIPs), if anything.
    std::optional<ClientSize> stored;
    // The size the window was given when it opened (physical pixels): the
    // stored size converted and limited to the screen, or the default.
    ClientSize given;
    // Whether that size was limited to the screen, smaller than wanted.
    bool givenLimited = false;
    // The size it has now, in physical pixels and converted to DIPs.
    ClientSize now;
    ClientSize nowDip;
    // Maximised, minimised or full screen: the size isn't one the user set.
    bool notNormal = false;
};

// The size to store, or none to leave the stored keys as they are. A window
// that still has the size it was given keeps the stored size (not the one
// limited to a smaller screen, nor one rounded twice through another scale),
// or none when the default size it was given had to be limited; a maximised
// or minimised one keeps it too; a size the user changed is stored in DIPs.
std::optional<ClientSize> ClientSizeToKeep(const WindowSizeAtClose& window);

}  // namespace Orvanta
