/*
 * Checks the colour slots that classifiers are drawn in and the map that hands them out. The slots
 * are measured for contrast and for distance from each other and from grey, using the helpers at
 * the top. ClassifierColourMap gives slots in the order of the list passed to Assign and remembers
 * them between calls, so its result depends on the reports it has seen and on their order.
 * AssignReport does the same after ranking a report's rows by time per tick.
 */
#include "views/logic/ChartColours.h"
#include "views/logic/ChartColoursByClassifier.h"

#include "tests/support/ReportRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace Orvanta {

namespace {

// Undoes the sRGB curve, giving light intensity from 0 to 1. Channel 128 is about half of 255 but
// only about 0.22 of the light, so sums and ratios have to be taken on this value.
double Linear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1. Green counts for most of it and blue for
// very little.
double Luminance(const Rgb& c)
{
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(const Rgb& a, const Rgb& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The CIE 1976 colour difference (D65), the plain measure of how far apart
// two colours look: about 2 is just noticeable, 10 plainly different.
double DeltaE(const Rgb& a, const Rgb& b)
{
    const auto lab = [](const Rgb& c, double out[3]) {
        const double r = Linear(c.r), g = Linear(c.g), bl = Linear(c.b);
        // Each component is divided by that of the D65 white, so white comes out as (1, 1, 1) and
        // greys get a and b close to 0. The middle one needs no divisor, as it is already 1 for
        // white.
        const double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047, 0.2126 * r + 0.7152 * g + 0.0722 * bl,
                               (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883};
        double f[3];
        for (int i = 0; i < 3; ++i) {
            // The cube root grows without limit in steepness near zero, so very dark values use a
            // straight line that meets it at 0.008856.
            f[i] = xyz[i] > 0.008856 ? std::cbrt(xyz[i]) : 7.787 * xyz[i] + 16.0 / 116.0;
        }
        out[0] = 116.0 * f[1] - 16.0;
        out[1] = 500.0 * (f[0] - f[1]);
        out[2] = 200.0 * (f[1] - f[2]);
    };
    double la[3];
    double lb[3];
    lab(a, la);
    lab(b, lb);
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}

TEST(ClassifierColours, EverySlotIsDistinctNotGreyAndVisibleOnItsThemesChartBackground)
{
    for (const bool dark : {false, true}) {
        const Rgb background = (dark ? DarkPalette() : LightPalette())[ThemePalette::chartBackground];
        for (unsigned a = 0; a < kClassifierColourSlots; ++a) {
            const Rgb colour = ClassifierSlotRgb(a, dark);
            EXPECT_GE(Contrast(colour, background), 3.0) << a << " dark " << dark;
            EXPECT_GT(DeltaE(colour, OtherColourRgb(dark)), 20.0) << a << " dark " << dark << ": looks grey";
            // Starting at a + 1 compares each pair once and never a slot with itself.
            for (unsigned b = a + 1; b < kClassifierColourSlots; ++b) {
                EXPECT_GT(DeltaE(colour, ClassifierSlotRgb(b, dark)), 8.0) << a << " and " << b << " dark " << dark;
            }
        }
    }
}

// Classifiers whose first choice is one and the same slot.
std::vector<Classifier> SameFirstChoice(std::size_t count)
{
    std::vector<Classifier> found;
    // Species 1 sets the wanted slot, so the search below finds it first and the list starts with
    // it.
    const unsigned wanted = PreferredClassifierSlot(Classifier{2, 15, 1});
    // The loop is bounded by the number found and not by the species, so it ends only because the
    // wanted slot keeps coming up as species go on.
    for (std::int32_t species = 1; found.size() < count; ++species) {
        if (PreferredClassifierSlot(Classifier{2, 15, species}) == wanted) {
            found.push_back(Classifier{2, 15, species});
        }
    }
    return found;
}

// Both ends are included: Numbered(1, 10) gives ten classifiers.
std::vector<Classifier> Numbered(std::int32_t from, std::int32_t to)
{
    std::vector<Classifier> out;
    for (std::int32_t s = from; s <= to; ++s) {
        out.push_back(Classifier{3, 7, s});
    }
    return out;
}

TEST(ClassifierColours, AReportsLeadersNeverShareAColourEvenWhenTheirHashesCollide)
{
    ClassifierColourMap map;
    // The hardest case: as many classifiers as slots, all wanting the same one. They can only stay
    // distinct if every slot is used exactly once.
    const std::vector<Classifier> leaders = SameFirstChoice(kClassifierColourSlots);
    map.Assign(leaders);
    std::set<unsigned> slots;
    for (const Classifier& c : leaders) {
        slots.insert(map.SlotOf(c));
    }
    EXPECT_EQ(slots.size(), kClassifierColourSlots);
    // The first one to come gets its first choice.
    EXPECT_EQ(map.SlotOf(leaders[0]), PreferredClassifierSlot(leaders[0]));
}

// How far apart two slots' hues are, in half hue steps round the wheel.
unsigned HueDistance(unsigned a, unsigned b)
{
    // Slots below kClassifierHues take the even places and the rest the odd places between them.
    // Slot 0 is at place 0 and slot kClassifierHues at place 1, half a hue step away.
    const auto place = [](unsigned slot) {
        return slot < kClassifierHues ? 2 * slot : 2 * (slot - kClassifierHues) + 1;
    };
    const unsigned d = place(a) > place(b) ? place(a) - place(b) : place(b) - place(a);
    // The wheel closes after 2 * kClassifierHues places, so the shorter way round counts.
    return std::min(d, 2 * kClassifierHues - d);
}

TEST(ClassifierColours, TheTopFewOfAFirstReportDifferByHue)
{
    // Whatever the hashes say: a run of neighbouring classifiers and a run
    // whose first choices are all one slot.
    for (const std::vector<Classifier>& leaders : {Numbered(1, 8), SameFirstChoice(8)}) {
        // A new map for each list, so that each is a first report with no slots taken earlier.
        ClassifierColourMap map;
        map.Assign(leaders);
        for (std::size_t a = 0; a < leaders.size(); ++a) {
            for (std::size_t b = a + 1; b < leaders.size(); ++b) {
                EXPECT_GE(HueDistance(map.SlotOf(leaders[a]), map.SlotOf(leaders[b])), kWellApartPlaces)
                    << a << " and " << b;
            }
        }
    }
}

TEST(ClassifierColours, AClassifierKeepsItsColourInLaterReportsWhateverItsRank)
{
    ClassifierColourMap map;
    map.Assign(Numbered(1, 10));
    std::vector<unsigned> before;
    for (const Classifier& c : Numbered(1, 10)) {
        before.push_back(map.SlotOf(c));
    }
    // A later report: new classifiers ahead, the old ones reversed.
    std::vector<Classifier> later = Numbered(11, 20);
    std::vector<Classifier> old = Numbered(1, 10);
    std::reverse(old.begin(), old.end());
    later.insert(later.end(), old.begin(), old.end());
    map.Assign(later);
    std::set<unsigned> distinct;
    for (std::int32_t s = 1; s <= 10; ++s) {
        EXPECT_EQ(map.SlotOf(Classifier{3, 7, s}), before[static_cast<std::size_t>(s - 1)]) << s;
    }
    for (const Classifier& c : later) {
        distinct.insert(map.SlotOf(c));
    }
    // The ten old and ten new classifiers all differ in colour, which needs at least twenty slots.
    EXPECT_EQ(distinct.size(), later.size());

    // Another session given the same reports gives the same colours.
    ClassifierColourMap again;
    again.Assign(Numbered(1, 10));
    // The same lists in the same order: slots already given limit what later classifiers get, so
    // another order could give other colours.
    again.Assign(later);
    for (const Classifier& c : later) {
        EXPECT_EQ(again.SlotOf(c), map.SlotOf(c));
    }
}

TEST(ClassifierColours, OnceEverySlotIsTakenTheFirstOwnerKeepsItAndTheLaterSharerMoves)
{
    ClassifierColourMap map;
    // One classifier for each slot, so that afterwards no slot is free.
    const std::vector<Classifier> first = Numbered(1, static_cast<std::int32_t>(kClassifierColourSlots));
    map.Assign(first);
    // A newcomer once every slot has an owner shares one.
    const Classifier late{9, 9, 9};
    map.Assign({first[0], late});
    const unsigned shared = map.SlotOf(late);
    const auto owner =
        std::find_if(first.begin(), first.end(), [&](const Classifier& c) { return map.SlotOf(c) == shared; });
    // Which slot gets shared is left open, so the owner is looked up. It must be found before the
    // iterator is dereferenced below.
    ASSERT_NE(owner, first.end());

    // Both lead a report, the newcomer ahead: the owner keeps the colour.
    const Classifier ownerKey = *owner;
    map.Assign({late, ownerKey});
    EXPECT_EQ(map.SlotOf(ownerKey), shared);
    EXPECT_NE(map.SlotOf(late), shared);
}

TEST(ClassifierColours, AReportsLeadersAreRankedByTimePerTick)
{
    ClassifierColourMap map;
    ProfileReport report;
    for (const Classifier& c : SameFirstChoice(2)) {
        // The time grows with the species, so the second row is the larger one. Taking the rows in
        // their stored order would give the first choice to the wrong classifier.
        report.classifiers.push_back(ReportRows::RowOf(c).TimePerTick(0.001 * c.species));
    }
    map.AssignReport(report);
    // The larger one came first and got the first choice.
    const Classifier larger = report.classifiers[1].classifier;
    EXPECT_EQ(map.FindSlot(larger), PreferredClassifierSlot(larger));
    EXPECT_NE(map.FindSlot(report.classifiers[0].classifier), map.FindSlot(larger));
}

}  // namespace

}  // namespace Orvanta
