/*
 * Decides whether the game ends or a court title changes hands, working directly on the world's
 * records and leaving windows, pauses and endings to a GameEndHost. Run makes the checks in a
 * fixed order, and gameRunning is the switch between them: an ending that stops the game clears
 * it, and the later groups are skipped. The two free functions weigh a house by its yield and its
 * subordinates' and serve the title checks. They refresh the stored yields as they go, so asking
 * is not free of side effects.
 */
#include "ending/GameEndChecks.h"

#include <algorithm>
#include <string>

#include "core/GamePort.h"
#include "core/NameFormat.h"
#include "core/RuleHelpers.h"
#include "core/Sprintf.h"
#include "core/World.h"
#include "ending/GameEndTexts.h"
#include "ending/GameEndHost.h"

namespace {

constexpr int kRegentTitle = 39;
constexpr int kRetiredRegentTitle = 40;
constexpr int kCapitalProvince = 33;

// A head of -1 marks an empty house slot. The range test comes first, since the house number is
// used as an index.
bool Exists(int house) { return house >= 0 && house < kDaimyoCount && world.daimyo[house].head != -1; }

std::string HeadName(int house) {
    const int head = world.daimyo[house].head;
    return head >= 0 && head < kBusyoCount ? BusyoName(head) : std::string();
}

// Serves for one run: g_ refers to the live game block, so changes show at once, while player_ is
// a copy taken at construction.
class Checks {
public:
    explicit Checks(GameEndHost& host) : host_(host), g_(world.game), player_(world.game.playerDaimyo) {}

    bool Run() {
        if (g_.gameRunning != 1) return false;
        host_.BeginChecks();
        Destroyed();
        // A game ended by its destruction gets no second ending.
        if (!gameOver_) Unification();
        // The retired regent is checked before new regents are named, so a title given in this run
        // cannot be raised to the retired one until a later run.
        if (g_.gameRunning == 1) {
            RetiredRegent();
            PlayerRegent();
        }
        // Tested again because PlayerRegent ends the game when the player declines to go on.
        if (g_.gameRunning == 1) {
            RivalRegents();
            TimeLimit();
        }
        host_.EndChecks();
        // Comes after EndChecks: the main window's host may resume the main command there, and
        // LeaveGame then resets it.
        if (gameOver_) host_.LeaveGame();
        return gameOver_;
    }

private:
    void EndTheGame() {
        g_.gameRunning = 0;
        g_.gameStarted = 0;
        gameOver_ = true;
    }

    // A game of computer houses alone has no house of the player to lose or to unify.
    bool HasPlayer() const { return player_ >= 0 && player_ < kDaimyoCount; }

    void Destroyed() {
        if (!HasPlayer() || DaimyoCorpsCount(player_) != 0) return;
        const int head = player_ < kDaimyoCount ? world.daimyo[player_].head : -1;
        const std::string family = head >= 0 && head < kBusyoCount ? std::string(world.busyo[head].family, 6) : std::string();
        // The message must be in place before the ending plays, because the picture of the fallen
        // castle draws its text from this field. The family name is taken as exactly six bytes, so
        // it needs no terminator in the record.
        CopyField(g_.message, Sprintf(kMsgHouseDestroyed, family.c_str()));
        host_.PlayEnding(kEndingDestroyed, true);
        EndTheGame();
        g_.mapHold = 0;
    }

    // Needs each castle to belong to the player or to a partner of kind 1; the first castle that
    // does not ends the check. Empty partner slots are passed over, so a castle whose owner holds
    // the empty value cannot match one of them.
    void Unification() {
        if (!HasPlayer()) return;
        const DaimyoRecord& d = world.daimyo[player_];
        for (const SiroRecord& s : world.siro) {
            if (s.owner == player_) continue;
            bool subordinate = false;
            for (int i = 0; i < 8; ++i)
                if (d.partner[i] != kNone8 && d.partner[i] == s.owner && d.partnerKind[i] == 1) subordinate = true;
            if (!subordinate) return;
        }
        g_.messagePrefix[0] = '\0';
        CourtEnvoy();
        host_.PlayEnding(kEndingUnified, true);
        EndTheGame();
    }

    // One officer with status 2 or 9 in a corps stationed at a castle puts off the whole check,
    // for all houses.
    void RetiredRegent() {
        for (const SiroRecord& s : world.siro)
            for (const int16_t c : s.gundan) {
                if (c < 0 || c >= kGundanCount) continue;
                for (const int16_t b : world.gundan[c].busyo)
                    if (b >= 0 && b < kBusyoCount && (world.busyo[b].status == 2 || world.busyo[b].status == 9)) return;
            }
        for (int h = 0; h < kDaimyoCount; ++h) {
            DaimyoRecord& d = world.daimyo[h];
            if (!Exists(h) || d.title != kRegentTitle) continue;
            // The sum must exceed 25000: with prestige 18 worth 9000, a strength of 16000 is not
            // enough and 16001 is.
            if (SumDaimyoStrength(h) + 500 * d.prestige <= 25000) continue;
            g_.messagePrefix[0] = '\0';
            if (h == player_) CourtEnvoy();
            d.title = kRetiredRegentTitle;
            Port().ShowMessage(Sprintf(kMsgRetiredRegent, HeadName(h).c_str()).c_str());
            host_.Pause(5000);
            Port().RefreshDaimPalette();
        }
    }

