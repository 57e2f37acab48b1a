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
#endif

}  // namespace Orvanta
