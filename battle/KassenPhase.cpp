// The battle phase (major code 0x09) of the main client: the window-free phase, with the
// battles that the player takes part in run in the modal battle window.
#include "app/TR5MDIClient.h"
#include "battle/BattleHost.h"
#include "battle/BattlePalette.h"
#include "battle/BattlePhase.h"
#include "core/R5Command.h"

namespace {

// Stops the game loop while a battle window runs over the main window.
class MainBattleHost final : public BattleHost {
public:
    explicit MainBattleHost(TR5MDIClient& client) : client_(client) {}

    void RunBattle(int castle) override {
        SuspendGuard suspend(&client_.mainCommand);
        client_.KillTimer(1);
        BattlePalette frame(client_.TopLevel(), castle);
        frame.Execute();
        client_.SetTimer(1, 100);
    }

private:
    TR5MDIClient& client_;
};

}  // namespace

void TR5MDIClient::KassenPhase() {
    MainBattleHost host(*this);
    RunKassenPhase(host);
}
