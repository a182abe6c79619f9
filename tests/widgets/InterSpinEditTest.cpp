/*
 * Tests the interval text rules and the TInterSpinEdit control built on them. The first group
 * calls the pure functions directly. These parse a hh:mm:ss or hhhh:mm text into fields with
 * carry, step one field with its wrap rules, convert between fields and a value in days, and find
 * the field under a caret. The second group runs the control in an active window, beside a line
 * edit that takes the focus away. It drives the control with keys, the mouse, the context menu,
 * drag and drop, and ticks of the shared timer. It then checks the text, the selection, the value
 * and the OnChange, OnClick and OnExit signals.
 */
#include "WidgetTestHelpers.h"

#include "widgets/IntervalText.h"
#include "widgets/TInterSpinEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMimeData>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyle>

#include <gtest/gtest.h>

using namespace kt350;
using namespace kt350::test;

// --- field rules without a window ---------------------------------------------------------

TEST(IntervalText, ParsesDigitsOfEachFieldAndCarries)
{
    // Traced rows: 01:75:00 carries 60 minutes into 02:15:00. 12:3a4:5x keeps the digits of each
    // field, 34 and 5. In 1:59:125, 125 s becomes 2 min 5 s, and the resulting 61 min become 2 h 1
    // min. A lone number is taken as hours.
    const struct {
        const char *text;
        IntervalFields fields;
    } cases[] = {
        {"01:75:00", {2, 15, 0}}, {"00:00:60", {0, 1, 0}},  {"12:3a4:5x", {12, 34, 5}}, {"", {0, 0, 0}},
        {"0012:30", {12, 30, 0}}, {"1:59:125", {2, 1, 5}}, {"x:y:z", {0, 0, 0}},       {"7", {7, 0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ParseIntervalText(QString::fromLatin1(c.text)), c.fields) << c.text;
    // absurdly long digit runs do not overflow
    EXPECT_GE(ParseIntervalText(QStringLiteral("99999999999999999999:00")).hours, 0);
}

TEST(IntervalText, StepsFieldsWithTheirWrapRules)
{
    // Fields are 1 for hours, 2 for minutes and 3 for seconds, each stepped by one, and a step
    // never carries: 23:59:59 with the seconds stepped up gives 23:59:00. Time-of-day hours run
    // 0..24 and wrap both ways, and minutes and seconds wrap within 0..59. Duration hours wrap
    // from 9999 up to 0, but stop at 0 going down.
    const struct {
        IntervalFields from;
        int field;
        bool up;
        bool duration;
        IntervalFields to;
    } cases[] = {
        {{23, 59, 59}, 3, true, false, {23, 59, 0}}, {{24, 0, 0}, 1, true, false, {0, 0, 0}},
        {{0, 10, 0}, 1, false, false, {24, 10, 0}},  {{9999, 5, 0}, 1, true, true, {0, 5, 0}},
        {{0, 5, 0}, 1, false, true, {0, 5, 0}},      {{1, 0, 0}, 2, false, false, {1, 59, 0}},
        {{1, 59, 0}, 2, true, false, {1, 0, 0}},     {{23, 0, 0}, 1, true, false, {24, 0, 0}},
        {{1, 0, 0}, 3, false, false, {1, 0, 59}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StepIntervalField(c.from, c.field, 1, c.up, c.duration), c.to) << c.field << c.up << c.duration;
    // With a step of 10, 55 minutes up reaches 65, which falls back to 0 rather than to 5.
    EXPECT_EQ(StepIntervalField({1, 55, 0}, 2, 10, true, false), (IntervalFields{1, 0, 0})) << "0 from 60 on";
}

TEST(IntervalText, ValueRoundTripRoundsSecondsAndCarries)
{
    // Sets of whole seconds survive a trip through the value and back.
    for (const IntervalFields f : {IntervalFields{0, 0, 0}, IntervalFields{12, 34, 56}, IntervalFields{23, 59, 59},
                                   IntervalFields{24, 0, 0}, IntervalFields{0, 0, 1}}) {
        EXPECT_EQ(FieldsFromValue(IntervalValue(f), false), f);
    }
    // 59.6 s rounds to 60, which carries into the minutes and then the hours, giving 11:00:00.
    EXPECT_EQ(FieldsFromValue(10.0 / 24 + 59.0 / 1440 + 59.6 / 86400, false), (IntervalFields{11, 0, 0}));
    // A negative value gives all fields zero.
    EXPECT_EQ(FieldsFromValue(-0.3, false), (IntervalFields{}));
    EXPECT_EQ(FieldsFromValue(2.0, false), (IntervalFields{48, 0, 0})) << "a time of day goes beyond 24 h";
    // A huge value saturates at MaxParsedHours + 1 hours.
    EXPECT_EQ(FieldsFromValue(1e300, false).hours, MaxParsedHours + 1) << "no overflow";
    // Durations cap at 9999:59.
    EXPECT_EQ(FieldsFromValue(100000.0, true), (IntervalFields{9999, 59, 0}));
    EXPECT_EQ(FieldsFromValue(1.5 + 30.0 / 86400, true), (IntervalFields{36, 0, 0})) << "durations drop seconds";
    // Duration text has four-digit hours and no seconds; time-of-day text has three two-digit
    // fields.
    EXPECT_EQ(FormatIntervalText({36, 5, 0}, true), QStringLiteral("0036:05"));
    EXPECT_EQ(FormatIntervalText({3, 5, 7}, false), QStringLiteral("03:05:07"));
}

TEST(IntervalText, FieldUnderTheCaretAndItsSpan)
{
    const QString t = QStringLiteral("12:34:56");
    const struct {
        int caret;
        int field;
    } cases[] = {{0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {8, 3}, {-4, 1}, {99, 3}};
    // A caret on a colon belongs to the field before it (2 gives field 1, 5 gives field 2), and
    // carets out of range clamp to the first or the last field.
    for (const auto &c : cases)
        EXPECT_EQ(IntervalFieldAt(t, c.caret, 3), c.field) << c.caret;
    EXPECT_EQ(IntervalFieldAt(t, 8, 2), 2) << "durations have two fields";
    // Field 2 of 12:34:56 starts at index 3 and is two characters long; a field the text lacks has
    // length 0.
    EXPECT_EQ(IntervalFieldSpan(t, 2).start, 3);
    EXPECT_EQ(IntervalFieldSpan(t, 2).length, 2);
    EXPECT_EQ(IntervalFieldSpan(QStringLiteral("12"), 3).length, 0);
}

// --- the control --------------------------------------------------------------------------

namespace {

struct SpinEditFixture : ::testing::Test {
    WidgetWorld world;
    // other exists only to take the focus, so that leave() makes the edit lose it for real.
    TInterSpinEdit *edit = new TInterSpinEdit(&world.parent, &world.timer);
    QLineEdit *other = new QLineEdit(&world.parent);

    SpinEditFixture()
    {
        edit->setGeometry(10, 10, 120, 24);
        other->setGeometry(10, 50, 120, 24);
        world.show();
        world.parent.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&world.parent));
        // Each test starts with the edit focused.
        edit->setFocus();
    }
    void leave()
    {
        other->setFocus();
        EXPECT_FALSE(edit->hasFocus());
    }
};

} // namespace

TEST_F(SpinEditFixture, StartsAtMidnightAndSelectsTheFieldUnderTheCaret)
{
    EXPECT_EQ(edit->text(), QStringLiteral("00:00:00"));
    edit->setText(QStringLiteral("12:34:56"));
    // A caret at 4 lies in the minutes. Right and Left then move the selection a whole field and
    // stop at the ends.
    edit->setCursorPosition(4);
    edit->selectField(edit->currentField());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("34"));
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("56"));
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("56")) << "no fourth field";
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("12"));

    // a click selects the field it hits
    edit->setAlignment(Qt::AlignLeft);
    // With left alignment, x adds the frame width, 2 and the width of 12:3, which lands inside the
    // minutes.
    const QFontMetrics fm(edit->font());
    const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    const int x = frame + 2 + fm.horizontalAdvance(QStringLiteral("12:3"));
    QSignalSpy clicks(edit, &TInterSpinEdit::OnClick);
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("34"));
    // The click also emits OnClick once.
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(SpinEditFixture, UpAndDownFollowTheFieldRulesAndKeepTheFieldSelected)
{
    const struct {
        const char *text;
        int field;
        Qt::Key key;
        const char *result;
    } cases[] = {
        {"23:59:59", 3, Qt::Key_Up, "23:59:00"},   {"24:00:00", 1, Qt::Key_Up, "00:00:00"},
        {"00:10:00", 1, Qt::Key_Down, "24:10:00"}, {"05:00:30", 2, Qt::Key_Down, "05:59:30"},
    };
    // After each step the stepped field stays current and selected, two characters wide.
    for (const auto &c : cases) {
        edit->setText(QString::fromLatin1(c.text));
        edit->selectField(c.field);
        QTest::keyClick(edit, c.key);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.result)) << c.text;
        EXPECT_EQ(edit->currentField(), c.field);
        EXPECT_EQ(edit->selectedText().size(), 2);
    }
    // With increment 15, 50 minutes up reaches 65, which falls back to 0 by the same field rule.
    edit->setIncrement(15);
    edit->setText(QStringLiteral("01:50:00"));
    edit->selectField(2);
    edit->UpClick();
    EXPECT_EQ(edit->text(), QStringLiteral("01:00:00"));
}

