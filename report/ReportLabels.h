#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Orvanta {

// The labels of the engine's profiler report in every edition of the game. The
// engine takes them from its catalogue and writes them as Windows-1252 bytes;
// the layout, numbers and separators are the same in every edition. The reader
// accepts each label as those bytes and as UTF-8 (a report saved by another
// program); the writer always writes the English labels.
namespace ReportLabels {

struct Edition {
    std::string_view language;                // "English", "German", ...
    std::string_view ticks;                   // before the header's tick count
    std::string_view pace;                    // before the header's average PACE
    std::string_view total;                   // before the footer's number
    std::array<std::string_view, 5> columns;  // the column line's labels, in order
};

// Every edition, English first. The texts are Windows-1252 bytes.
std::span<const Edition> Editions();

// The column line of an edition: its five labels joined with ", ".
std::string ColumnLine(const Edition& edition);

// Windows-1252 bytes as UTF-8 (the labels use only its Latin-1 part).
std::string Latin1ToUtf8(std::string_view latin1);

// Each kind of label in every form the reader accepts: every edition's label
// as Windows-1252 bytes and, where that differs, as UTF-8.
struct Forms {
    std::vector<std::string> ticks;
    std::vector<std::string> pace;
    std::vector<std::string> total;
    std::vector<std::string> firstColumn;
    // The first two words of each total label: a line that begins with one of
    // them ends the rows and is taken as the footer.
    std::vector<std::string> footerStart;
};
const Forms& AcceptedForms();

}  // namespace ReportLabels

}  // namespace Orvanta
