/*
 * Turns console events and the end of standard input into Request calls. Windows runs
 * OnConsoleControl on a thread of its own, which for the closing events waits until
 * ShutdownPlatform sets the finished event, or for five seconds at most.
 */
#include "sim/server/StopSignal.h"
#include "sim/server/StopSignalPlatform.h"

#include <windows.h>

#include <thread>

namespace Orvanta::Sim::StopSignal {

namespace {

HANDLE finished = nullptr;

BOOL WINAPI OnConsoleControl(DWORD type)
{
    Request();
    if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT) {
        // The process ends when this handler returns: give main the time to
        // close its objects first.
        if (finished != nullptr) {
            WaitForSingleObject(finished, 5000);
        }
    }
    // TRUE marks the event as handled, so the default handler doesn't end the process on Ctrl-C.
    return TRUE;
}

}  // namespace

bool InstallPlatform(bool stdinExit, std::string& error)
{
    // A manual-reset event stays set, so a handler that starts waiting after ShutdownPlatform
    // returns at once.
    finished = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (!SetConsoleCtrlHandler(OnConsoleControl, TRUE)) {
        error = "cannot install the console control handler (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    if (stdinExit) {
        std::thread([] {
            HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
            char buffer[256];
            DWORD got = 0;
            // Without a usable input handle the loop is skipped and the stop is requested right
            // away.
            while (input != nullptr && input != INVALID_HANDLE_VALUE &&
                   ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            }
            Request();
        }).detach();
    }
    return true;
}

void ShutdownPlatform()
{
    if (finished != nullptr) {
        SetEvent(finished);
    }
}

}  // namespace Orvanta::Sim::StopSignal
