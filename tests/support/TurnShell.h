// A game begun from the start dialog on the generated 1560 scenario and played on to a turn
// of the player's, then driven as the player drives it: the command panel's tabs and
// buttons, the rows and buttons of the command's list, the national map's provinces. Every
// confirmation asked is answered by a responder and noted; the waiting pauses count down on
// the game's timer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/GameShell.h"

class ListClient;
class UsrCmd;

class TurnShellTest : public GameShellTest {
protected:
    // No question was left unexpected and no box was shown (the check between the phases
    // among them).
    void TearDown() override;

    // The shell started and a new game of 1560 begun with the first house of rank 3; every
    // question asked before the player's turns is declined.
    void BeginGame();
    // Plays on to the player's turn of `phase` (2 armaments, 3 policy, 4 operations), the
    // panel open and no command running; ends the player's turns passed on the way.
    void PlayToTurn(int phase);

    // Runs `action` inside the game's loop, then `ticks` ticks of the game's timer, so that
    // a pause the action shows counts down as it does in play.
    void Do(const std::function<void()>& action, int ticks = 2);

    UsrCmd& Panel() const;
    // Chooses the panel's tab that holds `command`, then presses its button; fails the test
    // when the button is not there or disabled. The game's timer then runs `ticks` ticks.
    void PressCommand(int command, int ticks = 15);
    // Clicks the province on the national map, as the player changes the current province.
    void ClickProvince(int province);

    // The current list's client; fails the test without one.
    ListClient& List() const;
    // Clicks the row showing list entry `entry` (0 left button, 1 right), scrolling the list
    // first when the entry is off its page; then `ticks` ticks of the game's timer.
    void ClickEntry(int entry, int button = 0, int ticks = 2);
    // Holds the left button on the row of `entry` for `ticks` ticks of the game's timer.
    void HoldEntry(int entry, int ticks);
    // The list's 決定, 中止 or 終了 (ListClient control ids).
    void PressListButton(int id);
    // The entry whose id is `id`, or -1.
    static int EntryOf(int id);

    // The next confirmation is answered with button 1 (決定) or 2 (中止), and its question
    // must be `question` (when not empty). The questions asked are noted in `asked`, with
    // the number of random draws made before each in `drawsBefore`.
    void AnswerNext(int button, const std::string& question = "");
    std::vector<std::string> asked;
    std::vector<uint64_t> drawsBefore;
    // Questions that no AnswerNext expected, each declined.
    std::vector<std::string> unexpected;

    // What the message line showed at each pause.
    std::vector<std::string> pausedOn;

    int player = -1;
};
