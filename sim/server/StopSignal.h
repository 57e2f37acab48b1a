#pragma once

// How the engine learns that it should stop: SIGINT, SIGTERM or SIGHUP on
// POSIX; Ctrl-C, Ctrl-Break, closing the console, log-off or shut-down on
// Windows; the end of standard input with --stdin-exit; or the program
// itself. The stop wakes the serving loop at once through a wake function
// (the loop's request event) and ends interruptible sleeps.

#include <chrono>
#include <functional>
#include <string>

namespace Orvanta::Sim::StopSignal {

// Installs the handlers. Call before any other thread starts: on POSIX the
// signals are blocked in every thread and taken by one waiting thread.
bool Install(bool stdinExit, std::string& error);

// The function a stop calls (from another thread) to wake the serving loop;
// an empty function clears it before the objects it uses go away.
void SetWake(std::function<void()> wake);

bool Requested();
void Request();

// Sleeps up to `duration`; true when a stop was asked for.
bool SleepFor(std::chrono::milliseconds duration);

// Ends the helper threads that can end and lets a waiting console handler
// return; call once, before leaving main.
void Shutdown();

}  // namespace Orvanta::Sim::StopSignal
