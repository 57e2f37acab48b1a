/*
 * Turns stop signals and the end of standard input into Request calls from ordinary threads, since
 * Request locks a mutex and so can't be called in a signal handler. Threads inherit the blocked
 * mask, which keeps a signal pending until sigwait takes it. The input thread is detached, because
 * its read may block for as long as the input stays open.
 */
#include "sim/server/StopSignal.h"
#include "sim/server/StopSignalPlatform.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <signal.h>
#include <thread>
#include <unistd.h>

namespace Orvanta::Sim::StopSignal {

namespace {

sigset_t StopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

std::thread& SignalThread()
{
    static std::thread thread;
    return thread;
}

}  // namespace

bool InstallPlatform(bool stdinExit, std::string& error)
{
    // Writing to a closed pipe or socket then fails with an error instead of ending the process.
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t set = StopSignals();
    const int rc = pthread_sigmask(SIG_BLOCK, &set, nullptr);
    if (rc != 0) {
        error = std::string("cannot block the stop signals: ") + std::strerror(rc);
        return false;
    }
    SignalThread() = std::thread([set] {
        int signal = 0;
        while (sigwait(&set, &signal) != 0) {
        }
        // The thread ends after one signal; later ones stay blocked and have no effect.
        Request();
    });
    if (stdinExit) {
        std::thread([] {
            char buffer[256];
            while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
            }
            Request();
        }).detach();
    }
    return true;
}

void ShutdownPlatform()
{
    std::thread& thread = SignalThread();
    if (thread.joinable()) {
        // Wakes the waiting thread if no signal came; harmless if one did.
        pthread_kill(thread.native_handle(), SIGTERM);
        thread.join();
    }
}

}  // namespace Orvanta::Sim::StopSignal
