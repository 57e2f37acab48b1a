/*
 * Keeps a text file of changes made to a world's agents, with the old value of each agent listed.
 * FormatChangesRecord writes the form that RecordReader reads: a header line, then one block per
 * change from "change ID" to "end". StoreChange and ForgetChange load the whole record, alter the
 * list and save it all again. They stop if loading fails, so a record that can't be read isn't
 * replaced by a shorter one. A missing file counts as an empty record, which lets the first change
 * create it.
 */
#include "capture/ChangesRecord.h"

#include "capture/EngineText.h"
#include "platform/FilePath.h"
#include "platform/ReplaceFile.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <system_error>

namespace Orvanta {

namespace {

constexpr std::string_view kMagic = "orvanta-changes";
// More agents than one world can hold is a damaged count.
constexpr std::uint64_t kMaxAgentsPerChange = 100'000'000;

// Keeps a text on one line of the record, whatever it holds. The backslash is escaped too, or a
// text with a real "\n" in two characters would come back as a line end. Byte 0x1b becomes "\x1B":
// 0x1b >> 4 is 1 and 0x1b & 0xf is 11, the digit B. Bytes from 0x80 up pass unchanged, so UTF-8
// stays readable.
std::string Escape(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte would be negative and pass for a control character
        // below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// Takes small letters as well, though Escape writes capitals. Returns -1 for anything else.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Undoes Escape. On false, out holds the part decoded so far and must not be used.
bool Unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash as the last character has nothing to escape.
        if (++i >= text.size())
            return false;
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 'x': {
            // i stands on the "x", and both digits must lie within the text: "\x1B" has size 4 and
            // i + 2 is 3, which fits, while "\x1" has size 3 and fails.
            if (i + 2 >= text.size())
                return false;
            const int high = HexDigit(text[i + 1]);
            const int low = HexDigit(text[i + 2]);
            if (high < 0 || low < 0)
                return false;
            out += static_cast<char>(high * 16 + low);
            // Steps over the two digits; the loop's own ++i then leaves the last one.
            i += 2;
            break;
        }
        // An unknown escape is an error rather than plain text, since writing it back would change
        // it.
        default:
            return false;
        }
    }
    return true;
}

// Succeeds when the whole word is one number that fits T. "12a" fails because reading stops before
// its end, and "-3" fails for an unsigned T.
template <typename T>
bool Number(std::string_view word, T& value)
{
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && ptr == word.data() + word.size() && !word.empty();
}

// An id is what NewChangeId makes, or any short word of letters, digits, '-'
// and '_': nothing a line end, a blank or a control character could change
// when the record is written back.
bool IsChangeId(std::string_view word)
{
    if (word.empty() || word.size() > 64) {
        return false;
    }
    for (const char c : word) {
        const bool plain =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
        if (!plain) {
            return false;
        }
    }
    return true;
}

// Splits at blanks alone, and a run of blanks counts as one. The words are views into the text and
// live no longer than it does.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ')
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Reads the record line by line and stops at the first fault. Block and Agents leave their message
// in error and return false; Run turns it into a result through Fail, which adds the number of the
// last line read.
class RecordReader {
public:
    explicit RecordReader(std::string_view recordText) : text(recordText) {}

