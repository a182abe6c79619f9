/*
 * Tests TTextSpin. The fixture places the spin at 120x30, shows it, and spies onChanging, which
 * fires on each step, and onChanged, which fires once a change is finished, on mouse or key
 * release. up() and down() aim at the centres of the two arrow buttons. Items appear to be
 * '|'-separated text, integer and number fields, with the second field also read as a colour name.
 */
#include "WidgetTestHelpers.h"

#include "widgets/TTextSpin.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kt350;
using namespace kt350::test;

namespace {

struct TextSpinFixture : ::testing::Test {
    WidgetWorld world;
    TTextSpin *spin = new TTextSpin(&world.parent, &world.timer);
    QSignalSpy changing{spin, &TTextSpin::onChanging};
    QSignalSpy changed{spin, &TTextSpin::onChanged};

    TextSpinFixture()
    {
        spin->setGeometry(10, 10, 120, 30);
        world.show();
    }
    QPoint up() const { return spin->upButtonRect().center(); }
    QPoint down() const { return spin->downButtonRect().center(); }
};

} // namespace

// The built-in list has six items, and item 0 reads as text "1 usec", integer 23 and number 1e-6.
// When the second field is a colour name, PosInteger gives 0.
TEST_F(TextSpinFixture, NewControlHasTheExampleItems)
{
    EXPECT_EQ(spin->Count(), 6);
    EXPECT_EQ(spin->Position(), 0);
    EXPECT_EQ(spin->PosString(), QStringLiteral("1 usec"));
    EXPECT_EQ(spin->PosInteger(), 23);
    EXPECT_DOUBLE_EQ(spin->PosFloat(), 1e-6);
    spin->setPosition(4);
    EXPECT_EQ(spin->PosColor(), colors::Green);
    EXPECT_EQ(spin->PosInteger(), 0) << "a colour name is no integer";
}

// Without Limiter, stepping past either end wraps: 2 up gives 0, and 0 down gives 2. With Limiter
// the step is refused and no event fires. Each real step fires one onChanging and one onChanged.
TEST_F(TextSpinFixture, SteppingWrapsOrStopsAtTheEnds)
{
    spin->setPosText({"A", "B", "C"});
    const struct {
        bool limiter;
        int start;
        bool upward;
        int expected;
        int events;
    } cases[] = {
        {false, 2, true, 0, 1}, {false, 0, false, 2, 1}, {true, 2, true, 2, 0},
        {true, 0, false, 0, 0}, {true, 1, true, 2, 1},   {false, 1, false, 0, 1},
    };
    for (const auto &c : cases) {
        spin->setLimiter(c.limiter);
        spin->setPosition(c.start);
        // The spies are cleared per case, because the clicks in earlier cases have already fired
        // events.
        changing.clear();
        changed.clear();
        Click(spin, c.upward ? up() : down());
        EXPECT_EQ(spin->Position(), c.expected) << c.limiter << " " << c.start << " " << c.upward;
        EXPECT_EQ(changing.count(), c.events);
        EXPECT_EQ(changed.count(), c.events);
    }
}

// Changing the limits clamps the current position, so 0 becomes 1. setPosition is clamped as well,
// so 4 becomes 3.
TEST_F(TextSpinFixture, PositionStaysWithinLimitDownAndLimitUp)
{
    spin->setPosText({"A", "B", "C", "D", "E"});
    spin->setLimitDown(1);
    spin->setLimitUp(3);
    EXPECT_EQ(spin->Position(), 1) << "clamped when the limits change";
    spin->setPosition(4);
    EXPECT_EQ(spin->Position(), 3);
    // The up click at LimitUp neither moves nor fires onChanging, even though plain ends wrap by
    // default (see the arrow-key test).
    Click(spin, up()); // 4 would be beyond LimitUp
    EXPECT_EQ(spin->Position(), 3);
    EXPECT_EQ(changing.count(), 0);
    Click(spin, down());
    EXPECT_EQ(spin->Position(), 2);
    EXPECT_EQ(changing.count(), 1);
}

