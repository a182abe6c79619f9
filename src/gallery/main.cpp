// Gallery of the program's own controls in their states, to check their look by eye.
// "--screenshot FILE" renders the window off screen into a PNG and exits.
#include "widgets/TArrowBtn.h"
#include "widgets/TInterSpinEdit.h"
#include "widgets/TLedButton.h"
#include "widgets/TLedCheck.h"
#include "widgets/TSlideButton.h"
#include "widgets/TTextSpin.h"
#include "widgets/WidgetLibrary.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include <cstdio>

using namespace kt350;

namespace {

// The box takes over the layout; widgets created without a parent are reparented to the box when
// the layout is installed.
QGroupBox *Group(const QString &title, QLayout *layout)
{
    auto *box = new QGroupBox(title);
    box->setLayout(layout);
    return box;
}

// Six configured LED checks are laid out two per grid row, with a pair of radio buttons and two
// framed caption positions below them.
QGroupBox *LedChecks(WidgetTimer *timer)
{
    auto *grid = new QGridLayout;
    struct Row {
        const char *caption;
        TCheckMode mode;
        bool checked;
        TColor colour;
        TOrientType pos;
        bool enabled;
        bool blink;
    };
    // Each row sets one combination of mode, checked state, colour, caption side, enabled state
    // and blinking.
    const Row rows[] = {
        {"Anzeige aus", lcNone, false, colors::Red, orRight, true, false},
        {"Anzeige an", lcNone, true, colors::Red, orRight, true, false},
        {"Taster", lcButton, false, colors::Lime, orRight, true, false},
        {"Kontrollfeld", lcCheckBox, true, colors::Yellow, orLeft, true, false},
        {"Intervallbetrieb", lcNone, true, colors::Lime, orRight, true, true},
        {"Gesperrt", lcCheckBox, true, colors::Red, orRight, false, false},
    };
    int r = 0;
    for (const Row &row : rows) {
        // The shared timer is passed to every control that is created.
        auto *led = new TLedCheck(nullptr, timer);
        led->setCheckMode(row.mode);
        led->setCaption(QString::fromUtf8(row.caption));
        led->setLedCol(row.colour);
        led->setChecked(row.checked);
        led->setCaptPos(row.pos);
        led->setLedBlink(row.blink);
        led->setEnabled(row.enabled);
        // The index fills the grid two per row, e.g. r = 5 goes to row 2, column 1, so the six
        // rows take grid rows 0 to 2.
        grid->addWidget(led, r / 2, r % 2);
        ++r;
    }
    // a radio group and caption positions above / below with frames
    auto *radioA = new TLedCheck(nullptr, timer);
    auto *radioB = new TLedCheck(nullptr, timer);
    // The settings both radios share, including group index 1; only radioB is then set checked.
    for (auto *radio : {radioA, radioB}) {
        radio->setCheckMode(lcRadioBtn);
        radio->setGroupIndex(1);
        radio->setLedCol(colors::Blue);
        radio->setCaptAutoFrm(true);
    }
    radioA->setCaption(QStringLiteral("Radio 1"));
    radioB->setCaption(QStringLiteral("Radio 2"));
    radioB->setChecked(true);
    // Row 3 is the first free one below the six configured rows.
    grid->addWidget(radioA, 3, 0);
    grid->addWidget(radioB, 3, 1);
    auto *top = new TLedCheck(nullptr, timer);
    top->setCaption(QStringLiteral("oben"));
    top->setCaptPos(orTop);
    top->setChecked(true);
    top->setCaptFrame(true);
    // One caption sits above with a frame and a rectangular LED; the other sits below with a
    // second caption, a larger LED and a raised bevel.
    top->setLedShape(ledRectangle);
    auto *bottom = new TLedCheck(nullptr, timer);
    bottom->setCaption(QStringLiteral("unten"));
    bottom->setCaption1(QStringLiteral("unten an"));
    bottom->setCaptPos(orBottom);
    bottom->setChecked(true);
    bottom->setLedSize(12);
    bottom->setBevelOut(bvRaised);
    bottom->setBevWidth(2);
    grid->addWidget(top, 4, 0);
    grid->addWidget(bottom, 4, 1);
    return Group(QStringLiteral("TLedCheck"), grid);
}

// A row of LED buttons: two in group 1 with the second one down and lit, one with an LED caption
// type, one without a caption, and one disabled.
QGroupBox *LedButtons(WidgetTimer *timer)
{
    auto *row = new QHBoxLayout;
    auto *a = new TLedButton(nullptr, timer);
    a->setCaption(QStringLiteral("Aus"));
    a->setCaption1(QStringLiteral("Ein"));
    a->setGroupIndex(1);
    auto *b = new TLedButton(nullptr, timer);
    b->setCaption(QStringLiteral("Aus"));
    b->setCaption1(QStringLiteral("Ein"));
    b->setGroupIndex(1);
    b->setDown(true);
    b->setLedOn(true);
    auto *onLed = new TLedButton(nullptr, timer);
    onLed->setCaptType(ctLed);
    onLed->setCaption(QStringLiteral("OK"));
    onLed->setLedOn(true);
    onLed->setColLed(colors::Red);
    auto *plain = new TLedButton(nullptr, timer);
    plain->setCaptType(ctNone);
    plain->setLedShape(ledRectangle);
    auto *off = new TLedButton(nullptr, timer);
    off->setCaption(QStringLiteral("Gesperrt"));
    off->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{a, b, onLed, plain, off})
        row->addWidget(w);
    // The stretch keeps the buttons at their natural width, packed to the left.
    row->addStretch();
    return Group(QStringLiteral("TLedButton"), row);
}