TEST_F(SpinEditFixture, DurationHasTwoFieldsAndItsOwnHourRange)
{
    edit->setDurationTyp(true);
    // Duration mode starts at 0000:00, and a three-field text loses its seconds.
    EXPECT_EQ(edit->text(), QStringLiteral("0000:00"));
    edit->setStringValue(QStringLiteral("0012:30:00"));
    EXPECT_EQ(edit->StringValue(), QStringLiteral("0012:30"));
    edit->selectField(1);
    // Right twice from the first field stops on the second, as there are only two.
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClick(edit, Qt::Key_Right);
    EXPECT_EQ(edit->currentField(), 2);
    edit->selectField(1);
    edit->setStringValue(QStringLiteral("0000:10"));
    edit->selectField(1);
    // Hours at 0 stay at 0 going down. Further on, 9999 going up wraps to 0, and the value is then
    // 10 minutes, or 10/1440 of a day.
    edit->DownClick();
    EXPECT_EQ(edit->text(), QStringLiteral("0000:10"));
    edit->setStringValue(QStringLiteral("9999:10"));
    edit->selectField(1);
    edit->UpClick();
    EXPECT_EQ(edit->text(), QStringLiteral("0000:10"));
    EXPECT_DOUBLE_EQ(edit->Value(), 10.0 / 1440);
}

