#pragma once

#include "capture/ChangesRecord.h"

#include <wx/dialog.h>

#include <functional>
#include <string>
#include <vector>

class wxButton;
class wxListCtrl;
class wxStaticText;

namespace Orvanta {

// Edit > Changes made to this world: every change in the record of changes,
// newest first, with Undo for the one selected and the outcome of the last
// undo below the list. Created, shown modally and destroyed by the caller.
class ChangesDialog : public wxDialog {
public:
    // The record as it is now; an error text when it can't be read.
    using Load = std::function<ChangesRecordParse()>;
    // Undoes one change: true when it was undone, with the text to show.
    using Undo = std::function<bool(const WorldChange& change, std::string& outcome)>;

    ChangesDialog(wxWindow* parent, Load load, Undo undo);

    // The record read again into the list.
    void Reload();
    // Undoes the selected change (the first when none is), then reloads.
    bool UndoSelected();

    const std::vector<WorldChange>& Changes() const { return changes; }
    wxListCtrl* List() const { return list; }
    wxButton* UndoButton() const { return undoButton; }
    wxStaticText* Outcome() const { return outcome; }

private:
    void UpdateButtons();

    Load load;
    Undo undo;
    std::vector<WorldChange> changes;  // newest first, as listed
    wxListCtrl* list = nullptr;
    wxButton* undoButton = nullptr;
    wxStaticText* outcome = nullptr;
};

}  // namespace Orvanta