    ChangesRecordParse Run()
    {
        ChangesRecordParse result;
        std::string_view line;
        if (!NextLine(line)) {
            return Fail("the file is empty");
        }
        // An editor may have put a UTF-8 byte order mark first, which would otherwise spoil the
        // comparison with kMagic.
        if (line.size() >= 3 && line.substr(0, 3) == "\xEF\xBB\xBF") {
            line.remove_prefix(3);
        }
        const std::vector<std::string_view> header = Words(line);
        int version = 0;
        if (header.size() != 2 || header[0] != kMagic || !Number(header[1], version) || version < 1) {
            return Fail("this is not a record of changes (expected \"orvanta-changes 1\")");
        }
        // A later format is refused as a whole, while unknown lines inside a block of a known
        // format are passed over.
        if (version > kChangesRecordVersion) {
            return Fail("the record was written by a later version of Orvanta (format " + std::to_string(version) +
                        ")");
        }
        std::set<std::string> ids;
        while (NextLine(line)) {
            if (line.empty()) {
                continue;
            }
            const std::vector<std::string_view> words = Words(line);
            if (words.size() != 2 || words[0] != "change" || !IsChangeId(words[1])) {
                return Fail("expected \"change ID\"");
            }
            WorldChange change;
            change.id = std::string(words[1]);
            // Ids must be unique, because StoreChange and ForgetChange find a change by its id.
            if (!ids.insert(change.id).second) {
                return Fail("the change " + change.id + " is listed twice");
            }
            if (!Block(change)) {
                return Fail(error);
            }
            result.changes.push_back(std::move(change));
        }
        result.ok = true;
        return result;
    }

private:
    bool NextLine(std::string_view& line)
    {
        if (pos >= text.size()) {
            return false;
        }
        // find gives npos for a last line without a line end; min turns that into the end of the
        // text.
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        line = text.substr(pos, end - pos);
        // Drops the carriage return, so a file saved with Windows line ends reads the same.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        pos = end + 1;
        ++lineNumber;
        return true;
    }

    ChangesRecordParse Fail(const std::string& message) const
    {
        ChangesRecordParse result;
        result.error = "line " + std::to_string(std::max<std::size_t>(lineNumber, 1)) + ": " + message;
        return result;
    }

    // Returns false so that a caller can note the message and give up in one statement.
    bool Error(std::string message)
    {
        error = std::move(message);
        return false;
    }

    // Reads the lines after "change ID" up to and including "end". They may come in any order, and
    // a repeated key replaces the earlier value. Kind and classifier are required; the rest keep
    // their defaults when absent.
    bool Block(WorldChange& change)
    {
        bool haveKind = false;
        bool haveClassifier = false;
        std::string_view line;
        while (NextLine(line)) {
            if (line == "end") {
                if (!haveKind || !haveClassifier) {
                    return Error("the change " + change.id + " lacks its kind or classifier");
                }
                // Done at "end" and not at the kind line, since a factor line may follow the kind.
                if (change.kind == WorldChangeKind::Pause) {
                    change.factor = 1;  // a pause has no factor
                }
                return true;
            }
            const std::size_t space = line.find(' ');
            const std::string_view key = line.substr(0, space);
            // The value is all that follows the first blank, so "name Blue ball" keeps its inner
            // blank. A line without a blank is all key, with an empty value.
            const std::string_view value =
                space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
            if (key == "when" || key == "game" || key == "world" || key == "name") {
                std::string decoded;
                if (!Unescape(value, decoded)) {
                    return Error("a text holds a broken escape");
                }
                (key == "when"    ? change.when
                 : key == "game"  ? change.game
                 : key == "world" ? change.world
                                  : change.name) = std::move(decoded);
            } else if (key == "classifier") {
                const std::vector<std::string_view> numbers = Words(value);
                if (numbers.size() != 3 || !Number(numbers[0], change.classifier.family) ||
                    !Number(numbers[1], change.classifier.genus) || !Number(numbers[2], change.classifier.species)) {
                    return Error("expected \"classifier FAMILY GENUS SPECIES\"");
                }
                haveClassifier = true;
            } else if (key == "kind") {
                if (value != "pause" && value != "slow") {
                    return Error("the kind must be pause or slow");
                }
                change.kind = value == "pause" ? WorldChangeKind::Pause : WorldChangeKind::Slow;
                haveKind = true;
            } else if (key == "factor") {
                if (!Number(value, change.factor) || change.factor < 1) {
                    return Error("the factor must be a whole number from 1");
                }
            } else if (key == "agents") {
                std::uint64_t count = 0;
                if (!Number(value, count) || count > kMaxAgentsPerChange) {
                    return Error("expected \"agents COUNT\"");
                }
                // Agents has already set the error, so it mustn't be overwritten here.
                if (!Agents(change, count)) {
                    return false;
                }
            }
            // Any other line is something a later version added.
        }
        return Error("the change " + change.id + " has no \"end\" line");
    }

