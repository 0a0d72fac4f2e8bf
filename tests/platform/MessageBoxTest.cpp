// Message boxes: real modal windows with the Japanese button captions and the cancel rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/MessageBox.h"
#include "platform/MessageBoxWindow.h"
#include "platform/Window.h"
#include "platform/headless/Headless.h"

namespace {

// The Japanese captions below are spelled as Shift-JIS bytes, so the comparison doesn't depend on
// the encoding of the source. An escape ends at the first character that is no hex digit, here the
// parenthesis.
const std::string kOk = "OK";
const std::string kCancel = "\x83\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b";  // キャンセル
const std::string kYes = "\x82\xcd\x82\xa2(&Y)";                         // はい(&Y)
const std::string kNo = "\x82\xa2\x82\xa2\x82\xa6(&N)";                   // いいえ(&N)

struct BoxCase {
    unsigned type;
    // In the order in which the buttons appear among the box's children.
    std::vector<std::string> captions;
    int escAnswer;  // 0: Esc leaves the box open
};

class MessageBoxTest : public ::testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override { headless::Reset(); }
    void TearDown() override { headless::Reset(); }
};

TEST_P(MessageBoxTest, ButtonsAndTheCancelKey) {
    const BoxCase& k = GetParam();
    // The responder has to be set before the call to MessageBox, which doesn't return until the
    // box is answered. The checks on the buttons sit inside it because the box exists only during
    // that call.
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<TMessageBoxWindow*>(&w) != nullptr; },
                           [&](TWindow& w) {
                               std::vector<std::string> captions;
                               for (TWindow* c : w.Children())
                                   if (dynamic_cast<TButton*>(c)) captions.push_back(c->Caption());
                               EXPECT_EQ(captions, k.captions);
                               // The last child is expected to be the last button, and it must
                               // really draw its caption, not just hold it.
                               EXPECT_TRUE(headless::ShowsText(*w.Children().back(), k.captions.back()));
                               headless::PressKey(VK_ESCAPE);
                               // Still open: answer with the first button.
                               auto& box = static_cast<TMessageBoxWindow&>(w);
                               // Adding 100 gives a value that no button has, so it can't be
                               // mistaken for the answer to Esc. Where Esc has already answered,
                               // this later answer must not replace it.
                               box.Answer(box.Answers().front() + 100);
                           });
    const int answer = MessageBox(nullptr, "text", "caption", k.type | MB_ICONQUESTION);
    // Esc gives IDOK or IDCANCEL in the first three cases. With Yes and No alone it does nothing,
    // so the answer is IDYES + 100 = 106. The -1 would stand for a row that fits neither pattern.
    EXPECT_EQ(answer, k.escAnswer ? k.escAnswer : k.captions.size() == 2 ? IDYES + 100 : -1);
    ASSERT_EQ(headless::MessageBoxLog().size(), 1u);
    EXPECT_EQ(headless::MessageBoxLog()[0].answer, answer);
}

// A box with OK alone has no Cancel button, yet Esc answers it with IDOK. Only Yes and No together
// leave Esc without a meaning.
INSTANTIATE_TEST_SUITE_P(Types, MessageBoxTest,
                         ::testing::Values(BoxCase{MB_OK, {kOk}, IDOK}, BoxCase{MB_OKCANCEL, {kOk, kCancel}, IDCANCEL},
                                           BoxCase{MB_YESNOCANCEL, {kYes, kNo, kCancel}, IDCANCEL},
                                           BoxCase{MB_YESNO, {kYes, kNo}, 0}));

TEST(MessageBoxWindowTest, MnemonicsAnswerAndTheBoxIsCentredOverItsOwnerWithItsTextWrapped) {
    headless::Reset();
    TWindow owner(nullptr, "owner");
    owner.Attr.Style = WS_POPUP | WS_VISIBLE;
    owner.Attr.X = 100, owner.Attr.Y = 50, owner.Attr.W = 600, owner.Attr.H = 400;
    ASSERT_TRUE(owner.Create());
    const std::string longText(300, 'a');
    TRect boxRect;
    size_t lines = 0;
    headless::AnswerWindow([](TWindow& w) { return dynamic_cast<TMessageBoxWindow*>(&w) != nullptr; },
                           [&](TWindow& w) {
                               boxRect = w.GetWindowRect();
                               lines = headless::TextsOf(w).size();
                               // The letter works without Alt, and it must give IDNO although Yes
                               // is the first button.
                               headless::PressKey('N');
                           });
    EXPECT_EQ(MessageBox(&owner, (longText + "\nend").c_str(), "c", MB_YESNO), IDNO);
    // The owner spans 100 to 700 across and 50 to 450 down, so its centre is at 400, 250.
    EXPECT_EQ(boxRect.left + boxRect.Width() / 2, 400);
    EXPECT_EQ(boxRect.top + boxRect.Height() / 2, 250);
    EXPECT_LE(boxRect.Width(), 480);
    // Four lines of 70 hold 280 characters, the remaining 20 take a fifth, and the line break puts
    // "end" on a sixth. Button captions aren't among these texts.
    EXPECT_EQ(lines, 6u);  // 300 narrow characters in lines of 70, and "end"
    // The existing responders answer by text.
    headless::AnswerMessageBox("end", IDYES, 1);
    EXPECT_EQ(MessageBox(&owner, "the end", "c", MB_YESNO), IDYES);
    headless::Reset();
}

}  // namespace