TEST_F(SpinEditFixture, TypedOverflowCarriesWhenLeaving)
{
    edit->setText(QStringLiteral("01:00:00"));
    edit->selectField(2);
    // Typing replaces the selected minutes with 75 and leaves them uncorrected; the carry comes
    // only on leaving.
    QTest::keyClicks(edit, QStringLiteral("75"));
    EXPECT_EQ(edit->text(), QStringLiteral("01:75:00"));
    QSignalSpy exits(edit, &TInterSpinEdit::OnExit);
    // Leaving carries 75 minutes into an hour and 15 minutes and raises one OnExit.
    leave();
    EXPECT_EQ(edit->text(), QStringLiteral("02:15:00"));
    EXPECT_EQ(exits.count(), 1);
}

TEST_F(SpinEditFixture, LeavingAndSettingTheValueClampToTheRange)
{
    // Range 8 h to 17 h: setValue clamps to either bound, and so does leaving with a typed
    // 20:00:00.
    edit->setMinValue(8.0 / 24);
    edit->setMaxValue(17.0 / 24);
    edit->setValue(0.1);
    EXPECT_EQ(edit->text(), QStringLiteral("08:00:00"));
    edit->setValue(0.9);
    EXPECT_EQ(edit->text(), QStringLiteral("17:00:00"));
    edit->setText(QStringLiteral("20:00:00"));
    leave();
    EXPECT_EQ(edit->text(), QStringLiteral("17:00:00"));
    edit->setMaxValue(edit->MinValue()); // equal bounds: no range
    edit->setValue(0.9);
    // 0.9 of a day is 21.6 h, shown as 21:36:00 and no longer clamped.
    EXPECT_EQ(edit->text(), QStringLiteral("21:36:00"));
}

