/*
 * Checks the Control adapters that MakeControl wraps around plain Qt widgets and the program's own
 * widgets, giving them one interface for text, typed values, colours, focus events and key
 * filtering. The fixture lays nine widgets out in a column of an active window, so that focus and
 * keyboard input are real. Each test wraps some of them and drives them through adapter setters or
 * simulated user input, observing the events through callbacks registered on the Control. One test
 * also holds the interval FakeControl against a real interval spin edit.
 */
#include "WidgetTestHelpers.h"

#include "support/FakeControl.h"
#include "widgets/ControlAdapters.h"
#include "widgets/TInterSpinEdit.h"
#include "widgets/TLedCheck.h"
#include "widgets/TTextSpin.h"
#include "core/Utf8Text.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

using namespace kt350;
using namespace kt350::test;

namespace {

// Counts the events of one adapter.
struct EventLog {
    int changes = 0;
    int enters = 0;
    int exits = 0;

    // Registers three counting callbacks on c, so each counter tells how often the adapter raised
    // that event.
    explicit EventLog(Control &c)
    {
        c.setOnChange([this] { ++changes; });
        c.setOnEnter([this] { ++enters; });
        c.setOnExit([this] { ++exits; });
    }
};

struct AdapterFixture : ::testing::Test {
    WidgetWorld world;
    // Every widget is created as a child of world.parent, which owns it; the pointers here do not
    // own.
    QLineEdit *edit = new QLineEdit(&world.parent);
    QLabel *label = new QLabel(&world.parent);
    QDateEdit *date = new QDateEdit(&world.parent);
    QCheckBox *box = new QCheckBox(Utf8Text("Ton bei Tastendruck"), &world.parent);
    TLedCheck *led = new TLedCheck(&world.parent, &world.timer);
    TTextSpin *spin = new TTextSpin(&world.parent, &world.timer);
    TInterSpinEdit *ise = new TInterSpinEdit(&world.parent, &world.timer);
    QPushButton *button = new QPushButton(Utf8Text("Abfragen"), &world.parent);
    QLineEdit *other = new QLineEdit(&world.parent);

    AdapterFixture()
    {
        // Stacks the widgets 32 pixels apart at 28 pixels high, so none overlap, then sizes the
        // parent to fit the last one.
        int y = 5;
        for (QWidget *w : std::initializer_list<QWidget *>{edit, label, date, box, led, spin, ise, button, other}) {
            w->setGeometry(10, y, 150, 28);
            y += 32;
        }
        world.parent.resize(300, y + 10);
        // This object name is what Control::name() reports in the common-part test.
        edit->setObjectName(Utf8Text("eIonenMax"));
        led->setCheckMode(lcCheckBox);
        led->setCaption(Utf8Text("Auto-Aus"));
        // Three entries, so positions 0..2 are valid. The text before the first '|' is what the
        // spin shows, as the typed-value test expects.
        spin->setPosText({Utf8Text("Manuell|0|0"), Utf8Text("Uhrzeit|1|1"), Utf8Text("Uhrzeit, vorher Nullabgleich|2|2")});
        date->setDisplayFormat(Utf8Text("dd.MM.yyyy"));
        // The window must be active for setFocus and simulated keys to reach the widgets.
        world.show();
        world.parent.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&world.parent));
    }
};

