#pragma once

// orvanta-cli pause, slow, undo and changes: the changes to a classifier's
// agents that can be undone, on the same commands and
// the same record of changes as the GUI, so either can undo the other's.
// Each takes parsed options and the streams and returns the exit code; the
// codes are those of kill: 0 done, 1 the game answered but it wasn't done
// (or the record of changes couldn't be read or written), 2 no answer came,
// 64 a classifier or value refused before anything was sent.

#include "capture/GameConnection.h"
#include "cli/ConnectionOptions.h"
#include "report/Classifier.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace Orvanta::Cli {

struct PauseOptions : ConnectionOptions {
    Classifier classifier;
    std::string recordPath;  // empty: the record beside the settings file
};

struct SlowOptions : ConnectionOptions {
    Classifier classifier;
    std::int32_t factor = 2;  // --factor K, 1 to 1000000
    std::string recordPath;
};

struct UndoOptions : ConnectionOptions {
    bool all = false;  // every change, newest first; else the newest only
    std::string recordPath;
};

struct ChangesOptions {
    std::string recordPath;
};

int RunPause(const PauseOptions& options, GameConnection& game, std::ostream& out, std::ostream& err);
int RunSlow(const SlowOptions& options, GameConnection& game, std::ostream& out, std::ostream& err);
int RunUndo(const UndoOptions& options, GameConnection& game, std::ostream& out, std::ostream& err);
// Lists the record, oldest first: one line per change with its number, time,
// game, world, what it was and how many agents it changed.
int RunChanges(const ChangesOptions& options, std::ostream& out, std::ostream& err);

}  // namespace Orvanta::Cli