// Only MinValue/MaxValue bound the value: a time beyond 24 hours is kept on setValue, on
// setStringValue and on leaving; the hours wrap at 24 on the up/down steps alone.
TEST_F(SpinEditFixture, TimesBeyond24HoursAreBoundOnlyByTheRange)
{
    edit->setValue(1.5);
    EXPECT_EQ(edit->text(), QStringLiteral("36:00:00"));
    EXPECT_DOUBLE_EQ(edit->Value(), 1.5);
    edit->setStringValue(QStringLiteral("100:00:00"));
    EXPECT_EQ(edit->text(), QStringLiteral("100:00:00"));
    edit->setText(QStringLiteral("30:75:00"));
    leave();
    // 30:75:00 carries into 31:15:00, and the hours stay above 24.
    EXPECT_EQ(edit->text(), QStringLiteral("31:15:00"));

    // The focus comes back here, because leave() moved it to other.
    edit->setFocus();
    const struct {
        const char *text;
        int field;
        bool up;
        const char *result;
    } steps[] = {
        {"36:00:00", 2, true, "36:01:00"},
        {"36:00:00", 3, false, "36:00:59"},
        {"36:00:00", 1, true, "00:00:00"}, // above 24: 0
        {"36:00:00", 1, false, "35:00:00"},
    };
    for (const auto &c : steps) {
        edit->setText(QString::fromLatin1(c.text));
        edit->selectField(c.field);
        c.up ? edit->UpClick() : edit->DownClick();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.result)) << c.text << " field " << c.field;
    }

    edit->setMinValue(0.0);
    edit->setMaxValue(1.0);
    // With a range of 0..1 the value 1.5 is clamped to one day, shown as 24:00:00.
    edit->setValue(1.5);
    EXPECT_EQ(edit->text(), QStringLiteral("24:00:00")) << "the range still bounds it";
}

TEST_F(SpinEditFixture, ValueRoundTrip)
{
    const double values[] = {0.0, 0.5, 12.0 / 24 + 34.0 / 1440 + 56.0 / 86400, 1.0, 86399.0 / 86400};
    for (double v : values) {
        edit->setValue(v);
        EXPECT_NEAR(edit->Value(), v, 1e-12) << edit->text().toStdString();
    }
    // 59.7 s rounds to 60, which carries all the way into the hours.
    edit->setValue(23.0 / 24 + 59.0 / 1440 + 59.7 / 86400);
    EXPECT_EQ(edit->text(), QStringLiteral("24:00:00")) << "a rounding to 60 carries over";
}

// A time is typed as it is shown, ":" included, into a cleared field; a text without ":" of
// more than two digits is not read as hours but stays as typed for the window to refuse.
TEST_F(SpinEditFixture, TypedTimesMeanWhatTheySay)
{
    const struct {
        bool duration;
        const char *typed;
        const char *shown;
        double value;
    } cases[] = {
        {false, "00:00:15", "00:00:15", 15.0 / 86400},
        {false, "0:0:15", "00:00:15", 15.0 / 86400},
        {false, "1:30", "01:30:00", 1.5 / 24},
        {true, "1:30", "0001:30", 1.5 / 24},
        {false, "7", "07:00:00", 7.0 / 24},
        {false, "000015", "000015", -1},
        {true, "130", "130", -1},
    };
    // Each case clears the edit, types the text key by key and leaves. A value of -1 skips the
    // value check for texts that stay as typed.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        edit->setDurationTyp(c.duration);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed)) << "every key arrives";
        leave();
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        if (c.value >= 0) {
            EXPECT_NEAR(edit->Value(), c.value, 1e-9);
        }
    }
}

TEST_F(SpinEditFixture, KeyFilterAcceptsDigitsAndControlCharactersOnly)
{
    edit->setText(QStringLiteral("00:00:00"));
    // With the hours selected, the letter, dot, minus and space are dropped, and 1 then 2 replace
    // the hours; Backspace then removes the 2.
    edit->selectField(1);
    QTest::keyClicks(edit, QStringLiteral("a.-1 2"));
    EXPECT_EQ(edit->text(), QStringLiteral("12:00:00")) << "only the digits arrive";
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("1:00:00"));

    // With the editor off, typed digits, Backspace and Delete are ignored, but Up still steps the
    // selected hours.
    edit->setEditorEnabled(false);
    edit->setText(QStringLiteral("03:00:00"));
    edit->selectField(1);
    QTest::keyClicks(edit, QStringLiteral("45"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QStringLiteral("03:00:00"));
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QStringLiteral("04:00:00")) << "the spin keys still work";

    // Read-only blocks the spin keys too.
    edit->setReadOnly(true);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QStringLiteral("04:00:00"));
}

