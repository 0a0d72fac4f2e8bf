// The display steps: what each shows on which tick, and the queue that plays them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DisplaySteps.h"
#include "core/R5Command.h"
#include "core/World.h"
#include "tests/support/RecordingPort.h"

namespace {

// Runs one step alone and answers the ticks it took with the port's record.
int RunAlone(Event* step, RecordingPort& port) {
    port.AddEvent(step);
    return port.RunSteps();
}

TEST(DisplayStepsTest, EachStepShowsItsPiecesOnItsTicks) {
    world.Reset();
    world.game.playerDaimyo = 7;
    struct Case {
        const char* name;
        Event* step;
        int ticks;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"KuniEvent1", new KuniEvent1(5, "a", 12), 21, {"kuni:5:2", "wave:12", "message:a"}},
        {"KuniEvent2", new KuniEvent2(5, "b", 12), 21, {"message:b", "kuni:5:4", "message:"}},
        {"KuniEvent3", new KuniEvent3(5, "c", -1), 21, {"kuni:5:2", "message:c", "kuni:5:4", "message:"}},
        {"MsgEvent", new MsgEvent("d", 0), 21, {"wave:0", "message:d", "message:"}},
        {"DispMsgEvent", new DispMsgEvent(""), 1, {"message:"}},
        {"KuniEvent", new KuniEvent(3, 6), 1, {"kuni:3:6"}},
        {"KuniColorEvent", new KuniColorEvent(2, 1), 1, {"map:2:1"}},
        {"PicEvent1", new PicEvent1(4, 13), 1, {"midi:13", "picture:4"}},
        {"PicEvent2", new PicEvent2, 1, {"picture:close", "message:", "map:7:3", "midi:1"}},
        {"WaitEvent 0", new WaitEvent(0), 1, {}},
        {"WaitEvent 20", new WaitEvent(20), 21, {}},
        {"DispNendoEvent", new DispNendoEvent, 1, {}},
        {"DispDaimyouEvent", new DispDaimyouEvent, 1, {"daim"}},
    };
    for (const Case& c : cases) {
        RecordingPort port;
        EXPECT_EQ(RunAlone(c.step, port), c.ticks) << c.name;
        EXPECT_EQ(port.calls, c.calls) << c.name;
    }
}

TEST(DisplayStepsTest, ALongTextIsCutWholeCharactersFirst) {
    std::string text(98, 'x');
    text += "\x82\xa0";  // a double-byte character across bytes 98 and 99
    MsgEvent step(text.c_str());
    EXPECT_EQ(std::string(step.text), std::string(98, 'x'));
    const std::string fits(99, 'y');
    MsgEvent full((fits + "zz").c_str());
    EXPECT_EQ(std::string(full.text), fits);
}

// A step that records the tick of each of its runs.
class Probe : public Event {
public:
    Probe(std::vector<std::string>& log, const char* name, int last) : log_(log), name_(name), last_(last) {}
    bool Run(GamePort&, int tick) override {
        log_.push_back(name_ + std::to_string(tick));
        return tick < last_;
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
    int last_;
};

TEST(DisplayStepsTest, TheQueueHoldsTheSequencerUntilItIsEmpty) {
    static const int32_t script[] = {StepCode(0xF0), StepCode(0x20), kScriptEnd};
    R5Command command(script);
    RecordingPort port;
    EventAccess queue(port, command);
    std::vector<std::string> log;

    // An empty queue costs its one tick and does not hold.
    command.Step();
    ASSERT_EQ(command.current, StepCode(0xF0));
    queue.Tick();
    EXPECT_FALSE(command.IsState(R5Command::kHeld));
    command.Reset();

    queue.Add(new Probe(log, "a", 1));
    queue.Add(new Probe(log, "b", 0));
    std::vector<int32_t> codes;
    for (int i = 0; i < 4; ++i) {
        command.Step();
        codes.push_back(command.current);
        if (command.current == StepCode(0xF0)) queue.Tick();
    }
    // The second step starts at tick 0 on the tick after the first finished, and the script
    // moves on only when both are done.
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "b0"}));
    EXPECT_EQ(codes, (std::vector<int32_t>{StepCode(0xF0), StepCode(0xF0), StepCode(0xF0), StepCode(0x20)}));
    EXPECT_FALSE(queue.HasEvents());
}

}  // namespace
