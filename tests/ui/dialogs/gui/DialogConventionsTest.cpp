// Every dialog can be worked from the keyboard as a desktop user expects:
// each label and button has an Alt mnemonic, none shared within a dialog.

#include "DialogInspection.h"
#include "platform/Diagnostics.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/ConnectionDialog.h"
#include "ui/dialogs/DiagnosticsDialog.h"
#include "ui/dialogs/ExportImageDialog.h"
#include "ui/dialogs/RunProfileDialog.h"
#include "ui/dialogs/logic/DiagnosticsSettings.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta {

namespace {

TEST(DialogMnemonics, EveryLabelAndButtonHasOneOfItsOwnInEachDialog)
{
    // The cases hold functions, not dialogs, so a dialog is built in its own turn of the loop and
    // given up before the next one is made.
    struct Case {
        const char* name;
        std::function<wxDialog*()> make;
    };
    const Case cases[] = {
        {"Run profile", [] { return new RunProfileDialog(nullptr, 500, true, 30); }},
        {"Connection settings", [] { return new ConnectionDialog(nullptr, {}); }},
        {"Diagnostics",
         [] {
             return new DiagnosticsDialog(nullptr, std::make_shared<DiagnosticRing>(), DiagnosticsSettings({}, false));
         }},
        {"About", [] { return new AboutDialog(nullptr); }},
        {"Export image", [] { return new ExportImageDialog(nullptr, "Table", wxSize(800, 600)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // wxWidgets wants a top-level window ended with Destroy() rather than delete, hence the
        // custom deleter.
        const std::unique_ptr<wxDialog, void (*)(wxDialog*)> dialog(c.make(), [](wxDialog* d) { d->Destroy(); });
        // Comparing with an empty list, instead of asking whether the list is empty, makes a
        // failure print the faults themselves.
        EXPECT_EQ(MnemonicProblems(*dialog), std::vector<std::string>{});
    }
}

TEST(DialogMnemonics, TheCheckFindsAMissingAndASharedMnemonic)
{
    const std::unique_ptr<wxDialog, void (*)(wxDialog*)> dialog(new wxDialog(nullptr, wxID_ANY, "x"),
                                                                [](wxDialog* d) { d->Destroy(); });
    new wxStaticText(dialog.get(), wxID_ANY, "&Name:");
    // Clashes with "&Name:" because letters are compared in lower case. The "&&" is a written
    // ampersand and adds no second mnemonic. Being the later child, this label comes first in the
    // expected message.
    new wxCheckBox(dialog.get(), wxID_ANY, "&Numbers && names");
    new wxButton(dialog.get(), wxID_ANY, "Apply");
    // An input control follows this text too, but without a closing colon it does not count as a
    // label, so no fault is expected for it.
    new wxStaticText(dialog.get(), wxID_ANY, "A hint that labels nothing");
    new wxTextCtrl(dialog.get(), wxID_ANY);
    new wxStaticText(dialog.get(), wxID_ANY, "Port:");
    new wxTextCtrl(dialog.get(), wxID_ANY);
    new wxButton(dialog.get(), wxID_OK);
    // The faults come in the order of the children, so the clash precedes "Apply" and "Port:".
    EXPECT_EQ(MnemonicProblems(*dialog),
              (std::vector<std::string>{"\"&Numbers && names\" and \"&Name:\" share the mnemonic n",
                                        "no mnemonic in \"Apply\"", "no mnemonic in \"Port:\""}));
}

}  // namespace

}  // namespace Orvanta
