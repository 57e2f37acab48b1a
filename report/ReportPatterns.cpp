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
    explicit Scanner(std::string_view text) : text_(text) {}

    void SkipSpace()
    {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) {
            ++pos_;
        }
    }

    // \s+
    bool SkipSomeSpace()
    {
        const std::size_t start = pos_;
        SkipSpace();
        return pos_ > start;
    }

    bool Literal(std::string_view literal)
    {
        if (text_.substr(pos_, literal.size()) != literal) {
            return false;
        }
        pos_ += literal.size();
        return true;
    }

    // A non-empty run of characters of the class; empty view when there is none.
    template <typename IsMember>
    std::string_view Run(IsMember&& isMember)
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && isMember(text_[pos_])) {
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }

    // \s*$
    bool AtEndAfterSpace()
    {
        SkipSpace();
        return pos_ == text_.size();
    }

    bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }
    std::size_t Pos() const { return pos_; }
    std::string_view Text() const { return text_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// \s*([-+0-9.eE]+)\s*$ after a label: the number group, or nothing.
std::optional<std::string_view> NumberToEnd(Scanner& scan)
{
    scan.SkipSpace();
    const std::string_view number = scan.Run(IsNumberChar);
    if (number.empty() || !scan.AtEndAfterSpace()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::optional<HeaderMatch> MatchHeader(std::string_view line)
{
    Scanner scan(line);
    scan.SkipSpace();
    if (!scan.Literal("Profile ticks:")) {
        return std::nullopt;
    }
    scan.SkipSpace();
    HeaderMatch match;
    match.ticks = scan.Run(IsDigit);
    if (match.ticks.empty() || !scan.SkipSomeSpace() || !scan.Literal("Average PACE:")) {
        return std::nullopt;
    }
    const std::optional<std::string_view> pace = NumberToEnd(scan);
    if (!pace) {
        return std::nullopt;
    }
    match.pace = *pace;
    return match;
}

std::optional<ClassifierMatch> MatchClassifier(std::string_view text)
{
    Scanner scan(text);
    scan.SkipSpace();
    ClassifierMatch match;
    match.family = scan.Run(IsDigit);
    if (match.family.empty() || !scan.SkipSomeSpace()) {
        return std::nullopt;
    }
    match.genus = scan.Run(IsDigit);
    if (match.genus.empty() || !scan.SkipSomeSpace()) {
        return std::nullopt;
    }
    match.species = scan.Run(IsDigit);
    if (match.species.empty()) {
        return std::nullopt;
    }
    scan.SkipSpace();
    if (scan.Pos() == text.size()) {
        return match;  // no name: the optional group did not take part
    }
    if (!scan.Peek('(')) {
        return std::nullopt;
    }
    // (.*) is greedy and . takes anything but a line feed or a carriage return,
    // so the name runs to the last closing parenthesis, which only white space
    // may follow. No earlier parenthesis can do: the last one would follow it.
    const std::size_t open = scan.Pos();
    const std::size_t close = text.rfind(')');
    if (close == std::string_view::npos || close <= open || !ReportText::OnlySpaceFrom(text, close + 1)) {
        return std::nullopt;
    }
    const std::string_view name = text.substr(open + 1, close - open - 1);
    if (name.find_first_of("\n\r") != std::string_view::npos) {
        return std::nullopt;
    }
    match.name = name;
    return match;
}

std::optional<std::string_view> MatchFooter(std::string_view line)
{
    Scanner scan(line);
    scan.SkipSpace();
    if (!scan.Literal("Total average time spent on agent updates:")) {
        return std::nullopt;
    }
    return NumberToEnd(scan);
}

}  // namespace ReportPatterns