    // Takes exactly count lines as agents, and skips no empty ones. If the count is one too high,
    // "end" is taken for an agent and fails, as it is a single word.
    bool Agents(WorldChange& change, std::uint64_t count)
    {
        change.agents.clear();
        // Each agent needs at least four bytes, so a damaged count can't make
        // the reader reserve more than the file could hold.
        change.agents.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, (text.size() - pos) / 4 + 1)));
        std::string_view line;
        for (std::uint64_t i = 0; i < count; ++i) {
            if (!NextLine(line)) {
                return Error("the change " + change.id + " ends before its agents do");
            }
            const std::vector<std::string_view> numbers = Words(line);
            AgentOldValue agent;
            if (numbers.size() != 2 || !Number(numbers[0], agent.uniqueId) || !Number(numbers[1], agent.value)) {
                return Error("expected an agent's unique id and its old value");
            }
            change.agents.push_back(agent);
        }
        return true;
    }

    // A view of the caller's text, which must outlive the reader. The changes in the result hold
    // their own copies of the texts.
    std::string_view text;
    std::size_t pos = 0;
    std::size_t lineNumber = 0;
    std::string error;
};

// Looks for both kinds of slash: "data/changes.txt" gives "data". A bare file name gives an empty
// folder, which SaveChangesRecord takes as nothing to create.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// Must stay in step with RecordReader::Block. The id is written without escaping, so it has to be
// one IsChangeId accepts, or the record can't be read back.
std::string FormatChangesRecord(const std::vector<WorldChange>& changes)
{
    std::string text = std::string(kMagic) + " " + std::to_string(kChangesRecordVersion) + "\n";
    for (const WorldChange& change : changes) {
        text += "change " + change.id + "\n";
        text += "when " + Escape(change.when) + "\n";
        text += "game " + Escape(change.game) + "\n";
        text += "world " + Escape(change.world) + "\n";
        // The reader expects ToString to give three whole numbers parted by blanks.
        text += "classifier " + change.classifier.ToString() + "\n";
        if (!change.name.empty()) {
            text += "name " + Escape(change.name) + "\n";
        }
        text += change.kind == WorldChangeKind::Pause ? "kind pause\n" : "kind slow\n";
        if (change.kind == WorldChangeKind::Slow) {
            text += "factor " + std::to_string(change.factor) + "\n";
        }
        // The count comes before the agents, because the reader relies on it to know which lines
        // are agents.
        text += "agents " + std::to_string(change.agents.size()) + "\n";
        for (const AgentOldValue& agent : change.agents) {
            text += std::to_string(agent.uniqueId) + " " + std::to_string(agent.value) + "\n";
        }
        text += "end\n";
    }
    return text;
}

ChangesRecordParse ParseChangesRecord(std::string_view text)
{
    return RecordReader(text).Run();
}

// On success the error is empty and a missing file gives no changes. Any other trouble gives ok as
// false, so callers can tell "nothing recorded" from "can't tell".
ChangesRecordParse LoadChangesRecord(const std::string& path)
{
    ChangesRecordParse result;
    std::error_code ec;
    std::filesystem::path file;
    try {
        file = PathFromUtf8(path);
    } catch (const std::exception&) {
        result.error = "the name of the record of changes can't be used: " + path;
        return result;
    }
    const auto status = std::filesystem::status(file, ec);
    // Tested before ec, since the library may set ec for a missing file too.
    if (status.type() == std::filesystem::file_type::not_found) {
        result.ok = true;
        return result;
    }
    if (ec || status.type() != std::filesystem::file_type::regular) {
        result.error = "the record of changes " + path + " is not a file that can be read";
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read usually comes up short and ends the loop, yet gcount still tells how many
        // bytes it brought, so they are appended before the stream is tested again.
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Checked after each piece, so reading stops at most one 64 KiB buffer past the limit.
        if (text.size() > kMaxChangesRecordBytes) {
            result.error = "the record of changes " + path + " is larger than 256 MiB";
            return result;
        }
    }
    // A file that couldn't be opened never enters the loop and has no end-of-file mark, so it is
    // caught here as well.
    if (in.bad() || !in.eof()) {
        result.error = "the record of changes " + path + " couldn't be read";
        return result;
    }
    result = ParseChangesRecord(text);
    if (!result.ok) {
        result.error = "the record of changes " + path + " is damaged: " + result.error;
    }
    return result;
}

