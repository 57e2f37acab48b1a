/*
 * Holds the process-wide stop flag, which Request raises and nothing lowers again. Request,
 * SetWake and SleepFor share one mutex, while Requested reads the atomic flag without it.
 */
#include "sim/server/StopSignal.h"

#include "sim/server/StopSignalPlatform.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace Orvanta::Sim::StopSignal {

namespace {

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

std::condition_variable& Changed()
{
    static std::condition_variable changed;
    return changed;
}

std::function<void()>& Wake()
{
    static std::function<void()> wake;
    return wake;
}

std::atomic<bool> stopRequested{false};

}  // namespace

bool Install(bool stdinExit, std::string& error)
{
    return InstallPlatform(stdinExit, error);
}

void SetWake(std::function<void()> wake)
{
    std::lock_guard<std::mutex> guard(Lock());
    Wake() = std::move(wake);
}

bool Requested()
{
    return stopRequested.load();
}

void Request()
{
    // The wake function runs under this lock, so once SetWake returns the old function is no
    // longer running. It must not call Request, SetWake or SleepFor itself, as the mutex isn't
    // recursive.
    std::lock_guard<std::mutex> guard(Lock());
    // Set under the lock, so that a sleeper between its test and its wait can't miss the
    // notification.
    stopRequested.store(true);
    if (Wake()) {
        Wake()();
    }
    Changed().notify_all();
}

bool SleepFor(std::chrono::milliseconds duration)
{
    std::unique_lock<std::mutex> guard(Lock());
    return Changed().wait_for(guard, duration, [] { return stopRequested.load(); });
}

void Shutdown()
{
    SetWake({});
    ShutdownPlatform();
}

}  // namespace Orvanta::Sim::StopSignal
