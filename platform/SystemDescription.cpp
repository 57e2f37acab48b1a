#include "platform/SystemDescription.h"

namespace Orvanta {

std::string WineSummary()
{
    const std::optional<WineDescription> wine = DetectWine();
    if (!wine) {
        return "not under Wine";
    }
    std::string text = "Wine " + wine->version;
    if (!wine->hostSystem.empty()) {
        text += " on " + wine->hostSystem;
    }
    return text;
}

}  // namespace Orvanta
