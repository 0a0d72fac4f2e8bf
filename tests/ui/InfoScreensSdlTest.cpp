// Pictures of the information windows through the SDL backend on an X server, in a game of the
// generated 1560 scenario: the grid of houses with a rank lit, the house information, the corps
// and generals lists, the castle data window alone and with its corps data window, and the
// organisation window with a general picked. Each is dumped with xwd into VESKA_SCREEN_DIR;
// skipped unless that variable names a folder and DISPLAY an X server (for instance
// Xvfb :99 -screen 0 1024x768x24).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/GameFiles.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "gfx/SenClient.h"
#include "gfx/SenPalette.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/InputRouter.h"
#include "platform/PostTask.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"
#include "rules/GundanOrganisation.h"
#include "tests/support/RealFonts.h"
#include "tests/ui/ListShell.h"
#include "ui/BListPalette.h"
#include "ui/ComLists.h"
#include "ui/DaimInfoPalette.h"
#include "ui/GunDataPalette.h"
#include "ui/GunListPalette.h"
#include "ui/OrganizePalette.h"
#include "ui/SiroDataPalette.h"

namespace {

struct Step {
    std::string shot;  // the dump's name, empty: none
    std::function<bool()> ready;
    std::function<void()> act;  // posted, so that a modal run it starts runs in the loop
};

// Walks the steps on its own timer: a step that is ready, once the screen has settled for half
// a second, is dumped and acted on.
class StepWalker : public TWindow {
public:
    StepWalker(std::string dir, std::vector<Step> steps) : TWindow(nullptr), dir_(std::move(dir)), steps_(std::move(steps)) {
        Attr.Style = WS_POPUP;
    }
    void SetupWindow() override {
        TWindow::SetupWindow();
        SetTimer(6, 100);
    }
    void EvTimer(uint) override {
        if (Done() || acting_) return;
        Step& s = steps_[next_];
        if (!s.ready()) {
            settled_ = 0;
            return;
        }
        if (++settled_ < 6) return;
        if (!s.shot.empty()) {
            const std::string command = "xwd -root -silent -out '" + dir_ + "/" + s.shot + ".xwd'";
            EXPECT_EQ(std::system(command.c_str()), 0) << command;
            shots.push_back(s.shot);

        }
        settled_ = 0;
        ++next_;
        acting_ = true;
        platform::PostTask([this, act = s.act] {
            acting_ = false;
            act();
        });
    }
    bool Done() const { return next_ >= steps_.size() && !acting_; }
    std::vector<std::string> shots;

private:
    std::string dir_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    int settled_ = 0;
    bool acting_ = false;
};

template <class T>
T* Open() {
    return dynamic_cast<T*>(platform::WindowManager::Get().InnermostModal());
}

void Pointer(TPoint screen, platform::InputEvent::Kind kind) {
    platform::InputEvent e;
    e.pos = screen;
    e.kind = kind;
    platform::WindowManager::Get().Input().Handle(e);
}
void MoveTo(TPoint screen) { Pointer(screen, platform::InputEvent::MouseMove); }
void ClickAt(TPoint screen) {
    MoveTo(screen);
    Pointer(screen, platform::InputEvent::ButtonDown);
    Pointer(screen, platform::InputEvent::ButtonUp);
}
TPoint OnScreen(const TWindow& w, TPoint client) {
    TPoint p = client;
    w.ClientToScreen(p);
    return p;
}

class InfoScreensSdlTest : public ListShellTest {
protected:
    void SetUp() override {
        const char* dir = std::getenv("VESKA_SCREEN_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "set VESKA_SCREEN_DIR to a folder and DISPLAY to an X server";
        dir_ = dir;
        std::string error;
        ASSERT_TRUE(platform::StartSdlBackend(error)) << error;
        sdl_ = true;
        ListShellTest::SetUp();
        ASSERT_TRUE(fonts_.Loaded()) << fonts_.Error();
        // Where a player would have put the palettes: off the map and out of each other's way.
        world.palettePos[0] = {6, 372};
        world.palettePos[1] = {420, 510};
        world.palettePos[2] = {420, 420};
        world.palettePos[SenPalette::kPlace] = {660, 372};
        world.palettePos[SiroDataPalette::kPlace] = {6, 440};
        LoadScenario(kScenario1560, 3);
        player_ = world.game.playerDaimyo;
        const int head = world.daimyo[player_].head;
        castle_ = world.gundan[world.busyo[head].gundan].siro;
        world.game.currentKuni = static_cast<uint8_t>(SiroKuni(castle_));
        world.game.phase = 2;
        LoadSenzyutu(&Client().mainCommand, world.game.currentKuni);
        MarkSiroRelations(player_);
        Client().OpenStatusPalettes();
        Client().RedrawNationalMap();
        Client().ColourKuniMap(player_, 0);
    }
    void TearDown() override {
        if (!sdl_) return;
        ListShellTest::TearDown();
        platform::StopSdlBackend();
        headless::Install();
    }

    // Pumps the program until the walker is done, at most `seconds` of real time.
    void Run(StepWalker& walker, int seconds) {
        const uint32_t end = platform::GetTickCount() + static_cast<uint32_t>(seconds) * 1000;
        while (!walker.Done() && static_cast<int32_t>(platform::GetTickCount() - end) < 0)
            platform::PumpMessagesUntil(platform::GetTickCount() + 100);
        EXPECT_TRUE(walker.Done()) << "stopped after " << walker.shots.size() << " pictures";
    }

    static constexpr int kScenario1560 = 6;
    std::string dir_;
    bool sdl_ = false;
    RealFonts fonts_;
    int player_ = -1;
    int castle_ = -1;
};

TEST_F(InfoScreensSdlTest, TheInformationWindowsOnARealScreen) {
    TR5MDIClient& c = Client();
    const int hovered = (player_ + 1) % kDaimyoCount;
    DaimListClient* grid = nullptr;
    const auto cellPoint = [&](int house) {
        const TRect r = DaimListClient::CellRect(house);
        return OnScreen(*grid, {r.left + 20, r.top + 8});
    };
    const auto slotPoint = [](OrganizeClient& o, int slot) {
        const TRect r = OrganizeClient::SlotRect(slot);
        return OnScreen(o, {r.left + 40, r.top + 10});
    };
    std::vector<Step> steps = {
        // 8: the grid, a rank lit, a house looked at.
        {"", [] { return true; }, [&] { c.Com08Start(); }},
        {"", [] { return Open<Com08DaimListPalette>() != nullptr; },
         [&] {
             grid = &Open<Com08DaimListPalette>()->Client();
             grid->CmRank(3);
             MoveTo(cellPoint(hovered));
         }},
        {"1-grid-rank-lit", [&] { return grid && grid->LitRank() == 4; }, [&] { ClickAt(cellPoint(player_)); }},
        {"", [] { return Open<TDialog>() != nullptr; },
         [] { static_cast<TButton*>(Open<TDialog>()->ChildWithId(1))->Click(); }},
        {"2-house-information", [] { return Open<DaimInfoPalette>() != nullptr; },
         [] { Open<DaimInfoPalette>()->PostMessage(WM_CLOSE); }},
        {"", [] { return Open<Com08DaimListPalette>() != nullptr; }, [] { Open<Com08DaimListPalette>()->PostMessage(WM_CLOSE); }},
        // 10 and 11.
        {"", [] { return platform::WindowManager::Get().InnermostModal() == nullptr; }, [&] { c.Com10Start(); }},
        {"3-corps-list", [] { return Open<GunListPalette>() != nullptr; }, [] { Open<GunListPalette>()->PostMessage(WM_CLOSE); }},
        {"", [] { return platform::WindowManager::Get().InnermostModal() == nullptr; }, [&] { c.Com11Start(); }},
        {"4-generals-list", [] { return Open<BListPalette>() != nullptr; }, [] { Open<BListPalette>()->PostMessage(WM_CLOSE); }},
        // The castle of the house head on the province map, then its corps.
        {"", [] { return platform::WindowManager::Get().InnermostModal() == nullptr; },
         [&] {
             c.OpenKuniMap();
             SenClient* view = Map();
             TPoint icon;
             if (view && view->Dib().GetSiroPos(castle_, icon) == 0) ClickAt(OnScreen(*view, {icon.x + 12, icon.y + 12}));
         }},
        {"5-castle-data", [&] { return Map() && dynamic_cast<SiroDataPalette*>(Map()->SiroData()) != nullptr; },
         [&] { dynamic_cast<SiroDataPalette*>(Map()->SiroData())->View().CmGundan1(); }},
        {"6-castle-and-corps-data", [] { return Open<GunDataPalette>() != nullptr; },
         [] { Open<GunDataPalette>()->PostMessage(WM_CLOSE); }},
        // The organisation of the head's castle, a general picked and the pointer on a free slot.
        {"", [] { return platform::WindowManager::Get().InnermostModal() == nullptr; },
         [&] {
             if (Map()) Map()->SiroData()->ShutDownWindow();
             world.game.listCost = 1;
             c.RunGundanOrganisation(castle_);
         }},
        {"", [] { return Open<OrganizePalette>() != nullptr; },
         [&] {
             OrganizeClient& o = Open<OrganizePalette>()->Client();
             ClickAt(slotPoint(o, world.game.listEntries[1].id != -1 ? 1 : 0));
             MoveTo(slotPoint(o, 8));
         }},
        {"7-organisation-mid-move",
         [] { return Open<OrganizePalette>() && Open<OrganizePalette>()->Client().Organisation()->Step() == 1; },
         [] { Open<OrganizePalette>()->Client().CmCancel(); }},
    };
    auto* walker = new StepWalker(dir_, steps);
    ASSERT_TRUE(walker->Create());
    Run(*walker, 120);
    EXPECT_EQ(walker->shots.size(), 7u);
    walker->ShutDownWindow();
}

}  // namespace
