#pragma once

namespace Orvanta {

// Command ids of the main window's own menu items, of its menu bar and of the
// table's context menu entries the window adds; the others use stock ids
// (wxID_OPEN, wxID_SAVEAS, wxID_EXIT, wxID_ABOUT).
enum OrvantaMenuId : int {
    ID_RUN_PROFILE = 6100,
    ID_STOP_PROFILE = 6101,
    ID_CONNECTION_SETTINGS = 6102,
    ID_DARK_MODE = 6103,
    ID_RUN_AGAIN = 6104,

    ID_COMPARE_WITH = 6110,
    ID_USE_AS_BASELINE = 6111,
    ID_CLEAR_BASELINE = 6112,
    ID_SAVE_HISTORY = 6113,
    ID_EXPORT_IMAGE = 6114,
    ID_COPY_ROWS = 6115,
    ID_COPY_ROWS_MARKDOWN = 6116,
    ID_OPEN_RECENT = 6117,        // the File > Open Recent submenu itself
    ID_RECENT_FILE_FIRST = 6120,  // the ten entries of File > Open Recent
    ID_RECENT_FILE_LAST = 6129,
    ID_CLEAR_RECENT_FILES = 6130,

    ID_DIAGNOSTICS = 6190,

    ID_UNDO_CHANGE = 6200,
    ID_SHOW_CHANGES = 6201,
    ID_AGENTS_SHOW_SCRIPTS = 6202,
    ID_AGENTS_PAUSE = 6203,
    ID_AGENTS_SLOW_TIMER = 6204,
    ID_AGENTS_KILL_ALL = 6205,
    ID_AGENTS_KILL_PERCENTAGE = 6206,
    ID_AGENTS_ROW_MENU = 6207,
    ID_CAPTURE_AGAIN = 6208,
};

}  // namespace Orvanta