QGroupBox *ArrowButtons(WidgetTimer *timer)
{
    auto *row = new QHBoxLayout;
    // One arrow button for each of the four directions, each given the same repeat speed.
    const TOrientType dirs[] = {orTop, orBottom, orLeft, orRight};
    for (TOrientType d : dirs) {
        auto *b = new TArrowBtn(nullptr, timer);
        b->setOrientation(d);
        b->setRepSpeed(100);
        row->addWidget(b);
    }
    // The other buttons show the circle and square shapes, a push-pull button held down, a button
    // with its shape switched off and a disabled one.
    auto *rec = new TArrowBtn(nullptr, timer);
    rec->setShape(taCircle);
    rec->setColorUp(colors::Red);
    auto *stop = new TArrowBtn(nullptr, timer);
    stop->setShape(taSquare);
    stop->setColorUp(colors::Navy);
    auto *down = new TArrowBtn(nullptr, timer);
    down->setButtonMode(tbmPushPull);
    down->setDown(true);
    auto *dark = new TArrowBtn(nullptr, timer);
    dark->setShapeOn(false);
    auto *disabled = new TArrowBtn(nullptr, timer);
    disabled->setShape(taCircle);
    disabled->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{rec, stop, down, dark, disabled})
        row->addWidget(w);
    row->addStretch();
    return Group(QStringLiteral("TArrowBtn"), row);
}

