#pragma once

#include "common/Theme.h"
#include "report/Classifier.h"
#include "report/ProfileReport.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

// One colour per classifier: a classifier keeps its colour on every page and
// in every report of a session (History, comparisons, new captures), instead
// of taking the colour of its rank.
//
// The colours come from a fixed palette of slots: kClassifierHues hues evenly
// round the wheel, each in two tones (slot n and slot n + kClassifierHues have
// the same hue; the second tone is deeper in the light theme and paler in the
// dark one). Every slot stands out from its theme's chart background by at
// least 3:1 (the contrast rule for graphics), so lines and small bubbles stay
// visible in both themes.
//
// A classifier's slot is chosen once per session, the first time a report
// holding it is shown:
// - A classifier's first choice is a hash of its three numbers into the
//   first tones, so the same classifier tends to the same colour in every
//   session.
// - The classifiers of a report are taken in the charts' ranking (time per
//   tick, largest first). Among the first kClassifierColourSlots of them no
//   two share a slot: a new one whose first choice is taken, by another of
//   the report's leaders or by any classifier seen before, moves on to the
//   next free slot (first tones before second tones); one whose choice has a
//   hue next to one the leaders ahead show takes the free slot farthest from
//   those hues, so the top few differ by hue, not only by tone.
// - The first classifier to take a slot keeps it. Only when two classifiers
//   that share a slot (possible once every slot has an owner) both lead one
//   report does the later of them move to a slot free in that report; that
//   is the one case in which a classifier's colour changes.
// - Beyond the leaders, a new classifier takes a free slot while there is
//   one, else its first choice, shared.
// "Other", the grouped remainder, is grey (OtherColourRgb) and never a slot.

namespace Orvanta {

inline constexpr unsigned kClassifierHues = 15;
inline constexpr unsigned kClassifierColourSlots = 2 * kClassifierHues;
// Two hues this many half hue steps apart (36 degrees) are told apart at a
// glance; a new leader of a report whose first choice lies closer to a hue
// the leaders ahead show takes a farther free slot.
inline constexpr unsigned kWellApartPlaces = 3;

// The colour of a slot (0 <= slot < kClassifierColourSlots) in a theme.
Rgb ClassifierSlotRgb(unsigned slot, bool dark);

// The slot a classifier tries first: a hash of its numbers into the first tones.
unsigned PreferredClassifierSlot(const Classifier& classifier);

class ClassifierColourMap {
public:
    // Gives every classifier of the list (most important first) a slot, as
    // the rules above say.
    void Assign(const std::vector<Classifier>& ranked);
    // Assign with the leaders of a report in the charts' ranking (the rest
    // take their slots through SlotOf as they are drawn).
    void AssignReport(const ProfileReport& report);

    // The slot of a classifier; one not assigned yet takes one as a new
    // classifier beyond a report's leaders.
    unsigned SlotOf(const Classifier& classifier);
    std::optional<unsigned> FindSlot(const Classifier& classifier) const;

    void Clear();

private:
    struct Key {
        std::int32_t family, genus, species;
        friend bool operator<(const Key& a, const Key& b)
        {
            return std::tie(a.family, a.genus, a.species) < std::tie(b.family, b.genus, b.species);
        }
    };
    static Key KeyOf(const Classifier& c) { return Key{c.family, c.genus, c.species}; }

    // A free slot (one no classifier has taken) not in `used`, from the
    // preferred one on; absent when there is none.
    std::optional<unsigned> FreeSlot(unsigned preferred, const std::array<bool, kClassifierColourSlots>& used) const;
    // FreeSlot, unless that one's hue lies next to one the report's leaders
    // ahead (`used`) show: then the free slot whose hue is farthest from theirs.
    std::optional<unsigned> SpacedFreeSlot(unsigned preferred,
                                           const std::array<bool, kClassifierColourSlots>& used) const;
    void Take(const Key& key, unsigned slot);

    std::map<Key, unsigned> slots;
    std::array<std::optional<Key>, kClassifierColourSlots> owners{};
};

// The session's map, shared by every page (GUI thread only).
ClassifierColourMap& SessionClassifierColours();

// The colour of a classifier in the session's map (assigning it a slot when
// it has none yet).
Rgb ClassifierColourRgb(const Classifier& classifier, bool dark);

}  // namespace Orvanta
