#pragma once

#include <functional>
#include <string>

namespace Orvanta {

// Per-column tooltips on the native header of a Windows list view: the header
// window is subclassed, its mouse moves are hit-tested for the column under
// the pointer, and a tooltip attached to the header shows that column's text.
// The subclass and its state go away with the header window. Does nothing
// when the list has no header. Windows only.
// tooltipOf gives a column's text (empty for none).
#if defined(_WIN32)
void AttachNativeHeaderTips(void* listWindow, std::function<std::string(int column)> tooltipOf);

// Shows the sort arrow on the native header's column (none for -1), set on
// the header's items themselves: a list view that keeps the sort flags to
// itself (Wine's) never shows the arrow it was asked for. Windows only.
void ShowNativeHeaderSortArrow(void* listWindow, int column, bool ascending);
#endif

}  // namespace Orvanta
