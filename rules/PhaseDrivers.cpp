// The drivers of the armaments, policy and operations phases (major codes 0x05, 0x06, 0x07).
#include "app/TR5MDIClient.h"

void TR5MDIClient::ArmamentPhase() {}

void TR5MDIClient::PolicyPhase() {}

void TR5MDIClient::OperationPhase() {}
