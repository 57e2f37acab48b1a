#include "views/logic/HoverCard.h"

#include "views/logic/TextDirection.h"

#include <algorithm>

namespace Orvanta {

namespace {

// The length of the UTF-8 sequence that starts with lead (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8) {
        return 4;
    }
    if (lead >= 0xE0) {
        return lead < 0xF0 ? 3 : 1;
    }
    return lead >= 0xC0 ? 2 : 1;
}

// Breaks one line of text (no line feeds) at spaces, and words too wide alone
// between characters.
void WrapLine(const std::string& line, double maxWidth, const CardMeasure& measure, std::vector<std::string>& out)
{
    std::string current;
    bool started = false;  // current holds at least one word, possibly empty
    const auto pushCurrent = [&] {
        out.push_back(current);
        current.clear();
        started = false;
    };
    // A word that does not fit alone: as many characters per line as fit,
    // at least one.
    const auto breakWord = [&](const std::string& word) {
        std::size_t begin = 0;
        while (begin < word.size()) {
            std::size_t end =
                begin + std::min(SequenceLength(static_cast<unsigned char>(word[begin])), word.size() - begin);
            while (end < word.size()) {
                const std::size_t next =
                    end + std::min(SequenceLength(static_cast<unsigned char>(word[end])), word.size() - end);
                if (measure(word.substr(begin, next - begin)) > maxWidth) {
                    break;
                }
                end = next;
            }
            current = word.substr(begin, end - begin);
            started = true;
            begin = end;
            if (begin < word.size()) {
                pushCurrent();
            }
        }
    };

    std::size_t begin = 0;
    while (begin <= line.size()) {
        std::size_t end = line.find(' ', begin);
        if (end == std::string::npos) {
            end = line.size();
        }
        const std::string word = line.substr(begin, end - begin);
        begin = end + 1;
        if (!started) {
            current = word;
            started = true;
        } else {
            std::string candidate = current + ' ' + word;
            if (measure(candidate) <= maxWidth) {
                current = std::move(candidate);
            } else if (word.empty()) {
                continue;  // a space at the break goes
            } else {
                pushCurrent();
                current = word;
                started = true;
            }
        }
        if (!current.empty() && measure(current) > maxWidth) {
            const std::string wide = std::move(current);
            current.clear();
            breakWord(wide);
        }
    }
    out.push_back(current);
}

}  // namespace

HoverCardMetrics HoverCardMetrics::Scaled(const std::function<int(int)>& toPixels) const
{
    HoverCardMetrics scaled;
    scaled.offset = toPixels(offset);
    scaled.margin = toPixels(margin);
    scaled.padX = toPixels(padX);
    scaled.padY = toPixels(padY);
    scaled.maxTextWidth = toPixels(maxTextWidth);
    return scaled;
}

CardCorner PlaceCardBeside(double pointerX, double pointerY, double cardWidth, double cardHeight, const CardBox& area,
                           int offset, int margin)
{
    const auto place = [offset, margin](double pointer, double length, double low, double high) {
        double at = pointer + offset;
        if (high - margin < at + length) {
            at = pointer - offset - length;
        }
        return std::max(at, low + margin);
    };
    return {place(pointerX, cardWidth, area.x, area.Right()), place(pointerY, cardHeight, area.y, area.Bottom())};
}

std::vector<std::string> WrapCardLines(const std::string& text, double maxWidth, const CardMeasure& measure)
{
    std::vector<std::string> wrapped;
    if (text.empty()) {
        return wrapped;
    }
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        WrapLine(text.substr(begin, end - begin), maxWidth, measure, wrapped);
        begin = end + 1;
    }

    // Isolates left open at a break close at the line's end and open again
    // on the next line. (A text line's own isolates close within it.)
    int carried = 0;
    for (std::string& line : wrapped) {
        std::string withOpeners;
        for (int i = 0; i < carried; ++i) {
            withOpeners += kFirstStrongIsolate;
        }
        withOpeners += line;
        carried = OpenIsolates(withOpeners);
        for (int i = 0; i < carried; ++i) {
            withOpeners += kPopDirectionalIsolate;
        }
        line = std::move(withOpeners);
    }
    return wrapped;
}

namespace {

constexpr double noteLineCharacters = 56.0;

}  // namespace

TurnoverCardNotes::TurnoverCardNotes(const ProfileReport& report)
{
    for (const ClassifierStats& row : report.classifiers) {
        if (row.agentsDied.value_or(0) > 0 || row.agentsBorn.value_or(0) > 0) {
            notes.emplace(row.classifier, TurnoverNote(row));
        }
    }
}

const std::string& TurnoverCardNotes::For(const Classifier& classifier) const
{
    static const std::string none;
    const auto found = notes.find(classifier);
    return found != notes.end() ? found->second : none;
}

std::vector<std::string> TurnoverCardNotes::With(std::vector<std::string> lines, const Classifier& classifier) const
{
    const std::string& note = For(classifier);
    if (note.empty()) {
        return lines;
    }
    // Broken by characters, which keeps the lines inside the card's width
    // in any of the fonts it is drawn in.
    const CardMeasure characters = [](const std::string& text) {
        return static_cast<double>(std::count_if(
            text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    for (std::string& line : WrapCardLines(note, noteLineCharacters, characters)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace Orvanta
