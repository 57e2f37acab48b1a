/*
 * Holds a fixed table of report labels per language and derives from it the strings that a reader
 * compares lines with. AcceptedForms walks the table once, passing each label it needs through
 * AddForms, which pairs the raw bytes with their Latin1ToUtf8 conversion. The matchers in
 * ReportPatterns then search those lists, so a new table row is accepted there without other
 * changes.
 */
#include "report/ReportLabels.h"

#include <algorithm>
#include <cstddef>

namespace Orvanta {

namespace ReportLabels {
namespace {

// A \x escape takes in every hex digit after it, so a label with a letter a to f or a digit right
// after one needs its literal split there.
constexpr Edition kEditions[] = {
    {"English",
     "Profile ticks",
     "Average PACE",
     "Total average time spent on agent updates",
     {"Classifier", "Updates", "Agent Count", "Time / Each Agent", "Time / All Agents"}},
    {"German",
     "Profil-Ticks",
     "PACE-Durchschnitt",
     "Durchschnittliche Gesamtzeit f\xFCr Agent-Aktualisierungen",
     {"Klasse", "Aktualisierungen", "Agent-Z\xE4hler", "Zeit/Jeder Agent", "Zeit/Alle Agenten"}},
    {"French",
     "Tic-tacs de profil",
     "PACE moyen",
     "Moyenne totale de temps pass\xE9 sur les mises \xE0 jour des agents",
     {"Classification", "Mises \xE0 jour", "Nombre d'agents", "Temps / Chaque agent", "Temps / Tous les agents"}},
    {"Spanish",
     "Tictacs del perfil",
     "PACE medio",
     "Media total del tiempo empleado en actualizaciones de agentes",
     {"Clasificador", "Actualizaciones", "Cuenta de agentes", "Tiempo / por agente", "Tiempo / todos los agentes"}},
    {"Italian",
     "Tick del profilo",
     "PACE medio",
     "Tempo medio complessivo dedicato all'aggiornamento agenti",
     {"Classificatore", "Aggiornamenti", "Conteggio agenti", "Tempo / Agenti singoli", "Tempo / Tutti gli agenti"}},
    {"Dutch",
     "Profieltikken",
     "Gemiddelde PACE",
     "Totale gemiddelde tijd besteed aan agent-updates",
     {"Klasseringen", "Bijwerkingen", "Aantal agenten", "Tijd / elke agent", "Tijd / alle agenten"}},
};

// Adds the label in both encodings, each form once.
void AddForms(std::vector<std::string>& forms, std::string_view label)
{
    // A plain ASCII label converts to itself and gives one entry; "PACE medio", shared by two
    // editions, is also kept once.
    for (std::string form : {std::string(label), Latin1ToUtf8(label)}) {
        if (std::find(forms.begin(), forms.end(), form) == forms.end()) {
            forms.push_back(std::move(form));
        }
    }
}

std::string_view FirstTwoWords(std::string_view label)
{
    const std::size_t first = label.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : label.find(' ', first + 1);
    // With fewer than two blanks, second is npos and the whole label is returned.
    return label.substr(0, second);
}

}  // namespace

std::span<const Edition> Editions()
{
    return kEditions;
}

std::string ColumnLine(const Edition& edition)
{
    std::string line;
    for (std::string_view column : edition.columns) {
        if (!line.empty()) {
            line += ", ";
        }
        line += column;
    }
    return line;
}

std::string Latin1ToUtf8(std::string_view latin1)
{
    std::string utf8;
    utf8.reserve(latin1.size() * 2);
    for (char c : latin1) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the ASCII test
        // below.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            // For example 0xFC becomes 0xC3 0xBC: the top two bits go into the first byte, the low
            // six into the second.
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

const Forms& AcceptedForms()
{
    // Built on the first call, which C++ makes thread-safe; later calls return the same object.
    static const Forms forms = [] {
        Forms all;
        for (const Edition& edition : kEditions) {
            AddForms(all.ticks, edition.ticks);
            AddForms(all.pace, edition.pace);
            AddForms(all.total, edition.total);
            AddForms(all.firstColumn, edition.columns[0]);
            AddForms(all.footerStart, FirstTwoWords(edition.total));
        }
        return all;
    }();
    return forms;
}

}  // namespace ReportLabels

}  // namespace Orvanta
