#include "views/logic/ChartColoursByClassifier.h"

#include "views/logic/ChartColours.h"
#include "views/logic/PieRanking.h"

#include <algorithm>
#include <cmath>

namespace Orvanta {

namespace {

constexpr double kLeastContrast = 3.0;

// The lightness at which a hue stands out from the background: from the
// theme's tone, moved away from the background (darker in the light theme,
// lighter in the dark one) until the contrast is enough.
double ContrastingLightness(double hue, double saturation, double lightness, bool dark, const Rgb& background)
{
    const double step = dark ? 0.01 : -0.01;
    while (ContrastRatio(RgbFromHsl(hue, saturation, lightness), background) < kLeastContrast && lightness > 0.05 &&
           lightness < 0.95) {
        lightness += step;
    }
    return lightness;
}

// The palette of one theme. The second tones sit half a hue step round from
// the first ones and a clear step further from the background, so no two
// slots look alike.
std::array<Rgb, kClassifierColourSlots> BuildSlots(bool dark)
{
    const Rgb background = (dark ? DarkPalette() : LightPalette())[ThemePalette::chartBackground];
    std::array<Rgb, kClassifierColourSlots> colours{};
    for (unsigned hueIndex = 0; hueIndex < kClassifierHues; ++hueIndex) {
        const double hue = 0.02 + static_cast<double>(hueIndex) / kClassifierHues;
        const double saturation = dark ? 0.62 : 0.68;
        const double lightness = ContrastingLightness(hue, saturation, dark ? 0.58 : 0.50, dark, background);
        colours[hueIndex] = RgbFromHsl(hue, saturation, lightness);

        const double secondHue = std::fmod(hue + 0.5 / kClassifierHues, 1.0);
        const double secondSaturation = dark ? 0.50 : 0.72;
        const double secondLightness =
            ContrastingLightness(secondHue, secondSaturation, lightness + (dark ? 0.15 : -0.15), dark, background);
        colours[kClassifierHues + hueIndex] = RgbFromHsl(secondHue, secondSaturation, secondLightness);
    }
    return colours;
}

}  // namespace

Rgb ClassifierSlotRgb(unsigned slot, bool dark)
{
    static const std::array<Rgb, kClassifierColourSlots> light = BuildSlots(false);
    static const std::array<Rgb, kClassifierColourSlots> darkSlots = BuildSlots(true);
    return (dark ? darkSlots : light)[slot % kClassifierColourSlots];
}

unsigned PreferredClassifierSlot(const Classifier& classifier)
{
    // FNV-1a over the three numbers' bytes, low byte first.
    std::uint32_t hash = 2166136261u;
    for (const std::int32_t part : {classifier.family, classifier.genus, classifier.species}) {
        const auto bits = static_cast<std::uint32_t>(part);
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (bits >> shift) & 0xFFu;
            hash *= 16777619u;
        }
    }
    return hash % kClassifierHues;
}

std::optional<unsigned> ClassifierColourMap::FreeSlot(unsigned preferred,
                                                      const std::array<bool, kClassifierColourSlots>& used) const
{
    // The first tones from the preferred hue round, then the second tones
    // from the same hue round.
    for (unsigned tone = 0; tone < 2; ++tone) {
        for (unsigned i = 0; i < kClassifierHues; ++i) {
            const unsigned slot = tone * kClassifierHues + (preferred + i) % kClassifierHues;
            if (!owners[slot] && !used[slot]) {
                return slot;
            }
        }
    }
    return std::nullopt;
}

namespace {

// Where a slot's hue lies round the wheel, in half hue steps: the first
// tones at the even places, the second tones (half a step on) at the odd ones.
unsigned HuePlace(unsigned slot)
{
    return slot < kClassifierHues ? 2 * slot : 2 * (slot - kClassifierHues) + 1;
}

unsigned PlaceDistance(unsigned a, unsigned b)
{
    const unsigned places = 2 * kClassifierHues;
    const unsigned d = a > b ? a - b : b - a;
    return std::min(d, places - d);
}

}  // namespace

