/*
 * Builds the small worlds for the computer house tests by writing straight into the global tables.
 * SetUp has to run first, as it empties those tables and the port. Houses come next, then corps,
 * relations and partners, which refer to them. Steps works on the other end, turning what the code
 * under test queued in the port into strings that can be compared.
 */
#include "tests/rules/ComputerFixture.h"

#include <string>
#include <vector>

#include "core/DisplaySteps.h"
#include "core/RuleHelpers.h"
#include "tests/support/FixtureWorld.h"

namespace computer_test {

void ComputerTest::SetUp() {
    port.calls.clear();
    port.steps.clear();
    port.answers.clear();
    fixture::ResetAll();
    fixture::BuildEmptyMap();
    GameBlock& g = world.game;
    g.year = 1560;
    g.soldierCap = 100;
    g.difficulty = 1;
    g.eraPhase = 1;
    g.gameRunning = 1;
    // Has to follow the reset, which clears the general records.
    for (int b = 0; b < kBusyoCount; ++b) world.busyo[b].loyalty = 80;
}

// The head's number is derived from the house, so house 2 is led by general 902.
void ComputerTest::House(int house, int castle, int corps, int soldiers, std::initializer_list<int> castles) {
    const int head = 900 + house;
    fixture::MakeHouse(house, head, castle, corps);
    B(head).soldiers = static_cast<uint16_t>(soldiers);
    G(corps).morale = 84;
    DaimyoRecord& d = D(house);
    d.rank = 2;
    d.money = 500;
    d.cp = 20;
    d.aiAmity = 70;
    for (int c : castles) Owner(c, house);
    // Comes after the castles are handed over so that they count. A test that wants a certain
    // yield sets koku after this call.
    UpdateDaimyoKokudaka(house);
}

int ComputerTest::Corps(int house, int corps, int castle, int general, int soldiers, int guns) {
    fixture::PlaceCorps(corps, castle, {general});
    if (house != kNone8) fixture::ListCorps(house, corps);
    G(corps).morale = 84;
    B(general).soldiers = static_cast<uint16_t>(soldiers);
    B(general).guns = static_cast<uint16_t>(guns);
    return corps;
}

// Takes the first free place in the corps, so one must be left.
void ComputerTest::Join(int corps, int general, int soldiers, int guns) {
    for (int16_t& m : G(corps).busyo)
        if (m == -1) {
            m = static_cast<int16_t>(general);
            break;
        }
    B(general).gundan = static_cast<int16_t>(corps);
    B(general).soldiers = static_cast<uint16_t>(soldiers);
    B(general).guns = static_cast<uint16_t>(guns);
}

void ComputerTest::Relation(int a, int b, int value) {
    D(a).relation[b] = static_cast<uint8_t>(value);
    D(b).relation[a] = static_cast<uint8_t>(value);
}

namespace {
// Fills the first empty place of one house's list only; a full list stays unchanged.
void AddPartner(int house, int other, int kind) {
    for (int i = 0; i < 8; ++i)
        if (world.daimyo[house].partner[i] == kNone8) {
            world.daimyo[house].partner[i] = static_cast<uint8_t>(other);
            world.daimyo[house].partnerKind[i] = static_cast<uint8_t>(kind);
            return;
        }
}
}  // namespace

// The vassal's own list gets no entry: its side of the bond is the master field.
void ComputerTest::Subordinate(int master, int vassal) {
    AddPartner(master, vassal, 1);
    D(vassal).master = static_cast<uint8_t>(master);
}

void ComputerTest::Ally(int a, int b) {
    AddPartner(a, b, 0);
    AddPartner(b, a, 0);
}

// A step of another type becomes "other" instead of being dropped, so positions and counts still
// match the queue.
std::vector<std::string> Steps(const RecordingPort& port) {
    std::vector<std::string> out;
    for (const auto& step : port.steps) {
        if (const auto* k = dynamic_cast<const KuniEvent*>(step.get()))
            out.push_back("kuni:" + std::to_string(k->kuni) + ":" + std::to_string(k->state));
        else if (const auto* m = dynamic_cast<const MsgEvent*>(step.get()))
            out.push_back(std::string("msg:") + m->text);
        else if (const auto* l = dynamic_cast<const DispMsgEvent*>(step.get()))
            out.push_back(std::string("line:") + l->text);
        else if (const auto* w = dynamic_cast<const WaitEvent*>(step.get()))
            out.push_back("wait:" + std::to_string(w->ticks));
        else if (const auto* c = dynamic_cast<const KuniColorEvent*>(step.get()))
            out.push_back("map:" + std::to_string(c->daimyo) + ":" + std::to_string(c->mode));
        else
            out.push_back("other");
    }
    return out;
}

}  // namespace computer_test
