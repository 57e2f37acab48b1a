#include "views/TableViewHeaderTips.h"

#if defined(_WIN32)

#include "views/logic/TableColumns.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <windowsx.h>
#include <commctrl.h>

#include <string>

namespace {

constexpr UINT_PTR headerSubclassId = 0x7ab1e;
constexpr int tooltipMaxWidth = 420;

struct HeaderTipState {
    HWND tooltip = nullptr;
    int hoveredHeaderColumn = -1;
    std::wstring text;  // the tool's text buffer; it must outlive the message that sets it
};

std::wstring Widen(const char* utf8)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (length <= 1) {
        return std::wstring();
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), length);
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

TOOLINFOW HeaderTool(HWND header)
{
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = header;
    tool.uId = reinterpret_cast<UINT_PTR>(header);
    return tool;
}

void ShowColumnTip(HWND header, HeaderTipState& state, int column)
{
    state.text = Widen(TableHeaderTooltip(column));
    TOOLINFOW tool = HeaderTool(header);
    tool.lpszText = state.text.data();
    SendMessageW(state.tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // An empty text shows no tooltip at all.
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
        const int column = (index >= 0 && (hit.flags & HHT_ONHEADER) != 0) ? hit.iItem : -1;
        if (column != state->hoveredHeaderColumn) {
            state->hoveredHeaderColumn = column;
            ShowColumnTip(header, *state, column);
        }
        break;
    }
    case WM_NCDESTROY:
        RemoveWindowSubclass(header, HeaderProc, id);
        if (state->tooltip != nullptr) {
            DestroyWindow(state->tooltip);
        }
        delete state;
        return DefSubclassProc(header, message, wParam, lParam);
    default:
        break;
    }
    return DefSubclassProc(header, message, wParam, lParam);
}

}  // namespace

void AttachNativeHeaderTips(void* listWindow)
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
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.lpszText = emptyText;
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, tooltipMaxWidth);
    SendMessageW(tooltip, TTM_ACTIVATE, FALSE, 0);

    auto* state = new HeaderTipState;
    state->tooltip = tooltip;
    if (!SetWindowSubclass(header, HeaderProc, headerSubclassId, reinterpret_cast<DWORD_PTR>(state))) {
        DestroyWindow(tooltip);
        delete state;
    }
}

#endif  // _WIN32
