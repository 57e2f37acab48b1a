/*
 * Defines each worker event type once, so posting and binding code share its value.
 */
#include "ui/ProfileEvents.h"

namespace Orvanta {

wxDEFINE_EVENT(EVT_PROFILE_PROGRESS, wxThreadEvent);
wxDEFINE_EVENT(EVT_PROFILE_CAPTURED, wxThreadEvent);
wxDEFINE_EVENT(EVT_PROFILE_FINISHED, wxThreadEvent);
wxDEFINE_EVENT(EVT_KILL_FINISHED, wxThreadEvent);

}  // namespace Orvanta
