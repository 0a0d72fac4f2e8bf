// The battle engine: one battle at one castle, from the announcement to the settlement. It
// owns the battle state and the battle sequencer, and each StepKassen runs one code of the
// battle script, as the battle window's 100 ms timer asks. A battle without a human side
// runs whole in one step. It never draws: the window is reached through BattleView, the
// player's questions through BattleChoices, popups through BattleNotify, the main window
// (message line, sounds, maps) through the rules' port.
//
// The members are spread over the files of battle/: BattleEngine.cpp (the script, the
// sides, the popups), FieldSetup.cpp, FieldRounds.cpp, PlayerOrders.cpp, UnitAi.cpp,
// Siege.cpp and Outcome.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "battle/BattleChoices.h"
#include "battle/BattleObserver.h"
#include "battle/KassenState.h"
#include "core/R5Command.h"

class BattleNotify;
class BattleView;
struct HistoryRecord;

// The four losses of one exchange: soldiers and spirit of the target, then of the actor.
struct Damage {
    uint32_t targetSoldiers = 0;
    uint32_t targetSpirit = 0;
    uint32_t actorSoldiers = 0;
    uint32_t actorSpirit = 0;
};

class BattleEngine {
public:
    BattleEngine(int castle, BattleView& view, BattleChoices& choices, BattleNotify& notify);
    ~BattleEngine();
    BattleEngine(const BattleEngine&) = delete;
    BattleEngine& operator=(const BattleEngine&) = delete;

    // One code of the battle script.
    void StepKassen();
    bool Closed() const { return closed_; }
    // Whether the field battle is on (the positions and the grid mean something).
    bool FieldOn() const { return fieldOn_; }

    KassenState& State() { return k_; }
    const KassenState& State() const { return k_; }
    BattleCommand& Command() { return command_; }
    const BattleCommand& Command() const { return command_; }
    HistoryRecord& Record();
    // The observer of every battle's steps (null for none); answers the one it replaces.
    static BattleObserver* SetObserver(BattleObserver* observer);

    // --- the player's actions while he orders his units (the window calls them) ----------
    // A click on a unit (its cell value); an end of orders; the retreat of the whole army;
    // a reserve unit sent to a front position (0..4) or made the detachment (5). Each ends
    // as the window's click does: the end tests while orders are pending, else the script
    // resumes.
    void OnUnitClick(int cell);
    void OnEndOrders();
    void OnRetreatAll();
    void OnDeployReserve(int position, int unit);

    // --- shared with the windows --------------------------------------------------------------
    // A unit's label in messages (FormatGundanName).
    std::string UnitLabel(int side, int unit) const;
    // The standing of a unit's general: an index of kStandingWords (当主, 世継, 家臣, 臣従, 独立).
    int StandingOf(int side, int unit) const;
    // Redraws the grid's sprites when the grid differs from the shadow grid, or when forced.
    void RefreshGridIfChanged(bool force);
    // The formation preview of formation f for n units, into the state or into `preview`.
    void UpdateZinPreview(int formation, int unitCount);
    static void ComputeZinPreview(int formation, int unitCount, uint8_t (&preview)[5][3]);
    // A front position's label (its unit's name, red once it has acted) and panel.
    void DrawPanel(int side, int position);
    // A reserve unit of the side that may still take a place: a general, spirit, not acted.
    bool IsFreshReserve(int side, int unit) const;
    // Whether the ordering side may send a reserve to a front position (0..4: empty, no enemy
    // on the row before it in that or a neighbouring column) or make it the detachment (5:
    // none yet, no fog); the cell it would take is empty. And whether any reserve can go.
    bool ReserveSlotOpen(int position) const;
    bool CanDeployReserve() const;
    // Whether a side-1 cell is seen by side 0 in fog; whether a cell value shows a unit.
    bool ShowsUnit(const uint8_t* grid, int column, int row) const;

