#pragma once

// The command line's words as the program keeps them: UTF-8 on every system.
// Windows hands a program its command line as UTF-16; the words are taken from
// there, so a file name in any script survives. Where a word goes to the
// engine (a script, a game name), it goes as the system's 8-bit code page, as
// the engine reads it.

#include <filesystem>
#include <string>
#include <vector>

namespace Orvanta::Cli {

// The words after the program's name. On Windows from GetCommandLineW (argv
// is ignored there); elsewhere argv's bytes as they are.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// A file name given on the command line.
std::filesystem::path PathFromArgument(const std::string& utf8);

// A word for the engine: on Windows in the ANSI code page; elsewhere as it is.
std::string EngineBytesFromArgument(const std::string& utf8);

}  // namespace Orvanta::Cli
