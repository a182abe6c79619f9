/*
 * Exercises three button widgets through simulated presses, releases and clicks and through their
 * setters, checking the pressed state and which signals fire and when. Each test builds its
 * buttons inside a WidgetWorld. Its parent widget owns the buttons, and its shared timer drives
 * blinking and auto-repeat whenever a test advances it by ticks. Grouping comes from giving
 * several buttons under one parent the same group index. Index 0 leaves a button ungrouped, as the
 * arrow-button table shows.
 */
#include "WidgetTestHelpers.h"

#include "widgets/TArrowBtn.h"
#include "widgets/TLedButton.h"
#include "widgets/TSlideButton.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kt350;
using namespace kt350::test;

namespace {

// gtest builds a fresh fixture for each test, so every test starts with new buttons and a new
// timer; the buttons are children of world.parent and go away with it.
struct ButtonsFixture : ::testing::Test {
    WidgetWorld world;

    template <typename T>
    T *make(int group = 0)
    {
        // Binds the button to the world's parent and shared timer, sets its group (0 means none)
        // and gives it a size, so that simulated mouse events have an area to hit.
        auto *b = new T(&world.parent, &world.timer);
        b->setGroupIndex(group);
        b->resize(30, 30);
        return b;
    }
};

} // namespace

// --- TLedButton ---------------------------------------------------------------------------

TEST_F(ButtonsFixture, LedButtonDefaultsAndClamps)
{
    auto *b = make<TLedButton>();
    EXPECT_EQ(b->ButtonStyle(), tsPushPull);
    EXPECT_EQ(b->CaptType(), ctBevel);
    EXPECT_EQ(b->ColLed(), colors::Green);
    EXPECT_EQ(b->LedFlashTime(), 300);
    // The group index is clamped to 0..255: 300 gives 255 and -1 gives 0.
    b->setGroupIndex(300);
    EXPECT_EQ(b->GroupIndex(), 255);
    b->setGroupIndex(-1);
    EXPECT_EQ(b->GroupIndex(), 0);
    // The flash time has a floor of 100: 10 comes back as 100.
    b->setLedFlashTime(10);
    EXPECT_EQ(b->LedFlashTime(), 100);
}

TEST_F(ButtonsFixture, LedButtonPushPullTogglesAndCodeRaisesNothing)
{
    auto *b = make<TLedButton>();
    QSignalSpy downs(b, &TLedButton::OnDown);
    QSignalSpy ups(b, &TLedButton::OnUp);
    QSignalSpy clicks(b, &TLedButton::onClick);
    // In tsPushPull a press toggles Down and emits OnDown at once, while onClick waits for the
    // release. Click then toggles back, so after press, release and click the button is up, with
    // one OnDown, one OnUp and two onClicks.
    Press(b);
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(clicks.count(), 0) << "onClick comes with the release";
    Release(b);
    Click(b);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(ups.count(), 1);
    EXPECT_EQ(clicks.count(), 2);
    // Setting Down from code changes the state but emits no OnDown, so the count stays at 1.
    b->setDown(true);
    EXPECT_TRUE(b->Down());
    EXPECT_EQ(downs.count(), 1);

    // In tsPush, setDown(true) is refused, and the button is down only while held, emitting OnDown
    // on the press and OnUp on the release.
    b->setButtonStyle(tsPush);
    b->setDown(true);
    EXPECT_FALSE(b->Down()) << "the pressed state is set from code only in tsPushPull";
    Press(b);
    EXPECT_TRUE(b->Down());
    Release(b);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(downs.count(), 2);
    EXPECT_EQ(ups.count(), 2);
}