// Each setter selects the first item that matches and keeps the current item when nothing matches.
// Spaces around fields are ignored, since "5k | 6 | 5" matches "5k" and integer 6. Text matching
// is case-sensitive.
TEST_F(TextSpinFixture, SelectsByTextIntegerAndNumberAndKeepsTheItemWithoutMatch)
{
    spin->setPosText({"Auto|8|0", "1 k|7|1", "5k | 6 | 5", "2,5M|2|2500", "Punkt (.)| clBlack|0", "Komma (,)|clRed|0,5"});
    spin->setPosInteger(8);
    EXPECT_EQ(spin->PosString(), QStringLiteral("Auto"));
    spin->setPosString(QStringLiteral("5k"));
    EXPECT_EQ(spin->Position(), 2);
    EXPECT_EQ(spin->PosInteger(), 6);
    spin->setPosString(QStringLiteral("nicht da"));
    EXPECT_EQ(spin->Position(), 2);
    spin->setPosString(QStringLiteral("5K"));
    EXPECT_EQ(spin->Position(), 2) << "text comparison is case-sensitive";
    spin->setPosInteger(99);
    EXPECT_EQ(spin->Position(), 2);
    spin->setPosFloat(2500.0);
    EXPECT_EQ(spin->PosString(), QStringLiteral("2,5M"));
    spin->setPosFloat(0.5);
    // The number field "0,5" matches 0.5, so a comma counts as the decimal point.
    EXPECT_EQ(spin->Position(), 5) << "the comma is accepted as decimal separator";
    spin->setPosColor(colors::Black);
    EXPECT_EQ(spin->Position(), 0) << "the first item whose second field reads as black (8 is no colour name)";
    spin->setPosColor(colors::Red);
    EXPECT_EQ(spin->Position(), 5);
    EXPECT_EQ(changing.count() + changed.count(), 0) << "setting from code raises nothing";
}

// RepSpeed 100 ms is 2 ticks. Pressing steps at once (position 1, one onChanging). The first
// repeat waits 500 ms, which is 9 ticks: after 8 ticks the position is still 1, and the 9th makes
// it 2. Four more ticks add two steps, reaching 4, with 4 onChanging in all. Release then fires a
// single onChanged.
TEST_F(TextSpinFixture, HeldArrowRepeatsAndReportsTheChangeOnceOnRelease)
{
    spin->setPosText({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    spin->setRepSpeed(100); // 2 ticks
    Press(spin, up());
    EXPECT_EQ(spin->Position(), 1);
    EXPECT_EQ(changing.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(world.timer.isActive());
    world.ticks(8);
    EXPECT_EQ(spin->Position(), 1) << "the first repeat comes after 500 ms";
    world.ticks(1);
    EXPECT_EQ(spin->Position(), 2);
    world.ticks(4);
    EXPECT_EQ(spin->Position(), 4);
    EXPECT_EQ(changing.count(), 4);
    Release(spin, up());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(world.timer.isActive()) << "the repeat has stopped";
    world.ticks(20);
    EXPECT_EQ(spin->Position(), 4);
}

// A RepSpeed below 50 ms disables repeating. With Limiter on and the position already at the last
// item, the up press does nothing, so release fires no onChanged either.
TEST_F(TextSpinFixture, NoRepeatBelowFiftyMillisecondsAndNoChangeEventWithoutAStep)
{
    spin->setPosText({"A", "B"});
    spin->setLimiter(true);
    spin->setRepSpeed(40);
    spin->setPosition(1);
    Press(spin, up());
    EXPECT_FALSE(spin->repeating());
    Release(spin, up());
    EXPECT_EQ(changing.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    Click(spin, QPoint(5, 15)); // the text field is no button
    EXPECT_EQ(spin->Position(), 1);
}

// A key press steps and fires onChanging, and the key release fires onChanged. Up increments and
// down decrements, so B down twice wraps through A to C.
TEST_F(TextSpinFixture, ArrowKeysStepAndReportOnRelease)
{
    spin->setPosText({"A", "B", "C"});
    spin->setFocus();
    QTest::keyPress(spin, Qt::Key_Up);
    EXPECT_EQ(spin->PosString(), QStringLiteral("B"));
    EXPECT_EQ(changed.count(), 0);
    QTest::keyRelease(spin, Qt::Key_Up);
    EXPECT_EQ(changed.count(), 1);
    QTest::keyClick(spin, Qt::Key_Down);
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(spin->PosString(), QStringLiteral("C"));
    EXPECT_EQ(changing.count(), 3);
    EXPECT_EQ(changed.count(), 3);
}

// A disabled spin ignores the press, so there is no step and no event.
TEST_F(TextSpinFixture, DisabledControlIgnoresTheMouse)
{
    spin->setEnabled(false);
    Click(spin, up());
    EXPECT_EQ(spin->Position(), 0);
    EXPECT_EQ(changing.count(), 0);
}