FileResult SaveChangesRecord(const std::string& path, const std::vector<WorldChange>& changes)
{
    const std::string folder = FolderOf(path);
    if (!folder.empty()) {
        std::error_code ec;
        try {
            // A folder that can't be made is noted in ec and not reported here; the result then
            // comes from the write below. The catch covers a name that can't be converted.
            std::filesystem::create_directories(PathFromUtf8(folder), ec);
        } catch (const std::exception&) {
            return {false, "The folder's name can't be used."};
        }
    }
    return ReplaceFileContents(path, FormatChangesRecord(changes));
}

// A change with a known id is replaced in its place, so the order stays; a new one goes to the
// end. Storing the same change twice therefore leaves one entry.
FileResult StoreChange(const std::string& path, const WorldChange& change)
{
    ChangesRecordParse record = LoadChangesRecord(path);
    if (!record.ok) {
        return {false, record.error};
    }
    const auto it = std::find_if(record.changes.begin(), record.changes.end(),
                                 [&](const WorldChange& c) { return c.id == change.id; });
    if (it != record.changes.end()) {
        *it = change;
    } else {
        record.changes.push_back(change);
    }
    return SaveChangesRecord(path, record.changes);
}

FileResult ForgetChange(const std::string& path, const std::string& id)
{
    ChangesRecordParse record = LoadChangesRecord(path);
    if (!record.ok) {
        return {false, record.error};
    }
    const auto removed = std::erase_if(record.changes, [&](const WorldChange& c) { return c.id == id; });
    // An unknown id is a success and nothing is written, so forgetting twice does no harm and a
    // missing record isn't created.
    if (removed == 0) {
        return {true, {}};
    }
    return SaveChangesRecord(path, record.changes);
}

// A slow change with factor 4 ends in " by 4"; a pause shows no factor. The name passes through
// EngineTextForMessage, while the record keeps it as it was.
std::string DescribeChange(const WorldChange& change)
{
    std::string text = change.kind == WorldChangeKind::Pause ? "Pause " : "Slow ";
    text += change.classifier.ToString();
    if (!change.name.empty()) {
        text += " (" + EngineTextForMessage(change.name) + ")";
    }
    if (change.kind == WorldChangeKind::Slow) {
        text += " by " + std::to_string(change.factor);
    }
    return text;
}

// Makes 16 hexadecimal digits out of 64 bits, a form IsChangeId accepts. The digits are taken from
// the lowest four bits upwards, so they read in reverse, which doesn't matter for an id.
std::string NewChangeId()
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    // random_device may give the same sequence on some platforms; mixing in the clock makes the
    // ids differ between runs there too.
    std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::string id(16, '0');
    for (char& c : id) {
        c = kHex[bits & 0xf];
        bits >>= 4;
    }
    return id;
}

std::string UtcTimestampNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
#if defined(_WIN32)
    // Takes the result first and the time second, the reverse of gmtime_r. Both fill the caller's
    // own struct instead of a shared one.
    gmtime_s(&utc, &now);
#else
    gmtime_r(&now, &utc);
#endif
    char buffer[32];
    // The text has 20 characters and its closing zero, which fits the 32 bytes. Its fields run
    // from year to second with fixed widths, so sorting as text sorts by time.
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

}  // namespace Orvanta
