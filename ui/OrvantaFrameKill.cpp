// The table's kill actions.
//
// TO BE CONNECTED: the two actions ask the user and run the kill commands of
// the game connection once it is wired into the frame. Until then they only
// say so in the status line.

#include "ui/OrvantaFrame.h"

void OrvantaFrame::KillAll(const Classifier&)
{
    SetStatusText("Deleting agents is not available in this build.", 0);
}

void OrvantaFrame::KillPercentage(const Classifier&)
{
    SetStatusText("Deleting agents is not available in this build.", 0);
}