std::optional<unsigned> ClassifierColourMap::SpacedFreeSlot(unsigned preferred,
                                                            const std::array<bool, kClassifierColourSlots>& used) const
{
    // How far a slot's hue is from the nearest hue the report's leaders
    // ahead already show.
    const auto spacing = [&used](unsigned slot) {
        unsigned nearest = kClassifierHues;
        for (unsigned other = 0; other < kClassifierColourSlots; ++other) {
            if (used[other]) {
                nearest = std::min(nearest, PlaceDistance(HuePlace(slot), HuePlace(other)));
            }
        }
        return nearest;
    };
    const std::optional<unsigned> first = FreeSlot(preferred, used);
    if (!first || spacing(*first) >= kWellApartPlaces) {
        return first;
    }
    // The first choice sits next to a hue already shown: the free slot
    // farthest from them all, the earliest in the probing order on a tie.
    std::optional<unsigned> best;
    unsigned bestSpacing = 0;
    for (unsigned tone = 0; tone < 2; ++tone) {
        for (unsigned i = 0; i < kClassifierHues; ++i) {
            const unsigned slot = tone * kClassifierHues + (preferred + i) % kClassifierHues;
            if (owners[slot] || used[slot]) {
                continue;
            }
            const unsigned apart = spacing(slot);
            if (!best || apart > bestSpacing) {
                best = slot;
                bestSpacing = apart;
            }
        }
    }
    return best;
}

void ClassifierColourMap::Take(const Key& key, unsigned slot)
{
    slots[key] = slot;
    if (!owners[slot]) {
        owners[slot] = key;
    }
}

void ClassifierColourMap::Assign(const std::vector<Classifier>& ranked)
{
    std::array<bool, kClassifierColourSlots> used{};
    const std::size_t leaders = std::min<std::size_t>(ranked.size(), kClassifierColourSlots);

    // The leaders that have a slot keep it, unless a leader ahead of them has
    // the same slot and took it first: those move in the second pass.
    std::vector<std::size_t> toPlace;
    for (std::size_t i = 0; i < leaders; ++i) {
        const Key key = KeyOf(ranked[i]);
        const auto found = slots.find(key);
        if (found == slots.end()) {
            toPlace.push_back(i);
            continue;
        }
        const unsigned slot = found->second;
        if (!used[slot]) {
            used[slot] = true;
            continue;
        }
        // A shared slot: the owner keeps it, whichever of the two ranks first.
        const bool owner = owners[slot] && !(*owners[slot] < key) && !(key < *owners[slot]);
        if (owner) {
            // The leader ahead that holds it moves instead.
            for (std::size_t j = 0; j < i; ++j) {
                const Key other = KeyOf(ranked[j]);
                if (slots[other] == slot) {
                    toPlace.push_back(j);
                }
            }
        } else {
            toPlace.push_back(i);
        }
    }
    std::sort(toPlace.begin(), toPlace.end());
    toPlace.erase(std::unique(toPlace.begin(), toPlace.end()), toPlace.end());
    for (const std::size_t i : toPlace) {
        const Key key = KeyOf(ranked[i]);
        const unsigned preferred = PreferredClassifierSlot(ranked[i]);
        std::optional<unsigned> slot = SpacedFreeSlot(preferred, used);
        if (!slot) {
            // Every slot has an owner: one that no other leader uses, shared.
            for (unsigned s = 0; s < kClassifierColourSlots && !slot; ++s) {
                const unsigned candidate = (preferred + s) % kClassifierColourSlots;
                if (!used[candidate]) {
                    slot = candidate;
                }
            }
        }
        if (slot) {
            used[*slot] = true;
            Take(key, *slot);
        }
    }

    for (std::size_t i = leaders; i < ranked.size(); ++i) {
        SlotOf(ranked[i]);
    }
}

void ClassifierColourMap::AssignReport(const ProfileReport& report)
{
    // Only the leaders need placing together; the others take a slot when
    // a page first draws them.
    const std::vector<const ClassifierStats*> leaders = TopByTimePerTick(report.classifiers, kClassifierColourSlots);
    std::vector<Classifier> order;
    order.reserve(leaders.size());
    for (const ClassifierStats* row : leaders) {
        order.push_back(row->classifier);
    }
    Assign(order);
}

unsigned ClassifierColourMap::SlotOf(const Classifier& classifier)
{
    const Key key = KeyOf(classifier);
    if (const auto found = slots.find(key); found != slots.end()) {
        return found->second;
    }
    const unsigned preferred = PreferredClassifierSlot(classifier);
    const unsigned slot = FreeSlot(preferred, {}).value_or(preferred);
    Take(key, slot);
    return slot;
}

std::optional<unsigned> ClassifierColourMap::FindSlot(const Classifier& classifier) const
{
    const auto found = slots.find(KeyOf(classifier));
    return found == slots.end() ? std::nullopt : std::optional<unsigned>(found->second);
}

void ClassifierColourMap::Clear()
{
    slots.clear();
    owners = {};
}

ClassifierColourMap& SessionClassifierColours()
{
    static ClassifierColourMap map;
    return map;
}

Rgb ClassifierColourRgb(const Classifier& classifier, bool dark)
{
    return ClassifierSlotRgb(SessionClassifierColours().SlotOf(classifier), dark);
}

}  // namespace Orvanta