    // --- rules, each as the battle calls it -----------------------------------------------
    // Sides, announcement and units (codes 0x00 to 0x05).
    void SetKassenSides();
    void FormKassenUnits();
    void DecideSortie();
    void AiDecideSortie();
    void CheckFieldPossible();
    // The parts of a battle as the script runs them: the field set-up, the end of the field
    // battle, the siege set-up (false when no siege follows) and the end of the siege.
    void SetUpField();
    void EndOfField();
    bool BeginSiege();
    void EndOfSiege();
    // Field set-up.
    void LowerKassenRelations();
    void SetWeather();
    void SplitLoneUnits();
    void PlaceUnits();
    void ChooseZin(int side);
    uint32_t UnitStrength(int side, int unit) const;
    int CompareSides(int a, int b) const;
    int CompareUnitSums(int a, int b) const;
    // Field rounds.
    void RunFieldRounds();
    void StepFieldRound();
    void ActSide(int side);
    bool ChangeWeather();
    void CheckFieldEnd();
    bool ExecuteUnitOrder(int sideA, int posA, int sideB, int posB, int order);
    Damage ComputeDamage(int order, int sideA, int posA, int sideB, int posB);
    void CheckBusyoWounded(int side, int position, uint32_t loss);
    void EnableUnitOrders(int side, int position);
    // Unit AI.
    void AiUnitOrders(int side);
    // Siege.
    void ComputeKojoStrength();
    void ChooseStayOrRetreat();
    int CountSiegeRounds();
    void RunKojoRounds();
    void StepKojoRound();
    void PickAssaultOrder();
    int ChooseKojoOrder();
    bool FoodOutlastsSiege() const;
    void DoKojoOrder(int order);
    void KojoAssault();
    void KojoEncircle();
    void KojoBetrayal();
    void CheckCastleFall(int order);
    void NegotiateSurrender();
    int AiSurrenderTalk() const;
    void RestoreFallenGundan();
    void KojoExperience();
    int EncircleCost() const;
    // Outcome.
    void MergeSplitUnits();
    void FieldCasualties();
    void FieldExperience();
    void RemoveFallenBusyo();
    void CompactUnits(int side);
    void WriteBackKassen();
    void SettleKassen();
    void StartHistoryRecord();
    void RecordFallenBusyo();
    void AppendHistoryRecord();

private:
    // BattleEngine.cpp
    void RunChain(uint32_t major);
    void RunCode(uint32_t major);
    void AnnounceAttack();
    void ShowKassenKuni();
    void FieldStep();
    void KojoStep();
    void CloseBattle();
    void RestoreKassenView();
    BattleView& View();
    bool Shown() const { return k_.mode != kModeComputer; }
    void Observe() const {
        if (observer_) observer_->AfterStep(*this);
    }
    bool IsPlayerHouse(int house) const;
    bool IsPlayerSide(int side) const { return IsPlayerHouse(k_.sides[side].house); }
    void Popup(const std::string& text, int aboutSide = 0);
    void WaitPopup();
    void Sound(int wave);
    void TextLines(const std::string& line0, const std::string& line1 = {});
    const char* SideName(int side) const { return k_.sides[side].name; }
    std::string CastleName() const;
    int Corps(int side, int group) const;  // the corps of the group's first general, -1 none
    uint32_t GroupSoldiers(int side, int group) const;
    uint32_t GroupGuns(int side, int group) const;
    bool GroupFights(int side, int group) const;  // a first general and siege spirit above 0
    void TakeOutOfCorps(int general);              // out of his corps' member list only
    void Fall(int side, int unit);                 // state 2 and out of the member list

    // FieldSetup.cpp
    void FormUnit(int side, int unit, int general, int corps, int share, bool attacker);
    uint32_t SortieValue(int side, int* groups) const;
    void DeployDefender(int side, const uint8_t* order, const uint8_t* ranking);
    void DeployAttacker(int side, const uint8_t* ranking);

    // FieldRounds.cpp
    void BeginPlayerOrders(int side);
    void WaitPlayerOrders();
    void EndPlayerOrders();
    void Recover(KassenUnit& u, int divisor);
    void Rout(int side, int position);
    void MoveCell(int side, int position, int rows);
    bool Exchange(int side, int position);
    void EmptyPosition(int side, int position);

    // PlayerOrders.cpp
    void ClickUnit(int cell);
    UnitQuestion UnitLines(int side, int position) const;
    int ShowUnitOrderDialog(int side, int position);
    bool IssueUnitOrder(int position, int order);
    int ChooseAttackTarget(int position, int order);
    void FillNeighbourCells(int side, int position);
    void AfterPlayerAction();
    void OrderBonus(KassenUnit& u, int order);

    // UnitAi.cpp
    template <typename Visit>
    void ForAdjacentEnemies(int side, int position, Visit visit) const;
    int MaxAdjacentEnemySpirit(int side, int position) const;
    int MinAdjacentEnemySpirit(int side, int position) const;
    int PickTarget(int side, int position) const;
    uint32_t MaxNearEnemyValue(int side, int position) const;
    int OutOfGunRange(int side, int position) const;
    int StrongestReserve(int side) const;
    int NoFresherReserve(int side, int position) const;
    int AtFarRow(int side, int position) const;
    int FindFreshReserve(int side) const;
    int ChooseGunsOrWithdraw(int side, int position, int& target);
    int ChooseBestAttack(int side, int position, int& target);
    int DecideUnitOrder(int side, int position, int& target);
    void RefillFront(int side);
    void MoveDetachment(int side);

    // Siege.cpp
    int SiegeIntellect(int side, bool fightingOnly) const;
    uint64_t SiegeStrength(int side, bool fightingOnly) const;
    uint32_t DefenderSoldiers() const;
    uint32_t SiegeFoodLoss(bool draw);
    void LoseSiegeSpirit(int group, int loss);
    void ComputerRetreats(int allowed, int staying, int special);
    void LastSortie();
    SiegeOrderQuestion SiegeOrderInfo() const;

    // Outcome.cpp
    void GainExperience(int militaryChance);
    void RemoveSideFallen(int side);
    void ReturnAttackers();
    void HandOver();
    void FallOfCastle();
    void DisbandGarrisonCorps(int entry);
    bool Surrender(int entry);

    static inline BattleObserver* observer_ = nullptr;
    KassenState k_{};
    BattleCommand command_;
    BattleView& view_;
    BattleChoices& choices_;
    BattleNotify& notify_;
    uint8_t popupColour_ = 8;
    uint8_t savedKuni_ = kEmpty;
    bool closed_ = false;
    bool fieldOn_ = false;
    bool pairingDone_ = false;
    bool drawn_[kGridColumns * kGridRows] = {};
    int firstActor_ = 0;
};
