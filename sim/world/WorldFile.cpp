/*
 * Turns the text of a world file into a WorldDescription, or into an error message that starts
 * with the line number. ReadWorldFile loads a file into memory and hands it to ParseWorldText,
 * which runs a fresh Reader over the text line by line. Each line either adds to the description
 * being built or stops the reading at the first error, and then none of the description is handed
 * out. The limits on agents, pointer agents and names hold across lines, so the Reader carries
 * running totals from one line to the next. Parsing works on views into the text, and what the
 * description keeps is copied into strings of its own.
 */
#include "sim/world/WorldFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <tuple>
#include <vector>

namespace Orvanta::Sim {

namespace {

bool IsSpace(char c)
{
    // A line feed isn't listed because Run has already cut the text at each one. The carriage
    // return is, so Trim drops it from files with CR LF line ends.
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The words are views into `text`, so they are good only as long as the characters behind it. Runs
// of blanks yield no empty words.
std::vector<std::string_view> Split(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsSpace(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number from low to high, both included. from_chars skips no blanks and
// takes no plus sign, and it reports an empty word or a value too large for T as an error; "12x"
// fails because parsing stops before the end of the word.
template <typename T>
std::optional<T> Whole(std::string_view word, T low, T high)
{
    T value{};
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || ptr != word.data() + word.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> Real(std::string_view word, double low, double high)
{
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also reads "inf" and "nan". The isfinite test is needed for nan, which compares
    // false with both bounds and would otherwise pass.
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value) || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

bool HasControl(std::string_view text)
{
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // count as below 0x20, so UTF-8 names would be refused.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return true;
    }
    return false;
}

// The error messages below write these limits out in digits, so a changed limit needs its message
// changed too.
constexpr std::int32_t kMaxNumber = std::numeric_limits<std::int32_t>::max();
constexpr double kMaxCostUs = 1e9;
constexpr double kMaxBirthsPerMinute = 1e6;
constexpr double kMaxLifetimeSeconds = 1e8;

// Good for one text only: Run moves the finished description out, and the totals and names are
// never reset.
class Reader {
public:
    WorldFileResult Run(std::string_view text)
    {
        WorldFileResult result;
        std::size_t lineNumber = 0;
        std::size_t pos = 0;
        // With <=, a text that is empty or ends in a line feed gives one last empty line, which
        // Line accepts. The npos test then ends the loop.
        while (pos <= text.size()) {
            const std::size_t end = text.find('\n', pos);
            const std::string_view line =
                text.substr(pos, end == std::string_view::npos ? text.size() - pos : end - pos);
            ++lineNumber;
            if (!Line(line)) {
                // Only the error is filled in here; result.description stays as constructed, so
                // directives may change `world` before they find a fault later in their line.
                result.error = "line " + std::to_string(lineNumber) + ": " + error;
                return result;
            }
            if (end == std::string_view::npos)
                break;
            pos = end + 1;
        }
        result.ok = true;
        result.description = std::move(world);
        return result;
    }

private:
    // Always returns false, so a parsing step can record its message and give up in one return
    // statement.
    bool Fail(std::string message)
    {
        error = std::move(message);
        return false;
    }

    bool Line(std::string_view raw)
    {
        // Only a # at the front makes a comment. Further along the line it is ordinary text, so a
        // name may contain one.
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#')
            return true;
        // A script's source is its own text, "name=" and all.
        if (line.substr(0, 6) == "script" && (line.size() == 6 || IsSpace(line[6])))
            return Script(line);
        // "name=" takes the rest of the line, so names may hold blanks.
        std::string_view nameText;
        bool named = false;
        // The first name= that follows a blank splits the line, so a later one belongs to the
        // name: "name=a name=b" gives the name "a name=b".
        const std::size_t namePos = FindNameOption(line);
        if (namePos != std::string_view::npos) {
            nameText = Trim(line.substr(namePos + 5));
            line = Trim(line.substr(0, namePos));
            named = true;
            if (HasControl(nameText))
                return Fail("a name may not hold control characters");
        }
        const std::vector<std::string_view> words = Split(line);
        if (words.empty())
            return Fail("expected a directive before name=");
        const std::string_view directive = words[0];
        if (directive == "world-name") {
            if (named)
                return Fail("world-name takes its text directly");
            // Taken from the line rather than from `words`, so blanks inside the name stay as
            // written. A tab inside it is refused as a control character.
            const std::string_view rest = Trim(line.substr(directive.size()));
            if (HasControl(rest))
                return Fail("a world name may not hold control characters");
            world.name = std::string(rest);
            return true;
        }
        if (directive == "engine-work") {
            if (named || words.size() < 2)
                return Fail("expected: engine-work MICROSECONDS [jitter=F]");
            const auto us = Real(words[1], 0.0, kMaxCostUs);
            if (!us)
                return Fail("engine-work needs microseconds from 0 to 1000000000");
            world.engineWorkUs = *us;
            // A scratch group lets Options parse the jitter here too. It starts at 0, so a later
            // engine-work line without jitter= also clears the jitter of an earlier one.
            AgentGroup options;
            if (!Options(words, 2, options, true))
                return false;
            world.engineWorkJitter = options.jitter;
            return true;
        }
        if (directive == "render-work") {
            if (named || words.size() != 2)
                return Fail("expected: render-work MICROSECONDS");
            const auto us = Real(words[1], 0.0, kMaxCostUs);
            if (!us)
                return Fail("render-work needs microseconds from 0 to 1000000000");
            world.renderWorkUs = *us;
            return true;
        }
        if (directive == "engine-classifier-lookup") {
            if (named || words.size() != 1)
                return Fail("engine-classifier-lookup takes nothing after it");
            world.engineClassifierLookup = true;
            return true;
        }
        if (directive == "agents" || directive == "classifiers") {
            // A name= with nothing after it passes an empty string, the same as giving no name.
            return Agents(words, directive == "classifiers", named ? std::string(nameText) : std::string());
        }
        return Fail("unknown directive '" + std::string(directive) + "'");
    }

    // Finds "name=" only where a blank comes before it, so a word like "nickname=x" doesn't count.
    // Returns npos when there is none.
    static std::size_t FindNameOption(std::string_view line)
    {
        std::size_t pos = 0;
        while ((pos = line.find("name=", pos)) != std::string_view::npos) {
            if (pos > 0 && IsSpace(line[pos - 1]))
                return pos;
            pos += 5;
        }
        return std::string_view::npos;
    }

    // Reads the words from `first` on into the group, in any order; an option given twice keeps
    // its last value. With jitterOnly the other options are reported as unknown.
    bool Options(const std::vector<std::string_view>& words, std::size_t first, AgentGroup& group, bool jitterOnly)
    {
        for (std::size_t i = first; i < words.size(); ++i) {
            const std::string_view word = words[i];
            if (word.substr(0, 7) == "jitter=") {
                const auto jitter = Real(word.substr(7), 0.0, 1.0);
                if (!jitter)
                    return Fail("jitter must be a number from 0 to 1");
                group.jitter = *jitter;
            } else if (!jitterOnly && word.substr(0, 9) == "interval=") {
                // 0 is refused because agents update when (tick + phase) % interval is 0, which
                // needs a divisor of at least 1.
                const auto interval = Whole<std::uint32_t>(word.substr(9), 1, 1'000'000);
                if (!interval)
                    return Fail("interval must be a whole number from 1 to 1000000");
                group.interval = *interval;
            } else if (!jitterOnly && word.substr(0, 7) == "births=") {
                const auto rate = Real(word.substr(7), 0.0, kMaxBirthsPerMinute);
                if (!rate)
                    return Fail("births must be agents per minute from 0 to 1000000");
                group.birthsPerMinute = *rate;
            } else if (!jitterOnly && word.substr(0, 4) == "cap=") {
                // A birthCap of 0 stands for no cap, so that is expressed by leaving the option
                // out.
                const auto cap = Whole<std::uint32_t>(word.substr(4), 1, static_cast<std::uint32_t>(kMaxWorldAgents));
                if (!cap)
                    return Fail("cap must be a whole number from 1 to 1000000");
                group.birthCap = *cap;
            } else if (!jitterOnly && word.substr(0, 9) == "lifetime=") {
                // The lowest value is one tick: 0.05 seconds at 20 ticks a second. A lifetime of 0
                // means living for ever and is likewise had by leaving the option out.
                const auto seconds = Real(word.substr(9), 0.05, kMaxLifetimeSeconds);
                if (!seconds)
                    return Fail("lifetime must be seconds of world time from 0.05 to 100000000");
                group.lifetimeSeconds = *seconds;
            } else if (!jitterOnly && word == "paused") {
                group.paused = true;
            } else if (!jitterOnly && word.substr(0, 5) == "tick=") {
                const auto rate = Whole<std::int32_t>(word.substr(5), 0, kMaxNumber);
                if (!rate)
                    return Fail("tick must be a whole number from 0 to 2147483647");
                group.timerRate = *rate;
            } else if (!jitterOnly && word.substr(0, 6) == "timer=") {
                const auto cost = Real(word.substr(6), 0.0, kMaxCostUs);
                if (!cost)
                    return Fail("timer must be microseconds from 0 to 1000000000");
                group.timerCostUs = *cost;
            } else {
                return Fail("unknown option '" + std::string(word) + "'");
            }
        }
        return true;
    }

    // script FAMILY GENUS SPECIES EVENT SOURCE: the source is the rest of the
    // line, with \n for a line break and \\ for a backslash. It is kept as
    // text and never run, so it may use commands this engine doesn't know.
    bool Script(std::string_view line)
    {
        std::string_view rest = Trim(line.substr(6));
        std::array<std::int32_t, 4> numbers{};
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            // When no blank follows, find_first_of gives npos and min cuts it to the length. If
            // the line runs out of numbers, the empty word fails in Whole, so missing and
            // malformed numbers share one message.
            const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
            const auto number = Whole<std::int32_t>(rest.substr(0, end), 0, i == 3 ? 255 : kMaxNumber);
            if (!number)
                return Fail("expected: script FAMILY GENUS SPECIES EVENT SOURCE (numbers from 0, the event up to 255)");
            numbers[i] = *number;
            rest = Trim(rest.substr(end));
        }
        if (rest.empty())
            return Fail("a script needs its source after the event number");
        std::string source;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            // Other escapes, and a backslash at the very end, are kept as they stand.
            if (rest[i] == '\\' && i + 1 < rest.size() && (rest[i + 1] == 'n' || rest[i + 1] == '\\')) {
                source += rest[i + 1] == 'n' ? '\n' : '\\';
                // Skips the second character of the pair, so the text \\n becomes a backslash and
                // an n: its second backslash isn't read again as the start of \n.
                ++i;
            } else {
                source += rest[i];
            }
        }
        world.scripts.push_back({{numbers[0], numbers[1], numbers[2]}, numbers[3], std::move(source)});
        return true;
    }

    // agents FAMILY GENUS SPECIES COUNT KIND COST [options] [name=TEXT]
    // classifiers FAMILY GENUS FIRST-SPECIES HOW-MANY COUNT KIND COST [options] [name=TEXT]
    bool Agents(const std::vector<std::string_view>& words, bool range, std::string name)
    {
        // Counts the directive word itself. The classifiers form has one more, HOW-MANY, and `at`
        // steps over it so that both forms share the code after it.
        const std::size_t fixed = range ? 8 : 7;
        if (words.size() < fixed) {
            return Fail(
                range ? "expected: classifiers FAMILY GENUS FIRST-SPECIES HOW-MANY COUNT KIND COST-US "
                        "[interval=N] [jitter=F] [paused] [births=PER-MINUTE] [cap=N] [lifetime=SECONDS] [name=TEXT]"
                      : "expected: agents FAMILY GENUS SPECIES COUNT KIND COST-US [interval=N] "
                        "[jitter=F] [paused] [births=PER-MINUTE] [cap=N] [lifetime=SECONDS] [name=TEXT]");
        }
        AgentGroup group;
        const auto family = Whole<std::int32_t>(words[1], 0, kMaxNumber);
        const auto genus = Whole<std::int32_t>(words[2], 0, kMaxNumber);
        const auto species = Whole<std::int32_t>(words[3], 0, kMaxNumber);
        if (!family || !genus || !species) {
            return Fail("family, genus and species must be whole numbers from 0 to 2147483647");
        }
        group.classifier = {*family, *genus, *species};
        std::uint32_t howMany = 1;
        std::size_t at = 4;
        if (range) {
            const auto many = Whole<std::uint32_t>(words[at++], 1, static_cast<std::uint32_t>(kMaxWorldAgents));
            if (!many)
                return Fail("the number of classifiers must be from 1 to 1000000");
            // Summed in 64 bits, since the sum can pass the 32-bit range. From species 2147483647
            // a count of 1 still fits, while 2 would end at 2147483648 and is refused.
            if (static_cast<std::int64_t>(*species) + *many - 1 > kMaxNumber) {
                return Fail("the species numbers run past 2147483647");
            }
            howMany = *many;
        }
        const auto count = Whole<std::uint32_t>(words[at++], 0, static_cast<std::uint32_t>(kMaxWorldAgents));
        if (!count)
            return Fail("the agent count must be from 0 to 1000000");
        group.count = *count;
        const auto kind = AgentKindFromName(words[at++]);
        if (!kind)
            return Fail("the kind must be simple, pointer, compound, vehicle or creature");
        group.kind = *kind;
        const auto cost = Real(words[at++], 0.0, kMaxCostUs);
        if (!cost)
            return Fail("the cost must be microseconds from 0 to 1000000000");
        group.costUs = *cost;
        if (!Options(words, at, group, false))
            return false;
        group.name = std::move(name);

        // Both factors can be 1000000, and their product doesn't fit in 32 bits. For 10
        // classifiers of 3 agents each, `adding` is 30.
        const std::uint64_t adding = static_cast<std::uint64_t>(group.count) * howMany;
        if (agents + adding > kMaxWorldAgents) {
            return Fail("the world would hold more than 1000000 agents");
        }
        // Because `adding` must be 1, a pointer line with a count of 0 is refused as well as one
        // with several. A file with no pointer line passes; World then supplies the agent.
        if (group.kind == AgentKind::Pointer && (adding != 1 || pointers > 0)) {
            return Fail("a world holds exactly one pointer agent");
        }
        if (group.kind == AgentKind::Pointer &&
            (group.birthsPerMinute > 0.0 || group.birthCap != 0 || group.lifetimeSeconds > 0.0)) {
            return Fail("the pointer agent is neither born nor dies");
        }
        // births=0 counts as no births here, so it doesn't satisfy a cap either.
        if (group.birthCap != 0 && group.birthsPerMinute <= 0.0) {
            return Fail("cap= limits births: give births= too");
        }
        // A range becomes one group per species, alike in everything else: first species 5 with 3
        // classifiers gives 5, 6 and 7. The range check above keeps this addition from
        // overflowing.
        for (std::uint32_t i = 0; i < howMany; ++i) {
            AgentGroup one = group;
            one.classifier.species = group.classifier.species + static_cast<std::int32_t>(i);
            if (!one.name.empty()) {
                const auto key = std::make_tuple(one.classifier.family, one.classifier.genus, one.classifier.species);
                // emplace leaves an existing entry alone, so the first name given to a classifier
                // stands. Repeating that name is fine, a different one is an error, and groups
                // without a name are not compared.
                const auto [it, inserted] = names.emplace(key, one.name);
                if (!inserted && it->second != one.name) {
                    return Fail("classifier " + one.classifier.ToString() + " is already named '" + it->second + "'");
                }
            }
            world.groups.push_back(std::move(one));
        }
        agents += adding;
        if (group.kind == AgentKind::Pointer)
            ++pointers;
        return true;
    }

    // Filled in as lines are read, and handed out only when every line was accepted.
    WorldDescription world;
    std::string error;
    // Agents the groups start with, summed over the lines so far. It never exceeds
    // kMaxWorldAgents, and later births are not part of it.
    std::uint64_t agents = 0;
    int pointers = 0;
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, std::string> names;
};

}  // namespace

WorldFileResult ParseWorldText(std::string_view text)
{
    return Reader().Run(text);
}

WorldFileResult ReadWorldFile(const std::string& path)
{
    WorldFileResult result;
    // Binary mode passes the bytes through unchanged; carriage returns are dealt with when the
    // lines are trimmed.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        result.error = "cannot open the world file '" + path + "'";
        return result;
    }
    std::string text;
    char buffer[65536];
    constexpr std::size_t kMaxWorldFileBytes = std::size_t{256} << 20;
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, got);
        // Checked after each block, so memory use stops at most one buffer past the limit. A file
        // of exactly 256 MiB is still accepted.
        if (text.size() > kMaxWorldFileBytes) {
            std::fclose(file);
            result.error = "the world file '" + path + "' is larger than 256 MiB";
            return result;
        }
    }
    // fread returns 0 both at the end of the file and on an error. ferror tells them apart and
    // must be asked before fclose; after an error the part already read is dropped, not parsed as
    // a shorter world.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        result.error = "cannot read the world file '" + path + "'";
        return result;
    }
    return ParseWorldText(text);
}

}  // namespace Orvanta::Sim
