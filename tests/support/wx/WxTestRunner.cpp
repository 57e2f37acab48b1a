#include "tests/support/wx/WxTestRunner.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>

namespace Orvanta {

namespace {

void FailOnToolkitAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
    ADD_FAILURE() << "toolkit assertion at " << file.utf8_string() << ":" << line << " in " << func.utf8_string()
                  << ": " << cond.utf8_string() << " " << msg.utf8_string();
}

// The toolkit's own log target collects messages and shows them in a modal
// message box when the program next goes idle: under a test nobody closes it,
// and the run stops there for good. Messages go to the standard error stream
// instead, and an error or warning fails the test that logged it.
class TestLog : public wxLog {
protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
    {
        std::fprintf(stderr, "toolkit log: %s\n", text.utf8_string().c_str());
        if (level <= wxLOG_Warning) {
            ADD_FAILURE() << "toolkit logged: " << text.utf8_string();
        }
    }
};

}  // namespace

namespace Test {

int RunWxTests(int argc, char** argv, const WxTestOptions& options)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }

    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "The toolkit could not be started (is DISPLAY set? run under xvfb-run -a).\n");
        return 1;
    }
    delete wxLog::SetActiveTarget(new TestLog);
    wxTheApp->CallOnInit();
    if (options.failOnToolkitAssert) {
        wxSetAssertHandler(FailOnToolkitAssert);
    }

    const int result = RUN_ALL_TESTS();

    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

}  // namespace Test

}  // namespace Orvanta
