// The table's kill actions: the two callbacks its context menu calls, and
// KillAgents, which runs the command on the GUI thread and reports the outcome.

#include "capture/GameConnection.h"
#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "ui/logic/KillTexts.h"
#include "views/DisplayText.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <limits>

// The texts are built in UTF-8 around the classifier's key text and decoded
// for display; a command's message is UTF-8 with the engine's bytes in it
// already converted, and DisplayText keeps a stray byte from emptying the box.

namespace Orvanta {

void OrvantaFrame::RememberOrigin(const std::shared_ptr<const ProfileReport>& run, const EngineOrigin& origin)
{
    std::erase_if(origins, [](const auto& entry) { return entry.first.expired(); });
    origins.emplace_back(run, origin);
}

std::optional<EngineOrigin> OrvantaFrame::OriginOf(const ProfileReport& shown) const
{
    for (const auto& [run, origin] : origins) {
        const std::shared_ptr<const ProfileReport> held = run.lock();
        if (held.get() == &shown) {
            return origin;
        }
    }
    return std::nullopt;
}

EngineOrigin OrvantaFrame::KillTarget() const
{
    if (std::optional<EngineOrigin> origin = OriginOf(*report)) {
        return *origin;
    }
    const RoveraviDirezudada::ConnectionSettings settings = connection->GetSettings();
    return EngineOrigin{settings.serverName, 0, settings.port};
}

void OrvantaFrame::KillAll(const Classifier& classifier)
{
    const EngineOrigin target = KillTarget();
    const wxString question = wxString::FromUTF8(KillAllQuestion(classifier.ToString(), target.gameName));
    const int answer = Prompts().ShowMessage(this, question, "Kill All", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    if (answer == wxYES) {
        KillAgents(classifier, std::nullopt, target);
    }
}

void OrvantaFrame::KillPercentage(const Classifier& classifier)
{
    const EngineOrigin target = KillTarget();
    const wxString question = wxString::FromUTF8(KillPercentageQuestion(classifier.ToString(), target.gameName));
    const long answer = Prompts().AskNumber(this, question, "Percentage (%)", "Kill Percentage", 50, 1, 100);
    if (answer < 0) {
        return;
    }
    // The number dialog keeps to 1 to 100; the command checks the range again.
    constexpr long largest = static_cast<long>(std::numeric_limits<std::int32_t>::max());
    KillAgents(classifier, static_cast<std::uint32_t>(answer < largest ? answer : largest), target);
}

void OrvantaFrame::KillAgents(const Classifier& classifier, std::optional<std::uint32_t> percentage,
                              const EngineOrigin& target)
{
    const wxString title = wxString::FromUTF8(KillTitle(percentage.has_value()));

    // The command runs here, on the GUI thread; it waits for the connection's
    // mutex while the worker runs a script, and the busy cursor stays up.
    CommandResult result;
    std::int32_t deleted = 0;
    wxBeginBusyCursor();
    if (percentage) {
        result = connection->KillPercentage(classifier, *percentage, deleted, target);
    } else {
        result = connection->KillAll(classifier, target);
    }
    wxEndBusyCursor();

    const std::string key = classifier.ToString();
    if (!result.IsOk()) {
        Prompts().ShowMessage(this, DisplayText(KillFailureMessage(key, result.message)), title, wxOK | wxICON_ERROR);
        return;
    }
    const std::optional<std::int32_t> count = percentage ? std::optional<std::int32_t>(deleted) : std::nullopt;
    SetStatusText(wxString::FromUTF8(KillDoneText(key, count, target.gameName)), 0);
}

}  // namespace Orvanta
