/*
 * Checks how measured profile reports, agent counts and timer rates become findings, each with a
 * title, cost, certainty, evidence and actions. Most tests build small reports whose agent total
 * is the sum of their rows, pass them through FindingsOf, and pick one kind of finding with
 * OfKind. Pile-ups and timers are mostly tested through their own functions, with run statistics
 * supplying the costs. The reports are handed over as pointers, so they have to live until the
 * call returns. Times are fractions of one tick's budget: 0.04 is 4 points.
 */
#include "diagnosis/Findings.h"
#include "tests/diagnosis/DiagnosisReports.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvanta {

namespace {

using namespace std::chrono_literals;
using Test::Pointers;
using Test::ReportOf;
using Test::TimedRow;

// The lift stands for an ordinary agent that may be killed or slowed, the norn for a creature,
// which is offered neither. Titles print the three numbers, as in "Lift (2 15 1000)".
constexpr Classifier lift{2, 15, 1000};
constexpr Classifier norn{4, 1, 1};

bool HasAction(const Finding& finding, FindingAction action)
{
    return std::find(finding.actions.begin(), finding.actions.end(), action) != finding.actions.end();
}

// Filters by kind and keeps the order, so the positions in the result still show how the findings
// were ranked.
std::vector<Finding> OfKind(const std::vector<Finding>& findings, FindingKind kind)
{
    std::vector<Finding> chosen;
    std::copy_if(findings.begin(), findings.end(), std::back_inserter(chosen),
                 [kind](const Finding& f) { return f.kind == kind; });
    return chosen;
}

// Runs the whole search on reports alone, without agent counts or timer rates. With the default
// empty baseline there is nothing to compare against.
std::vector<Finding> FindingsOf(const std::vector<ProfileReport>& runs, const std::vector<ProfileReport>& baseline = {})
{
    FindingsInput input;
    // These are pointers into the caller's vectors, not copies. Temporaries passed by a test last
    // until its full expression ends, which covers this call.
    input.runs = Pointers(runs);
    input.baselineRuns = Pointers(baseline);
    return FindFindings(input);
}

TEST(Findings, DominantClassifier)
{
    struct Case {
        const char* what;
        std::vector<std::vector<double>> runs;  // per run: the lift's time, then the others'
        const char* title;                      // empty: no finding
        Certainty certainty;
    };
    // A classifier can dominate in two ways. By budget, 0.6 of a tick is likely and 0.8 certain.
    // By share, 0.2 of 0.3 is 67% and likely, 0.27 of 0.3 is 90% and certain. 0.05 of 0.06 is 83%,
    // but too little time to matter, and 0.4 of 1.0 is under half. Over three runs, shares of 67,
    // 71 and 75% make it certain. With 33% in the last run it is likely, though the lift still has
    // 58% of the time overall.
    const Case cases[] = {
        {"most of the budget", {{0.6, 0.1}}, " takes most of the tick budget", Certainty::Likely},
        {"far above half of the budget", {{0.8}}, " takes most of the tick budget", Certainty::Certain},
        {"most of the agents' time", {{0.2, 0.05, 0.05}}, " takes most of the agents' time", Certainty::Likely},
        {"nearly all of it", {{0.27, 0.03}}, " takes most of the agents' time", Certainty::Certain},
        {"most of very little", {{0.05, 0.01}}, "", Certainty::Uncertain},
        {"under half", {{0.4, 0.3, 0.3}}, "", Certainty::Uncertain},
        {"in every run", {{0.2, 0.1}, {0.25, 0.1}, {0.3, 0.1}}, " takes most of the agents' time", Certainty::Certain},
        {"not in every run",
         {{0.2, 0.1}, {0.25, 0.1}, {0.1, 0.2}},
         " takes most of the agents' time",
         Certainty::Likely},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ProfileReport> runs;
        for (const std::vector<double>& times : c.runs) {
            // The first time is the lift's; the rest go to unnamed classifiers 3 1 1, 3 1 2 and so
            // on, so no two rows of a run share a classifier.
            std::vector<ClassifierStats> rows = {TimedRow(lift, times[0], "Lift")};
            for (std::size_t i = 1; i < times.size(); ++i) {
                rows.push_back(TimedRow({3, 1, static_cast<std::int32_t>(i)}, times[i]));
            }
            runs.push_back(ReportOf(rows));
        }
        const std::vector<Finding> found = OfKind(FindingsOf(runs), FindingKind::DominantClassifier);
        // An empty title marks a row that expects no finding. Its certainty is a filler and is
        // never compared, because the loop goes on to the next case here.
        if (std::string(c.title).empty()) {
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].title, std::string("Lift (2 15 1000)") + c.title);
        EXPECT_EQ(found[0].classifiers, std::vector<Classifier>{lift});
        EXPECT_EQ(found[0].certainty, c.certainty);
        EXPECT_FALSE(found[0].evidence.empty());
        EXPECT_FALSE(found[0].certaintyReason.empty());
        EXPECT_TRUE(HasAction(found[0], FindingAction::Kill));
    }
}

