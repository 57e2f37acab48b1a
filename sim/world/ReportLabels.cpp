/*
 * Keeps the report labels of each edition in one constant table and finds an edition by its name.
 * The table is built on the first call of Editions and lives until the program ends, so the
 * references and pointers handed out stay valid. The labels are single-byte text, not UTF-8.
 */
#include "sim/world/ReportLabels.h"

#include <cctype>

namespace Orvanta::Sim {

// A hex escape reads on through every hex digit after it, so a label in which a digit or a letter
// from a to f follows an escape has to be split into two literals.
const std::vector<ReportLabels>& Editions()
{
    // Windows-1252 bytes, as the engine writes them ("f\xFCr" is "für").
    static const std::vector<ReportLabels> editions = {
        {"english",
         "Profile ticks",
         "Average PACE",
         "Total average time spent on agent updates",
         {"Classifier", "Updates", "Agent Count", "Time / Each Agent", "Time / All Agents"}},
        {"german",
         "Profil-Ticks",
         "PACE-Durchschnitt",
         "Durchschnittliche Gesamtzeit f\xFCr Agent-Aktualisierungen",
         {"Klasse", "Aktualisierungen", "Agent-Z\xE4hler", "Zeit/Jeder Agent", "Zeit/Alle Agenten"}},
        {"french",
         "Tic-tacs de profil",
         "PACE moyen",
         "Moyenne totale de temps pass\xE9 sur les mises \xE0 jour des agents",
         {"Classification", "Mises \xE0 jour", "Nombre d'agents", "Temps / Chaque agent", "Temps / Tous les agents"}},
        {"spanish",
         "Tictacs del perfil",
         "PACE medio",
         "Media total del tiempo empleado en actualizaciones de agentes",
         {"Clasificador", "Actualizaciones", "Cuenta de agentes", "Tiempo / por agente", "Tiempo / todos los agentes"}},
        {"italian",
         "Tick del profilo",
         "PACE medio",
         "Tempo medio complessivo dedicato all'aggiornamento agenti",
         {"Classificatore", "Aggiornamenti", "Conteggio agenti", "Tempo / Agenti singoli", "Tempo / Tutti gli agenti"}},
        {"dutch",
         "Profieltikken",
         "Gemiddelde PACE",
         "Totale gemiddelde tijd besteed aan agent-updates",
         {"Klasseringen", "Bijwerkingen", "Aantal agenten", "Tijd / elke agent", "Tijd / alle agenten"}},
    };
    return editions;
}

const ReportLabels& EnglishLabels()
{
    // Relies on English staying the first entry.
    return Editions().front();
}

const ReportLabels* FindEdition(std::string_view name)
{
    for (const ReportLabels& labels : Editions()) {
        // Equal lengths let one index run over both names; an empty name matches no edition.
        if (labels.edition.size() != name.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            // Only the requested name is lowered, so the names in the table have to be lower case.
            // The cast keeps negative char values away from tolower, which does not accept them.
            same = std::tolower(static_cast<unsigned char>(name[i])) == labels.edition[i];
        }
        if (same) {
            return &labels;
        }
    }
    return nullptr;
}

}  // namespace Orvanta::Sim
