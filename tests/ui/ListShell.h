// The shell on the headless backend for the list windows: the main window shown over a fixture
// world (or a loaded scenario) with the generated pictures linked in, a host that records what
// the lists ask of the main client, and a ticker that gives the current list's repeat its tick
// every 100 ms as the player's turn does.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TR5App.h"
#include "app/TR5MDIClient.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/FrameWindow.h"
#include "tests/support/TempFolder.h"
#include "ui/CommandHost.h"
#include "ui/MainClientHost.h"

class ListPalette;
class SenClient;

// Records every call of the lists and answers the command methods from a script: the next
// answer of the method's role ("Select", "Execute", ...), else 0. The list contents it passes
// on to the main client, so that the windows show what they would.
class RecordingHost : public MainClientHost {
public:
    RecordingHost() : guard_(*this) {}

    uint16_t Select(int command, int entry) override { return Answer("Select", command, entry); }
    uint16_t Unselect(int command, int entry) override { return Answer("Unselect", command, entry); }
    uint16_t Targets(int command) override;
    uint16_t TargetSelect(int command, int entry) override { return Answer("TargetSelect", command, entry); }
    uint16_t TargetUnselect(int command, int entry) override { return Answer("TargetUnselect", command, entry); }
    uint16_t Execute(int command) override { return Answer("Execute", command); }
    uint16_t ExecuteOn(int command, int target) override { return Answer("ExecuteOn", command, target); }
    void BackToStartKuni() override { calls.push_back("BackToStartKuni"); }
    void ResetMove() override { calls.push_back("ResetMove"); }
    void CloseMove() override { calls.push_back("CloseMove"); }
    void OpenCommandList() override;
    void MakeGundanList() override;
    void DrawList(ListRows rows) override;
    void DrawRows(ListRows rows) override;
    uint16_t CheckDaimyoChoice(int house) override;
    void ShowMessage(const char* text) override;
    void EndCommand() override;

    // Answers by role, in order.
    void Script(const std::string& role, const std::vector<int>& answers);
    // The calls of one role only, or every call without the redraws.
    std::vector<std::string> Calls(const std::string& role) const;
    std::vector<std::string> Flow() const;

    std::vector<std::string> calls;
    // What Targets does in place of answering from the script (a command opening its second
    // list, or running its grid and answering its selection cell).
    std::function<uint16_t(int command)> onTargets;

private:
    uint16_t Answer(const std::string& role, int command, int arg = -1);

    std::vector<std::pair<std::string, std::deque<int>>> script_;
    HostGuard guard_;
};

class ListShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    TR5MDIClient& Client() const { return *client_; }
    TFrameWindow& Frame() const { return *app_->GetMainWindow(); }
    // The province map's view, null while its window is closed.
    SenClient* Map() const;
    // The current list's frame.
    ListPalette* List() const;

    // Loads scenario folder 5-7 (DA-DC); the player takes the first house of `rank` there.
    void LoadScenario(int folder, int rank);

    // A fixture world: the player (house 1) holds castles 18 and 19 of province 3 with
    // `corps` corps of one general each (generals 100.., corps 64..), standing in 18 then 19.
    void PlayerCorps(int corps);
    // The list buffer with entries of ids `first`.. (`count` of them), the rest ended.
    static void FillEntries(int count, int first = 100);

    // Gives the current list's repeat a tick every 100 ms (the player's turn does it).
    void StartTicker();

protected:
    std::unique_ptr<TempFolder> folder_;
    headless::RecordingAudio* audio_ = nullptr;

private:
    std::unique_ptr<TR5App> app_;
    TR5MDIClient* client_ = nullptr;
    std::unique_ptr<TWindow> ticker_;
};
