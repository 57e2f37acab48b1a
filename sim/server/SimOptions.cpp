/*
 * Turns the command line into a SimOptions and builds the help text, both from the one set of
 * definitions in DefineSimOptions. The CLI::App keeps references to the fields of the SimOptions
 * it was given, so that object has to stay in place until parsing is over. Number options pass
 * through WholeNumber as text before CLI11 converts them, which settles their notation and range.
 * A CLI11 error comes back as text in the result, not as an exception.
 */
#include "sim/server/SimOptions.h"

#include "sim/world/ReportLabels.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>
#include <memory>
#include <sstream>
#include <system_error>

namespace Orvanta::Sim {

namespace {

// Whole numbers in decimal digits only, from low to high: CLI11 alone would
// take "-1" as the largest number, "010" as octal and "0x10" as hexadecimal.
CLI::Validator WholeNumber(std::uint64_t low, std::uint64_t high)
{
    return CLI::Validator(
        [low, high](std::string& text) {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, failure] = std::from_chars(text.data(), end, value);
            // For an unsigned value from_chars takes no sign, space or prefix, and it reports
            // overflow through failure. The test of stop refuses leftovers: "0x10" is read as 0
            // and stops at the x, "12a" stops at the a.
            if (text.empty() || failure != std::errc() || stop != end || value < low || value > high) {
                return "needs a number from " + std::to_string(low) + " to " + std::to_string(high);
            }
            // Writing the value back drops leading zeros, so "010" goes on to CLI11 as "10" and is
            // converted as ten.
            text = std::to_string(value);
            // CLI11 takes an empty string from a validator as success and other text as the error
            // message.
            return std::string();
        },
        "");
}

// The value is bound by reference and keeps its default when the option isn't given. transform is
// needed instead of check, because check would throw away the text that WholeNumber rewrites.
template <typename T>
CLI::Option* AddNumber(CLI::App& app, const char* name, T& value, T low, T high, const char* text, const char* help)
{
    return app.add_option(name, value, help)->option_text(text)->transform(WholeNumber(low, high));
}

// An option whose absence means "as the world does": the value is set only
// when the option is given.
CLI::Option* AddOptional(CLI::App& app, const char* name, std::optional<std::uint32_t>& value, const char* text,
                         const char* help)
{
    // The callback holds a reference to the field and writes it during parse, not here. A given 0
    // is a value like any other: the optional then holds 0, which differs from being empty.
    return app
        .add_option_function<std::uint32_t>(
            name, [&value](const std::uint32_t& given) { value = given; }, help)
        ->option_text(text)
        ->transform(WholeNumber(0, std::numeric_limits<std::uint32_t>::max()));
}

// The help's layout: the usage line, the description, then each group of
// options as "  --name VALUE   what it does".
class SimHelpLayout final : public CLI::Formatter {
public:
    SimHelpLayout() { column_width(27); }

    std::string make_help(const CLI::App* app, std::string, CLI::AppFormatMode mode) const override
    {
        return "Usage: orvanta-sim [options]\n" + app->get_description() + "\n" + make_groups(app, mode);
    }

    // The default group of CLI11 is named "Options"; it gets a blank line where other groups get
    // their name as a title.
    std::string make_group(std::string group, bool positional, std::vector<const CLI::Option*> options) const override
    {
        std::string out = group == "Options" ? "\n" : group + ":\n";
        for (const CLI::Option* option : options) {
            out += make_option(option, positional);
        }
        return out;
    }