TEST(Findings, AgentActionsOnlyWhereTheKillCommandsAllowThem)
{
    // The norn's 0.3 is about a third of the total 0.91, and the lift's 0.01 is negligible. That
    // leaves 0 0 0 with 0.6 as the dominant row.
    const std::vector<Finding> found =
        FindingsOf({ReportOf({TimedRow(norn, 0.3, ""), TimedRow({0, 0, 0}, 0.6, ""), TimedRow(lift, 0.01)})});
    // The findings aren't filtered by kind here, so this also says that nothing else is reported
    // for these rows.
    ASSERT_EQ(found.size(), 1u);  // only the wildcard row takes most
    // A row without a name is called "Classifier" followed by its numbers.
    EXPECT_EQ(found[0].title, "Classifier 0 0 0 takes most of the tick budget");
    // Kill is missing although the row dominates: showing the scripts is all that is offered for a
    // wildcard.
    EXPECT_EQ(found[0].actions, std::vector<FindingAction>{FindingAction::ShowScripts});
}

TEST(Findings, TimeElsewhere)
{
    struct Case {
        double pace;
        double agents;
        bool found;
    };
    // The finding needs a tick clearly over its budget and agents that explain little of it. At
    // 1.8 with 0.2 the rest is 1.6. At 1.5 with 0.9 the agents account for 60%, so the time isn't
    // elsewhere.
    const Case cases[] = {
        {1.8, 0.2, true},    // the agents take a ninth of the tick
        {1.05, 0.1, false},  // PACE near 1 wobbles
        {1.5, 0.9, false},   // the agents take most of it
        {0.8, 0.1, false},   // the game keeps up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pace);
        std::vector<ClassifierStats> rows;
        for (std::int32_t i = 1; i <= 5; ++i) {
            // Five equal rows give each classifier a fifth of the agents' time, so none of them
            // dominates.
            rows.push_back(TimedRow({3, 1, i}, c.agents / 5));
        }
        const std::vector<Finding> found = OfKind(FindingsOf({ReportOf(rows, c.pace)}), FindingKind::TimeElsewhere);
        ASSERT_EQ(found.size(), c.found ? 1u : 0u);
        if (c.found) {
            // The cost is the part of the tick the agents don't explain, 1.8 - 0.2 = 1.6. A
            // tolerance is needed because the agents' total is a sum of five rounded fifths.
            EXPECT_NEAR(found[0].cost, c.pace - c.agents, 1e-12);
            EXPECT_TRUE(found[0].classifiers.empty());
            EXPECT_EQ(found[0].actions, std::vector<FindingAction>{FindingAction::MeasureWithoutRendering});
            // The text is the pace of the one case that expects a finding. Another such case with
            // a different pace would need its own expected text.
            EXPECT_NE(found[0].evidence.find("1.80x"), std::string::npos);
        }
    }
}

