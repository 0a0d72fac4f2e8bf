// The methods that the list windows call of the commands whose rules are not built yet
// (policy, diplomacy, operations): each refuses, or does nothing, until its
// command replaces it.
#include "app/TR5MDIClient.h"

namespace {
constexpr uint16_t kRefused = 1;
}

uint16_t TR5MDIClient::Com28Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com28Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com28Execute() { return kRefused; }
uint16_t TR5MDIClient::Com29Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com29Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com29Execute() { return kRefused; }
uint16_t TR5MDIClient::Com30Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com30Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com30Execute() { return kRefused; }
uint16_t TR5MDIClient::Com32Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com32Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com32Execute(int) { return kRefused; }
void TR5MDIClient::Com32BackToStartKuni() {}
void TR5MDIClient::Com32Reset() {}
void TR5MDIClient::Com32Close() {}
uint16_t TR5MDIClient::Com33Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com33Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com33Targets() { return kRefused; }
uint16_t TR5MDIClient::Com33Execute() { return kRefused; }
uint16_t TR5MDIClient::Com36Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com36Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com36Targets() { return kRefused; }
uint16_t TR5MDIClient::Com36Execute() { return kRefused; }
uint16_t TR5MDIClient::Com37Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com37Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com37Targets() { return kRefused; }
uint16_t TR5MDIClient::Com37Execute() { return kRefused; }
uint16_t TR5MDIClient::Com38Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com38Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com38Targets() { return kRefused; }
uint16_t TR5MDIClient::Com38Execute() { return kRefused; }
uint16_t TR5MDIClient::Com39Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com39Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com39Targets() { return kRefused; }
uint16_t TR5MDIClient::Com39Execute() { return kRefused; }
uint16_t TR5MDIClient::Com40Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com40Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com40Targets() { return kRefused; }
uint16_t TR5MDIClient::Com40TargetSelect(int) { return kRefused; }
uint16_t TR5MDIClient::Com40TargetUnselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com40Execute() { return kRefused; }
uint16_t TR5MDIClient::Com41Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com41Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com41Targets() { return kRefused; }
uint16_t TR5MDIClient::Com41TargetSelect(int) { return kRefused; }
uint16_t TR5MDIClient::Com41TargetUnselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com41Execute() { return kRefused; }
uint16_t TR5MDIClient::Com42Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com42Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com42Execute() { return kRefused; }
uint16_t TR5MDIClient::Com44Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com44Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com44Targets() { return kRefused; }
uint16_t TR5MDIClient::Com44Execute(int) { return kRefused; }
uint16_t TR5MDIClient::Com52Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com52Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com52Targets() { return kRefused; }
uint16_t TR5MDIClient::Com52TargetSelect(int) { return kRefused; }
uint16_t TR5MDIClient::Com52TargetUnselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com52Execute() { return kRefused; }
uint16_t TR5MDIClient::Com53Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com53Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com53Targets() { return kRefused; }
uint16_t TR5MDIClient::Com53TargetSelect(int) { return kRefused; }
uint16_t TR5MDIClient::Com53TargetUnselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com53Execute() { return kRefused; }
uint16_t TR5MDIClient::Com54Select(int) { return kRefused; }
uint16_t TR5MDIClient::Com54Unselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com54Targets() { return kRefused; }
uint16_t TR5MDIClient::Com54TargetSelect(int) { return kRefused; }
uint16_t TR5MDIClient::Com54TargetUnselect(int) { return kRefused; }
uint16_t TR5MDIClient::Com54Execute() { return kRefused; }
