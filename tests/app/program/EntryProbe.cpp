// A program built like orvanta (x86-64-v3 code, the processor check's entry
// linked in) that only says which of its parts ran: its static initialisers
// and main. The program tests start it to see that the check comes first.

#include <cstdio>

namespace {

struct Announcement {
    Announcement()
    {
        std::fputs("static initialisers ran\n", stdout);
        std::fflush(stdout);
    }
};

const Announcement announcement;

}  // namespace

int main()
{
    std::fputs("main ran\n", stdout);
    return 0;
}
