// The entry of a GUI test program: the shared runner with its default options.
// Linked as an object file, so it takes precedence over the main of
// gtest_main, which the test programs also link.

#include "tests/support/wx/WxTestRunner.h"

using namespace Orvanta;

using namespace Orvanta;

int main(int argc, char** argv)
{
    return Orvanta::Test::RunWxTests(argc, argv);
}
