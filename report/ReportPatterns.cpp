#include "report/ReportPatterns.h"

#include "report/ReportLabels.h"
#include "report/ReportText.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Orvanta {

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

bool IsAsciiLetterOrDigit(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// A cursor over the text. The patterns are built so that every repetition is
// followed by something it can't take (digits by white space, white space by a
// letter or a parenthesis), so greedy matching never has to give anything back:
// one forward pass decides each of them.
class Scanner {
public:
    explicit Scanner(std::string_view text) : pos(text.data()), end(text.data() + text.size()) {}

    // \s*
    void SkipSpace()
    {
        while (pos < end && IsSpace(*pos)) {
            ++pos;
        }
    }

    // \s+
    bool SkipSomeSpace()
    {
        const char* const start = pos;
        SkipSpace();
        return pos > start;
    }

    bool Literal(std::string_view literal)
    {
        if (static_cast<std::size_t>(end - pos) < literal.size() || std::string_view(pos, literal.size()) != literal) {
            return false;
        }
        pos += literal.size();
        return true;
    }

    // The longest run of characters of the class here; empty when there is none.
    template <typename IsMember>
    std::string_view Run(IsMember isMember)
    {
        const char* const start = pos;
        while (pos < end && isMember(*pos)) {
            ++pos;
        }
        return {start, static_cast<std::size_t>(pos - start)};
    }

    // The literal in any letter case (the literal is in lower case).
    bool LiteralAnyCase(std::string_view literal)
    {
        if (static_cast<std::size_t>(end - pos) < literal.size()) {
            return false;
        }
        for (std::size_t i = 0; i < literal.size(); ++i) {
            if (LowerAscii(pos[i]) != literal[i]) {
                return false;
            }
        }
        pos += literal.size();
        return true;
    }

    bool Char(char c)
    {
        if (pos == end || *pos != c) {
            return false;
        }
        ++pos;
        return true;
    }

    bool AtEnd() const { return pos == end; }

    const char* Position() const { return pos; }
    void SetPosition(const char* position) { pos = position; }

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
        if (pos == end || *pos != '(') {
            return false;
        }
        const char* last = end;
        while (last > pos && IsSpace(last[-1])) {
            --last;
        }
        if (last[-1] != ')' || last - 1 == pos) {
            return false;
        }
        const char* const open = pos;
        const char* const close = last - 1;
        for (const char* p = open + 1; p < close; ++p) {
            if (*p == '\n' || *p == '\r') {
                return false;
            }
        }
        inside = std::string_view(open + 1, static_cast<std::size_t>(close - open - 1));
        pos = end;
        return true;
    }

private:
    const char* pos;
    const char* end;
};

// NONFINITE (see the header), as long as it can be; false when there is none
// here. The scanner is left after it.
bool NonFinite(Scanner& scan)
{
    scan.Char('+') || scan.Char('-');
    if (scan.Literal("1.#")) {
        if (!(scan.Literal("IND") || scan.Literal("INF") || scan.Literal("QNAN") || scan.Literal("SNAN"))) {
            return false;
        }
        scan.Run([](char c) { return c == '0'; });
        return true;
    }
    if (scan.LiteralAnyCase("inf")) {
        scan.LiteralAnyCase("inity");
        return true;
    }
    if (scan.LiteralAnyCase("nan")) {
        const char* const afterNan = scan.Position();
        if (scan.Char('(')) {
            scan.Run([](char c) { return IsAsciiLetterOrDigit(c) || c == '_'; });
            if (!scan.Char(')')) {
                scan.SetPosition(afterNan);
            }
        }
        return true;
    }
    return false;
}

// \s*NUMBER\s*$ after a label, giving the number group. The two kinds of
// number share no character but signs and the digit 1 before "1.#", and the
// optional parts of NONFINITE are taken only when what follows allows the end
// of the line, so trying one kind and then the other finds the one match
// there is.
bool NumberToEnd(Scanner& scan, std::string_view& number)
{
    scan.SkipSpace();
    const char* const start = scan.Position();
    Scanner nonFinite = scan;
    if (NonFinite(nonFinite)) {
        const char* const stop = nonFinite.Position();
        if (nonFinite.AtEndAfterSpace()) {
            number = std::string_view(start, static_cast<std::size_t>(stop - start));
            return true;
        }
    }
    number = scan.Run(IsNumberChar);
    return !number.empty() && scan.AtEndAfterSpace();
}

// One of the labels, then the colon; the scanner is left after the first that
// fits and lets `rest` match the remainder of the line.
template <typename Rest>
bool LabelThen(Scanner scan, const std::vector<std::string>& labels, Rest rest)
{
    for (const std::string& label : labels) {
        Scanner attempt = scan;
        if (attempt.Literal(label) && attempt.Char(':') && rest(attempt)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool MatchHeader(std::string_view line, HeaderMatch& match)
{
    const ReportLabels::Forms& labels = ReportLabels::AcceptedForms();
    Scanner scan(line);
    scan.SkipSpace();
    return LabelThen(scan, labels.ticks, [&](Scanner& afterTicks) {
        afterTicks.SkipSpace();
        match.ticks = afterTicks.Run(IsDigit);
        return !match.ticks.empty() && afterTicks.SkipSomeSpace() &&
               LabelThen(afterTicks, labels.pace,
                         [&](Scanner& afterPace) { return NumberToEnd(afterPace, match.pace); });
    });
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
    return LabelThen(scan, ReportLabels::AcceptedForms().total,
                     [&](Scanner& afterTotal) { return NumberToEnd(afterTotal, number); });
}

bool StartsColumnLine(std::string_view trimmed)
{
    for (const std::string& label : ReportLabels::AcceptedForms().firstColumn) {
        if (trimmed.size() > label.size() && StartsWith(trimmed, label) && trimmed[label.size()] == ',') {
            return true;
        }
    }
    return false;
}

bool StartsFooter(std::string_view trimmed)
{
    // Rows begin with a digit: most lines are decided by their first character.
    if (trimmed.empty() || IsDigit(trimmed.front())) {
        return false;
    }
    for (const std::string& start : ReportLabels::AcceptedForms().footerStart) {
        if (StartsWith(trimmed, start)) {
            return true;
        }
    }
    return false;
}

}  // namespace ReportPatterns

}  // namespace Orvanta