TEST_F(ButtonsFixture, LedButtonGroupReleasesOthersAndKeepsOneDownUnlessAllowAllUp)
{
    auto *a = make<TLedButton>(3);
    auto *b = make<TLedButton>(3);
    auto *free = make<TLedButton>(0);
    // free sits in group 0, so clicks in group 3 must not release it; a and b share group 3, so
    // clicking b releases a.
    free->setDown(true);
    Click(a);
    Click(b);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(free->Down());

    QSignalSpy clicks(b, &TLedButton::onClick);
    Click(b);
    EXPECT_TRUE(b->Down()) << "a click on the pressed member is ignored";
    EXPECT_EQ(clicks.count(), 0);

    // With AllowAllUp the pressed member may be released, leaving no member of the group down, and
    // that click is reported.
    b->setAllowAllUp(true);
    Click(b);
    EXPECT_FALSE(b->Down());
    EXPECT_FALSE(a->Down());
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ButtonsFixture, LedButtonBlinksAsLedOnXorBlinkState)
{
    auto *b = make<TLedButton>();
    b->setLedBlink(true);
    // Blinking starts only once the widget is shown, which blinkClientActive confirms.
    world.show();
    EXPECT_TRUE(b->blinkClientActive());
    // For both LED states the lit state must change within 7 ticks and equal LedOn XOR the timer's
    // blink phase, so the LED flashes around whichever base state is set.
    for (bool on : {false, true}) {
        b->setLedOn(on);
        const bool first = b->ledLit();
        world.ticks(7);
        EXPECT_NE(b->ledLit(), first);
        EXPECT_EQ(b->ledLit(), on != world.timer.BlinkState());
    }
}

// --- TArrowBtn ----------------------------------------------------------------------------

TEST_F(ButtonsFixture, ArrowButtonModesOnRelease)
{
    // Each row gives the mode, the group size, the state set before the press and the state
    // expected after the release.
    const struct {
        TBtnMode mode;
        int groupSize; // buttons of the group in the parent (0: no group)
        bool downBefore;
        bool downAfter;
    } cases[] = {
        {tbmPush, 0, false, false},     {tbmPush, 0, true, false},       {tbmPushPull, 0, false, true},
        {tbmPushPull, 0, true, false},  {tbmLocked, 0, false, true},     {tbmLocked, 0, true, false},
        {tbmLocked, 1, true, false},    {tbmLocked, 2, false, true},     {tbmLocked, 2, true, true},
    };
    // Traced rows: a locked button that is down pops up on release when alone or in a group of
    // one, but with a second member in group 4 it stays down after release whether it was down
    // before or not.
    for (const auto &c : cases) {
        // A separate parent per row keeps the buttons of earlier rows out of this row's group.
        QWidget parent;
        std::vector<TArrowBtn *> buttons;
        for (int i = 0; i < std::max(1, c.groupSize); ++i) {
            auto *b = new TArrowBtn(&parent, &world.timer);
            b->setGroupIndex(c.groupSize > 0 ? 4 : 0);
            b->setButtonMode(c.mode);
            b->resize(30, 30);
            buttons.push_back(b);
        }
        TArrowBtn *b = buttons.front();
        b->setDown(c.downBefore);
        QSignalSpy downs(b, &TArrowBtn::OnDown);
        QSignalSpy ups(b, &TArrowBtn::OnUp);
        QSignalSpy clicks(b, &TArrowBtn::onClick);
        Press(b);
        // In every mode the button is down while held and onClick fires on the press; only tbmPush
        // emits OnDown at that moment.
        EXPECT_TRUE(b->Down());
        EXPECT_EQ(clicks.count(), 1) << "onClick comes with the press";
        EXPECT_EQ(downs.count(), c.mode == tbmPush ? 1 : 0);
        Release(b);
        EXPECT_EQ(b->Down(), c.downAfter) << c.mode << " " << c.groupSize << " " << c.downBefore;
        // After the release OnUp fires exactly when the button ends up, and OnDown fires again
        // when it stays down.
        EXPECT_EQ(ups.count(), c.downAfter ? 0 : 1);
        EXPECT_EQ(downs.count(), (c.mode == tbmPush ? 1 : 0) + (c.downAfter ? 1 : 0));
    }
}

