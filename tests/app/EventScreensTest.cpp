// The season's events on a real screen (tests/app/ScreenDirector.h): in the first season of a
// game of 1560, the question about a general who appears at the player's house, three event
// pictures with their messages, and the screen once the events are over, with the province map
// open beside the national map throughout. The random state is chosen right before the debut
// step and the event step, as in SeasonEventsShownTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/World.h"
#include "gfx/EvClient.h"
#include "gfx/EvPalette.h"
#include "gfx/MsgClient.h"
#include "gfx/MsgPalette.h"
#include "gfx/SenPalette.h"
#include "platform/Dib.h"
#include "res/DialogIds.h"
#include "season/EventNames.h"
#include "season/SeasonEvents.h"
#include "season/SeasonPeople.h"
#include "tests/app/ScreenDirector.h"
#include "tests/app/SeasonSteps.h"

namespace {

using EventScreensTest = SdlScreenTest;

// Whether the event window shows `picture` (its pixels at (8, 8) in entries 128-191).
bool Shows(const TDib& picture) {
    const EvPalette* window = EvPalette::Current();
    if (!window) return false;
    const BitMap& canvas = window->Client().Canvas();
    const int w = std::min(picture.Width(), EvClient::kWidth - 8), h = std::min(picture.Height(), EvClient::kHeight - 8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (canvas.PixelRow(8 + y)[8 + x] != 128 + picture.PixelRow(y)[x]) return false;
    return true;
}

std::string Line() {
    TR5MDIClient* client = MainClient();
    return client && client->msgPalette ? static_cast<MsgPalette*>(client->msgPalette)->Client().Text() : std::string();
}

TEST_F(EventScreensTest, TheDebutQuestionThreeEventPicturesAndTheScreenAfter) {
    ArrangePalettes();
    world.palettePos[SenPalette::kPlace] = {656, 40};
    StartShell();
    int house = -1;
    std::vector<Scene> scenes = NewGameScenes(house, {});

    bool debutChosen = false, eventsChosen = false, eventsOver = false;
    std::vector<ShownBlock> blocks;
    std::vector<TDib> pictures;
    scenes.push_back({"1-debut-question", [&] { return debutChosen && ModalDialog(kConfirmDialogId) != nullptr; },
                      [] { Press(kConfirmDialogId, 1); }});
    for (size_t i = 0; i < 3; ++i)
        scenes.push_back({std::to_string(2 + i) + "-event-block", [&, i] { return eventsChosen && i < pictures.size() && Shows(pictures[i]) && !Line().empty(); },
                          [] {}});
    scenes.push_back({"5-after-the-events", [&] { return eventsOver; }, [] {}});

    auto* director = new Director(dir_, scenes, 10, 1200);
    director->everyTick = [&] {
        const int32_t next = NextCode(Client().mainCommand);
        if (!debutChosen && next == StepCode(0x04, 0x08, 4)) {
            // One general asked about.
            const uint32_t state = StateWhere(AppearBusyo, [](RecordingPort& port) {
                return std::count_if(port.calls.begin(), port.calls.end(),
                                     [](const std::string& c) { return c.rfind("confirm:", 0) == 0; }) == 1;
            });
            EXPECT_NE(state, 0u);
            world.random.state = state;
            debutChosen = true;
        }
        if (!eventsChosen && next == StepCode(0x04, 0x0B)) {
            // The player keeps the province map of his province open.
            Client().OpenKuniMap();
            // Three blocks or more, good news and bad news among the first three.
            const uint32_t state = StateWhere(RollRandomEvents, [&](RecordingPort& port) {
                blocks = ShownBlocks(port.calls);
                if (blocks.size() < 3 || blocks.size() > 5) return false;
                const auto good = std::count_if(blocks.begin(), blocks.begin() + 3, [](const ShownBlock& b) { return GoodNews(b.picture); });
                return good == 1 || good == 2;
            });
            ASSERT_NE(state, 0u);
            world.random.state = state;
            for (size_t i = 0; i < 3; ++i) pictures.emplace_back(kEventPictures[blocks[i].picture].file);
            eventsChosen = true;
        }
        if (eventsChosen && next == StepCode(0x04, 0x0C)) eventsOver = true;
    };
    ASSERT_TRUE(director->Create());
    Run(*director, 240);
    director->ShutDownWindow();
    for (const ShownBlock& b : blocks) {
        std::string line = "picture " + std::to_string(b.picture) + ":";
        for (const std::string& m : b.messages) line += " [" + m + "]";
        std::printf("%s\n", line.c_str());
    }
}

}  // namespace
