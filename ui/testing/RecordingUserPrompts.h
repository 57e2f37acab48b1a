#pragma once

#include "ui/UserPrompts.h"

#include <wx/string.h>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace Orvanta {

// Prompts for tests: every question is recorded, and answered from queues the
// test fills beforehand (or by a handler). An unanswered message box answers
// wxOK, a file dialog cancels, a number question cancels (-1) and a modal
// dialog returns wxID_CANCEL.
class RecordingUserPrompts final : public IUserPrompts {
public:
    enum class Kind { Message, File, Number, Modal };

    struct Record {
        Kind kind = Kind::Message;
        wxWindow* parent = nullptr;
        wxString message;  // the message, or the title of a modal dialog
        wxString caption;
        long style = 0;
        wxString defaultDir;   // File
        wxString defaultFile;  // File
        wxString wildcard;     // File
        wxString prompt;       // Number
        long value = 0;        // Number
        long minimum = 0;      // Number
        long maximum = 0;      // Number
    };

    std::vector<Record> records;

    std::deque<int> messageAnswers;
    std::deque<std::optional<wxString>> fileAnswers;
    std::deque<long> numberAnswers;
    std::deque<int> modalAnswers;
    // When set, answers modal dialogs in place of modalAnswers: it may fill in
    // the dialog's controls before returning the code.
    std::function<int(wxDialog&)> modalHandler;

    int ShowMessage(wxWindow* parent, const wxString& message, const wxString& caption, long style) override;
    std::optional<wxString> ChooseFile(wxWindow* parent, const wxString& message, const wxString& defaultDir,
                                       const wxString& defaultFile, const wxString& wildcard, long style) override;
    long AskNumber(wxWindow* parent, const wxString& message, const wxString& prompt, const wxString& caption,
                   long value, long minimum, long maximum) override;
    int ShowModal(wxDialog& dialog) override;

    // The records of one kind, in order.
    std::vector<Record> Of(Kind kind) const;
};

}  // namespace Orvanta
