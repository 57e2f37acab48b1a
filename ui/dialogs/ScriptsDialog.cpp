/*
 * Lays out a dialog of empty labels, then has a worker thread read a classifier's scripts while a
 * gauge pulses. The thread fills a LoadOutcome and queues it as one event; OnLoaded receives it on
 * the GUI thread, joins the worker and passes the outcome to ShowScripts or ShowFailure. Both of
 * those end the busy state and refit the window. The worker touches no widget, so the queued event
 * is its only way to the display. It does hold the dialog's pointer, which is why the destructor
 * joins it.
 */
#include "ui/dialogs/ScriptsDialog.h"

#include "capture/EngineText.h"
#include "common/WxUtf8.h"
#include "ui/logic/RemedyTexts.h"
#include "views/ChartStyle.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/font.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>
#include <system_error>
#include <utility>

namespace Orvanta {

namespace {

wxDEFINE_EVENT(EVT_SCRIPTS_LOADED, wxThreadEvent);

// What the loader hands back, whole, in its one event.
struct LoadOutcome {
    CommandResult result;
    ClassifierScripts scripts;
};

// Joins the entries with a newline between them and none at the end, so {"a", "b"} gives "a\nb".
// The separator depends on the text so far being empty, so empty entries at the front leave no
// blank lines.
wxString Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : "\n") + line;
    }
    return Wx::FromUtf8(text);
}

}  // namespace

