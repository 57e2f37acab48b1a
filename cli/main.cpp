// orvanta-cli: command-line access to a running game.

#include "cli/ArgumentText.h"
#include "cli/CaptureCommand.h"
#include "cli/CliCommand.h"
#include "cli/CommandLine.h"
#include "cli/CompareCommand.h"
#include "cli/ExecCommand.h"
#include "cli/FindingsCommand.h"
#include "cli/KillCommand.h"
#include "cli/OutputFile.h"
#include "cli/WatchCommand.h"
#include "cli/RemedyCommandLines.h"
#include "cli/SignalStop.h"
#include "platform/Diagnostics.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#else
#include <csignal>
#include <unistd.h>
#endif

namespace {

using namespace Orvanta::Cli;

// One Ctrl-C, a terminate or a hang-up ends the program at once, whatever it
// waits for, with 128 and the signal's number (130 for Ctrl-C), leaving no
// temporary output file behind. An engine connection held at that moment is
// released by the system (the engine's mutex is left abandoned, which its
// next user is told and recovers from). A command that must put the game back
// as it was first takes the first signal as a request to stop (SignalStop.h).
#ifdef _WIN32
BOOL WINAPI EndOnConsoleEvent(DWORD event)
{
    UINT code = 0;
    switch (event) {
    case CTRL_C_EVENT:
        code = 128 + 2;  // SIGINT
        break;
    case CTRL_BREAK_EVENT:
        code = 128 + 21;  // SIGBREAK
        break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        code = 128 + 1;  // as a hang-up
        break;
    default:
        return FALSE;
    }
    if (TakeSignalAsStop()) {
        return TRUE;
    }
    RemovePendingOutputFilesOnSignal();
    // At once: the other threads are not run on to the program's end.
    TerminateProcess(GetCurrentProcess(), code);
    return TRUE;
}

void EndOnSignals()
{
    SetConsoleCtrlHandler(EndOnConsoleEvent, TRUE);
}
#else
extern "C" void EndOnSignal(int signal)
{
    if (TakeSignalAsStop()) {
        return;
    }
    RemovePendingOutputFilesOnSignal();
    _exit(128 + signal);
}

void EndOnSignals()
{
    struct sigaction action {};
    action.sa_handler = EndOnSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaddset(&action.sa_mask, signal);
    }
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}
#endif

// Every command's options, filled by the one parse of the command line.
struct ProgramOptions {
    ExecOptions exec;
    CaptureOptions capture;
    KillOptions kill;
    CompareOptions compare;
    FindingsOptions findings;
    WatchOptions watch;
    ScriptsOptions scripts;
    PauseOptions pause;
    SlowOptions slow;
    UndoOptions undo;
    ChangesOptions changes;
};

}  // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Replies and scripts are bytes: no line-ending translation.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    EndOnSignals();
    CLI::App program;
    SetUpProgramCommandLine(program);
    ProgramOptions options;
    // The order of the program's help.
    const CliCommand commands[] = {
        AddExecCommand(program, options.exec),         AddCaptureCommand(program, options.capture),
        AddKillCommand(program, options.kill),         AddCompareCommand(program, options.compare),
        AddFindingsCommand(program, options.findings), AddWatchCommand(program, options.watch),
        AddScriptsCommand(program, options.scripts),   AddPauseCommand(program, options.pause),
        AddSlowCommand(program, options.slow),         AddUndoCommand(program, options.undo),
        AddChangesCommand(program, options.changes),
    };
    CLI::App& help =
        AddCommandLine(program, "help", "describe one command", "Describes one command.", "Exit status: 0.");
    std::string topic;
    help.add_option("COMMAND", topic, "the command to describe");

    // UTF-8 words; on Windows taken from the UTF-16 command line.
    const CommandLineParse parsed = ParseCommandLine(program, ProgramArguments(argc, argv));
    switch (parsed.outcome) {
    case CommandLineParse::Outcome::Help:
        std::cout << HelpText(program, parsed.command);
        return kExitOk;
    case CommandLineParse::Outcome::Error:
        return UsageError(program, parsed.command, parsed.error, std::cerr);
    case CommandLineParse::Outcome::Run:
        break;
    }
    if (VerboseRequested(program, parsed.command) || Orvanta::VerboseFromEnvironment()) {
        Orvanta::InstallDiagnosticSink(std::make_shared<Orvanta::StderrDiagnosticSink>());
        Orvanta::EnableDiagnostics(true);
    }
    if (parsed.command == &help) {
        const CLI::App* described = nullptr;
        for (const CliCommand& command : commands) {
            if (command.commandLine->get_name() == topic) {
                described = command.commandLine;
            }
        }
        std::cout << HelpText(program, described);
        return kExitOk;
    }
    for (const CliCommand& command : commands) {
        if (command.commandLine == parsed.command) {
            const std::string refused = command.check();
            if (!refused.empty()) {
                return UsageError(program, parsed.command, refused, std::cerr);
            }
            return command.run(std::cin, std::cout, std::cerr);
        }
    }
    return UsageError(program, nullptr, "no command given", std::cerr);
}
