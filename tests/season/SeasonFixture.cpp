#include "tests/season/SeasonFixture.h"

#include "core/DisplaySteps.h"
#include "core/World.h"
#include "season/SeasonTables.h"
#include "tests/support/FixtureWorld.h"

namespace season_test {

void BuildMap() {
    fixture::ResetAll();
    fixture::BuildEmptyMap();
    for (int r = 0; r < kRegionCount; ++r)
        for (int p = kRegions[r].first; p < kRegions[r].first + kRegions[r].count; ++p)
            world.kuni[p].region = static_cast<uint8_t>(r);
}

void OwnKuni(int house, int province) {
    const KuniRecord& k = world.kuni[province];
    for (int c = k.firstSiro; c <= k.lastSiro; ++c) world.siro[c].owner = static_cast<uint8_t>(house);
}

void Person(int general, int age, int lifespan, int status, int debutYear) {
    BusyoRecord& b = world.busyo[general];
    b.age = static_cast<uint8_t>(age);
    b.lifespan = static_cast<uint8_t>(lifespan);
    b.status = static_cast<uint8_t>(status);
    b.debut = static_cast<uint8_t>(debutYear - 1500);
}

std::vector<std::string> Steps(const RecordingPort& port) {
    std::vector<std::string> out;
    const auto n = [](int v) { return std::to_string(v); };
    for (const auto& step : port.steps) {
        const Event* e = step.get();
        if (auto* s = dynamic_cast<const KuniEvent3*>(e)) out.push_back("k3:" + n(s->kuni) + ":" + s->text + ":" + n(s->wave));
        else if (auto* s = dynamic_cast<const KuniEvent2*>(e)) out.push_back("k2:" + n(s->kuni) + ":" + s->text);
        else if (auto* s = dynamic_cast<const KuniEvent1*>(e)) out.push_back("k1:" + n(s->kuni) + ":" + s->text + ":" + n(s->wave));
        else if (auto* s = dynamic_cast<const MsgEvent*>(e)) out.push_back("msg:" + std::string(s->text) + ":" + n(s->wave));
        else if (auto* s = dynamic_cast<const DispMsgEvent*>(e)) out.push_back("line:" + std::string(s->text));
        else if (auto* s = dynamic_cast<const KuniEvent*>(e)) out.push_back("kuni:" + n(s->kuni) + ":" + n(s->state));
        else if (auto* s = dynamic_cast<const KuniColorEvent*>(e)) out.push_back("map:" + n(s->daimyo) + ":" + n(s->mode));
        else if (auto* s = dynamic_cast<const PicEvent1*>(e)) out.push_back("pic1:" + n(s->picture) + ":" + n(s->track));
        else if (dynamic_cast<const PicEvent2*>(e)) out.push_back("pic2");
        else if (auto* s = dynamic_cast<const WaitEvent*>(e)) out.push_back("wait:" + n(s->ticks));
        else if (dynamic_cast<const DispDaimyouEvent*>(e)) out.push_back("daim");
        else if (dynamic_cast<const DispNendoEvent*>(e)) out.push_back("nendo");
        else out.push_back("?");
    }
    return out;
}

std::vector<std::string> StepsOf(const RecordingPort& port, const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& s : Steps(port))
        if (s.rfind(kind, 0) == 0) out.push_back(s);
    return out;
}

bool Shows(const RecordingPort& port, const std::string& text) {
    for (const std::string& s : Steps(port))
        if (s.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace season_test
