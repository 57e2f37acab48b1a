#include "app/ProcessorCheck.h"

#include "app/ProcessorProbe.h"
#include "app/ProcessorSupport.h"

#if defined(_WIN32)
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#endif

namespace Orvanta {

namespace {

#if !defined(_WIN32)
// The message in a window too, when there is a display: a program started from
// the desktop's menu has nobody reading its standard error. A GUI program has
// GTK loaded with it (the toolkit uses it), built for every x86-64, so its
// message dialog can run here; it is looked up by name so the check depends on
// nothing at build time, and a program without GTK (a command-line one) shows
// no window. Yes opens the download page.
void ShowProcessorWindow()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
        return;
    }
    void* gtk = dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (gtk == nullptr) {
        return;
    }
    using InitCheck = int (*)(int*, char***);
    using MessageDialogNew = void* (*)(void*, int, int, int, const char*, ...);
    using SetTitle = void (*)(void*, const char*);
    using Run = int (*)(void*);
    using Destroy = void (*)(void*);
    using ShowUri = int (*)(void*, const char*, unsigned, void**);
    using Pending = int (*)();
    using Iterate = int (*)();
    const auto initCheck = reinterpret_cast<InitCheck>(dlsym(gtk, "gtk_init_check"));
    const auto dialogNew = reinterpret_cast<MessageDialogNew>(dlsym(gtk, "gtk_message_dialog_new"));
    const auto setTitle = reinterpret_cast<SetTitle>(dlsym(gtk, "gtk_window_set_title"));
    const auto run = reinterpret_cast<Run>(dlsym(gtk, "gtk_dialog_run"));
    const auto destroy = reinterpret_cast<Destroy>(dlsym(gtk, "gtk_widget_destroy"));
    const auto showUri = reinterpret_cast<ShowUri>(dlsym(gtk, "gtk_show_uri_on_window"));
    const auto pending = reinterpret_cast<Pending>(dlsym(gtk, "gtk_events_pending"));
    const auto iterate = reinterpret_cast<Iterate>(dlsym(gtk, "gtk_main_iteration"));
    if (initCheck == nullptr || dialogNew == nullptr || setTitle == nullptr || run == nullptr || destroy == nullptr ||
        pending == nullptr || iterate == nullptr || initCheck(nullptr, nullptr) == 0) {
        return;
    }
    constexpr int messageError = 3;  // GTK_MESSAGE_ERROR
    constexpr int buttonsYesNo = 4;  // GTK_BUTTONS_YES_NO
    constexpr int responseYes = -8;  // GTK_RESPONSE_YES
    void* dialog = dialogNew(nullptr, 0, messageError, buttonsYesNo, "%s", processorMessage);
    if (dialog == nullptr) {
        return;
    }
    setTitle(dialog, ORVANTA_APP_NAME);
    const int answer = run(dialog);
    destroy(dialog);
    if (answer == responseYes && showUri != nullptr) {
        showUri(nullptr, ORVANTA_DOWNLOAD_URL, 0, nullptr);
    }
    while (pending() != 0) {
        iterate();
    }
}
#endif

[[noreturn]] void RefuseProcessor()
{
#if defined(_WIN32)
    // Only Win32 calls: the C runtime has not started yet.
    const int answer = MessageBoxW(nullptr, processorMessageWide, ORVANTA_WIDEN_LITERAL(ORVANTA_APP_NAME),
                                   MB_YESNO | MB_ICONERROR | MB_SETFOREGROUND);
    if (answer == IDYES) {
        const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        ShellExecuteW(nullptr, L"open", ORVANTA_WIDEN_LITERAL(ORVANTA_DOWNLOAD_URL), nullptr, nullptr, SW_SHOWNORMAL);
        if (SUCCEEDED(initialised)) {
            CoUninitialize();
        }
    }
    ExitProcess(1);
#else
    std::fputs(processorMessage, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    ShowProcessorWindow();
    // Nothing of the program has started, so there is nothing to tear down.
    _exit(1);
#endif
}

}  // namespace

void EnsureProcessorSupport()
{
#if defined(__x86_64__) || defined(_M_X64)
    if (ReadForceFailVariable() || !IsProcessorSupported(ReadProcessorIdentification())) {
        RefuseProcessor();
    }
#else
    // Other processors get code built for them; there is nothing to check.
#endif
}

}  // namespace Orvanta
