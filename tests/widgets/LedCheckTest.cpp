/*
 * Tests TLedCheck through a fixture that builds each control as a child of the shared WidgetWorld
 * parent window and attaches it to the hand-driven timer. The tests cover property clamping,
 * minimum size, per-mode mouse and keyboard reactions, radio groups, state-dependent captions, and
 * blinking and flashing advanced tick by tick. The timer only runs for a shown, checked, blinking
 * or flashing LED, so the tick-based tests call world.show() first. Blink timing follows the
 * timer's seven-tick period and the LED's phase slot.
 */
#include "WidgetTestHelpers.h"

#include "widgets/TLedCheck.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kt350;
using namespace kt350::test;

namespace {

struct LedCheckFixture : ::testing::Test {
    WidgetWorld world;

    // The control is owned by world.parent, so tests never delete it except to check removal. The
    // caption "LED" is what shownCaption falls back to when there is no Caption1.
    TLedCheck *make(TCheckMode mode, int group = 0)
    {
        auto *led = new TLedCheck(&world.parent, &world.timer);
        led->setCheckMode(mode);
        led->setGroupIndex(group);
        led->setCaption(QStringLiteral("LED"));
        led->resize(113, 17);
        return led;
    }
};

} // namespace

// The ranges seen here are LedSize 6 to 30, LedFlashTime at least 100, BevWidth at most 5, and
// BordWidth and GroupIndex at least 0. CaptFrame and CaptAutoFrm exclude each other, and the later
// setter wins.
TEST_F(LedCheckFixture, PropertyClamps)
{
    TLedCheck *led = make(lcNone);
    led->setLedSize(40);
    EXPECT_EQ(led->LedSize(), 30);
    led->setLedSize(2);
    EXPECT_EQ(led->LedSize(), 6);
    led->setLedFlashTime(50);
    EXPECT_EQ(led->LedFlashTime(), 100);
    led->setBevWidth(9);
    EXPECT_EQ(led->BevWidth(), 5);
    led->setBordWidth(-1);
    EXPECT_EQ(led->BordWidth(), 0);
    led->setGroupIndex(-3);
    EXPECT_EQ(led->GroupIndex(), 0);
    led->setCaptFrame(true);
    led->setCaptAutoFrm(true);
    EXPECT_FALSE(led->CaptFrame()) << "the two frame options exclude each other";
    led->setCaptFrame(true);
    EXPECT_FALSE(led->CaptAutoFrm());
}

TEST_F(LedCheckFixture, NeverSmallerThanItsLedAndBevels)
{
    TLedCheck *led = make(lcNone);
    led->setLedSize(10);
    // With no bevel, a 10-pixel LED needs 22 pixels, which is 12 more than the LED. A raised bevel
    // 3 wide adds 3 on each side: 22 + 2*3 = 28.
    EXPECT_EQ(led->minimumSize(), QSize(22, 22));
    led->setBevelOut(bvRaised);
    led->setBevWidth(3);
    EXPECT_EQ(led->minimumSize(), QSize(28, 28));
    // QWidget::resize never goes below minimumSize, so the 5x5 request ends at 28.
    led->resize(5, 5);
    EXPECT_GE(led->width(), 28);
}

// lcNone is an indicator that never checks but still reports the click. lcButton is checked only
// while held and reports both down and up. The check box and radio modes latch on the first press,
// so only OnDown fires.
TEST_F(LedCheckFixture, ModesReactToTheMouseAsTheirButtonStyle)
{
    const struct {
        TCheckMode mode;
        bool checkedWhilePressed;
        bool checkedAfterRelease;
        int downs;
        int ups;
    } cases[] = {
        {lcNone, false, false, 0, 0},
        {lcButton, true, false, 1, 1},
        {lcCheckBox, true, true, 1, 0},
        {lcRadioBtn, true, true, 1, 0},
    };
    for (const auto &c : cases) {
        TLedCheck *led = make(c.mode);
        QSignalSpy clicks(led, &TLedCheck::onClick);
        QSignalSpy downs(led, &TLedCheck::OnDown);
        QSignalSpy ups(led, &TLedCheck::OnUp);
        Press(led);
        EXPECT_EQ(led->Checked(), c.checkedWhilePressed) << c.mode;
        Release(led);
        EXPECT_EQ(led->Checked(), c.checkedAfterRelease) << c.mode;
        // Every mode emits exactly one onClick per press and release, lcNone included.
        EXPECT_EQ(clicks.count(), 1) << c.mode;
        EXPECT_EQ(downs.count(), c.downs) << c.mode;
        EXPECT_EQ(ups.count(), c.ups) << c.mode;
    }
}

