#pragma once

// A classifier on the command line: "F G S" as one argument or three.

#include "report/Classifier.h"

#include <string>
#include <vector>

namespace Orvanta::Cli {

// True when the words hold exactly three whole decimal numbers (a leading
// '-' allowed; nothing else).
bool ParseClassifierWords(const std::vector<std::string>& words, Classifier& classifier);

inline constexpr const char* kClassifierWordsError = "give the classifier as three numbers, \"FAMILY GENUS SPECIES\"";

}  // namespace Orvanta::Cli
