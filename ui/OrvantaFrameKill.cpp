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

void OrvantaFrame::KillAll(const Classifier& classifier)
{
    const wxString question = wxString::FromUTF8(KillAllQuestion(classifier.ToString()));
    const int answer = Prompts().ShowMessage(this, question, "Kill All", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    if (answer == wxYES) {
        KillAgents(classifier, std::nullopt);
    }
}

void OrvantaFrame::KillPercentage(const Classifier& classifier)
{
    const wxString question = wxString::FromUTF8(KillPercentageQuestion(classifier.ToString()));
    const long answer = Prompts().AskNumber(this, question, "Percentage (%)", "Kill Percentage", 50, 1, 100);
    if (answer < 0) {
        return;
    }
    // The number dialog keeps to 1 to 100; the command checks the range again.
    constexpr long largest = static_cast<long>(std::numeric_limits<std::int32_t>::max());
    KillAgents(classifier, static_cast<std::uint32_t>(answer < largest ? answer : largest));
}

void OrvantaFrame::KillAgents(const Classifier& classifier, std::optional<std::uint32_t> percentage)
{
    const wxString title = wxString::FromUTF8(KillTitle(percentage.has_value()));

    // The command runs here, on the GUI thread; it waits for the connection's
    // mutex while the worker runs a script, and the busy cursor stays up.
    CommandResult result;
    std::int32_t deleted = 0;
    wxBeginBusyCursor();
    if (percentage) {
        result = connection->KillPercentage(classifier, *percentage, deleted);
    } else {
        result = connection->KillAll(classifier);
    }
    wxEndBusyCursor();

    const std::string key = classifier.ToString();
    if (!result.IsOk()) {
        Prompts().ShowMessage(this, DisplayText(KillFailureMessage(key, result.message)), title, wxOK | wxICON_ERROR);
        return;
    }
    const std::optional<std::int32_t> count = percentage ? std::optional<std::int32_t>(deleted) : std::nullopt;
    SetStatusText(wxString::FromUTF8(KillSuccessText(key, count)), 0);
}

}  // namespace Orvanta