// The second click unchecks, and that is the one OnUp counted. StrongFocus lets the Space key
// toggle the box like a click.
TEST_F(LedCheckFixture, CheckBoxTogglesOnEveryClickAndSpaceKey)
{
    TLedCheck *led = make(lcCheckBox);
    QSignalSpy ups(led, &TLedCheck::OnUp);
    Click(led);
    Click(led);
    EXPECT_FALSE(led->Checked());
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(led->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(led, Qt::Key_Space);
    EXPECT_TRUE(led->Checked());
    EXPECT_EQ(make(lcNone)->focusPolicy(), Qt::NoFocus) << "an indicator takes no focus";
}

// GroupIndex ties radio LEDs together, and a group value of 0 means no group at all.
TEST_F(LedCheckFixture, RadioGroupKeepsOneChecked)
{
    TLedCheck *a = make(lcRadioBtn, 1);
    TLedCheck *b = make(lcRadioBtn, 1);
    TLedCheck *other = make(lcRadioBtn, 2);
    other->setChecked(true);
    Click(a);
    EXPECT_TRUE(a->Checked());
    Click(b);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(other->Checked()) << "another group is not touched";

    // The spy starts here, so it counts only the re-click and the setChecked below.
    QSignalSpy ups(b, &TLedCheck::OnUp);
    Click(b);
    EXPECT_TRUE(b->Checked()) << "the checked member cannot be unchecked by clicking";
    EXPECT_EQ(ups.count(), 0);

    // Checking a from code still unchecks its group partner b, but it emits no OnUp.
    a->setChecked(true); // from code: the group follows, no event
    EXPECT_FALSE(b->Checked());
    EXPECT_EQ(ups.count(), 0);

    TLedCheck *single = make(lcRadioBtn, 0);
    Click(single);
    Click(single);
    EXPECT_FALSE(single->Checked()) << "without a group a radio LED toggles freely";
}

TEST_F(LedCheckFixture, SettingCheckedFromCodeRaisesNothing)
{
    TLedCheck *led = make(lcCheckBox);
    QSignalSpy clicks(led, &TLedCheck::onClick);
    QSignalSpy downs(led, &TLedCheck::OnDown);
    led->setChecked(true);
    led->setChecked(false);
    EXPECT_EQ(clicks.count() + downs.count(), 0);
}

// shownCaption gives Caption1 while checked, unless Caption1 is empty, and gives Caption
// otherwise.
TEST_F(LedCheckFixture, CaptionFollowsTheState)
{
    TLedCheck *led = make(lcCheckBox);
    led->setCaption1(QStringLiteral("An"));
    EXPECT_EQ(led->shownCaption(), QStringLiteral("LED"));
    led->setChecked(true);
    EXPECT_EQ(led->shownCaption(), QStringLiteral("An"));
    led->setCaption1(QString());
    EXPECT_EQ(led->shownCaption(), QStringLiteral("LED"));
}

// lit[i] is sampled after i ticks, so a flip between neighbours happens only when i is 7, 14 or
// 21, matching the timer's blink period.
TEST_F(LedCheckFixture, BlinkingLedTogglesEverySevenTicks)
{
    TLedCheck *led = make(lcNone);
    led->setChecked(true);
    led->setLedBlink(true);
    world.show();
    std::vector<bool> lit;
    for (int i = 0; i < 21; ++i) {
        lit.push_back(led->ledLit());
        world.timer.tick();
    }
    for (int i = 1; i < 21; ++i)
        EXPECT_EQ(lit[static_cast<size_t>(i)] != lit[static_cast<size_t>(i - 1)], i % 7 == 0) << i;
    // Seven ticks span a whole blink half-period, so an unchecked LED would have shown a lit phase
    // if it could.
    led->setChecked(false);
    world.ticks(7);
    EXPECT_FALSE(led->ledLit()) << "an unchecked LED stays dark";
}

// The timer runs only while this LED is checked, blinking and shown. Hiding it, stopping the blink
// or deleting it each stop the timer, and deleting it also unregisters its timer client.
TEST_F(LedCheckFixture, TimerSleepsUntilAShownLedBlinks)
{
    TLedCheck *led = make(lcNone);
    led->setLedBlink(true);
    EXPECT_FALSE(world.timer.isActive()) << "not checked, not shown";
    led->setChecked(true);
    EXPECT_FALSE(world.timer.isActive()) << "not shown yet";
    world.show();
    EXPECT_TRUE(world.timer.isActive());
    led->hide();
    EXPECT_FALSE(world.timer.isActive());
    led->show();
    EXPECT_TRUE(world.timer.isActive());
    led->setLedBlink(false);
    EXPECT_FALSE(world.timer.isActive());
    led->setLedBlink(true);
    delete led;
    EXPECT_FALSE(world.timer.isActive()) << "a destroyed control leaves no client behind";
    EXPECT_EQ(world.timer.clientCount(), 0);
}

// The default flash time of 300 ms gives 5 ticks. After 4 ticks the LED is still lit, and the
// fifth ends the flash. With no blink left, the timer then sleeps.
TEST_F(LedCheckFixture, FlashLightsForRoundedIntervalTicksThenGoesDark)
{
    TLedCheck *led = make(lcNone);
    led->setChecked(true);
    world.show();
    led->setLedFlash(true);
    EXPECT_TRUE(led->LedFlash());
    EXPECT_TRUE(world.timer.isActive());
    world.ticks(4);
    EXPECT_TRUE(led->ledLit());
    world.ticks(1); // 300 ms = 5 ticks of 55 ms
    EXPECT_FALSE(led->LedFlash());
    EXPECT_FALSE(led->ledLit()) << "dark whatever Checked says";
    EXPECT_TRUE(led->Checked());
    EXPECT_FALSE(world.timer.isActive());
    // Any property change that redraws the LED makes ledLit follow Checked again.
    led->setLedCol(colors::Lime); // the next redraw shows Checked again
    EXPECT_TRUE(led->ledLit());
}

// Trace: the flash starts after tick 1 and ends at tick 3. Tick 7 toggles the blink state. Slot 0
// runs on ticks 1, 8, 15 and so on, so the LED stays dark through tick 7 and lights up on tick 8.
TEST_F(LedCheckFixture, FlashDarkLastsUntilTheNextBlinkRedraw)
{
    TLedCheck *led = make(lcNone); // the first phase client of the timer: its redraw runs at phase 0
    led->setChecked(true);
    led->setLedBlink(true);
    world.show();
    ASSERT_EQ(world.timer.phase(), 0);
    world.ticks(1);
    // 100 ms rounds to 2 ticks, which is the smallest allowed flash time.
    led->setLedFlashTime(100);
    led->setLedFlash(true);
    world.ticks(2); // 100 ms = 2 ticks
    ASSERT_FALSE(led->LedFlash());
    world.ticks(4); // up to phase 0: the blink state turns on, the redraw comes with the next tick
    ASSERT_TRUE(world.timer.BlinkState());
    EXPECT_FALSE(led->ledLit()) << "dark after the flash until the next redraw";
    world.ticks(1);
    EXPECT_TRUE(led->ledLit()) << "the blink redraw shows the blink state again";
}