// With EditorEnabled false the text changes through the spin steps alone: not through any entry
// of the context menu (Paste, Delete, Cut, Undo ...), nor through a drop or the editing keys.
TEST_F(SpinEditFixture, WithoutEditorOnlyTheStepsChangeTheText)
{
    QApplication::clipboard()->setText(QStringLiteral("99"));
    edit->setEditorEnabled(false);
    edit->setText(QStringLiteral("03:00:00"));
    edit->selectField(1);
    edit->setText(QStringLiteral("03:30:00")); // an undo step, which Undo would take back
    edit->selectField(2);

    // every entry the context menu offers, each from a fresh menu
    QStringList offered;
    // Opens a fresh menu for every index and triggers the index-th enabled entry, stopping once
    // the index runs past the list; the text must be unchanged after each entry.
    for (int index = 0;; ++index) {
        QApplication::clipboard()->setText(QStringLiteral("99")); // Copy may have changed it
        edit->selectField(2);
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(edit, &menuEvent);
        QMenu *menu = nullptr;
        // The context menu opens as the active popup, so the wait ends once one is found.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }));
        QList<QAction *> entries;
        for (QAction *a : menu->actions())
            if (!a->isSeparator() && a->isEnabled())
                entries << a;
        if (index >= entries.size()) {
            menu->close();
            break;
        }
        offered << entries.at(index)->text();
        entries.at(index)->trigger();
        menu->close();
        EXPECT_EQ(edit->text(), QStringLiteral("03:30:00")) << "after " << offered.last().toStdString();
    }
    // At least one menu entry must have been tried.
    EXPECT_FALSE(offered.isEmpty());

    // a drop of text
    QMimeData mime;
    mime.setText(QStringLiteral("12"));
    const QPointF at(5, edit->height() / 2.0);
    // A drag-enter comes before the drop, as in a real drag.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &drop);
    EXPECT_EQ(edit->text(), QStringLiteral("03:30:00")) << "after a drop";

    // editing keys
    for (const QKeySequence &keys : {QKeySequence(QKeySequence::Paste), QKeySequence(QKeySequence::Cut), QKeySequence(QKeySequence::Undo),
                                     QKeySequence(QKeySequence::DeleteEndOfLine), QKeySequence(QKeySequence::DeleteStartOfWord),
                                     QKeySequence(QKeySequence::DeleteCompleteLine), QKeySequence(Qt::CTRL | Qt::Key_K)}) {
        // A standard key sequence with no binding on this platform is empty and is skipped.
        if (keys.isEmpty())
            continue;
        edit->selectField(2);
        QTest::keySequence(edit, keys);
        EXPECT_EQ(edit->text(), QStringLiteral("03:30:00")) << keys.toString().toStdString();
    }

    edit->selectField(1);
    // The spin steps still work: the hours go from 03 to 04 and back to 03.
    edit->UpClick();
    EXPECT_EQ(edit->text(), QStringLiteral("04:30:00")) << "the spin steps still work";
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), QStringLiteral("03:30:00"));

    // with the editor, the menu's Paste does paste
    QApplication::clipboard()->setText(QStringLiteral("99"));
    // With the editor on, Paste from the menu replaces the selected minutes with 99, and no carry
    // follows while the focus stays.
    edit->setEditorEnabled(true);
    edit->selectField(2);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(edit, &menuEvent);
    QMenu *menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr; }));
    bool pasted = false;
    for (QAction *a : menu->actions()) {
        if (a->isEnabled() && a->text().contains(QStringLiteral("Paste"))) {
            a->trigger();
            pasted = true;
        }
    }
    menu->close();
    EXPECT_TRUE(pasted);
    EXPECT_EQ(edit->text(), QStringLiteral("03:99:00"));
}

TEST_F(SpinEditFixture, SpinButtonRepeatsAfter400MsThenEvery100Ms)
{
    edit->setText(QStringLiteral("00:00:00"));
    edit->selectField(3);
    TTimerSpeedButton *up = edit->spinButton()->UpButton();
    QSignalSpy changes(edit, &TInterSpinEdit::OnChange);
    // Pressing alone does not step. The first step comes on the 7th tick, then one every 2 ticks,
    // so 4 more ticks reach 03. The release counts as a click, which makes 4 steps and 4
    // OnChanges, with the seconds still selected.
    Press(up);
    EXPECT_EQ(edit->text(), QStringLiteral("00:00:00"));
    world.ticks(6);
    EXPECT_EQ(edit->text(), QStringLiteral("00:00:00"));
    world.ticks(1); // 400 ms: 7 ticks
    EXPECT_EQ(edit->text(), QStringLiteral("00:00:01"));
    world.ticks(4); // 100 ms: 2 ticks
    EXPECT_EQ(edit->text(), QStringLiteral("00:00:03"));
    Release(up);
    EXPECT_EQ(edit->text(), QStringLiteral("00:00:04")) << "the release is a click";
    EXPECT_FALSE(world.timer.isActive());
    EXPECT_EQ(changes.count(), 4);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("04"));

    // A click on the down button steps the seconds back once.
    Click(edit->spinButton()->DownButton());
    EXPECT_EQ(edit->text(), QStringLiteral("00:00:03"));
}