// Compares two single runs, then two sets of three, to show that a change counts when it is large
// enough and stands out from the spread between runs.
TEST(Findings, ChangesSinceTheBaseline)
{
    // Lift goes from 0.10 to 0.14, Bee from 0.05 to no row at all, and Moth from 0.010 to 0.012, a
    // rise of 0.2 points.
    const std::vector<ProfileReport> before = {
        ReportOf({TimedRow(lift, 0.10, "Lift"), TimedRow({2, 8, 8}, 0.05, "Bee"), TimedRow({2, 9, 9}, 0.010, "Moth")})};
    const std::vector<ProfileReport> after = {ReportOf({TimedRow(lift, 0.14, "Lift"), TimedRow({2, 9, 9}, 0.012)})};
    const std::vector<Finding> found = OfKind(FindingsOf(after, before), FindingKind::ChangeSinceBaseline);
    // The lift rose by 4 points (over both floors), the bee is gone, the moth
    // jittered.
    ASSERT_EQ(found.size(), 2u);
    // Bee comes first because its 0.05 is larger than the lift's 0.04. Its name has to come from
    // the baseline, since the later report has no row for it.
    EXPECT_EQ(found[0].title, "Bee (2 8 8) is gone since the baseline");
    EXPECT_NEAR(found[0].cost, 0.05, 1e-12);
    EXPECT_EQ(found[0].certainty, Certainty::Likely);
    // The classifier is no longer in the measured world, so there is nothing to act on.
    EXPECT_TRUE(found[0].actions.empty());
    EXPECT_EQ(found[1].title, "Lift (2 15 1000) costs more than in the baseline");
    // One run on each side can't show how much the lift varies by itself. The finding is therefore
    // uncertain, and repeating the runs is the first action offered, ahead of Kill.
    EXPECT_EQ(found[1].certainty, Certainty::Uncertain);
    EXPECT_EQ(found[1].actions.front(), FindingAction::RepeatRuns);
    EXPECT_TRUE(HasAction(found[1], FindingAction::Kill));
    EXPECT_NE(found[1].evidence.find("+4.0 points"), std::string::npos);

    // The same rise within the spread of repeated runs is no change.
    const std::vector<ProfileReport> noisyBefore = {ReportOf({TimedRow(lift, 0.10)}), ReportOf({TimedRow(lift, 0.16)}),
                                                    ReportOf({TimedRow(lift, 0.04)})};
    const std::vector<ProfileReport> noisyAfter = {ReportOf({TimedRow(lift, 0.14)}), ReportOf({TimedRow(lift, 0.20)}),
                                                   ReportOf({TimedRow(lift, 0.08)})};
    // The means are again 0.10 and 0.14, but the runs range from 0.04 to 0.16 before and from 0.08
    // to 0.20 after. The ranges overlap widely, so the same 4 points are taken as noise.
    EXPECT_TRUE(OfKind(FindingsOf(noisyAfter, noisyBefore), FindingKind::ChangeSinceBaseline).empty());
}

TEST(Findings, AgentsTogetherOnlyWhenNoOneClassifierExplainsIt)
{
    std::vector<ClassifierStats> beforeRows;
    std::vector<ClassifierStats> afterRows;
    for (std::int32_t i = 1; i <= 10; ++i) {
        // Ten rows rise by 0.4 points each, from 0.010 to 0.014. None is reported by itself, but
        // the total goes from 0.10 to 0.14.
        beforeRows.push_back(TimedRow({3, 1, i}, 0.010));
        afterRows.push_back(TimedRow({3, 1, i}, 0.014));  // each under the floors
    }
    std::vector<Finding> found =
        OfKind(FindingsOf({ReportOf(afterRows)}, {ReportOf(beforeRows)}), FindingKind::ChangeSinceBaseline);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].title, "The agents together cost more than in the baseline");
    // The list is empty because the finding is about the total, with no classifier to blame.
    EXPECT_TRUE(found[0].classifiers.empty());
    EXPECT_NEAR(found[0].cost, 0.04, 1e-12);

    // The total rises by the same 4 points as before, but now a single row causes all of it. The
    // finding about that classifier replaces the one about the agents together, so the rise isn't
    // reported twice.
    afterRows = beforeRows;
    afterRows[0] = TimedRow({3, 1, 1}, 0.05);
    found = OfKind(FindingsOf({ReportOf(afterRows)}, {ReportOf(beforeRows)}), FindingKind::ChangeSinceBaseline);
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(found[0].classifiers.size(), 1u);
    EXPECT_EQ(found[0].classifiers[0], (Classifier{3, 1, 1}));
}

// Counts a minute apart, or step apart.
std::vector<AgentCountSample> Counts(std::vector<std::int64_t> counts, std::chrono::milliseconds step = 1min)
{
    // The first sample is at time zero, so n counts span n - 1 steps: eight counts cover 7 minutes
    // by default and 56 minutes with a step of 8.
    std::vector<AgentCountSample> samples;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        samples.push_back({step * static_cast<std::int64_t>(i), counts[i]});
    }
    return samples;
}

