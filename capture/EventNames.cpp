/*
 * Looks up the display name of an event script number in a table fixed at compile time. The
 * numbers have gaps, so a name can't be found by using the number as an index; a binary search
 * finds the entry instead. Nothing is changed at run time, so lookups from several threads need no
 * lock.
 */
#include "capture/EventNames.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Orvanta {

namespace {

// One row of the table below. Rows must stay in ascending order of event, because the lookup is a
// binary search: a row added out of place could be missed itself or hide its neighbours. Names
// need not be unique, as 30 and 31 share one, so a name can't be turned back into a single number.
struct EventName {
    std::int32_t event;
    std::string_view name;
};

// The engine's table of script numbers, in its order.
constexpr std::array kEventNames{
    EventName{0, "Deactivate"},
    EventName{1, "Activate 1"},
    EventName{2, "Activate 2"},
    EventName{3, "Hit"},
    EventName{4, "Pickup"},
    EventName{5, "Drop"},
    EventName{6, "Collision"},
    EventName{7, "Bump"},
    EventName{9, "Timer"},
    EventName{12, "Eat"},
    EventName{13, "Start Hold Hands"},
    EventName{14, "Stop Hold Hands"},
    EventName{16, "Quiescent on Agents"},
    EventName{17, "Activate 1 on Agents"},
    EventName{18, "Activate 2 on Agents"},
    EventName{19, "Deactivate on Agents"},
    EventName{20, "Approach on Agents"},
    EventName{21, "Retreat on Agents"},
    EventName{22, "Pickup on Agents"},
    EventName{23, "Drop on Agents"},
    EventName{24, "Need on Agents"},
    EventName{25, "Rest on Agents"},
    EventName{26, "West on Agents"},
    EventName{27, "East on Agents"},
    EventName{28, "Eat on Agents"},
    EventName{29, "Hit on Agents"},
    EventName{30, "Undefined on Agents"},
    EventName{31, "Undefined on Agents"},
    EventName{32, "Quiescent on Creatures"},
    EventName{33, "Activate 1 on Creatures"},
    EventName{34, "Activate 2 on Creatures"},
    EventName{35, "Deactivate on Creatures"},
    EventName{36, "Approach on Creatures"},
    EventName{37, "Retreat on Creatures"},
    EventName{38, "Pickup on Creatures"},
    EventName{39, "Drop on Creatures"},
    EventName{40, "Need on Creatures"},
    EventName{41, "Rest on Creatures"},
    EventName{42, "West on Creatures"},
    EventName{43, "East on Creatures"},
    EventName{44, "Eat on Creatures"},
    EventName{45, "Hit on Creatures"},
    EventName{46, "Undefined on Creatures"},
    EventName{47, "Undefined on Creatures"},
    EventName{64, "Flinch"},
    EventName{65, "Lay Egg"},
    EventName{66, "Sneeze"},
    EventName{67, "Cough"},
    EventName{68, "Shiver"},
    EventName{69, "Sleep"},
    EventName{70, "Fainting"},
    EventName{71, "Unassigned"},
    EventName{72, "Die"},
    EventName{73, "Raw Key Down"},
    EventName{74, "Raw Key Up"},
    EventName{75, "Raw Mouse Move"},
    EventName{76, "Raw Mouse Down"},
    EventName{77, "Raw Mouse Up"},
    EventName{78, "Raw Mouse Wheel"},
    EventName{79, "Raw Translated Char"},
    EventName{92, "UI Mouse Down"},
    EventName{101, "Pointer Activate 1"},
    EventName{102, "Pointer Activate 2"},
    EventName{103, "Pointer Deactivate"},
    EventName{104, "Pointer Pickup"},
    EventName{105, "Pointer Drop"},
    EventName{110, "Pointer Port Select"},
    EventName{111, "Pointer Port Connect"},
    EventName{112, "Pointer Port Disconnect"},
    EventName{113, "Pointer Port Cancel"},
    EventName{114, "Pointer Port Error"},
    EventName{116, "Pointer Clicked Background"},
    EventName{117, "Pointer Action Dispatch"},
    EventName{118, "Connection Break"},
    EventName{120, "Selected Creature Changed"},
    EventName{121, "Vehicle Pickup"},
    EventName{122, "Vehicle Drop"},
    EventName{123, "Window Resized"},
    EventName{124, "Got Carried Agent"},
    EventName{125, "Lost Carried Agent"},
    EventName{126, "Make Speech Bubble"},
    EventName{127, "Life Event"},
    EventName{128, "World Loaded"},
    EventName{200, "Mate"},
    EventName{255, "Agent Exception"},
};

}  // namespace

// The returned view points at a string literal, so it stays valid for the whole run and the caller
// needn't copy it. Any number may be passed, negative or above 255 included.
std::string_view EventScriptName(std::int32_t event)
{
    // Finds the first row whose number is not below event. For 9 that is the ninth row, "Timer",
    // at index 8, since 8 has no row.
    const auto it = std::lower_bound(kEventNames.begin(), kEventNames.end(), event,
                                     [](const EventName& entry, std::int32_t number) { return entry.event < number; });
    // The row found may belong to a later number: 8 lands on the row of 9, and -1 on the row of 0,
    // so the numbers must be compared. Past 255 the search gives end(), which must be ruled out
    // before it is read.
    return it != kEventNames.end() && it->event == event ? it->name : std::string_view{};
}

}  // namespace Orvanta
