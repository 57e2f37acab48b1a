// The entry of a GUI test program: the shared runner with its default options.
// Linked as an object file, so it takes precedence over the main of
// gtest_main, which the test programs also link.

#include "tests/support/wx/WxTestRunner.h"

int main(int argc, char** argv)
{
    return OrvantaTest::RunWxTests(argc, argv);
}