TEST_F(AdapterFixture, SettersNeverRaiseTheChangeEventButTheUsersActionsDo)
{
    // Each case pairs a setter call through the adapter with one user action on the widget itself.
    struct Case {
        const char *what;
        std::unique_ptr<Control> control;
        std::function<void(Control &)> set;
        std::function<void()> user;
    };
    std::vector<Case> cases;
    cases.push_back({"edit", MakeControl(edit), [](Control &c) { c.setText(Utf8Text("12")); },
                     [&] { edit->setFocus(); QTest::keyClick(edit, Qt::Key_5); }});
    cases.push_back({"date picker", MakeControl(date), [](Control &c) { EXPECT_TRUE(c.setDate(45000)); },
                     [&] { date->setFocus(); QTest::keyClick(date, Qt::Key_Up); }});
    cases.push_back({"check box", MakeControl(box), [](Control &c) { EXPECT_TRUE(c.setChecked(true)); },
                     [&] { QTest::mouseClick(box, Qt::LeftButton); }});
    cases.push_back({"LED check box", MakeControl(led), [](Control &c) { EXPECT_TRUE(c.setChecked(true)); },
                     [&] { Click(led); }});
    cases.push_back({"text spin", MakeControl(spin), [](Control &c) { EXPECT_TRUE(c.setPosition(2)); },
                     [&] { Click(spin, spin->upButtonRect().center()); }});
    cases.push_back({"interval spin edit", MakeControl(ise),
                     [](Control &c) {
                         EXPECT_TRUE(c.setStringValue(Utf8Text("01:02:03")));
                         EXPECT_TRUE(c.setIntervalValue(0.5));
                     },
                     [&] { ise->setFocus(); QTest::keyClick(ise, Qt::Key_Up); }});
    cases.push_back({"button", MakeControl(button), [](Control &c) { c.setText(Utf8Text("Abfragen")); },
                     [&] { QTest::mouseClick(button, Qt::LeftButton); }});
    // For every kind, the setter must raise no change event and the user action exactly one.
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh log per case registers new callbacks on that case's control before anything is
        // set.
        EventLog log(*c.control);
        c.set(*c.control);
        EXPECT_EQ(log.changes, 0);
        c.user();
        EXPECT_EQ(log.changes, 1);
    }
}

// The logic tests stand a fake in for the interval spin edit: it must hold a value as the
// real edit does (whole seconds, rounded; hours beyond 24 kept for a time of day; no seconds in
// a duration), or a conversion that only works on exact values goes unnoticed.
TEST_F(AdapterFixture, TheTestsFakeIntervalEditHoldsValuesAsTheRealOneDoes)
{
    // Real and fake get the same values and texts in both modes and must agree on the shown text
    // and on the value to within 1e-9.
    auto real = MakeControl(ise);
    const double s = kSecond;
    // The values lie in days, since 1.0 is a whole day. They include fractions of a second on
    // either side of half a second, the same just below a day's end, a day, a day and more, and
    // 7.25 days, to exercise rounding and hours beyond 24.
    const double values[] = {0.0, 0.4 * s, 0.5 * s, 8.5 / 24, 86399.4 * s, 86399.7 * s, 1.0, 1.0 + 3599.4 * s, 7.25};
    // The texts cover a minute overflow, hours of 24 and beyond, a duration-style text and a bare
    // number.
    const char *const texts[] = {"08:30:00", "24:00:00", "24:59:59", "01:75:00", "0003:30", "12"};
    for (const bool duration : {false, true}) {
        SCOPED_TRACE(duration ? "duration" : "time of day");
        ise->setDurationTyp(duration);
        // A fresh fake per mode starts from its own defaults rather than from the previous mode's
        // state.
        FakeControl fake(ControlKind::IntervalSpinEdit);
        fake.duration = duration;
        for (const double v : values) {
            SCOPED_TRACE(v / s);
            real->setIntervalValue(v);
            fake.setIntervalValue(v);
            EXPECT_EQ(fake.stringValue(), real->stringValue());
            EXPECT_NEAR(fake.intervalValue(), real->intervalValue(), 1e-9);
        }
        for (const char *t : texts) {
            SCOPED_TRACE(t);
            real->setStringValue(Utf8Text(t));
            fake.setStringValue(Utf8Text(t));
            EXPECT_EQ(fake.stringValue(), real->stringValue());
            EXPECT_NEAR(fake.intervalValue(), real->intervalValue(), 1e-9);
        }
    }
}

