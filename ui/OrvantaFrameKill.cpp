// The table's kill actions: the two callbacks its context menu calls, and
// KillAgents, which runs the command on a thread of its own, with the progress
// strip and Stop, and reports the outcome when it arrives.

#include "capture/GameConnection.h"
#include "ui/MenuIds.h"
#include "ui/OrvantaFrame.h"
#include "ui/ProfileEvents.h"
#include "ui/UserPrompts.h"
#include "ui/logic/KillTexts.h"
#include "ui/logic/RemedyTexts.h"
#include "views/DisplayText.h"

#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <limits>
#include <memory>
#include <system_error>

// The texts are built in UTF-8 around the classifier's key text and decoded
// for display; a command's message is UTF-8 with the engine's bytes in it
// already converted, and DisplayText keeps a stray byte from emptying the box.

namespace Orvanta {

namespace {

// What the questions name: the classifier's row of the report on display
// gives its name and agents (the agents counted in the world, when the
// capture counted them).
KillSubject KillSubjectOf(const Classifier& classifier, const EngineOrigin& target, const ProfileReport& shown)
{
    KillSubject subject{classifier.ToString(), {}, target.gameName, std::nullopt};
    for (const ClassifierStats& row : shown.classifiers) {
        if (row.classifier == classifier) {
            subject.name = row.name;
            subject.agents = row.worldCount;
        }
    }
    return subject;
}

}  // namespace

// What the kill worker hands back, whole, in its one event.
struct KillOutcome {
    CommandResult result;
    std::int32_t deleted = 0;
};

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

bool OrvantaFrame::KillStillRunning()
{
    if (!killWorker.joinable()) {
        return false;
    }
    Prompts().ShowMessage(this, "A kill is still running; wait for it to end.", "Orvanta", wxOK | wxICON_INFORMATION);
    return true;
}

void OrvantaFrame::KillAll(const Classifier& classifier)
{
    if (KillStillRunning()) {
        return;
    }
    const EngineOrigin target = KillTarget();
    const wxString question = DisplayText(KillAllQuestion(KillSubjectOf(classifier, target, *report)));
    const int answer = Prompts().ShowMessage(this, question, "Kill All", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    if (answer == wxYES) {
        KillAgents(classifier, std::nullopt, target);
    }
}

void OrvantaFrame::KillPercentage(const Classifier& classifier)
{
    if (KillStillRunning()) {
        return;
    }
    const EngineOrigin target = KillTarget();
    const wxString question = DisplayText(KillPercentageQuestion(KillSubjectOf(classifier, target, *report)));
    const long answer = Prompts().AskNumber(this, question, "&Percentage (%)", "Kill Percentage", 50, 1, 100);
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
    // The modal question may have run another kill meanwhile.
    if (KillStillRunning()) {
        return;
    }
    const std::string key = classifier.ToString();
    const wxString waiting =
        "Deleting agents matching " + wxString::FromUTF8(key) + " in " + wxString::FromUTF8(target.gameName) + "...";
    try {
        // The thread has copies of what it needs; the connection and the
        // frame outlive it (the frame joins it before it goes).
        killWorker = std::thread([this, classifier, percentage, target] {
            auto outcome = std::make_shared<KillOutcome>();
            if (percentage) {
                outcome->result = connection->KillPercentage(classifier, *percentage, outcome->deleted, target);
            } else {
                outcome->result = connection->KillAll(classifier, outcome->deleted, target);
            }
            auto* event = new wxThreadEvent(EVT_KILL_FINISHED);
            event->SetPayload(outcome);
            wxQueueEvent(this, event);
        });
    } catch (const std::system_error&) {
        Prompts().ShowMessage(this, "Couldn't start the kill.", "Orvanta", wxOK | wxICON_ERROR);
        return;
    }
    killAbandoned = false;
    killTitle = wxString::FromUTF8(KillTitle(percentage.has_value()));
    killKey = key;
    killPercentage = percentage.has_value();
    killPercentValue = percentage.value_or(0);
    killGame = target.gameName;
    SetStatusText(waiting, 0);
    // A capture's strip stays as it is; otherwise the strip shows the kill
    // and Stop stops waiting for it.
    killShowsStrip = !worker.joinable();
    if (killShowsStrip) {
        ShowProgressStrip(1);
        progressLabel->SetLabel(waiting);
        progressGauge->Pulse();
        GetMenuBar()->Enable(ID_STOP_PROFILE, true);
    }
}

void OrvantaFrame::StopWaitingForKill()
{
    if (!killWorker.joinable() || killAbandoned) {
        return;
    }
    killAbandoned = true;
    if (killShowsStrip) {
        HideProgressStrip();
        GetMenuBar()->Enable(ID_STOP_PROFILE, false);
    }
    SetStatusText("Stopped waiting for " + killTitle + "; the game may still delete the agents.", 0);
}

void OrvantaFrame::OnKillFinished(wxThreadEvent& event)
{
    if (!killWorker.joinable()) {
        return;
    }
    // The worker's only event: it has returned or is about to.
    killWorker.join();
    // A capture started since then has the strip now.
    if (killShowsStrip && !killAbandoned && !worker.joinable()) {
        HideProgressStrip();
        GetMenuBar()->Enable(ID_STOP_PROFILE, worker.joinable() && !stopRequested);
    }
    killShowsStrip = false;
    const auto outcome = event.GetPayload<std::shared_ptr<KillOutcome>>();
    if (!outcome) {
        return;
    }
    if (!outcome->result.IsOk()) {
        const wxString message = DisplayText(KillFailureMessage(killKey, outcome->result.message));
        if (killAbandoned) {
            // The user stopped waiting: no box out of the blue.
            SetStatusText(message.BeforeFirst('\n'), 0);
        } else {
            Prompts().ShowMessage(this, message, killTitle, wxOK | wxICON_ERROR);
        }
        return;
    }
    SetStatusText(DisplayText(KillDoneText(killKey, outcome->deleted, killGame)), 0);
    NoteWorldChange(KillNote(killKey, killPercentage ? std::optional<std::uint32_t>(killPercentValue) : std::nullopt,
                             outcome->deleted));
}

}  // namespace Orvanta
