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

    ID_COPY_ROWS_FORUM = 6200,
    ID_COPY_IMAGE = 6201,
    ID_HELP_FIGURES = 6400,  // Help > What the figures mean
    ID_UNITS_MENU = 6401,    // the View > Units submenu itself
    ID_UNITS_BASE_TICKS = 6402,
    ID_UNITS_MILLISECONDS = 6403,
    ID_UNITS_MICROSECONDS = 6404,
    ID_OPEN_HISTORY = 6500,
    ID_NEXT_PAGE = 6501,
    ID_PREVIOUS_PAGE = 6502,
    ID_PAGE_FIRST = 6510,  // View > one entry per notebook page, in its order
    ID_PAGE_LAST = 6529,
    ID_WATCH = 6160,  // Profile > Watch, a check item
    ID_WATCH_SETTINGS = 6161,
    ID_UNDO_CHANGE = 6600,
    ID_SHOW_CHANGES = 6601,
    ID_AGENTS_SHOW_SCRIPTS = 6602,
    ID_AGENTS_PAUSE = 6603,
    ID_AGENTS_SLOW_TIMER = 6604,
    ID_AGENTS_KILL_ALL = 6605,
    ID_AGENTS_KILL_PERCENTAGE = 6606,
    ID_AGENTS_ROW_MENU = 6607,
    ID_CAPTURE_AGAIN = 6608,
    ID_RUN_NOTE = 6760,  // Edit > Note on this run: the run on display
};

}  // namespace Orvanta
