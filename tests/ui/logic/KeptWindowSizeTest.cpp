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
        {"limited to a smaller screen", {stored, {1197, 732}, true, {1197, 732}, {798, 488}, false}, stored},
        // Unchanged at 144 DPI: not rounded through the scale again.
        {"unchanged at another scale", {stored, {1788, 1100}, false, {1788, 1100}, {1192, 733}, false}, stored},
        {"maximised", {stored, {1192, 733}, false, {1920, 1050}, {1920, 1050}, true}, stored},
        {"resized by the user", {stored, {1197, 732}, false, {900, 600}, {600, 400}, false}, ClientSize{600, 400}},
        {"first start, default size",
         {std::nullopt, {1200, 800}, false, {1200, 800}, {1200, 800}, false},
         ClientSize{1200, 800}},
        {"first start, resized",
         {std::nullopt, {1200, 800}, false, {1000, 700}, {1000, 700}, false},
         ClientSize{1000, 700}},
        {"first start, maximised", {std::nullopt, {1200, 800}, false, {1920, 1050}, {1920, 1050}, true}, std::nullopt},
        // The default 1800 x 1200 pixels at 144 DPI limited to a 1600 x 1000 screen.
        {"first start, default limited",
         {std::nullopt, {1590, 950}, true, {1590, 950}, {1060, 633}, false},
         std::nullopt},
        {"first start, limited, resized",
         {std::nullopt, {1590, 950}, true, {1200, 900}, {800, 600}, false},
         ClientSize{800, 600}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClientSizeToKeep(c.window), c.kept) << c.what;
    }
}

}  // namespace

}  // namespace Orvanta