TEST_F(AdapterFixture, EnterAndExitFollowTheFocusBetweenControlsOnly)
{
    auto e = MakeControl(edit);
    auto d = MakeControl(date);
    auto i = MakeControl(ise);
    // The focus starts on other, so the first setFocus on edit is a real entry.
    other->setFocus(Qt::TabFocusReason);
    // The logs are attached only after other has the focus, so that move is not counted.
    EventLog le(*e), ld(*d), li(*i);

    edit->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(e->hasFocus());
    EXPECT_EQ(le.enters, 1);
    // A popup menu taking the focus and giving it back is no leaving.
    QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(edit, &out);
    EXPECT_EQ(le.exits, 0);

    // Moving the focus to another wrapped control raises one exit on edit and one enter on date.
    date->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(le.exits, 1);
    EXPECT_TRUE(d->hasFocus());
    EXPECT_FALSE(e->hasFocus());
    EXPECT_EQ(ld.enters, 1);

    ise->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ld.exits, 1);
    EXPECT_EQ(li.enters, 1);
    QTest::keyClicks(ise, Utf8Text("7"));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(li.exits, 1);
    // The interval spin edit rewrote its text before it reported leaving.
    EXPECT_EQ(ise->text().size(), 8);
    // Each of the three controls was entered exactly once.
    EXPECT_EQ(le.enters + ld.enters + li.enters, 3);
}

