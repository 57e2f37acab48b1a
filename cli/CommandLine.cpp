/*
 * Builds the program's command line on CLI11, parses it, and writes the help and the usage errors.
 * SetUpProgramCommandLine comes first, then AddCommandLine for each command, then the options with
 * RequireText and RequireNumber, and ParseCommandLine last, because each step works on what the
 * one before has added. Its result tells the caller whether to run, show HelpText or report a
 * UsageError, and for which command. ParseCommandAlone takes the same path for one command on a
 * parser of its own. HelpLayout gives the help texts their form.
 */
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <memory>
#include <sstream>
#include <system_error>
#include <utility>

namespace Orvanta::Cli {

namespace {

constexpr const char* kProgram = "orvanta-cli";
constexpr const char* kVerboseFlag = "-v,--verbose";
constexpr const char* kVerboseHelp = "write the diagnostic log to standard error (also ORVANTA_VERBOSE=1)";

// The help's layout: the usage line first, then the description, the options
// (short and long names as "-n, --ticks N", long-only ones aligned under the
// long names) and the footer. A command's help shows its own description;
// the program's list of commands shows each command's one-line summary.
class HelpLayout final : public CLI::Formatter {
public:
    explicit HelpLayout(std::string longDescription = {}) : description(std::move(longDescription))
    {
        column_width(25);
        label("OPTIONS", "options");
        label("SUBCOMMAND", "COMMAND");
    }

    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override
    {
        std::string out = make_usage(app, std::move(name));
        // A command's CLI11 description is the short summary for the program's list, so its long
        // text comes from the layout; the program's layout has none and falls back on CLI11's.
        const std::string& shown = description.empty() ? app->get_description() : description;
        if (!shown.empty()) {
            out += "\n" + shown + "\n";
        }
        out += make_groups(app, mode);
        out += make_subcommands(app, mode);
        const std::string footer = app->get_footer();
        if (!footer.empty()) {
            out += "\n" + footer + "\n";
        }
        return out;
    }

    // "Usage: orvanta-cli capture [options] --output FILE": the required
    // options and the arguments by name.
    std::string make_usage(const CLI::App* app, std::string name) const override
    {
        std::string out = get_label("Usage") + ": " + name;
        if (!app->get_options([](const CLI::Option* option) { return option->nonpositional(); }).empty()) {
            out += " [" + get_label("OPTIONS") + "]";
        }
        // Each required option must have a long name, since the first one is taken without a look.
        // Its option text stands for the value.
        for (const CLI::Option* option :
             app->get_options([](const CLI::Option* o) { return o->nonpositional() && o->get_required(); })) {
            out += " --" + option->get_lnames().front() + " " + option->get_option_text();
        }
        for (const CLI::Option* option : app->get_options([](const CLI::Option* o) { return o->get_positional(); })) {
            out += " " + option->get_name(true, false);
        }
        // CLI11 keeps option groups as subcommands without a name; those are no commands to offer.
        if (!app->get_subcommands([](const CLI::App* sub) { return !sub->get_name().empty(); }).empty()) {
            out += " " + get_label("SUBCOMMAND") + " [" + get_label("OPTIONS") + "]";
        }
        return out + "\n";
    }

    std::string make_option(const CLI::Option* option, bool positional) const override
    {
        std::string name;
        if (positional) {
            name = option->get_name(true, false);
        } else {
            const std::vector<std::string>& shorts = option->get_snames();
            // Four blanks take the place of "-n, ", so that long names start in the same column.
            name = shorts.empty() ? "    " : "-" + shorts.front() + ", ";
            name += "--" + option->get_lnames().front();
            if (option->get_type_size() != 0) {
                name += " " + option->get_option_text();
            }
        }
        std::ostringstream out;
        CLI::detail::format_help(out, name, option->get_description(), get_column_width());
        return out.str();
    }

