#pragma once

#include "ui/OrvantaFrame.h"
#include "ui/UserPrompts.h"
#include "ui/testing/RecordingUserPrompts.h"

#include <gtest/gtest.h>

#include <wx/string.h>

#include <chrono>
#include <memory>
#include <string>

class wxConfigBase;
class wxFrame;
class wxStatusBar;

namespace Orvanta {

// A directory of its own for one test, removed with everything in it.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const wxString& Path() const { return path; }
    wxString File(const wxString& name) const;
    // Writes text as bytes and returns the file's full path.
    wxString Write(const wxString& name, const std::string& text) const;

private:
    wxString path;
};

std::string ReadBytes(const wxString& path);

// What every main window test needs: a settings file of its own installed as
// the global store, prompts that record and answer, the light theme, and the
// frame, which is destroyed at the end.
class FrameTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new frame (the previous one, if any, is destroyed first).
    OrvantaFrame& MakeFrame();
    void DestroyFrame();

    // Sends a menu command to the frame as a click would; checked is the
    // check item's new state.
    void Command(int id, bool checked = false);

    wxString Status(int field) const;
    // Reopens the settings file from disk.
    std::unique_ptr<wxConfigBase> ReopenSettings() const;

    TempDirectory dir;
    wxString settingsPath;
    RecordingUserPrompts prompts;
    OrvantaFrame* frame = nullptr;

private:
    std::unique_ptr<ScopedUserPrompts> installed;
};

// Where to write pictures of the main window (the environment variable
// ORVANTA_FRAME_SHOTS), empty when none are wanted.
std::string ShotDirectory();
// Lets the display draw everything pending, for the given time.
void Settle(std::chrono::milliseconds time);
// A PNG picture of the frame as it is on the screen.
void SaveScreenshot(wxFrame& frame, const std::string& path);

// The small report the tests load: two rows, no capture time.
std::string SmallReportCsv();
// A report of eighteen rows (the sample shipped with the tests).
wxString SampleReportPath();

}  // namespace Orvanta
