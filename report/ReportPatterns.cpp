#include "report/ReportPatterns.h"

#include "report/ReportText.h"

#include <cstddef>

namespace ReportPatterns {
namespace {

using ReportText::IsSpace;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The class [-+0-9.eE] of the header and footer numbers.
bool IsNumberChar(char c)
{
    return IsDigit(c) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// A cursor over the text. The patterns are built so that every repetition is
// followed by something it can't take (digits by white space, white space by a
// letter or a parenthesis), so greedy matching never has to give anything back:
// one forward pass decides each of them.
class Scanner {
public:
    explicit Scanner(std::string_view text) : pos_(text.data()), end_(text.data() + text.size()) {}

    // \s*
    void SkipSpace()
    {
        while (pos_ < end_ && IsSpace(*pos_)) {
            ++pos_;
        }
    }

    // \s+
    bool SkipSomeSpace()
    {
        const char* const start = pos_;
        SkipSpace();
        return pos_ > start;
    }

    bool Literal(std::string_view literal)
    {
        if (static_cast<std::size_t>(end_ - pos_) < literal.size() ||
            std::string_view(pos_, literal.size()) != literal) {
            return false;
        }
        pos_ += literal.size();
        return true;
    }

    // The longest run of characters of the class here; empty when there is none.
    template <typename IsMember>
    std::string_view Run(IsMember isMember)
    {
        const char* const start = pos_;
        while (pos_ < end_ && isMember(*pos_)) {
            ++pos_;
        }
        return {start, static_cast<std::size_t>(pos_ - start)};
    }

    bool AtEnd() const { return pos_ == end_; }

    // \s*$
    bool AtEndAfterSpace()
    {
        SkipSpace();
        return AtEnd();
    }

    // (?:\s*\((.*)\))?\s*$ where the next character is the opening parenthesis
    // (the white space before it is already skipped). (.*) is greedy and .
    // takes anything but a line feed or a carriage return, so the group runs to
    // the last closing parenthesis, which only white space may follow: that is,
    // the last character other than white space. No earlier parenthesis can
    // do, since the last one would follow it.
    bool ParenthesisedToEnd(std::string_view& inside)
    {
        if (pos_ == end_ || *pos_ != '(') {
            return false;
        }
        const char* last = end_;
        while (last > pos_ && IsSpace(last[-1])) {
            --last;
        }
        if (last[-1] != ')' || last - 1 == pos_) {
            return false;
        }
        const char* const open = pos_;
        const char* const close = last - 1;
        for (const char* p = open + 1; p < close; ++p) {
            if (*p == '\n' || *p == '\r') {
                return false;
            }
        }
        inside = std::string_view(open + 1, static_cast<std::size_t>(close - open - 1));
        pos_ = end_;
        return true;
    }

private:
    const char* pos_;
    const char* end_;
};

// \s*([-+0-9.eE]+)\s*$ after a label, giving the number group.
bool NumberToEnd(Scanner& scan, std::string_view& number)
{
    scan.SkipSpace();
    number = scan.Run(IsNumberChar);
    return !number.empty() && scan.AtEndAfterSpace();
}

}  // namespace

bool MatchHeader(std::string_view line, HeaderMatch& match)
{
    Scanner scan(line);
    scan.SkipSpace();
    if (!scan.Literal("Profile ticks:")) {
        return false;
    }
    scan.SkipSpace();
    match.ticks = scan.Run(IsDigit);
    return !match.ticks.empty() && scan.SkipSomeSpace() && scan.Literal("Average PACE:") &&
           NumberToEnd(scan, match.pace);
}

bool MatchClassifier(std::string_view text, ClassifierMatch& match)
{
    Scanner scan(text);
    scan.SkipSpace();
    match.family = scan.Run(IsDigit);
    if (match.family.empty() || !scan.SkipSomeSpace()) {
        return false;
    }
    match.genus = scan.Run(IsDigit);
    if (match.genus.empty() || !scan.SkipSomeSpace()) {
        return false;
    }
    match.species = scan.Run(IsDigit);
    if (match.species.empty()) {
        return false;
    }
    scan.SkipSpace();
    if (scan.AtEnd()) {
        match.name.reset();  // the optional group did not take part
        return true;
    }
    std::string_view name;
    if (!scan.ParenthesisedToEnd(name)) {
        return false;
    }
    match.name = name;
    return true;
}

bool MatchFooter(std::string_view line, std::string_view& number)
{
    Scanner scan(line);
    scan.SkipSpace();
    return scan.Literal("Total average time spent on agent updates:") && NumberToEnd(scan, number);
}

}  // namespace ReportPatterns