    std::string make_subcommand(const CLI::App* command) const override
    {
        std::ostringstream out;
        CLI::detail::format_help(out, command->get_name(), command->get_description(), 12);
        return out.str();
    }

private:
    std::string description;
};

}  // namespace

// Has to run before commands are added: CLI11 copies the help flag and the option defaults into a
// subcommand when it is created, and later changes don't reach it.
void SetUpProgramCommandLine(CLI::App& program)
{
    program.name(kProgram);
    program.formatter(std::make_shared<HelpLayout>());
    program.set_help_flag("-h,--help", "show this text");
    program.add_flag(kVerboseFlag, kVerboseHelp);
    program.require_subcommand(1, 1);
    // An option given twice takes its last value.
    program.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    program.footer("'orvanta-cli COMMAND --help' describes one command.");
}

CLI::App& AddCommandLine(CLI::App& program, const char* name, const char* summary, const char* description,
                         const char* exitStatus)
{
    CLI::App& command = *program.add_subcommand(name, summary);
    command.group("Commands");
    command.formatter(std::make_shared<HelpLayout>(description));
    command.footer(exitStatus);
    // Taken after the command's name as well as before it.
    command.add_flag(kVerboseFlag, kVerboseHelp);
    return command;
}

void RequireText(CLI::App& command, const char* name)
{
    // A validator's empty answer means the value is accepted; a text is the reason for refusing
    // it. It sees only values that are given, so a missing option is left to required().
    command.get_option(name)->transform(CLI::Validator(
        [](const std::string& text) { return text.empty() ? std::string("needs a text that is not empty") : ""; }, ""));
}

void RequireNumber(CLI::App& command, const char* name, long long low, long long high)
{
    const std::string range = "needs a number from " + std::to_string(low) + " to " + std::to_string(high);
    // Runs before CLI11 converts the text. from_chars has to use up the whole word, so "1200x",
    // "+5" and " 5" are refused, and so is a number too large for long long. range is captured by
    // copy, as the check runs after this call has returned.
    command.get_option(name)->transform(CLI::Validator(
        [low, high, range](std::string& text) {
            long long value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, failure] = std::from_chars(text.data(), end, value);
            if (text.empty() || failure != std::errc() || stop != end || value < low || value > high) {
                return range;
            }
            // CLI11 reads "010" as octal: the number goes on without its zeros.
            text = std::to_string(value);
            return std::string();
        },
        ""));
}

CommandLineParse ParseCommandLine(CLI::App& program, const std::vector<std::string>& args)
{
    CommandLineParse result;
    // CLI11 takes the words last first.
    std::vector<std::string> words(args.rbegin(), args.rend());
    // CLI11 signals a help request by an exception that also derives from CLI::Error, so the help
    // handlers have to stand before the general one.
    try {
        program.parse(words);
        result.outcome = CommandLineParse::Outcome::Run;
    } catch (const CLI::CallForHelp&) {
        result.outcome = CommandLineParse::Outcome::Help;
    } catch (const CLI::CallForAllHelp&) {
        result.outcome = CommandLineParse::Outcome::Help;
    } catch (const CLI::Error& error) {
        result.outcome = CommandLineParse::Outcome::Error;
        result.error = error.what();
    }
    // A command counts as named even when its own options failed, so that the error is shown under
    // its name.
    const std::vector<CLI::App*> named = program.get_subcommands();
    if (!named.empty()) {
        result.command = named.front();
    } else if (result.outcome == CommandLineParse::Outcome::Error) {
        // With no command recognised, a clearer text replaces CLI11's: {"captur"} gives "unknown
        // command 'captur'". A first word with a dash is an option, so CLI11's text about it
        // stays.
        if (args.empty()) {
            result.error = "no command given";
        } else if (!args.front().empty() && args.front().front() != '-') {
            result.error = "unknown command '" + args.front() + "'";
        }
    }
    return result;
}

bool VerboseRequested(const CLI::App& program, const CLI::App* command)
{
    return program.count("--verbose") > 0 || (command != nullptr && command->count("--verbose") > 0);
}

std::string HelpText(const CLI::App& program, const CLI::App* command)
{
    if (command == nullptr) {
        return program.get_formatter()->make_help(&program, kProgram, CLI::AppFormatMode::Normal);
    }
    // The formatter is called directly so that the program's name can stand before the command's
    // in the usage line.
    return command->get_formatter()->make_help(command, std::string(kProgram) + " " + command->get_name(),
                                               CLI::AppFormatMode::Normal);
}

int UsageError(const CLI::App& program, const CLI::App* command, const std::string& error, std::ostream& err)
{
    if (command == nullptr) {
        err << kProgram << ": " << error << "\n\n" << HelpText(program, nullptr);
    } else {
        err << kProgram << " " << command->get_name() << ": " << error << "\n";
        err << "Try '" << kProgram << " " << command->get_name() << " --help'.\n";
    }
    return kExitUsage;
}

std::string ParseCommandAlone(const std::vector<std::string>& args, const std::function<CliCommand(CLI::App&)>& add,
                              bool& help)
{
    CLI::App program;
    SetUpProgramCommandLine(program);
    const CliCommand command = add(program);
    // The command's name goes in front, as the program's parser expects it: {"-n", "5"} becomes
    // {"capture", "-n", "5"}.
    std::vector<std::string> words{command.commandLine->get_name()};
    words.insert(words.end(), args.begin(), args.end());
    const CommandLineParse parsed = ParseCommandLine(program, words);
    help = parsed.outcome == CommandLineParse::Outcome::Help;
    if (parsed.outcome == CommandLineParse::Outcome::Error) {
        return parsed.error;
    }
    // check runs only after a good parse, since it judges the options the parse has filled. It is
    // called here while program, which owns the parser that command points to, is still alive.
    return help ? std::string() : command.check();
}

}  // namespace Orvanta::Cli
