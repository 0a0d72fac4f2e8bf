// The armaments turn of a computer house: its budgets for the season, its posture, the houses
// it courts, the castles it may attack, recruiting, guns, the war chest, the regrouping of its
// garrisons, castle works, mobilisation, stipends and retirements. Nothing is shown.
#pragma once

// Raises the stage of the age (`eraPhase`) by the largest house; run once a season before
// any house arms.
void UpdateEraPhase();

// The whole armaments turn of `house`; nothing for a house whose head is gone or serves in no
// corps.
void ComputerArmament(int house);

// --- the steps, in the order ComputerArmament runs them, each for `house` -------------------
void ArmAiResetTurn(int house);
void ArmAiRollAmity(int house);
void ArmAiChoosePosture(int house);
void ArmAiReserveMobilisation(int house);
void ArmAiReserveDiplomacy(int house);
void ArmAiRankHouses(int house);
void ArmAiMarkTargets(int house);
void ArmAiReserveMoves(int house);
void ArmAiRecruit(int house);
void ArmAiReserveWarChest(int house);
void ArmAiBuyGuns(int house);
void ArmAiBuyGunsAgain(int house);
void ArmAiSplitCp(int house);
void ArmAiBuyGunsFromBudget(int house);
void ArmAiOrganiseCorps(int house);
void ArmAiFortify(int house);
void ArmAiRaiseMobilisation(int house);
void ArmAiRaiseStipends(int house);
void ArmAiRetireOld(int house);
void ArmAiClearActed(int house);

// Buys the gun table's stock of `province`'s level for `house` and hands it out.
void ArmAiBuyGunsIn(int house, int province);
// Regroups the generals of the non-vassal corps of `castle`.
void ArmAiOrganiseSiro(int house, int castle);

// Castle `aiTarget` := 1 where `house` may attack. The armaments turn skips the relation test
// in the last stage of the age; the later phases pass `relationAlways`.
void MarkAttackTargets(int house, bool relationAlways);

// Risk of a rising in `province` in `year` (0 outside the two risk lists and the years
// 1550..1585).
int UprisingRisk(int province, int year);
// Whether `province` is on one of the two uprising-risk lists.
bool OnUprisingRiskList(int province);

// 1 when no castle of `province` owned by `house` has a corps in its first garrison slot.
int HasNoCorpsIn(int house, int province);
