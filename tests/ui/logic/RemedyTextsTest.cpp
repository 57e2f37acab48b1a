/*
 * Pins the wording around slowing, pausing, killing and undoing: notes on a report, the Undo menu
 * label, failure messages and the lines describing a classifier's scripts. Most change texts start
 * from the record SlowChange builds, which a test then alters where it needs another kind.
 */
#include "ui/logic/RemedyTexts.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

// Only the number of agents matters to these texts, so the list is filled with default entries.
WorldChange SlowChange(std::string name, std::size_t agents)
{
    WorldChange change;
    change.when = "2027-01-04T14:05:09Z";
    change.game = "Docking Station";
    change.world = "Meadowbank";
    change.classifier = {2, 13, 7};
    change.name = std::move(name);
    change.kind = WorldChangeKind::Slow;
    change.factor = 4;
    change.agents.resize(agents);
    return change;
}

TEST(RemedyTexts, NotesMarkTheReportTakenBeforeTheChanges)
{
    // The factor of 4 stays in the record, but a pause must not mention it.
    WorldChange pause = SlowChange("", 120);
    pause.kind = WorldChangeKind::Pause;
    EXPECT_EQ(ChangeNote(pause), "paused 2 13 7 (120 agents)");
    EXPECT_EQ(ChangeNote(SlowChange("", 1)), "slowed 2 13 7 by 4 (1 agent)");
    EXPECT_EQ(KillNote("2 15 1000", std::nullopt, 6), "killed 2 15 1000 (6 agents)");
    EXPECT_EQ(KillNote("2 16 1", 50u, 5), "killed 50% of 2 16 1 (5 agents)");
    // The undo count is passed in separately: 118 were undone although the record holds 120
    // agents.
    EXPECT_EQ(UndoNote(pause, 118), "undid pause 2 13 7 (118 agents)");
    EXPECT_EQ(TakenBeforeText({}), "");
    EXPECT_EQ(TakenBeforeText({ChangeNote(pause), "killed 2 15 1000 (6 agents)"}),
              "Taken before: paused 2 13 7 (120 agents); killed 2 15 1000 (6 agents)");
}

TEST(RemedyTexts, UndoLabelNamesTheLastChangeAndKeepsItsAmpersands)
{
    EXPECT_EQ(UndoMenuLabel(nullptr), "&Undo");
    const WorldChange change = SlowChange("Bees & wasps", 3);
    // A menu takes a single ampersand as a mnemonic mark, so the name's own is doubled here; the
    // failure message below keeps it single.
    EXPECT_EQ(UndoMenuLabel(&change), "&Undo Slow 2 13 7 (Bees && wasps) by 4");
    EXPECT_EQ(ChangeTimeText(change.when), "2027-01-04 14:05:09 UTC");
    // Text that isn't a timestamp is shown as it stands, with the control character written out as
    // an escape.
    EXPECT_EQ(ChangeTimeText("yesterday\x1B"), "yesterday\\x1B") << "a record written by hand, shown safely";
    EXPECT_EQ(UndoFailureMessage(change, "Invalid TARG"),
              "Couldn't undo Slow 2 13 7 (Bees & wasps) by 4.\n\nInvalid TARG");
    EXPECT_EQ(RemedyFailureMessage(WorldChangeKind::Pause, "2 13 7", ""), "Couldn't pause the agents of 2 13 7.");
}

TEST(RemedyTexts, WhatAClassifierRunsInLines)
{
    EXPECT_EQ(EventScriptLine(9), "9  Timer");
    EXPECT_EQ(EventScriptLine(8), "8");
    // The first value is the timer interval in ticks, where 0 means no timer; the second is the
    // number of agents.
    EXPECT_EQ(TimerRateLine({0, 3}), "no timer: 3 agents");
    EXPECT_EQ(TimerRateLine({1, 700}), "every tick: 700 agents");
    EXPECT_EQ(TimerRateLine({5, 1}), "every 5 ticks: 1 agent");
    EXPECT_EQ(PausedLine(300, 2500), "300 of 2500 agents are paused.");
    EXPECT_EQ(PausedLine(0, 1), "None of its 1 agent is paused.");
    EXPECT_EQ(PausedLine(0, 0), "It has no agents in the world.");

    ClassifierScripts scripts;
    scripts.classifier = {2, 13, 7};
    EXPECT_EQ(TimerScriptHeading(scripts), "No timer script runs for these agents.");
    struct Case {
        Classifier installed;
        const char* heading;
    };
    // The agents stay 2 13 7 while the script's own classifier widens. A zero stands for any value
    // at that level, so 2 13 0 covers the genus and 0 0 0 every agent.
    for (const Case& c :
         {Case{{2, 13, 7}, "Timer script:"}, Case{{2, 13, 0}, "Timer script (installed for the genus, 2 13 0):"},
          Case{{2, 0, 0}, "Timer script (installed for the family, 2 0 0):"},
          Case{{0, 0, 0}, "Timer script (installed for every agent, 0 0 0):"}}) {
        scripts.timerScript = ScriptSource{c.installed, 9, "addv va00 1"};
        EXPECT_EQ(TimerScriptHeading(scripts), c.heading);
    }
}

}  // namespace

}  // namespace Orvanta