TEST(Findings, PilingUp)
{
    struct Case {
        const char* what;
        std::vector<AgentCountSample> samples;
        bool found;
        Certainty certainty;
        AgentCountSource source = AgentCountSource::Watch;
    };
    std::vector<AgentCountSample> shuffled = Counts({10, 20, 30, 40, 50, 60, 70, 80}, 8min);
    // Reversing keeps each count with its time, so the row using it has the same data as the
    // steady one and must get the same answer. The samples have to be ordered by time, not by
    // position.
    std::reverse(shuffled.begin(), shuffled.end());
    // Certain takes a steady rise over a long watch: 56 minutes, not 7. The same counts taken from
    // History's runs, or with one dip from 20 to 18, are just likely, and five counts are
    // uncertain. Three counts are too few. Growth must also matter: 5 to 9 is too small a number,
    // and 1000 to 1070 is too small against what was there. A spike that has fallen back isn't
    // growth.
    const Case cases[] = {
        {"steady over most of an hour", Counts({10, 20, 30, 40, 50, 60, 70, 80}, 8min), true, Certainty::Certain},
        {"in any order", shuffled, true, Certainty::Certain},
        {"steady over minutes", Counts({10, 20, 30, 40, 50, 60, 70, 80}), true, Certainty::Likely},
        {"steady over History's runs", Counts({10, 20, 30, 40, 50, 60, 70, 80}, 8min), true, Certainty::Likely,
         AgentCountSource::Runs},
        {"rise with a dip", Counts({10, 20, 18, 30, 40, 50, 60, 70}, 8min), true, Certainty::Likely},
        {"few counts", Counts({10, 20, 30, 40, 50}), true, Certainty::Uncertain},
        {"too few to tell", Counts({10, 40, 80}), false, Certainty::Uncertain},
        {"flat", Counts({50, 50, 51, 50, 50, 49, 50, 50}), false, Certainty::Uncertain},
        {"a past spike", Counts({10, 40, 80, 120, 60, 20, 15, 12}), false, Certainty::Uncertain},
        {"a few more", Counts({5, 6, 7, 8, 9, 9, 9, 9}), false, Certainty::Uncertain},
        {"small against many", Counts({1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070}), false, Certainty::Uncertain},
        {"up and down", Counts({10, 30, 15, 35, 20, 40, 25, 45}), false, Certainty::Uncertain},
    };
    // Statistics of no runs at all: pile-ups are found from the counts, and the reports serve to
    // put a cost on them.
    const RunStatistics runs = ComputeRunStatistics({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Finding> found = FindPileUps({{lift, "Lift", c.samples, c.source}}, runs);
        ASSERT_EQ(found.size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_EQ(found[0].kind, FindingKind::PilingUp);
            EXPECT_EQ(found[0].certainty, c.certainty);
            EXPECT_EQ(found[0].title, "Lift (2 15 1000) keeps growing in number");
            EXPECT_EQ(found[0].actions.front(), FindingAction::ShowScripts);
        }
    }

    // The cost is the classifier's time now, and the evidence names the rise.
    const ProfileReport report = ReportOf({TimedRow(lift, 0.032, "Lift")});
    // From 120 to 400 is 280 more agents in 7 minutes, 40 a minute, hence the +2400 an hour
    // expected below.
    const std::vector<Finding> found = FindPileUps({{lift, "Lift", Counts({120, 160, 200, 240, 280, 320, 360, 400})}},
                                                   ComputeRunStatistics({&report}));
    ASSERT_EQ(found.size(), 1u);
    // The cost is taken from the run's time for the lift, 0.032 of a tick, which the evidence
    // gives as 3.2%.
    EXPECT_DOUBLE_EQ(found[0].cost, 0.032);
    EXPECT_NE(found[0].evidence.find("from 120 to 400 in the last 7 minutes of the watch (8 counts), about +2400 an "
                                     "hour"),
              std::string::npos)
        << found[0].evidence;
    EXPECT_NE(found[0].evidence.find("3.2% of the tick budget"), std::string::npos);
    EXPECT_EQ(found[0].certaintyReason, "The count rose over 7 minutes of the watch; an hour of it makes sure.");
    // Five counts 30 minutes apart span 2 hours, and 160 more agents in that time are 80 an hour.
    // Naming the source changes the wording from the watch to History's runs.
    const std::vector<Finding> fromRuns = FindPileUps(
        {{lift, "Lift", Counts({120, 160, 200, 240, 280}, 30min), AgentCountSource::Runs}}, ComputeRunStatistics({}));
    ASSERT_EQ(fromRuns.size(), 1u);
    EXPECT_NE(fromRuns[0].evidence.find("from 120 to 280 over 5 runs of this world in History (2.0 hours), about +80 "
                                        "an hour"),
              std::string::npos)
        << fromRuns[0].evidence;
    // The long span doesn't make up for having five counts.
    EXPECT_EQ(fromRuns[0].certainty, Certainty::Uncertain);
}

// Each bucket pairs a timer interval in ticks with a number of agents; interval 0 holds agents
// whose timer is off.
TEST(Findings, TimersEveryTick)
{
    struct Case {
        const char* what;
        Classifier classifier;
        std::vector<TimerRateBucket> buckets;
        double cost;
        bool found;
    };
    // What counts is the share among agents with a running timer. In the first row 30 of 40 run
    // every tick; counting the 100 with no timer would make them a minority. Three of four agents
    // are reported at a cost of 0.05 but not at 0.001. Five of 45 are a minority, so the same 0.05
    // doesn't help them.
    const Case cases[] = {
        {"many agents", lift, {{1, 30}, {10, 10}, {0, 100}}, 0.001, true},
        {"a few, but costly", lift, {{1, 3}, {5, 1}}, 0.05, true},
        {"a few and cheap", lift, {{1, 3}, {5, 1}}, 0.001, false},
        {"a minority", lift, {{1, 5}, {4, 40}}, 0.05, false},
        {"no timers", lift, {{0, 50}}, 0.05, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProfileReport report = ReportOf({TimedRow(c.classifier, c.cost, "Lift")});
        // The report is passed by address to the statistics that give the finding its cost, so
        // each case keeps it in a local variable.
        const std::vector<Finding> found =
            FindEveryTickTimers({{c.classifier, "Lift", c.buckets}}, ComputeRunStatistics({&report}));
        ASSERT_EQ(found.size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_EQ(found[0].title, "Lift (2 15 1000) runs its timer every tick");
            EXPECT_DOUBLE_EQ(found[0].cost, c.cost);
            EXPECT_EQ(found[0].actions.front(), FindingAction::SlowTimer);
        }
    }
    // No run is given, so the finding rests on the 30 agents alone. Slowing the timer isn't
    // offered for a creature, which leaves showing the scripts.
    const std::vector<Finding> creatures = FindEveryTickTimers({{norn, "Norn", {{1, 30}}}}, ComputeRunStatistics({}));
    ASSERT_EQ(creatures.size(), 1u);
    EXPECT_EQ(creatures[0].actions, std::vector<FindingAction>{FindingAction::ShowScripts});
}

// One input with reports, counts and timer rates gives four kinds of findings, which must come out
// as a single list ordered by cost.
TEST(Findings, MostCostlyFirstAcrossKinds)
{
    FindingsInput input;
    // At pace 1.6 the agents take 0.35, leaving 1.25 elsewhere. The lift has 0.3 of that 0.35,
    // about 86%, so it dominates. Bee costs 0.05 and is given both a growing count and a timer on
    // every tick.
    const ProfileReport report = ReportOf({TimedRow(lift, 0.3, "Lift"), TimedRow({2, 8, 8}, 0.05, "Bee")}, 1.6);
    input.runs = {&report};
    input.timerRates = {{{2, 8, 8}, "Bee", {{1, 40}}}};
    input.agentCounts = {{{2, 8, 8}, "Bee", Counts({10, 20, 30, 40, 50, 60, 70, 80})}};
    const std::vector<Finding> found = FindFindings(input);
    // The positions below are read without further checks, so the number of findings is asserted
    // first.
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].kind, FindingKind::TimeElsewhere);  // 1.6 - 0.35
    EXPECT_EQ(found[1].kind, FindingKind::DominantClassifier);
    EXPECT_EQ(found[2].kind, FindingKind::PilingUp);  // equal costs in the order of the kinds
    EXPECT_EQ(found[3].kind, FindingKind::TimerEveryTick);
    // An input with no reports, counts or rates is valid and gives an empty list.
    EXPECT_TRUE(FindFindings(FindingsInput{}).empty());
}

TEST(Findings, ActionIdentifiers)
{
    // The identifiers are fixed text, apart from any wording shown to people, and changing one
    // breaks whatever matches on it. EXPECT_STREQ compares the characters; EXPECT_EQ on C strings
    // would compare the pointers.
    EXPECT_STREQ(FindingActionId(FindingAction::ShowScripts), "show-scripts");
    EXPECT_STREQ(FindingActionId(FindingAction::Pause), "pause");
    EXPECT_STREQ(FindingActionId(FindingAction::Kill), "kill");
    EXPECT_STREQ(FindingActionId(FindingAction::SlowTimer), "slow-timer");
    EXPECT_STREQ(FindingActionId(FindingAction::MeasureWithoutRendering), "measure-without-rendering");
    EXPECT_STREQ(FindingActionId(FindingAction::RepeatRuns), "repeat-runs");
}

}  // namespace

}  // namespace Orvanta
