#pragma once

namespace Orvanta {

// Command ids of the main window's own menu items; the others use stock ids
// (wxID_OPEN, wxID_SAVEAS, wxID_EXIT, wxID_ABOUT).
enum OrvantaMenuId : int {
    ID_RUN_PROFILE = 6100,
    ID_STOP_PROFILE = 6101,
    ID_CONNECTION_SETTINGS = 6102,
    ID_DARK_MODE = 6103,
};

}  // namespace Orvanta
