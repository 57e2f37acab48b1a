#pragma once

namespace Orvanta {

// Command ids of the menu items for comparing, history, copying, exporting and
// recent files (ui/FrameFeatures.h).
enum FeatureMenuId : int {
    ID_COMPARE_WITH = 6110,
    ID_USE_AS_BASELINE = 6111,
    ID_CLEAR_BASELINE = 6112,
    ID_SAVE_HISTORY = 6113,
    ID_EXPORT_IMAGE = 6114,
    ID_COPY_ROWS = 6115,
    ID_COPY_ROWS_MARKDOWN = 6116,
    ID_RECENT_FILE_FIRST = 6120,  // the ten entries of File > Open Recent
    ID_RECENT_FILE_LAST = 6129,
    ID_CLEAR_RECENT_FILES = 6130,
};

}  // namespace Orvanta
