/*
 * Turns a command number and a kind of action into a call on the main client. The wrappers made by
 * Call give the command methods a common signature, kMethods holds their addresses per command,
 * and Run looks up the row and calls the chosen field. The remaining methods need no table and go
 * straight to the main client. The main client is fetched anew for each call, so the host holds no
 * pointer that could go stale.
 */
#include "ui/MainClientHost.h"

#include <type_traits>

#include "app/TR5MDIClient.h"

namespace {

// Also the answer when there is no main client. The list clients that test a result take anything
// but 0 as a refusal, so a missing method stops the command there.
constexpr uint16_t kNoMethod = 1;

// A command method as the host calls it; one without a result answers 0.
template <auto Method, typename... Args>
uint16_t Call(TR5MDIClient& c, Args... args) {
    // Decided at compile time, so methods with and without a result fit the same function pointer
    // type. A void method thus counts as accepted, since 0 is the value the lists read as success.
    if constexpr (std::is_void_v<decltype((c.*Method)(args...))>) {
        (c.*Method)(args...);
        return 0;
    } else {
        return (c.*Method)(args...);
    }
}

using EntryMethod = uint16_t (*)(TR5MDIClient&, int);
using PlainMethod = uint16_t (*)(TR5MDIClient&);

// The methods of one command that its list windows call; null where it has none.
struct Methods {
    // The key that MethodsOf searches for; it need not match the position in the table.
    int command;
    EntryMethod select, unselect;
    PlainMethod targets;
    EntryMethod targetSelect, targetUnselect;
    PlainMethod execute;
    // Used in place of execute by the commands that are carried out on a given target: 8, 32 and
    // 44 fill this field and leave execute null.
    EntryMethod executeOn;
};

// Fills two neighbouring fields, select and unselect, by pasting the number into the method names:
// 12 gives Com12Select and Com12Unselect.
#define VESKA_ROW(n) &Call<&TR5MDIClient::Com##n##Select, int>, &Call<&TR5MDIClient::Com##n##Unselect, int>
#define VESKA_EXECUTE(n) &Call<&TR5MDIClient::Com##n##Execute>
#define VESKA_TARGETS(n) &Call<&TR5MDIClient::Com##n##Targets>
// Like VESKA_ROW this expands to two initialisers, so it stands where other rows write two nullptr
// entries.
#define VESKA_SECOND(n) &Call<&TR5MDIClient::Com##n##TargetSelect, int>, &Call<&TR5MDIClient::Com##n##TargetUnselect, int>

// Rows are filled by position and must come to eight values in the order of the fields. Row 33,
// for example, is the number, two row methods, Targets, two nulls, Execute and a null. Select,
// unselect and the target pair share a type, so a swapped pair would still compile and call the
// wrong method.
const Methods kMethods[] = {
    {8, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &Call<&TR5MDIClient::Com08Execute, int>},
    {12, VESKA_ROW(12), nullptr, nullptr, nullptr, VESKA_EXECUTE(12), nullptr},
    {13, VESKA_ROW(13), nullptr, nullptr, nullptr, VESKA_EXECUTE(13), nullptr},
    {16, VESKA_ROW(16), nullptr, nullptr, nullptr, VESKA_EXECUTE(16), nullptr},
    {17, VESKA_ROW(17), nullptr, nullptr, nullptr, VESKA_EXECUTE(17), nullptr},
    {18, VESKA_ROW(18), nullptr, nullptr, nullptr, VESKA_EXECUTE(18), nullptr},
    {19, VESKA_ROW(19), nullptr, nullptr, nullptr, VESKA_EXECUTE(19), nullptr},
    {24, VESKA_ROW(24), nullptr, nullptr, nullptr, VESKA_EXECUTE(24), nullptr},
    {25, VESKA_ROW(25), nullptr, nullptr, nullptr, VESKA_EXECUTE(25), nullptr},
    {28, VESKA_ROW(28), nullptr, nullptr, nullptr, VESKA_EXECUTE(28), nullptr},
    {29, VESKA_ROW(29), nullptr, nullptr, nullptr, VESKA_EXECUTE(29), nullptr},
    {30, VESKA_ROW(30), nullptr, nullptr, nullptr, VESKA_EXECUTE(30), nullptr},
    {32, VESKA_ROW(32), nullptr, nullptr, nullptr, nullptr, &Call<&TR5MDIClient::Com32Execute, int>},
    {33, VESKA_ROW(33), VESKA_TARGETS(33), nullptr, nullptr, VESKA_EXECUTE(33), nullptr},
    {36, VESKA_ROW(36), VESKA_TARGETS(36), nullptr, nullptr, VESKA_EXECUTE(36), nullptr},
    {37, VESKA_ROW(37), VESKA_TARGETS(37), nullptr, nullptr, VESKA_EXECUTE(37), nullptr},
    {38, VESKA_ROW(38), VESKA_TARGETS(38), nullptr, nullptr, VESKA_EXECUTE(38), nullptr},
    {39, VESKA_ROW(39), VESKA_TARGETS(39), nullptr, nullptr, VESKA_EXECUTE(39), nullptr},
    {40, VESKA_ROW(40), VESKA_TARGETS(40), VESKA_SECOND(40), VESKA_EXECUTE(40), nullptr},
    {41, VESKA_ROW(41), VESKA_TARGETS(41), VESKA_SECOND(41), VESKA_EXECUTE(41), nullptr},
    {42, VESKA_ROW(42), nullptr, nullptr, nullptr, VESKA_EXECUTE(42), nullptr},
    {44, VESKA_ROW(44), VESKA_TARGETS(44), nullptr, nullptr, nullptr, &Call<&TR5MDIClient::Com44Execute, int>},
    {52, VESKA_ROW(52), VESKA_TARGETS(52), VESKA_SECOND(52), VESKA_EXECUTE(52), nullptr},
    {53, VESKA_ROW(53), VESKA_TARGETS(53), VESKA_SECOND(53), VESKA_EXECUTE(53), nullptr},
    {54, VESKA_ROW(54), VESKA_TARGETS(54), VESKA_SECOND(54), VESKA_EXECUTE(54), nullptr},
};

#undef VESKA_ROW
#undef VESKA_EXECUTE
#undef VESKA_TARGETS
#undef VESKA_SECOND

// A linear search; a number without a row, such as 14, gives null.
const Methods* MethodsOf(int command) {
    for (const Methods& m : kMethods)
        if (m.command == command) return &m;
    return nullptr;
}

// `which` names the field to call. Select(33, 5) finds row 33, takes its select field and calls
// Com33Select(5), while Select(8, 5) finds a null field and answers 1.
template <typename Method, typename... Args>
uint16_t Run(int command, Method Methods::*which, Args... args) {
    TR5MDIClient* c = MainClient();
    const Methods* m = MethodsOf(command);
    // The row must be tested before the field is read through it.
    if (!c || !m || !(m->*which)) return kNoMethod;
    return (m->*which)(*c, args...);
}

}  // namespace

