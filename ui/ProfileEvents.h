#pragma once

#include <wx/event.h>

namespace Orvanta {

// The three events the profiling worker queues to the main window. Their
// types are allocated once, when the program starts.
//
//   EVT_PROFILE_PROGRESS  string: status text; int: gauge position, or
//                         negative to leave the gauge where it is
//   EVT_PROFILE_CAPTURED  payload: std::shared_ptr<ProfileReport>, never null
//                         as the worker posts it; the engine it came from:
//                         string (game name, UTF-8), extra long (process id),
//                         int (port); no game name when unknown
//   EVT_PROFILE_FINISHED  string: the error text, empty when the worker ended
//                         normally or was stopped; always the worker's last event
wxDECLARE_EVENT(EVT_PROFILE_PROGRESS, wxThreadEvent);
wxDECLARE_EVENT(EVT_PROFILE_CAPTURED, wxThreadEvent);
wxDECLARE_EVENT(EVT_PROFILE_FINISHED, wxThreadEvent);

// The kill worker's one event, its outcome:
//   EVT_KILL_FINISHED     payload: std::shared_ptr<KillOutcome>, never null
wxDECLARE_EVENT(EVT_KILL_FINISHED, wxThreadEvent);

}  // namespace Orvanta