// A grid of text spins (default, five items, two items on a silver background, disabled) above
// time and duration edits.
QGroupBox *Spins(WidgetTimer *timer)
{
    auto *grid = new QGridLayout;
    auto *example = new TTextSpin(nullptr, timer);
    auto *ranges = new TTextSpin(nullptr, timer);
    // The items are passed as "|"-separated texts as they stand.
    ranges->setPosText({QStringLiteral("Auto|8|0"), QStringLiteral("1 k|7|1"), QStringLiteral("5k|6|5"),
                        QStringLiteral("25k|5|25"), QStringLiteral("100k|4|100")});
    ranges->setPosInteger(6);
    ranges->setTextAdjust(ttLeft);
    ranges->setSolidArrow(true);
    auto *sep = new TTextSpin(nullptr, timer);
    sep->setPosText({QStringLiteral("Punkt (.)| clBlack|0"), QStringLiteral("Komma (,)| clBlack|1")});
    sep->setColTxtBack(colors::Silver);
    sep->setFontColor(colors::Black);
    sep->setTextAdjust(ttRight);
    auto *disabled = new TTextSpin(nullptr, timer);
    disabled->setEnabled(false);
    grid->addWidget(example, 0, 0);
    grid->addWidget(ranges, 0, 1);
    grid->addWidget(sep, 1, 0);
    grid->addWidget(disabled, 1, 1);

    auto *time = new TInterSpinEdit(nullptr, timer);
    // The value is a fraction of a day: 12/24 + 34/1440 + 56/86400 ≈ 0.5 + 0.023611 + 0.000648 =
    // 0.524259, i.e. 12:34:56.
    time->setValue(12.0 / 24 + 34.0 / 1440 + 56.0 / 86400);
    auto *duration = new TInterSpinEdit(nullptr, timer);
    // Duration mode is switched on before the text value is set.
    duration->setDurationTyp(true);
    duration->setStringValue(QStringLiteral("0048:30"));
    auto *disabledTime = new TInterSpinEdit(nullptr, timer);
    disabledTime->setEnabled(false);
    grid->addWidget(time, 2, 0);
    grid->addWidget(duration, 2, 1);
    grid->addWidget(disabledTime, 3, 0);
    return Group(QStringLiteral("TTextSpin / TInterSpinEdit"), grid);
}

QGroupBox *Slides(WidgetTimer *timer)
{
    auto *row = new QHBoxLayout;
    auto *a = new TSlideButton(nullptr, timer);
    auto *b = new TSlideButton(nullptr, timer);
    b->setPosition(swPos1);
    auto *c = new TSlideButton(nullptr, timer);
    c->setEnabled(false);
    for (auto *s : {a, b, c}) {
        // A fixed size hint keeps the stretch from widening the three slides; the fourth gets an
        // explicit 90 by 30 size for its longer texts.
        s->setFixedSize(s->sizeHint());
        row->addWidget(s);
    }
    auto *wide = new TSlideButton(nullptr, timer);
    wide->setTextPos1(QStringLiteral("Ein"));
    wide->setTextPos2(QStringLiteral("Aus"));
    wide->setFixedSize(90, 30);
    row->addWidget(wide);
    row->addStretch();
    return Group(QStringLiteral("TSlideButton"), row);
}

} // namespace

// Without "--screenshot" the gallery runs interactively; with it, the gallery renders once and
// exits with 0 or 1.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Every control takes this library's timer. The window is declared later, so it is destroyed
    // first and the library outlives its controls.
    WidgetLibrary library;

    QString screenshot;
    const QStringList args = app.arguments();
    const qsizetype i = args.indexOf(QStringLiteral("--screenshot"));
    // A "--screenshot" with no argument after it is ignored, and the window opens normally.
    if (i >= 0 && i + 1 < args.size())
        screenshot = args.at(i + 1);

    QWidget window;
    window.setWindowTitle(QStringLiteral("KT350 Bedienelemente"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(LedChecks(&library.timer()));
    layout->addWidget(LedButtons(&library.timer()));
    layout->addWidget(ArrowButtons(&library.timer()));
    layout->addWidget(Spins(&library.timer()));
    layout->addWidget(Slides(&library.timer()));
    // The window is shown before it is grabbed, so that its layout has been set up.
    window.show();

    if (!screenshot.isEmpty()) {
        // Resizing to the size hint makes the picture the laid-out size, whatever size the window
        // system chose.
        window.resize(window.sizeHint());
        const bool ok = window.grab().save(screenshot, "PNG");
        std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "saved" : "cannot write", qPrintable(screenshot));
        // Returns without entering the event loop, so the screenshot run ends right after the
        // save.
        return ok ? 0 : 1;
    }
    return app.exec();
}
