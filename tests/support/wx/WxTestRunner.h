#pragma once

namespace Orvanta {

// Runs the GoogleTest tests of a program that needs the GUI toolkit: the
// toolkit is started once, with a plain GUI application object, around the
// whole run. Listing the tests (as CTest's discovery does at build time,
// without a display) skips the toolkit altogether.
//
// Programs link orvanta_wx_test_main for a main that calls this with the
// default options; a program that needs other options writes its own main
// around RunWxTests and links orvanta_wx_test_runner.
namespace Test {

struct WxTestOptions {
    // Every toolkit assertion (a wrong sizer flag, a bad range) fails the test
    // that triggered it, instead of going to the toolkit's own handler.
    bool failOnToolkitAssert = true;
};

// The program's exit code: RUN_ALL_TESTS's result, or 1 when the toolkit
// could not be started.
int RunWxTests(int argc, char** argv, const WxTestOptions& options = {});

}  // namespace Test

}  // namespace Orvanta
