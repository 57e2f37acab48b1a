#include "ui/ProfileEvents.h"

wxDEFINE_EVENT(EVT_PROFILE_PROGRESS, wxThreadEvent);
wxDEFINE_EVENT(EVT_PROFILE_CAPTURED, wxThreadEvent);
wxDEFINE_EVENT(EVT_PROFILE_FINISHED, wxThreadEvent);