TEST_F(AdapterFixture, KeyHandlerCanSwallowReplaceOrPassACharacter)
{
    auto e = MakeControl(edit);
    QString seen;
    // The handler sees each typed character, may rewrite it through the reference, and returns
    // whether it reaches the widget.
    e->setOnKeyPress([&](QChar &key) {
        // seen records every offered key, writing carriage return as R and backspace as B so the
        // whole sequence compares as one string.
        seen += key == QLatin1Char('\r') ? QLatin1Char('R') : (key == QLatin1Char('\b') ? QLatin1Char('B') : key);
        if (key == QLatin1Char(','))
            key = QLatin1Char('.');
        return key.isDigit() || key == QLatin1Char('.') || key == QLatin1Char('\b') || key == QLatin1Char('\r');
    });
    int changes = 0;
    e->setOnChange([&] { ++changes; });
    edit->setFocus();
    // Trace of 2x,5: 2 passes, x is refused, the comma becomes a dot, and 5 passes, giving 2.5.
    QTest::keyClicks(edit, Utf8Text("2x,5"));
    EXPECT_EQ(edit->text(), Utf8Text("2.5"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Return is offered and accepted, but a QLineEdit does not change its text on it, so it adds
    // no change.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Left); // no character: not offered to the handler
    EXPECT_EQ(edit->text(), Utf8Text("2."));
    EXPECT_EQ(seen, Utf8Text("2x,5BR"));
    EXPECT_EQ(changes, 4); // 2 . 5 and the backspace
}

TEST_F(AdapterFixture, ColoursAreKeptAsSetAndShownByTheWidget)
{
    auto e = MakeControl(edit);
    auto s = MakeControl(spin);
    auto l = MakeControl(label);
    // Silver set through the adapter must reach the edit's base colour as RGB 192, 192, 192.
    e->setColor(colors::Silver);
    EXPECT_EQ(e->color(), colors::Silver);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(192, 192, 192));
    e->setColor(colors::Window);
    EXPECT_EQ(e->color(), colors::Window); // a system colour stays one
    // A system colour resolves to the application palette's base colour for this widget.
    EXPECT_EQ(edit->palette().color(QPalette::Base), QApplication::palette(edit).color(QPalette::Base));

    s->setColor(colors::BtnFace);
    // The text spin keeps its text background apart from its control colour, so each is read back
    // on its own.
    s->setTextBackground(colors::Red);
    EXPECT_EQ(spin->ColTxtBack(), colors::Red);
    EXPECT_EQ(spin->ColBgnd(), colors::BtnFace);
    EXPECT_EQ(s->textBackground(), colors::Red);

    l->setColor(colors::Red);
    // A label paints with the Window role and needs autoFillBackground for the colour to show.
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(label->autoFillBackground());
    // Other kinds have no text background of their own.
    l->setTextBackground(colors::Silver);
    // On a label, setTextBackground sets the control colour instead.
    EXPECT_EQ(l->color(), colors::Silver);
}

TEST_F(AdapterFixture, TypedValuesOfTheProgramsOwnControls)
{
    auto s = MakeControl(spin);
    EXPECT_EQ(s->kind(), ControlKind::TextSpin);
    // Positions 0..2 match the three entries; 3 and -1 are refused and leave the position at 2.
    EXPECT_TRUE(s->setPosition(2));
    EXPECT_EQ(s->positionValue(), 2);
    EXPECT_EQ(s->text(), Utf8Text("Uhrzeit, vorher Nullabgleich"));
    EXPECT_FALSE(s->setPosition(3));
    EXPECT_FALSE(s->setPosition(-1));
    EXPECT_EQ(s->position(), 2);
    // selectText finds an entry by its shown text and leaves the position alone when nothing
    // matches.
    EXPECT_TRUE(s->selectText(Utf8Text("Uhrzeit")));
    EXPECT_EQ(s->position(), 1);
    EXPECT_FALSE(s->selectText(Utf8Text("Nie")));
    EXPECT_EQ(s->position(), 1);

    auto i = MakeControl(ise);
    EXPECT_FALSE(i->durationMode());
    // Each field is padded to two digits, and the value is a fraction of a day.
    EXPECT_TRUE(i->setStringValue(Utf8Text("1:2:3")));
    EXPECT_EQ(i->stringValue(), Utf8Text("01:02:03"));
    EXPECT_DOUBLE_EQ(i->intervalValue(), 1.0 / 24 + 2.0 / 1440 + 3.0 / 86400);
    // a time beyond 24 hours (as the instrument may send one) is shown as it is
    EXPECT_TRUE(i->setIntervalValue(1.5));
    EXPECT_EQ(i->stringValue(), Utf8Text("36:00:00"));
    EXPECT_TRUE(i->setStringValue(Utf8Text("30:15:00")));
    EXPECT_EQ(i->stringValue(), Utf8Text("30:15:00"));
    EXPECT_DOUBLE_EQ(i->intervalValue(), 30.0 / 24 + 15.0 / 1440);
    ise->setDurationTyp(true);
    EXPECT_TRUE(i->durationMode());
    // In duration mode the seconds are dropped and the hours show four digits.
    EXPECT_TRUE(i->setStringValue(Utf8Text("0004:30:00")));
    EXPECT_EQ(i->stringValue(), Utf8Text("0004:30"));

    auto d = MakeControl(date);
    EXPECT_TRUE(d->setDate(45000.75)); // the time part is dropped
    EXPECT_EQ(date->date(), QDate(2023, 3, 15));
    // The adapter reads the date back as a whole day number.
    EXPECT_DOUBLE_EQ(d->date(), 45000.0);

    auto b = MakeControl(led);
    // A TLedCheck in check-box mode reports the CheckBox kind, and its caption serves as its text.
    EXPECT_EQ(b->kind(), ControlKind::CheckBox);
    EXPECT_EQ(b->text(), Utf8Text("Auto-Aus"));
    EXPECT_TRUE(b->setChecked(true));
    EXPECT_TRUE(led->Checked());
}

TEST_F(AdapterFixture, CommonPartNameTagVisibilityAndAVanishedWidget)
{
    auto e = MakeControl(edit);
    EXPECT_EQ(e->name(), Utf8Text("eIonenMax"));
    e->setTag(1);
    EXPECT_EQ(e->tag(), 1);
    e->setVisible(false);
    EXPECT_FALSE(e->visible());
    e->setVisible(true);
    EXPECT_TRUE(e->visible());
    e->setEnabled(false);
    EXPECT_FALSE(edit->isEnabled());
    e->setHint(Utf8Text("Hinweis"));
    EXPECT_EQ(edit->toolTip(), Utf8Text("Hinweis"));

    auto b = MakeControl(button);
    // Once the widget under the adapter is deleted, the adapter must stay callable: setters do
    // nothing, and getters give an empty text and false.
    delete button;
    button = nullptr;
    b->setText(Utf8Text("x"));
    b->setColor(colors::Red);
    EXPECT_EQ(b->text(), QString());
    EXPECT_FALSE(b->visible());
    EXPECT_FALSE(b->hasFocus());
}

} // namespace
