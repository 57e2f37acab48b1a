/*
 * Gives the header of a native Windows list view one tooltip per column and a sort arrow.
 * Attaching creates a single tooltip control with a single tool, then subclasses the header with
 * heap state that lives until the header is destroyed. Mouse moves are hit-tested in the subclass
 * procedure, and a change of column refits the tool's region and text. The sort arrow needs none
 * of this state: it is set through the header items' format flags, so it works with or without the
 * tips attached.
 */
#include "views/TableViewHeaderTips.h"

#if defined(_WIN32)

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>

#include "platform/WideText.h"

#include <cstring>
#include <string>
#include <utility>

namespace Orvanta {

namespace {

constexpr UINT_PTR headerSubclassId = 0x7ab1e;
constexpr UINT_PTR headerToolId = 1;
// In units of 96 DPI, scaled where used: at 144 DPI, 420 becomes 630 pixels.
constexpr int tooltipMaxWidthDip = 420;

// One per header, reached through the subclass's reference data; HeaderProc deletes it on
// WM_NCDESTROY.
struct HeaderTipState {
    HWND tooltip = nullptr;
    int hoveredHeaderColumn = -1;
    std::wstring text;  // the tool's text buffer; it must outlive the message that sets it
    std::function<std::string(int)> tooltipOf;
};

// The window and id pair is how the tooltip control finds the tool again, so every message about
// it must start from these same values.
TOOLINFOW HeaderTool(HWND header)
{
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = header;
    tool.uId = headerToolId;
    return tool;
}

// The window's DPI: its monitor's where the system can say (Windows 10 1607
// and later), else the system's.
int WindowDpi(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    // Looked up once, on the first call, and stays null where user32 doesn't export the function,
    // which leads to the device context below.
    static const auto getDpiForWindow = [] {
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        const FARPROC address = user32 != nullptr ? GetProcAddress(user32, "GetDpiForWindow") : nullptr;
        GetDpiForWindowFunction function = nullptr;
        static_assert(sizeof function == sizeof address);
        std::memcpy(&function, &address, sizeof function);
        return function;
    }();
    if (getDpiForWindow != nullptr) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi > 0) {
            return static_cast<int>(dpi);
        }
    }
    const HDC dc = GetDC(window);
    const int dpi = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
    if (dc != nullptr) {
        ReleaseDC(window, dc);
    }
    return dpi > 0 ? dpi : 96;
}

// The tool covers exactly the column under the pointer, so that the tooltip
// control treats every column as a region of its own: moving to another
// column closes the tip, and the next one opens beside the pointer there. A
// column without a text gets no region at all, so no empty tip appears.
void ShowColumnTip(HWND header, HeaderTipState& state, int column)
{
    SendMessageW(state.tooltip, TTM_POP, 0, 0);
    state.text = column >= 0 && state.tooltipOf ? WideFromUtf8(state.tooltipOf(column)) : std::wstring();
    TOOLINFOW tool = HeaderTool(header);
    // Column -1 always has an empty text, so the rectangle is never asked for without a real
    // column.
    if (state.text.empty() || !Header_GetItemRect(header, column, &tool.rect)) {
        tool.rect = RECT{0, 0, 0, 0};
        state.text.clear();
    }
    SendMessageW(state.tooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    tool.lpszText = state.text.data();
    SendMessageW(state.tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // Set again on each change of column, so the width follows the header to a monitor with
    // another DPI.
    SendMessageW(state.tooltip, TTM_SETMAXTIPWIDTH, 0, MulDiv(tooltipMaxWidthDip, WindowDpi(header), 96));
    SendMessageW(state.tooltip, TTM_ACTIVATE, state.text.empty() ? FALSE : TRUE, 0);
}

LRESULT CALLBACK HeaderProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data)
{
    auto* state = reinterpret_cast<HeaderTipState*>(data);
    switch (message) {
    case WM_MOUSEMOVE: {
        HDHITTESTINFO hit{};
        hit.pt.x = GET_X_LPARAM(lParam);
        hit.pt.y = GET_Y_LPARAM(lParam);
        const LRESULT index = SendMessageW(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        // A divider between columns or the empty space past the last one counts as no column,
        // which closes the tip.
        const int column = (index >= 0 && (hit.flags & HHT_ONHEADER) != 0) ? hit.iItem : -1;
        // Moves within one column stop here; updating on each of them would pop the tip again and
        // again.
        if (column != state->hoveredHeaderColumn) {
            state->hoveredHeaderColumn = column;
            ShowColumnTip(header, *state, column);
        }
        break;
    }
    case WM_MOUSELEAVE:
        // Entering again starts afresh, even on the same column.
        state->hoveredHeaderColumn = -1;
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(header, HeaderProc, id);
        if (state->tooltip != nullptr) {
            DestroyWindow(state->tooltip);
        }
        delete state;
        // Returns directly because the state is gone by now; the message still has to reach the
        // rest of the chain.
        return DefSubclassProc(header, message, wParam, lParam);
    default:
        break;
    }
    return DefSubclassProc(header, message, wParam, lParam);
}

}  // namespace

// Does nothing if the list has no header or the tooltip can't be created. The callback is kept and
// called until the header is destroyed, so whatever it captures must live that long.
void AttachNativeHeaderTips(void* listWindow, std::function<std::string(int column)> tooltipOf)
{
    const HWND list = static_cast<HWND>(listWindow);
    const HWND header = ListView_GetHeader(list);
    if (header == nullptr) {
        return;
    }
    const HWND tooltip = CreateWindowExW(
        WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, header, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (tooltip == nullptr) {
        return;
    }
    static wchar_t emptyText[] = L"";
    TOOLINFOW tool = HeaderTool(header);
    // The tooltip control watches the header's mouse messages itself, so none need relaying. The
    // tool's rectangle starts empty and gets its size from ShowColumnTip.
    tool.uFlags = TTF_SUBCLASS;
    tool.lpszText = emptyText;
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, MulDiv(tooltipMaxWidthDip, WindowDpi(header), 96));
    SendMessageW(tooltip, TTM_ACTIVATE, FALSE, 0);

    auto* state = new HeaderTipState;
    state->tooltip = tooltip;
    state->tooltipOf = std::move(tooltipOf);
    // On success the header's subclass owns the state; on failure nothing else refers to it, so it
    // is freed here along with the tooltip.
    if (!SetWindowSubclass(header, HeaderProc, headerSubclassId, reinterpret_cast<DWORD_PTR>(state))) {
        DestroyWindow(tooltip);
        delete state;
    }
}

// Puts the arrow on one column and takes it off the others; a column that matches no item, such as
// -1, clears them all.
void ShowNativeHeaderSortArrow(void* listWindow, int column, bool ascending)
{
    const HWND header = ListView_GetHeader(static_cast<HWND>(listWindow));
    if (header == nullptr) {
        return;
    }
    const int count = Header_GetItemCount(header);
    for (int item = 0; item < count; ++item) {
        HDITEMW format{};
        format.mask = HDI_FORMAT;
        if (!Header_GetItem(header, item, &format)) {
            continue;
        }
        // Only the two arrow bits are dropped, so the item's alignment and other format flags
        // survive.
        int wanted = format.fmt & ~(HDF_SORTUP | HDF_SORTDOWN);
        if (item == column) {
            wanted |= ascending ? HDF_SORTUP : HDF_SORTDOWN;
        }
        // Items already in the wanted state are not written back, which spares the header needless
        // updates.
        if (wanted != format.fmt) {
            format.fmt = wanted;
            Header_SetItem(header, item, &format);
        }
    }
}

}  // namespace Orvanta
#endif  // _WIN32
