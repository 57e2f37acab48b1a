#pragma once

// orvanta-cli run as a separate program: its exit status and what it wrote
// to standard output and standard error.

#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#ifndef ORVANTA_CLI_PATH
#error "ORVANTA_CLI_PATH must name the orvanta-cli program"
#endif

namespace Orvanta::cli_e2e {

struct CliRun {
    std::optional<int> exitCode;
    std::string out;
    std::string err;
};

// A text file's lines without carriage returns (Windows writes CR LF to stderr).
inline std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string lines;
    for (const char c : text.str()) {
        if (c != '\r') {
            lines += c;
        }
    }
    return lines;
}

inline CliRun RunCli(const std::vector<std::string>& args)
{
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / Orvanta::Test::UniqueTemporaryName("cli-run");
    const std::filesystem::path outPath = base.string() + ".out";
    const std::filesystem::path errPath = base.string() + ".err";
    CliRun run;
    Orvanta::Test::ChildProcess child;
    std::string error;
    if (!child.Start(ORVANTA_CLI_PATH, args, outPath.string(), errPath.string(), error)) {
        run.err = error;
        return run;
    }
    run.exitCode = child.WaitForExit(std::chrono::seconds(30));
    run.out = ReadText(outPath);
    run.err = ReadText(errPath);
    std::error_code ignored;
    std::filesystem::remove(outPath, ignored);
    std::filesystem::remove(errPath, ignored);
    return run;
}

}  // namespace Orvanta::cli_e2e
