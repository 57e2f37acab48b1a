/*
 * Pins the wording shown before and after agents are killed. The questions are built from the
 * classifier, its name, the world and an optional agent count; the results from the classifier and
 * an optional number deleted. An absent count and a count of zero are different cases.
 */
#include "ui/logic/KillTexts.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

TEST(KillTexts, QuestionsNameTheClassifierAndSayWhatGoesForGood)
{
    // Both questions end with this paragraph, whether or not a count stands before it.
    const std::string after =
        "This can't be undone.\n\nPause agents and Slow timer can be undone: try one of them first.";
    EXPECT_EQ(KillAllQuestion({"2 15 1000", "Bee hive", "Sea-Monkeys", 120}),
              "Are you sure you want to delete all agents matching 2 15 1000 (Bee hive) from Sea-Monkeys?\n\n"
              "The report counts 120 agents of it; all of them will be deleted. " +
                  after);
    // An empty name drops the brackets along with it, and a count of 1 takes the singular "agent".
    EXPECT_EQ(KillPercentageQuestion({"2 15 1000", "", "Sea-Monkeys", 1}),
              "Delete a random selection of agents matching 2 15 1000 from Sea-Monkeys.\n\n"
              "The report counts 1 agent of it; the percentage you give of them will be deleted. " +
                  after);
    // A report without counts (an old file) says nothing of how many.
    EXPECT_EQ(KillAllQuestion({"2 15 1000", "", "Sea-Monkeys", std::nullopt}),
              "Are you sure you want to delete all agents matching 2 15 1000 from Sea-Monkeys?\n\n" + after);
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
    // Without a number the text can only say that the command completed; 0 is a real result and is
    // reported as "Deleted 0".
    EXPECT_EQ(KillSuccessText("2 15 1000", std::nullopt), "Kill All completed for 2 15 1000.");
    EXPECT_EQ(KillSuccessText("2 15 1000", 3), "Deleted 3 matching agents for 2 15 1000.");
    EXPECT_EQ(KillSuccessText("2 15 1000", 0), "Deleted 0 matching agents for 2 15 1000.");
    // The same two forms as above, with the world added before the full stop.
    EXPECT_EQ(KillDoneText("2 15 1000", std::nullopt, "Sea-Monkeys"),
              "Kill All completed for 2 15 1000 in Sea-Monkeys.");
    EXPECT_EQ(KillDoneText("2 15 1000", 3, "Sea-Monkeys"), "Deleted 3 matching agents for 2 15 1000 in Sea-Monkeys.");
}

}  // namespace

}  // namespace Orvanta