ScriptsDialog::ScriptsDialog(wxWindow* parent, const Classifier& shown, const std::string& shownName,
                             const std::string& game, std::optional<ClassifierStats> shownRow, Loader loader)
    : wxDialog(parent, wxID_ANY, "What " + wxString::FromUTF8(shown.ToString()) + " runs", wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"),
      classifier(shown),
      name(shownName),
      row(std::move(shownRow))
{
    const int margin = DipScale(12, this);
    const int gap = DipScale(6, this);
    auto* topSizer = new wxBoxSizer(wxVERTICAL);

    auto* heading = new wxStaticText(this, wxID_ANY, Wx::FromUtf8(ScriptsDialogHeading(shown.ToString(), name, game)));
    heading->SetFont(heading->GetFont().Bold());
    topSizer->Add(heading, 0, wxLEFT | wxRIGHT | wxTOP, margin);

    auto* statusRow = new wxBoxSizer(wxHORIZONTAL);
    status = new wxStaticText(this, wxID_ANY, "Reading what it runs...");
    // The range of 100 has no meaning here, as the gauge only pulses: the loader reports no
    // progress before its single event.
    busy = new wxGauge(this, wxID_ANY, 100, wxDefaultPosition, FromDIP(wxSize(120, -1)));
    statusRow->Add(status, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    statusRow->Add(busy, 0, wxALIGN_CENTER_VERTICAL);
    topSizer->Add(statusRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin);

    callouts = new wxStaticText(this, wxID_ANY, wxEmptyString);
    callouts->SetFont(callouts->GetFont().Bold());
    topSizer->Add(callouts, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    auto* eventColumn = new wxBoxSizer(wxVERTICAL);
    auto* eventsLabel = new wxStaticText(this, wxID_ANY, "Event scripts");
    eventsLabel->SetFont(eventsLabel->GetFont().Bold());
    events = new wxStaticText(this, wxID_ANY, wxEmptyString);
    eventColumn->Add(eventsLabel, 0, wxBOTTOM, gap);
    eventColumn->Add(events, 0);
    auto* rateColumn = new wxBoxSizer(wxVERTICAL);
    auto* ratesLabel = new wxStaticText(this, wxID_ANY, "Timer rates (TICK)");
    ratesLabel->SetFont(ratesLabel->GetFont().Bold());
    rates = new wxStaticText(this, wxID_ANY, wxEmptyString);
    paused = new wxStaticText(this, wxID_ANY, wxEmptyString);
    rateColumn->Add(ratesLabel, 0, wxBOTTOM, gap);
    rateColumn->Add(rates, 0, wxBOTTOM, gap);
    rateColumn->Add(paused, 0);
    columns->Add(eventColumn, 1, wxRIGHT, margin);
    columns->Add(rateColumn, 1);
    topSizer->Add(columns, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin);

    sourceHeading = new wxStaticText(this, wxID_ANY, "Timer script:");
    sourceHeading->SetFont(sourceHeading->GetFont().Bold());
    topSizer->Add(sourceHeading, 0, wxLEFT | wxRIGHT | wxTOP, margin);
    source = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, FromDIP(wxSize(560, 220)),
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxHSCROLL);
    // A fixed-width face at the point size of the program's own font, so the script's characters
    // line up in columns.
    source->SetFont(wxFont(wxFontInfo(ScaledUiFont(1.0).GetPointSize()).Family(wxFONTFAMILY_TELETYPE)));
    topSizer->Add(source, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, margin);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Disabled until ShowScripts has a timer script to show; CopySource takes this enabled state
    // as its test for having something to copy.
    copy = new wxButton(this, ID_COPY_SOURCE, "&Copy script");
    copy->Enable(false);
    copyOutcome = new wxStaticText(this, wxID_ANY, wxEmptyString);
    pause = new wxButton(this, ID_PAUSE_AGENTS, "&Pause agents");
    slow = new wxButton(this, ID_SLOW_TIMER, "&Slow timer...");
    auto* close = new wxButton(this, wxID_CLOSE, "Close");
    buttons->Add(copy, 0, wxRIGHT, gap);
    buttons->Add(copyOutcome, 0, wxALIGN_CENTER_VERTICAL);
    buttons->AddStretchSpacer();
    buttons->Add(pause, 0, wxRIGHT, gap);
    buttons->Add(slow, 0, wxRIGHT, gap);
    buttons->Add(close, 0);
    // Hidden until OfferFixes shows them. A sizer gives hidden windows no room, so the row closes
    // up without them.
    pause->Hide();
    slow->Hide();
    // One handler serves both buttons: the button's own id becomes the result of ShowModal, which
    // tells the caller which fix was picked. EndModal is valid only in a modal loop, hence the
    // check.
    for (wxButton* fix : {pause, slow}) {
        fix->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            if (IsModal()) {
                EndModal(event.GetId());
            }
        });
    }
    topSizer->Add(buttons, 0, wxEXPAND | wxALL, margin);

    copy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopySource(); });
    close->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (IsModal()) {
            EndModal(wxID_CLOSE);
        } else {
            Hide();
        }
    });
    // Escape looks for a Cancel button by default, and this dialog has none, so it is pointed at
    // Close and takes the same path.
    SetEscapeId(wxID_CLOSE);
    close->SetDefault();
    // Bound before the thread starts, so the handler is in place whenever the event is dispatched.
    Bind(EVT_SCRIPTS_LOADED, &ScriptsDialog::OnLoaded, this);

    SetSizerAndFit(topSizer);
    Centre(wxBOTH);

    if (loader) {
        try {
            loaderThread = std::thread([this, loader = std::move(loader)] {
                // Held by a shared pointer so that copying the event's payload copies a pointer
                // and not the scripts themselves.
                auto outcome = std::make_shared<LoadOutcome>();
                outcome->result = loader(outcome->scripts);
                auto* event = new wxThreadEvent(EVT_SCRIPTS_LOADED);
                event->SetPayload(outcome);
                // wxQueueEvent may be called from another thread and takes ownership of the event.
                // It comes last, so the outcome is complete before the GUI thread can see it.
                wxQueueEvent(this, event);
            });
            // Setting this after the thread has started is still in time: OnLoaded needs the event
            // loop, which can't reach it until the constructor has returned.
            loading = true;
            // std::thread throws system_error when the system can't start a thread. The dialog
            // then opens with the failure text instead of staying busy.
            busy->Pulse();
        } catch (const std::system_error&) {
            ShowFailure("The reading couldn't be started.");
        }
    }
}

ScriptsDialog::~ScriptsDialog()
{
    // The loader's scripts are short; it ends with the one it is running.
    if (loaderThread.joinable()) {
        // Blocks until the loader returns. Destroying a std::thread that is still joinable would
        // end the program, and the worker needs the dialog to exist when it queues its event.
        loaderThread.join();
    }
}

