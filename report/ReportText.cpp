#include "report/ReportText.h"

#include <limits>

namespace ReportText {

std::string_view Trim(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

bool IsBlank(std::string_view text)
{
    return OnlySpaceFrom(text, 0);
}

bool OnlySpaceFrom(std::string_view text, std::size_t from)
{
    for (std::size_t i = from; i < text.size(); ++i) {
        if (!IsSpace(text[i])) {
            return false;
        }
    }
    return true;
}

bool LineReader::Next(std::string_view& line)
{
    if (pos_ >= text_.size()) {
        return false;
    }
    const std::size_t feed = text_.find('\n', pos_);
    const std::size_t end = feed == std::string_view::npos ? text_.size() : feed;
    line = text_.substr(pos_, end - pos_);
    pos_ = feed == std::string_view::npos ? text_.size() : feed + 1;
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    ++number_;
    return true;
}

std::int32_t ClampLineNumber(std::int64_t number)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(number > largest ? largest : number);
}

std::string JoinTrimmedFields(std::string_view text)
{
    std::string joined;
    joined.reserve(text.size());
    bool first = true;
    ForEachField(text, [&](std::string_view field) {
        if (!first) {
            joined += ',';
        }
        joined += field;
        first = false;
    });
    return joined;
}

}  // namespace ReportText
