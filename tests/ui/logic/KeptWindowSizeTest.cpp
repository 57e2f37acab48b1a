#include "ui/logic/KeptWindowSize.h"

#include <gtest/gtest.h>

namespace Orvanta {

namespace {

TEST(KeptWindowSize, OnlyASizeTheUserSetReplacesTheStoredOne)
{
    const ClientSize stored{1192, 733};
    struct Case {
        const char* what;
        WindowSizeAtClose window;
        std::optional<ClientSize> kept;
    };
    const Case cases[] = {
        // At 144 DPI on a smaller screen the stored size was limited to
        // 1197 x 732 pixels (798 x 488 DIPs): closing keeps 1192 x 733.
        {"limited to a smaller screen", {stored, {1197, 732}, {1197, 732}, {798, 488}, false}, stored},
        // Unchanged at 144 DPI: not rounded through the scale again.
        {"unchanged at another scale", {stored, {1788, 1100}, {1788, 1100}, {1192, 733}, false}, stored},
        {"maximised", {stored, {1192, 733}, {1920, 1050}, {1920, 1050}, true}, stored},
        {"resized by the user", {stored, {1197, 732}, {900, 600}, {600, 400}, false}, ClientSize{600, 400}},
        {"first start, default size",
         {std::nullopt, {1200, 800}, {1200, 800}, {1200, 800}, false},
         ClientSize{1200, 800}},
        {"first start, resized", {std::nullopt, {1200, 800}, {1000, 700}, {1000, 700}, false}, ClientSize{1000, 700}},
        {"first start, maximised", {std::nullopt, {1200, 800}, {1920, 1050}, {1920, 1050}, true}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClientSizeToKeep(c.window), c.kept) << c.what;
    }
}

}  // namespace

}  // namespace Orvanta
