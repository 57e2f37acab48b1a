#include "ui/logic/KillTexts.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

TEST(KillTexts, QuestionsAndTitlesNameTheClassifier)
{
    EXPECT_EQ(KillAllQuestion("2 15 1000", "Sea-Monkeys"),
              "Are you sure you want to delete all agents matching 2 15 1000 from Sea-Monkeys?");
    EXPECT_EQ(KillPercentageQuestion("2 15 1000", "Sea-Monkeys"),
              "Delete a random selection of agents matching 2 15 1000 from Sea-Monkeys.");
    EXPECT_EQ(KillTitle(false), "Kill All");
    EXPECT_EQ(KillTitle(true), "Kill Percentage");
}

TEST(KillTexts, AFailureAddsTheCommandsMessageAsASecondParagraphOnlyWhenThereIsOne)
{
    EXPECT_EQ(KillFailureMessage("4 1 1", "Kill actions are disabled."),
              "Couldn't delete objects matching 4 1 1.\n\nKill actions are disabled.");
    EXPECT_EQ(KillFailureMessage("4 1 1", ""), "Couldn't delete objects matching 4 1 1.");
}

TEST(KillTexts, SuccessSaysWhatWasDone)
{
    EXPECT_EQ(KillSuccessText("2 15 1000", std::nullopt), "Kill All completed for 2 15 1000.");
    EXPECT_EQ(KillSuccessText("2 15 1000", 3), "Deleted 3 matching agents for 2 15 1000.");
    EXPECT_EQ(KillSuccessText("2 15 1000", 0), "Deleted 0 matching agents for 2 15 1000.");
    EXPECT_EQ(KillDoneText("2 15 1000", std::nullopt, "Sea-Monkeys"),
              "Kill All completed for 2 15 1000 in Sea-Monkeys.");
    EXPECT_EQ(KillDoneText("2 15 1000", 3, "Sea-Monkeys"), "Deleted 3 matching agents for 2 15 1000 in Sea-Monkeys.");
}

}  // namespace

}  // namespace Orvanta
