#pragma once

#include "capture/ClassifierScripts.h"
#include "capture/CommandResult.h"
#include "report/ProfileReport.h"

#include <wx/dialog.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>

class wxButton;
class wxGauge;
class wxStaticText;
class wxTextCtrl;
class wxThreadEvent;

namespace Orvanta {

// "What it runs": a classifier's installed event scripts with their usual
// names, its agents' timer rates, how many of them are paused and the timer
// script's source, read-only, with a Copy button; what stands out (timers
// every tick, one agent taking a large share of the budget) is called out
// above them. The figures are read by a loader on a thread of the dialog's
// own while the dialog shows that it is busy; the dialog waits for that
// thread before it goes. Created, shown modally and destroyed by the caller.
class ScriptsDialog : public wxDialog {
public:
    // Reads what the classifier runs (on the dialog's thread).
    using Loader = std::function<CommandResult(ClassifierScripts& scripts)>;

    // key and name are the classifier's, game where it is read (UTF-8); row is
    // its row of the report on display, when there is one. Without a loader
    // the dialog waits for ShowScripts or ShowFailure.
    ScriptsDialog(wxWindow* parent, const Classifier& classifier, const std::string& name, const std::string& game,
                  std::optional<ClassifierStats> row, Loader loader);
    ~ScriptsDialog() override;

    ScriptsDialog(const ScriptsDialog&) = delete;
    ScriptsDialog& operator=(const ScriptsDialog&) = delete;

    // What was read, or why nothing could be, in place of the busy state.
    void ShowScripts(const ClassifierScripts& scripts);
    void ShowFailure(const std::string& message);

    bool Loading() const { return loading; }
    // Puts the timer script's source on the clipboard; false when there is
    // none or the clipboard can't be used.
    bool CopySource();

    wxStaticText* StatusText() const { return status; }
    wxStaticText* Callouts() const { return callouts; }
    wxStaticText* EventsText() const { return events; }
    wxStaticText* RatesText() const { return rates; }
    wxStaticText* PausedText() const { return paused; }
    wxStaticText* SourceHeading() const { return sourceHeading; }
    wxTextCtrl* SourceText() const { return source; }
    wxButton* CopyButton() const { return copy; }

    static constexpr int ID_COPY_SOURCE = wxID_HIGHEST + 11;
    // The codes the dialog ends with when the user picks a fix from it.
    static constexpr int ID_PAUSE_AGENTS = wxID_HIGHEST + 12;
    static constexpr int ID_SLOW_TIMER = wxID_HIGHEST + 13;
    // Offers Pause agents and Slow timer... beside Close (for the
    // classifiers those may change); a button ends the dialog with its id.
    void OfferFixes(bool offered);

private:
    void OnLoaded(wxThreadEvent& event);
    void StopBusy();

    Classifier classifier;
    std::string name;
    std::optional<ClassifierStats> row;
    std::thread loaderThread;
    bool loading = false;

    wxStaticText* status = nullptr;
    wxGauge* busy = nullptr;
    wxStaticText* callouts = nullptr;
    wxStaticText* events = nullptr;
    wxStaticText* rates = nullptr;
    wxStaticText* paused = nullptr;
    wxStaticText* sourceHeading = nullptr;
    wxTextCtrl* source = nullptr;
    wxButton* copy = nullptr;
    wxStaticText* copyOutcome = nullptr;
    wxButton* pause = nullptr;
    wxButton* slow = nullptr;
};

}  // namespace Orvanta