    void PlayerRegent() {
        // The flag and the house are tested before the conditions, which are the costly part: they
        // go through all castles and recompute the yields of many houses.
        if (!HasPlayer() || g_.kanpakuOfferDone == 1 || !Exists(player_) || !MeetsRegentConditions(player_)) return;
        g_.messagePrefix[0] = '\0';
        CourtEnvoy();
        world.daimyo[player_].title = kRegentTitle;
        host_.PlayEnding(kEndingRegent, false);
        if (!host_.AskPlayOn()) {
            // The value from before the chronicle is put back, whatever the ending did to it,
            // unlike the destroyed and time-limit endings, which clear it.
            const uint8_t mapHold = g_.mapHold;
            host_.PlayEnding(kEndingChronicle, true);
            g_.mapHold = mapHold;
            EndTheGame();
        }
        // Set whichever way the player answered, so the offer comes once.
        g_.kanpakuOfferDone = 1;
    }

    void RivalRegents() {
        for (int h = 0; h < kDaimyoCount; ++h) {
            DaimyoRecord& d = world.daimyo[h];
            // Titles from the regent's upward are passed over, so a house already regent or
            // retired is not announced again.
            if (h == player_ || !Exists(h) || d.title >= kRegentTitle || !MeetsRegentConditions(h)) continue;
            g_.messagePrefix[0] = '\0';
            Port().ColourKuniMap(h, 1);
            Port().ShowMessage(Sprintf(kMsgRegent, HeadName(h).c_str()).c_str());
            Port().PlayWave(0);
            host_.Pause(5000);
            Port().ShowMessage("");
            Port().ColourKuniMap(player_, 3);
            d.title = kRegentTitle;
        }
    }

    void TimeLimit() {
        // Fires in season 3 of the year before endYear, or in season 3 of a later year: with an
        // endYear of 1600 that is season 3 of 1599. The ending's line then names the spring of
        // 1600.
        if (g_.season != 3 || g_.year < g_.endYear - 1) return;
        host_.PlayEnding(kEndingTimeLimit, true);
        EndTheGame();
        g_.mapHold = 0;
    }

    // The player's provinces blink three times on the national map.
    void CourtEnvoy() {
        Port().ColourKuniMap(player_, 1);
        Port().ShowMessage(kMsgCourtEnvoy);
        Port().PlayWave(0);
        for (int i = 0; i < 6; ++i) {
            // State 1 shows for 400 ms and state 3 for 100 ms, three times over. The loop leaves
            // the map in state 1 for one more second before it returns to state 3.
            host_.Pause(i % 2 == 0 ? 400 : 100);
            Port().ColourKuniMap(player_, i % 2 == 0 ? 3 : 1);
        }
        host_.Pause(1000);
        Port().ShowMessage("");
        Port().ColourKuniMap(player_, 3);
    }

    GameEndHost& host_;
    GameBlock& g_;
    const int player_;
    bool gameOver_ = false;
};

}  // namespace

bool RunGameEndChecks(GameEndHost& host) { return Checks(host).Run(); }

// Yields are recomputed before they are read, as the stored figure may be out of date. Only direct
// partners of kind 1 count, not their own partners, and a number outside the house table adds
// nothing.
int SumDaimyoStrength(int house) {
    if (house < 0 || house >= kDaimyoCount) return 0;
    UpdateDaimyoKokudaka(house);
    const DaimyoRecord& d = world.daimyo[house];
    int strength = d.koku;
    for (int i = 0; i < 8; ++i) {
        const int p = d.partner[i];
        if (d.partnerKind[i] != 1 || p >= kDaimyoCount) continue;
        UpdateDaimyoKokudaka(p);
        strength += world.daimyo[p].koku;
    }
    return strength;
}

bool MeetsRegentConditions(int house) {
    if (!Exists(house)) return false;
    const DaimyoRecord& d = world.daimyo[house];
    if (KuniControl(kCapitalProvince, house) < 80) return false;
    bool greatCastle = false, builtUp = false;
    for (const SiroRecord& s : world.siro) {
        if (s.owner != house) continue;
        greatCastle = greatCastle || s.levelMax >= 30;
        builtUp = builtUp || s.level >= 30;
    }
    // A house with no castle that can reach level 30 passes. Once it owns one, some castle of its
    // own must stand at 30 or more.
    if (greatCastle && !builtUp) return false;
    if (d.prestige < 18 || d.rank != 5) return false;
    const int strength = SumDaimyoStrength(house);
    // Prestige is at least 18 here and so adds 9000 or more; at 18 the strength must be above
    // 11000.
    if (strength + 500 * d.prestige <= 20000) return false;
    int rival = 0;
    for (int h = 0; h < kDaimyoCount; ++h)
        if (h != house && Exists(h)) rival = std::max(rival, SumDaimyoStrength(h));
    // Compared with the strongest other house, subordinates included on both sides: a rival of
    // 7000 asks for 21000. With no other house left the rival is 0 and the test passes.
    return strength >= 3 * rival;
}
