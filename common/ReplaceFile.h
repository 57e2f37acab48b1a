#pragma once

// Moved to the platform layer; kept for the files that still include it here.
#include "platform/ReplaceFile.h"
