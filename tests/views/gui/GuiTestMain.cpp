// The entry point of the view GUI tests. Windows, fonts and graphics contexts
// need an initialised toolkit with a GUI application object, so the toolkit is
// started once around the whole run. Listing the tests (as CTest's discovery
// does at build time, without a display) skips the toolkit altogether.
//
// This main takes precedence over the one in gtest_main, which the test
// executables also link.

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>

int main(int argc, char** argv)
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
    wxTheApp->CallOnInit();

    const int result = RUN_ALL_TESTS();

    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