TEST_F(ButtonsFixture, ArrowButtonPressReleasesTheGroupAndSettingDownDoesToo)
{
    auto *a = make<TArrowBtn>(1);
    auto *b = make<TArrowBtn>(1);
    a->setButtonMode(tbmLocked);
    b->setButtonMode(tbmLocked);
    Click(a);
    EXPECT_TRUE(a->Down());
    Click(b);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    QSignalSpy downs(a, &TArrowBtn::OnDown);
    // setDown(true) on a releases the other member b, yet raises no OnDown.
    a->setDown(true);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(downs.count(), 0);
    a->setGroupIndex(999);
    EXPECT_EQ(a->GroupIndex(), 255);
}

TEST_F(ButtonsFixture, ArrowButtonRepeatsOnDownWhileHeld)
{
    auto *b = make<TArrowBtn>();
    b->setRepSpeed(200); // 4 ticks
    QSignalSpy downs(b, &TArrowBtn::OnDown);
    Press(b);
    // The press gives one OnDown. Then nothing comes for 8 ticks, one repeat comes on the 9th
    // tick, and one more every 4 ticks after that, so 8 more ticks take the count from 2 to 4.
    EXPECT_EQ(downs.count(), 1);
    world.ticks(8);
    EXPECT_EQ(downs.count(), 1);
    world.ticks(1); // 500 ms
    EXPECT_EQ(downs.count(), 2);
    world.ticks(8);
    EXPECT_EQ(downs.count(), 4);
    Release(b);
    // The release stops the repeat, so 20 more ticks add nothing.
    EXPECT_FALSE(b->repeating());
    world.ticks(20);
    EXPECT_EQ(downs.count(), 4);

    b->setRepSpeed(2050); // 2050 mod 2001 = 49 ms: one tick
    Press(b);
    world.ticks(9);
    const int before = static_cast<int>(downs.count());
    // Once repeating at one tick per step, each tick adds one OnDown.
    world.ticks(3);
    EXPECT_EQ(downs.count(), before + 3);
    b->setEnabled(false); // a press that can no longer be released ends
    EXPECT_FALSE(b->repeating());
}

TEST_F(ButtonsFixture, ArrowButtonDisabledIgnoresTheMouseAndBlinkInvertsTheSymbol)
{
    auto *b = make<TArrowBtn>();
    QSignalSpy clicks(b, &TArrowBtn::onClick);
    // A disabled button ignores the click: no signal and no change of state.
    b->setEnabled(false);
    Click(b);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(b->Down());

    b->setShapeBlink(true);
    // The timer runs only while a visible client needs it, so it starts on show.
    EXPECT_FALSE(world.timer.isActive()) << "hidden: nothing to blink";
    world.show();
    EXPECT_TRUE(world.timer.isActive());
    // The symbol's lit state is the inverse of the blink phase, checked at two different phases.
    EXPECT_EQ(b->shapeLit(), !world.timer.BlinkState());
    world.ticks(7);
    EXPECT_EQ(b->shapeLit(), !world.timer.BlinkState());
}

// --- TSlideButton -------------------------------------------------------------------------

TEST_F(ButtonsFixture, SlideButtonFlipsOnPressAndNotFromCode)
{
    auto *s = new TSlideButton(&world.parent, &world.timer);
    s->resize(40, 65);
    // Default captions of the two positions.
    EXPECT_EQ(s->TextPos1(), QStringLiteral("ON"));
    EXPECT_EQ(s->TextPos2(), QStringLiteral("OFF"));
    QSignalSpy changes(s, &TSlideButton::KeyChange);
    // A press flips the position at once, and press plus release gives one KeyChange. Click flips
    // back and adds a second one. The two setPosition calls add none, so the count stays at 2.
    const swStatus start = s->Position();
    Press(s);
    EXPECT_NE(s->Position(), start);
    Release(s);
    EXPECT_EQ(changes.count(), 1);
    Click(s);
    EXPECT_EQ(s->Position(), start);
    s->setPosition(swPos1);
    s->setPosition(swPos2);
    EXPECT_EQ(changes.count(), 2);
}
