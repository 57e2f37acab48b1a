#pragma once

// The labels of DBG: PROF's report. The engine takes them from its System
// catalogue, so each translated edition of the game writes the same report
// with its own labels, as the catalogue's Windows-1252 bytes.

#include <array>
#include <string_view>
#include <vector>

namespace Orvanta::Sim {

struct ReportLabels {
    std::string_view edition;  // "english", "german", ...
    std::string_view ticks;    // "Profile ticks"
    std::string_view pace;     // "Average PACE"
    std::string_view total;    // "Total average time spent on agent updates"
    std::array<std::string_view, 5> columns;
};

// The English edition's labels.
const ReportLabels& EnglishLabels();

// The edition of that name (letter case ignored); null when there is none.
const ReportLabels* FindEdition(std::string_view name);

// Every edition, English first.
const std::vector<ReportLabels>& Editions();

}  // namespace Orvanta::Sim
