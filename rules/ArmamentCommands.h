// The player's armaments commands, window-free: recruiting (12), guns (13), regrouping (16),
// stipends (17), banishment (18), retirement (19), mobilisation up (20) and down (21), castle
// works (24) and provisions (25), in the current province. They work on the tables, the list
// buffer and its totals, and reach the screen only through the port. Select and Unselect take
// the index of the clicked list entry and answer 0 when accepted.
#pragma once

#include <cstdint>

namespace armament {

void Com12Start();
uint16_t Com12Select(int entry);
uint16_t Com12Unselect(int entry);
void Com12Execute();

void Com13Start();
uint16_t Com13Select(int entry);
uint16_t Com13Unselect(int entry);
void Com13Execute();

void Com16Start();
uint16_t Com16Select(int entry);
uint16_t Com16Unselect(int entry);
void Com16Execute();

void Com17Start();
uint16_t Com17Select(int entry);
uint16_t Com17Unselect(int entry);
void Com17Execute();

void Com18Start();
uint16_t Com18Select(int entry);
uint16_t Com18Unselect(int entry);
void Com18Execute();
// Every general of the player's corps loses a tenth of a banished general's loyalty `loyalty`,
// not below 1.
void Com18LoyaltyShock(int loyalty);

void Com19Start();
uint16_t Com19Select(int entry);
uint16_t Com19Unselect(int entry);
void Com19Execute();

void Com20Start();
void Com21Start();

void Com24Start();
uint16_t Com24Select(int entry);
uint16_t Com24Unselect(int entry);
void Com24Execute();

void Com25Start();
uint16_t Com25Select(int entry);
uint16_t Com25Unselect(int entry);
void Com25Execute();

}  // namespace armament
