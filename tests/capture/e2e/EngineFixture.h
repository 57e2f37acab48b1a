#pragma once

// Support for the end-to-end tests of the capture layer: a stand-in engine as
// a separate process, a GameConnection pointed at it, world files, a clock
// that runs the loop's waits faster, and a sink that another thread may wait on.

#include "capture/CaptureClock.h"
#include "capture/CaptureSink.h"
#include "capture/GameConnection.h"
#include "connection/SharedMemoryConnection.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/EngineRequests.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Orvanta {

namespace capture_e2e {

// A world file that exists as long as the object does.
class WorldFile {
public:
    explicit WorldFile(const std::string& text)
    {
        path = std::filesystem::temp_directory_path() / (Orvanta::Test::UniqueTemporaryName("capture-world") + ".txt");
        std::ofstream file(path, std::ios::binary);
        file << text;
    }
    ~WorldFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    WorldFile(const WorldFile&) = delete;
    WorldFile& operator=(const WorldFile&) = delete;

    std::string Path() const { return path.string(); }

private:
    std::filesystem::path path;
};

// Settings that reach exactly one engine: the given game, no auto-detection.
inline void PointAt(GameConnection& game, const std::string& gameName)
{
    RoveraviDirezudada::ConnectionSettings settings = game.GetSettings();
    settings.serverName = gameName;
    settings.autoDetectGame = false;
    game.SetSettings(settings);
}

// Runs one script on the engine outside the GameConnection, for checking the
// world (it shows in the request log like any other request).
inline std::string Query(const std::string& gameName, const std::string& script)
{
    return Orvanta::Test::QueryEngine(gameName, script);
}

// The requests of the log with their "execute\n" line removed.
inline std::vector<std::string> Scripts(const Orvanta::Test::SimProcess& sim)
{
    return Orvanta::Test::ReceivedScripts(sim);
}

// Waits the loop's waits at a fiftieth of their length on the steady clock, so
// a capture polls an engine that ticks fast without taking seconds.
class FastClock final : public ICaptureClock {
public:
    void SleepFor(std::chrono::milliseconds duration) override
    {
        std::this_thread::sleep_until(std::chrono::steady_clock::now() + duration / 50);
    }
    CaptureTime Now() override { return real.Now(); }

private:
    SteadyCaptureClock real;
};

// Records the loop's calls; safe to read from another thread while the loop runs.
class WaitableSink final : public ICaptureSink {
public:
    void Progress(const std::string& text, int) override
    {
        Add([&] { progress.push_back(text); });
    }
    void Captured(std::shared_ptr<ProfileReport> report) override
    {
        std::function<void(std::size_t)> hook;
        std::size_t count = 0;
        Add([&] {
            reports.push_back(std::move(report));
            hook = onCaptured;
            count = reports.size();
        });
        if (hook) {
            hook(count);
        }
    }
    void Finished(const std::string& text) override
    {
        Add([&] {
            ++finishedCount;
            errorText = text;
            finishedAt = std::chrono::steady_clock::now();
        });
    }

    // Waits until the predicate (called with the lock held) holds.
    bool WaitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout = std::chrono::seconds(30))
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, timeout, predicate);
    }
    bool WaitForFinished()
    {
        return WaitUntil([this] { return finishedCount > 0; });
    }

    template <typename F>
    auto Locked(F f)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return f();
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> progress;
    std::vector<std::shared_ptr<ProfileReport>> reports;
    int finishedCount = 0;
    std::string errorText;
    std::chrono::steady_clock::time_point finishedAt;
    std::function<void(std::size_t reportCount)> onCaptured;  // set before the loop starts

private:
    template <typename F>
    void Add(F change)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            change();
        }
        changed.notify_all();
    }
};

// Runs a function on a thread of its own; on leaving the scope (a failed
// assertion included) it sets the stop flag and joins the thread.
class StoppableThread {
public:
    StoppableThread(std::atomic<bool>& stopFlag, std::function<void()> body) : stop(stopFlag), thread(std::move(body))
    {}
    ~StoppableThread() { Join(); }
    StoppableThread(const StoppableThread&) = delete;
    StoppableThread& operator=(const StoppableThread&) = delete;

    void Join()
    {
        if (thread.joinable()) {
            stop = true;
            thread.join();
        }
    }

private:
    std::atomic<bool>& stop;
    std::thread thread;
};

// Counts the rows of an agent-count script by the blank written after each.
inline std::size_t CountedRows(const std::string& script)
{
    std::size_t rows = 0;
    const std::string marker = "outs \" \"";
    for (std::size_t pos = script.find(marker); pos != std::string::npos; pos = script.find(marker, pos + 1)) {
        ++rows;
    }
    return rows;
}

inline bool IsCountScript(const std::string& script)
{
    const bool countStart = script.starts_with("inst outv totl") || script.starts_with("inst setv va00");
    return countStart && script.ends_with(" outs \"done\"");
}

}  // namespace capture_e2e

}  // namespace Orvanta