TEST_F(SpinEditFixture, SpinButtonRepeatsOnlyWhileThePointerIsOverIt)
{
    edit->setText(QStringLiteral("00:00:00"));
    edit->selectField(3);
    TTimerSpeedButton *up = edit->spinButton()->UpButton();
    // Sends a move with the left button held, as during a drag, to a point in the button's own
    // coordinates.
    const auto move = [up](QPoint pos) {
        QMouseEvent ev(QEvent::MouseMove, QPointF(pos), up->mapToGlobal(QPointF(pos)), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
        QCoreApplication::sendEvent(up, &ev);
    };
    const QPoint outside(up->width() + 20, up->height() / 2);

    Press(up);
    world.ticks(7);
    EXPECT_EQ(edit->text(), QStringLiteral("00:00:01"));
    // Moving off the button raises it and stops the timer.
    move(outside);
    EXPECT_FALSE(up->isDown());
    world.ticks(20);
    EXPECT_EQ(edit->text(), QStringLiteral("00:00:01")) << "no repeat while the pointer is off the button";
    EXPECT_FALSE(world.timer.isActive());

    // Coming back presses it again and restarts the 7-tick wait.
    move(up->rect().center());
    EXPECT_TRUE(up->isDown());
    world.ticks(6);
    EXPECT_EQ(edit->text(), QStringLiteral("00:00:01")) << "coming back waits the first pause again";
    world.ticks(1);
    EXPECT_EQ(edit->text(), QStringLiteral("00:00:02"));

    move(outside);
    Release(up, outside);
    EXPECT_EQ(edit->text(), QStringLiteral("00:00:02")) << "a release outside is no click";
    EXPECT_FALSE(up->isDown());
    EXPECT_FALSE(world.timer.isActive());
}

TEST_F(SpinEditFixture, OnlyMovingToAnotherControlLeavesTheField)
{
    const struct {
        Qt::FocusReason reason;
        bool leaves;
    } cases[] = {
        {Qt::PopupFocusReason, false},  {Qt::ActiveWindowFocusReason, false}, {Qt::TabFocusReason, true},
        {Qt::BacktabFocusReason, true}, {Qt::MouseFocusReason, true},
    };
    for (const auto &c : cases) {
        // The text is reset every row, because a row that leaves carries it to 02:15:00. Popup and
        // window activation keep the field, while Tab, Backtab and the mouse leave it.
        edit->setText(QStringLiteral("01:75:00"));
        QSignalSpy exits(edit, &TInterSpinEdit::OnExit);
        QFocusEvent out(QEvent::FocusOut, c.reason);
        QCoreApplication::sendEvent(edit, &out);
        EXPECT_EQ(exits.count(), c.leaves ? 1 : 0) << c.reason;
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.leaves ? "02:15:00" : "01:75:00")) << c.reason;
    }

    // a real move of the focus with Tab
    edit->setText(QStringLiteral("01:75:00"));
    QSignalSpy exits(edit, &TInterSpinEdit::OnExit);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(edit->text(), QStringLiteral("02:15:00"));
}

TEST_F(SpinEditFixture, EnteringWithTheKeyboardSelectsTheFirstField)
{
    // Entering by Tab or Backtab selects the hours even with the caret at the end, so Up steps 12
    // to 13.
    for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason}) {
        // The edit loses the focus first, so that the next setFocus is a real entry.
        leave();
        edit->setText(QStringLiteral("12:34:56"));
        edit->setCursorPosition(8);
        edit->setFocus(reason);
        ASSERT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->selectedText(), QStringLiteral("12")) << reason;
        QTest::keyClick(edit, Qt::Key_Up);
        EXPECT_EQ(edit->text(), QStringLiteral("13:34:56")) << reason;
    }
}