    std::string make_option(const CLI::Option* option, bool) const override
    {
        // front() needs at least one long name, so an option with only a short name can't be shown
        // by this layout. For "-h,--help" just "--help" is printed.
        std::string name = "--" + option->get_lnames().front();
        // Flags have type size 0 in CLI11 since they take no value, so no value word follows their
        // name.
        if (option->get_type_size() != 0) {
            name += " " + option->get_option_text();
        }
        std::ostringstream out;
        CLI::detail::format_help(out, name, option->get_description(), get_column_width());
        return out.str();
    }
};

// Binds the options to the fields of o, whose initial values serve as defaults. Order matters:
// option_defaults affects only the options added after it, so one added earlier would not get the
// TakeLast policy. An option without a group call lands in the default group of the help.
void DefineSimOptions(CLI::App& app, SimOptions& o)
{
    app.formatter(std::make_shared<SimHelpLayout>());
    app.description("A stand-in for a game engine: it serves CAOS scripts through the engine's\n"
                    "named objects and shared memory, over a world of agents with a profiler.");
    app.set_help_flag("-h,--help", "show this text");
    // An option given twice takes its last value.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    constexpr std::uint32_t kU32Max = std::numeric_limits<std::uint32_t>::max();
    // With the override disabled CLI11 refuses "--ready=false", so a flag can only switch its
    // field on.
    const auto flag = [&app](const char* name, bool& value, const char* help) {
        app.add_flag(name, value, help)->disable_flag_override();
    };
    // Empty text is refused when given, because an empty worldFile already stands for the built-in
    // world and would hide a mistake such as an unset shell variable.
    const auto notEmpty = CLI::Validator(
        [](const std::string& text) { return text.empty() ? std::string("needs a text that is not empty") : ""; }, "");

    app.add_option("--game", o.game, "game name of the named objects (default \"Docking Station\")")
        ->option_text("NAME")
        ->check(notEmpty);
    app.add_option("--world", o.worldFile, "world file (default: the built-in world)")
        ->option_text("FILE")
        ->check(notEmpty);
    AddNumber(app, "--seed", o.seed, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(), "N",
              "random seed (default fixed, so runs repeat)");
    AddNumber(app, "--tick-rate", o.tickRate, std::uint32_t{0}, kMaxTickRate, "N",
              "world ticks per second, 0 to 1000 (default 20; 0 pauses)");
    // No check for empty text here: the optional already tells a given name from an absent option.
    app.add_option_function<std::string>(
           "--world-name", [&o](const std::string& name) { o.worldName = name; },
           "the answer of WNAM (default: the world's own name)")
        ->option_text("TEXT");
    AddNumber(app, "--buffer-size", o.bufferSize, std::size_t{1}, kMaxBufferSize, "N",
              "capacity of the data area in bytes (default 1048576)");
    app.add_option("--log", o.logFile, "append each request received to FILE, one line each")
        ->option_text("FILE")
        ->check(notEmpty);
    // Port 0 has to pass the range check, since it asks for a free port, while an empty optional
    // means that the shared memory is served. The upper bound keeps the value within 16 bits.
    app.add_option_function<std::uint16_t>(
           "--socket-port", [&o](const std::uint16_t& port) { o.socketPort = port; },
           "serve the local TCP socket on port N instead of the shared\n"
           "memory (0: a free port, printed as \"socket port N\")")
        ->option_text("N")
        ->transform(WholeNumber(0, 65535));
    flag("--ready", o.ready, "print \"ready PID\" once serving (always done)");
    flag("--stdin-exit", o.stdinExit, "stop when standard input reaches its end");
    // The second range adds to the one set by AddOptional; both have to pass, so process number 0
    // is refused.
    AddOptional(app, "--parent", o.parentPid, "PID", "stop when process PID has ended")
        ->transform(WholeNumber(1, kU32Max));

    const char* faults = "Faults, for tests";
    const auto fault = [&](const char* name, bool& value, const char* help) {
        app.add_flag(name, value, help)->disable_flag_override()->group(faults);
    };
    fault("--no-profiler", o.noProfiler, "DBG: CPRO, SPRO and PROF fail");
    fault("--hang", o.hang, "take requests but never answer");
    fault("--exit-during-request", o.exitDuringRequest, "exit with code 3 right after taking a request");
    fault("--bad-magic", o.badMagic, "write \"c2e!\" instead of \"c2e@\"");
    fault("--no-request-event", o.noRequestEvent, "create only the mutex");
    fault("--no-result-event", o.noResultEvent, "create no result event");
    fault("--no-mapping", o.noMapping, "create no shared memory");
    AddOptional(app, "--header-buffer-size", o.headerBufferSize, "N", "write N as the header's buffer size")
        ->group(faults);
    AddOptional(app, "--reply-length", o.replyLength, "N", "write N as the data length of every reply")->group(faults);
    fault("--no-zero-byte", o.noZeroByte, "replies without their terminating zero byte");
    AddOptional(app, "--ticks-backwards", o.ticksBackwards, "N",
                "the tick counter jumps back 10 ticks after N reads of WTIK")
        ->group(faults);
    AddNumber(app, "--slow-ms", o.slowMs, std::uint32_t{0}, std::uint32_t{600000}, "N", "wait N ms before each reply")
        ->group(faults);
    fault("--garbage-replies", o.garbageReplies, "answer every request with random bytes");
    app.add_option("--edition", o.edition,
                   "the game's edition whose report labels DBG: PROF writes\n"
                   "(english, german, french, spanish, italian, dutch)")
        ->option_text("NAME")
        ->check(CLI::Validator(
            [](const std::string& name) {
                // FindEdition decides which names pass. The names in this message and in the help
                // are separate text and have to be changed along with it.
                return FindEdition(name) != nullptr
                           ? std::string()
                           : std::string("needs one of english, german, french, spanish, italian, dutch");
            },
            ""))
        ->group(faults);
    fault("--strict-requests", o.strictRequests, "serve only \"execute\" requests, refuse any other type");
    // Bound to a vector of pairs, so CLI11 takes the words two by two, and repeating the option
    // adds an answer instead of replacing the last one.
    app.add_option("--answer", o.answers, "reply REPLY when the script is exactly SCRIPT (repeatable)")
        ->option_text("SCRIPT REPLY")
        ->group(faults);
}

}  // namespace

// Both a good command line and --help return ok; the caller tells them apart by options.help.
// After an error ok stays false and the options may be partly filled, so they shouldn't be used.
SimOptionsResult ParseSimOptions(const std::vector<std::string>& args)
{
    SimOptionsResult result;
    CLI::App app("", "orvanta-sim");
    DefineSimOptions(app, result.options);
    // CLI11 takes the words last first.
    std::vector<std::string> words(args.rbegin(), args.rend());
    // CallForHelp is itself a CLI::Error, so it has to be caught first, or --help would be
    // reported as a failure.
    try {
        app.parse(words);
    } catch (const CLI::CallForHelp&) {
        result.options.help = true;
    } catch (const CLI::Error& error) {
        result.error = error.what();
        return result;
    }
    result.ok = true;
    return result;
}

// Runs the same definitions over a throwaway SimOptions, so the text lists the options that
// ParseSimOptions accepts and needs no parsing first.
std::string SimUsage()
{
    CLI::App app("", "orvanta-sim");
    SimOptions options;
    DefineSimOptions(app, options);
    return app.help();
}

}  // namespace Orvanta::Sim
