/*
 * Answers prompts without asking anyone: a call is written down as a Record with the arguments of
 * its kind, appended to the shared list, and then answered from the queue for that kind. Answers
 * are used up first in, first out, so a test must queue them in the order the questions will come.
 * Recording comes before answering, so prompts left to the fallback are in the list too.
 */
#include "ui/testing/RecordingUserPrompts.h"

#include <wx/dialog.h>

namespace Orvanta {

namespace {

template <typename T>
T TakeOr(std::deque<T>& answers, T fallback)
{
    if (answers.empty()) {
        return fallback;
    }
    // Copied before the pop, which destroys the element front() refers to.
    T answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace

int RecordingUserPrompts::ShowMessage(wxWindow* parent, const wxString& message, const wxString& caption, long style)
{
    Record record;
    record.kind = Kind::Message;
    record.parent = parent;
    record.message = message;
    record.caption = caption;
    record.style = style;
    records.push_back(record);
    return TakeOr(messageAnswers, static_cast<int>(wxOK));
}

std::optional<wxString> RecordingUserPrompts::ChooseFile(wxWindow* parent, const wxString& message,
                                                         const wxString& defaultDir, const wxString& defaultFile,
                                                         const wxString& wildcard, long style)
{
    Record record;
    record.kind = Kind::File;
    record.parent = parent;
    record.message = message;
    record.style = style;
    record.defaultDir = defaultDir;
    record.defaultFile = defaultFile;
    record.wildcard = wildcard;
    records.push_back(record);
    // A queued empty optional cancels like the fallback, but uses up an entry, so a queued path
    // can follow it.
    return TakeOr(fileAnswers, std::optional<wxString>());
}

long RecordingUserPrompts::AskNumber(wxWindow* parent, const wxString& message, const wxString& prompt,
                                     const wxString& caption, long value, long minimum, long maximum)
{
    Record record;
    record.kind = Kind::Number;
    record.parent = parent;
    record.message = message;
    record.prompt = prompt;
    record.caption = caption;
    record.value = value;
    record.minimum = minimum;
    record.maximum = maximum;
    records.push_back(record);
    // The L matters: T is deduced from both arguments, and an int would clash with the deque of
    // long.
    return TakeOr(numberAnswers, -1L);
}

int RecordingUserPrompts::ShowModal(wxDialog& dialog)
{
    Record record;
    record.kind = Kind::Modal;
    record.parent = dialog.GetParent();
    record.message = dialog.GetTitle();
    records.push_back(record);
    // The record is already stored, so prompts the handler raises come after it; modalAnswers
    // stays untouched.
    if (modalHandler) {
        return modalHandler(dialog);
    }
    return TakeOr(modalAnswers, static_cast<int>(wxID_CANCEL));
}

std::vector<RecordingUserPrompts::Record> RecordingUserPrompts::Of(Kind kind) const
{
    std::vector<Record> matching;
    for (const Record& record : records) {
        if (record.kind == kind) {
            matching.push_back(record);
        }
    }
    return matching;
}

}  // namespace Orvanta
