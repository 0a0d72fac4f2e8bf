// Pictures of the information windows through the SDL backend on an X server, in a game of the
// generated 1560 scenario: the grid of houses with a rank lit, the house information, the corps
// and generals lists, the castle data window alone and with its corps data window, and the
// organisation window with a general picked. Each is dumped with xwd into VESKA_SCREEN_DIR;
// skipped unless that variable names a folder and DISPLAY an X server (for instance
// Xvfb :99 -screen 0 1024x768x24).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameFiles.h"
#include "core/RuleHelpers.h"
#include "core/World.h"
#include "gfx/SenClient.h"
#include "gfx/SenPalette.h"
#include "platform/Button.h"
#include "platform/Dialog.h"
#include "platform/WindowManager.h"
#include "platform/headless/Headless.h"
#include "rules/GundanOrganisation.h"
#include "tests/support/ScreenTour.h"
#include "tests/ui/ListShell.h"
#include "ui/BListPalette.h"
#include "ui/ComLists.h"
#include "ui/DaimInfoPalette.h"
#include "ui/GunDataPalette.h"
#include "ui/GunListPalette.h"
#include "ui/OrganizePalette.h"
#include "ui/SiroDataPalette.h"

namespace {

template <class T>
T* Open() {
    return dynamic_cast<T*>(platform::WindowManager::Get().InnermostModal());
}

class InfoScreensSdlTest : public SdlScreenTest<ListShellTest> {
protected:
    void SetUp() override {
        SdlScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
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

    static constexpr int kScenario1560 = 6;
    int player_ = -1;
    int castle_ = -1;
};

TEST_F(InfoScreensSdlTest, TheInformationWindowsOnARealScreen) {
    TR5MDIClient& c = Client();
    const int hovered = (player_ + 1) % kDaimyoCount;
    DaimListClient* grid = nullptr;
    const auto cellPoint = [&](int house) {
        const TRect r = DaimListClient::CellRect(house);
        return headless::ScreenPoint(*grid, {r.left + 20, r.top + 8});
    };
    const auto slotPoint = [](OrganizeClient& o, int slot) {
        const TRect r = OrganizeClient::SlotRect(slot);
        return headless::ScreenPoint(o, {r.left + 40, r.top + 10});
    };
    std::vector<Scene> scenes = {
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
             if (view && view->Dib().GetSiroPos(castle_, icon) == 0) ClickAt(headless::ScreenPoint(*view, {icon.x + 12, icon.y + 12}));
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
    auto* director = new Director(dir_, scenes);
    ASSERT_TRUE(director->Create());
    director->RunFor(120);
    EXPECT_EQ(director->dumped.size(), 7u);
    director->ShutDownWindow();
}

}  // namespace