uint16_t MainClientHost::Select(int command, int entry) { return Run(command, &Methods::select, entry); }
uint16_t MainClientHost::Unselect(int command, int entry) { return Run(command, &Methods::unselect, entry); }
uint16_t MainClientHost::Targets(int command) { return Run(command, &Methods::targets); }
uint16_t MainClientHost::TargetSelect(int command, int entry) { return Run(command, &Methods::targetSelect, entry); }
uint16_t MainClientHost::TargetUnselect(int command, int entry) {
    return Run(command, &Methods::targetUnselect, entry);
}
// Commands 32 and 44 answer 1 here, as their rows only have executeOn.
uint16_t MainClientHost::Execute(int command) { return Run(command, &Methods::execute); }
uint16_t MainClientHost::ExecuteOn(int command, int target) { return Run(command, &Methods::executeOn, target); }

void MainClientHost::BackToStartKuni() {
    if (TR5MDIClient* c = MainClient()) c->Com32BackToStartKuni();
}
void MainClientHost::ResetMove() {
    if (TR5MDIClient* c = MainClient()) c->Com32Reset();
}
void MainClientHost::CloseMove() {
    if (TR5MDIClient* c = MainClient()) c->Com32Close();
}

void MainClientHost::OpenCommandList() {
    if (TR5MDIClient* c = MainClient()) c->OpenCommandList();
}
void MainClientHost::MakeGundanList() {
    if (TR5MDIClient* c = MainClient()) c->MakeGundanList();
}

// Both castle lists share one drawing method, so the main client is not told which of the two is
// meant.
void MainClientHost::DrawList(ListRows rows) {
    TR5MDIClient* c = MainClient();
    if (!c) return;
    switch (rows) {
        case ListRows::Busyo: return c->DrawBusyoList();
        case ListRows::Siro:
        case ListRows::TargetSiro: return c->DrawSiroList();
        case ListRows::Gundan: return c->DrawGundanList();
        case ListRows::Kuni: return c->DrawKuniList();
    }
}

// Picks by the same cases as DrawList, but calls the Rows methods; a new ListRows value needs a
// case in both switches.
void MainClientHost::DrawRows(ListRows rows) {
    TR5MDIClient* c = MainClient();
    if (!c) return;
    switch (rows) {
        case ListRows::Busyo: return c->DrawBusyoRows();
        case ListRows::Siro:
        case ListRows::TargetSiro: return c->DrawSiroRows();
        case ListRows::Gundan: return c->DrawGundanRows();
        case ListRows::Kuni: return c->DrawKuniRows();
    }
}

// Without a main client the answer is 1, the same value that Run gives when it cannot call.
uint16_t MainClientHost::CheckDaimyoChoice(int house) {
    TR5MDIClient* c = MainClient();
    return c ? c->CheckDaimyoChoice(house) : 1;
}

void MainClientHost::ShowMessage(const char* text) {
    if (TR5MDIClient* c = MainClient()) c->ShowMessage(text);
}

void MainClientHost::EndCommand() {
    if (TR5MDIClient* c = MainClient()) c->EndCommand();
}