void ScriptsDialog::OnLoaded(wxThreadEvent& event)
{
    // Queuing the event is the worker's last step, so this wait is brief. Afterwards the thread is
    // no longer joinable and the destructor skips its own join.
    if (loaderThread.joinable()) {
        loaderThread.join();
    }
    const auto outcome = event.GetPayload<std::shared_ptr<LoadOutcome>>();
    if (!outcome) {
        return;
    }
    if (!outcome->result.IsOk()) {
        ShowFailure(ScriptsFailureMessage(classifier.ToString(), outcome->result.message));
        return;
    }
    ShowScripts(outcome->scripts);
}

void ScriptsDialog::OfferFixes(bool offered)
{
    pause->Show(offered);
    slow->Show(offered);
    Layout();
    // Recomputes the smallest size from the visible controls and fits the window to it, so newly
    // shown buttons aren't cut off.
    GetSizer()->SetSizeHints(this);
}

void ScriptsDialog::StopBusy()
{
    loading = false;
    busy->SetValue(0);
    busy->Hide();
}

// Replaces the text of every section from one reading. It relies on no earlier call, so it works
// with a loader or when called directly.
void ScriptsDialog::ShowScripts(const ClassifierScripts& scripts)
{
    StopBusy();
    const std::size_t eventCount = scripts.events.size();
    // Each count picks its own singular or plural: 1 event and 3 agents give "Read from the game:
    // 1 event script, 3 agents."
    status->SetLabel(Wx::FromUtf8("Read from the game: " + std::to_string(eventCount) +
                                  (eventCount == 1 ? " event script, " : " event scripts, ") +
                                  std::to_string(scripts.agentCount) +
                                  (scripts.agentCount == 1 ? " agent." : " agents.")));
    // The report row is optional, so a null pointer stands for its absence and the callouts are
    // then made from the scripts alone.
    callouts->SetLabel(Lines(ClassifierCallouts(scripts, row ? &*row : nullptr)));

    std::vector<std::string> eventLines;
    for (const std::int32_t event : scripts.events) {
        eventLines.push_back(EventScriptLine(event));
    }
    events->SetLabel(eventLines.empty() ? wxString("None installed.") : Lines(eventLines));
    std::vector<std::string> rateLines;
    for (const TimerRateCount& rate : scripts.timerRates) {
        rateLines.push_back(TimerRateLine(rate));
    }
    rates->SetLabel(rateLines.empty() ? wxString("No agents.") : Lines(rateLines));
    paused->SetLabel(Wx::FromUtf8(PausedLine(scripts.pausedCount, scripts.agentCount)));

    sourceHeading->SetLabel(Wx::FromUtf8(TimerScriptHeading(scripts)));
    // ChangeValue sets the text without sending a text-changed event, which SetValue would send.
    // With no timer script the box is emptied.
    source->ChangeValue(scripts.timerScript ? Wx::FromUtf8(EngineTextForMessage(scripts.timerScript->text))
                                            : wxString());
    copy->Enable(scripts.timerScript.has_value());
    Layout();
    GetSizer()->SetSizeHints(this);
}

// Puts the reason in the status line and clears the script heading. The other sections keep their
// text, which is empty or the initial label when nothing was read before.
void ScriptsDialog::ShowFailure(const std::string& message)
{
    StopBusy();
    status->SetLabel(Wx::FromUtf8(message));
    // Wrapped to the script box's initial width, so a long message adds lines rather than widening
    // the dialog.
    status->Wrap(FromDIP(560));
    sourceHeading->SetLabel(wxEmptyString);
    Layout();
    GetSizer()->SetSizeHints(this);
}

bool ScriptsDialog::CopySource()
{
    if (!copy->IsEnabled()) {
        return false;
    }
    wxClipboardLocker locked;
    // The locker closes the clipboard when it leaves scope. The data object is created only if the
    // clipboard opened, and SetData takes ownership of it.
    const bool copied = !!locked && wxTheClipboard->SetData(new wxTextDataObject(source->GetValue()));
    copyOutcome->SetLabel(copied ? "Copied." : "The clipboard can't be used.");
    Layout();
    return copied;
}

}  // namespace Orvanta
