/*
 * Builds the interval window's controls, hands them to an IntervalLogic and routes each operator
 * edit, click and key to one of that logic's handlers, while the show and set methods let the
 * logic write its decisions back. Construction runs in a fixed order: controls first, then the
 * logic, which is given this window as its view, then the signal connections, whose lambdas
 * dereference logic_. Every write of a date, time or check box from the logic blocks that
 * control's signals, so the logic's own writes do not come back to it as operator edits. Captions
 * are set separately in initTexts, which finds group boxes and labels by the object names given
 * here.
 */
#include "app/interval/IntervalWindow.h"
#include "core/UiText.h"

#include "widgets/ControlAdapters.h"
#include "widgets/EnterMovesOn.h"
#include "widgets/StatusLine.h"
#include "core/Clock.h"
#include "core/ProgramState.h"
#include "widgets/TLedCheck.h"
#include "widgets/TypedTimeEdit.h"
#include "widgets/WidgetColors.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace kt350 {

namespace {

// A QDateEdit shows its special value text, here a single space, when its value equals its
// minimum; both date pickers get this date as their minimum, so writing it blanks the display.
const QDate kClearedDate(2000, 1, 1); // shown blank: a picker whose stored text was invalid

QDate DateOf(TDateTime t) { return ToQDateTime(t).date(); }
QTime TimeOf(TDateTime t) { return ToQDateTime(t).time(); }
// Midnight of the picked day as a TDateTime; the time part comes separately from the time editors.
TDateTime DayOf(const QDate &d) { return EncodeDateTime(d.year(), d.month(), d.day()); }
// Milliseconds since midnight scaled by kMillisecond; 01:30:00 gives 5,400,000 times kMillisecond.
TDateTime TimeOfDay(const QTime &t) { return t.msecsSinceStartOfDay() * kMillisecond; }

QTimeEdit *MakeTimeEdit(QWidget *parent)
{
    auto *e = new TypedTimeEdit(parent); // a time typed with ":" means what it shows
    e->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // A fixed vertical policy keeps the editor at its hint height when the grid stretches.
    e->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return e;
}

QDateEdit *MakeDateEdit(QWidget *parent)
{
    auto *e = new QDateEdit(parent);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    e->setCalendarPopup(true);
    e->setMinimumDate(kClearedDate);
    // The width is measured on one character more than the format shows, plus 36 pixels of room
    // beyond the text.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 36);
    e->setSpecialValueText(QStringLiteral(" "));
    return e;
}

// For values only the logic writes: read-only and never given focus by Tab or click.
QLineEdit *MakeReadOnly(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Writes a date or time with the editor's signals blocked, so dateChanged or timeChanged never
// reaches the logic's change handlers; the branch is picked at compile time, and any value type
// other than QDate goes to setTime.
template <typename Edit, typename Value>
void SetBlocked(Edit *edit, const Value &value)
{
    const QSignalBlocker block(edit);
    if constexpr (std::is_same_v<Value, QDate>)
        edit->setDate(value);
    else
        edit->setTime(value);
}

} // namespace

IntervalWindow::IntervalWindow(const ChildContext &context)
{
    setObjectName(QStringLiteral("TfInter"));
    buildControls(context.widgetTimer);
    // Made after buildControls, so any show call the logic makes while it is being constructed
    // finds the controls, and before connectControls, whose lambdas bind to *logic_.
    logic_ = std::make_unique<IntervalLogic>(context.world, *this);
    connectControls();
    // Enter moves on to the next control, as Tab does.
    new EnterMovesOn(EnterMovesOn::InputControls(*this), [this](QWidget *) { focusNextChild(); }, this);
}

IntervalWindow::~IntervalWindow() = default;

void IntervalWindow::buildControls(WidgetTimer *timer)
{
    // Two columns: start, stop, intervals and file name on the left; the run group on the right
    // over rows 0 to 3 with the buttons under it in row 4; the status line across both in row 5.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 4);
    grid->setVerticalSpacing(4);

    // Start and stop
    auto *start = new QGroupBox(this);
    start->setObjectName(QStringLiteral("grpStart"));
    auto *startLayout = new QHBoxLayout(start);
    startLayout->setAlignment(Qt::AlignLeft);
    dtStartDate_ = MakeDateEdit(start);
    dtStartTime_ = MakeTimeEdit(start);
    btnNow_ = new QPushButton(start);
    startLayout->addWidget(dtStartDate_);
    startLayout->addWidget(dtStartTime_);
    startLayout->addWidget(btnNow_);
    auto *stop = new QGroupBox(this);
    stop->setObjectName(QStringLiteral("grpStop"));
    auto *stopLayout = new QGridLayout(stop);
    dtStopDate_ = MakeDateEdit(stop);
    dtStopTime_ = MakeTimeEdit(stop);
    cbDurationfix_ = new QCheckBox(stop);
    stopLayout->addWidget(dtStopDate_, 0, 0);
    stopLayout->addWidget(dtStopTime_, 0, 1);
    stopLayout->addWidget(cbDurationfix_, 1, 0, 1, 2);
    // The empty third column takes the spare width, so date and time stay at the left.
    stopLayout->setColumnStretch(2, 1);

    // Phase lengths and delays
    auto *intervals = new QGroupBox(this);
    intervals->setObjectName(QStringLiteral("grpIntervals"));
    auto *il = new QGridLayout(intervals);
    il->setVerticalSpacing(2);
    dtMeasureInterval_ = MakeTimeEdit(intervals);
    dtStandByInterval_ = MakeTimeEdit(intervals);
    dtDataInterval_ = MakeTimeEdit(intervals);
    dtDataInterval_->setMinimumTime(QTime(0, 0, 1)); // no request flood from a zero interval
    eDataDelay_ = new QLineEdit(intervals);
    eZeroBeforeMeasure_ = new QLineEdit(intervals);
    cbZeroAdjust_ = new QCheckBox(intervals);
    // Five characters at most; the fixed width measures six zeros plus 12 pixels.
    for (QLineEdit *e : {eDataDelay_, eZeroBeforeMeasure_}) {
        e->setMaxLength(5);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    }
    const QString intervalNames[] = {QStringLiteral("lblMeasureInterval"), QStringLiteral("lblStandByInterval"),
                                     QStringLiteral("lblDataInterval"), QStringLiteral("lblDataDelay"),
                                     QStringLiteral("lblZeroBeforeMeasure")};
    QWidget *intervalFields[] = {dtMeasureInterval_, dtStandByInterval_, dtDataInterval_, eDataDelay_,
                                 eZeroBeforeMeasure_};
    // The first four labels and fields take grid rows 0 to 3; the fifth (row 4) goes to grid row
    // 5, leaving row 4 for the zero-adjust check box between them.
    for (int row = 0; row < 5; ++row) {
        auto *label = new QLabel(intervals);
        label->setObjectName(intervalNames[row]);
        il->addWidget(label, row < 4 ? row : 5, 0);
        il->addWidget(intervalFields[row], row < 4 ? row : 5, 1, Qt::AlignLeft);
    }
    il->addWidget(cbZeroAdjust_, 4, 0, 1, 2);

    // the file name in one line (label and field), so the window keeps its default height
    auto *fl = new QHBoxLayout;
    auto *fileLabel = new QLabel(this);
    fileLabel->setObjectName(QStringLiteral("lblFile"));
    eFilename_ = new QLineEdit(this);
    fileLabel->setBuddy(eFilename_);
    fl->addWidget(fileLabel);
    fl->addWidget(eFilename_);

    // The run: LEDs, current time, schedule
    auto *run = new QGroupBox(this);
    run->setObjectName(QStringLiteral("grpRun"));
    auto *rl = new QGridLayout(run);
    // All four LEDs take the timer passed in through the context.
    ledActive_ = new TLedCheck(run, timer);
    ledStandBy_ = new TLedCheck(run, timer);
    ledMeasure_ = new TLedCheck(run, timer);
    ledZeroAdjust_ = new TLedCheck(run, timer);
    ledStandBy_->setLedCol(colors::Yellow);
    ledMeasure_->setLedCol(colors::Lime);
    ledZeroAdjust_->setLedCol(colors::Fuchsia);
    auto *leds = new QGridLayout;
    int ledIndex = 0;
    // Placed two per row in this order: index 0 Active at (0,0), 1 ZeroAdjust at (0,1), 2 Measure
    // at (1,0), 3 StandBy at (1,1).
    for (TLedCheck *led : {ledActive_, ledZeroAdjust_, ledMeasure_, ledStandBy_}) {
        led->setFocusPolicy(Qt::NoFocus);
        // Display only, with no focus and no mouse input, so only setActiveLed and setPhaseLeds
        // change them.
        led->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Width taken from the longest LED caption that initTexts sets, plus 48 pixels.
        led->setMinimumWidth(led->fontMetrics().horizontalAdvance(QStringLiteral("Bereitschaft")) + 48);
        leds->addWidget(led, ledIndex / 2, ledIndex % 2);
        ++ledIndex;
    }
    rl->addLayout(leds, 0, 0, 1, 2);
    auto *clockLabel = new QLabel(run);
    clockLabel->setObjectName(QStringLiteral("lblDateTime"));
    eDateTime_ = MakeReadOnly(run);
    rl->addWidget(clockLabel, 1, 0);
    rl->addWidget(eDateTime_, 1, 1);
    // Rows 0 and 1 hold the LEDs and the clock, so the six time rows start at row 2; i = 5 lands
    // in row 7.
    for (std::size_t i = 0; i < times_.size(); ++i) {
        timeLabels_[i] = new QLabel(run);
        times_[i] = MakeReadOnly(run);
        rl->addWidget(timeLabels_[i], int(i) + 2, 0);
        rl->addWidget(times_[i], int(i) + 2, 1);
    }

    btnStart_ = new QPushButton(this);
    btnStop_ = new QPushButton(this);
    btnLog_ = new QPushButton(this);
    btnData_ = new QPushButton(this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnStart_, btnStop_, btnLog_, btnData_})
        buttons->addWidget(b);

    stb1_ = new StatusLine(this);
    stb1_->setObjectName(QStringLiteral("stb1"));
    stb1_->setFrameShape(QFrame::Panel);
    stb1_->setFrameShadow(QFrame::Sunken);
    // A double click on the status line goes to the logic's status line object, not to a handler
    // of this window.
    connect(stb1_, &StatusLine::doubleClicked, this, [this] { logic_->statusLine().DoubleClicked(); });

    grid->addWidget(start, 0, 0);
    grid->addWidget(stop, 1, 0);
    grid->addWidget(intervals, 2, 0, 2, 1);
    grid->addLayout(fl, 4, 0);
    grid->addWidget(run, 0, 1, 4, 1);
    grid->addLayout(buttons, 4, 1);
    grid->addWidget(stb1_, 5, 0, 1, 2);
    // Row 3, covered only by the lower part of the intervals group and the run group, takes any
    // extra height.
    grid->setRowStretch(3, 1);

    dtStartDate_->setObjectName(QStringLiteral("dtStartDate"));
    dtStartTime_->setObjectName(QStringLiteral("dtStartTime"));
    dtStopDate_->setObjectName(QStringLiteral("dtStopDate"));
    dtStopTime_->setObjectName(QStringLiteral("dtStopTime"));
    btnNow_->setObjectName(QStringLiteral("btnNow"));
    dtMeasureInterval_->setObjectName(QStringLiteral("dtMeasureInterval"));
    dtStandByInterval_->setObjectName(QStringLiteral("dtStandByInterval"));
    dtDataInterval_->setObjectName(QStringLiteral("dtDataInterval"));
    eDataDelay_->setObjectName(QStringLiteral("eDataDelay"));
    eZeroBeforeMeasure_->setObjectName(QStringLiteral("eZeroBeforeMeasure"));
    cbZeroAdjust_->setObjectName(QStringLiteral("cbZeroAdjust"));
    cbDurationfix_->setObjectName(QStringLiteral("cbDurationfix"));
    eFilename_->setObjectName(QStringLiteral("eFilename"));
    ledActive_->setObjectName(QStringLiteral("ledActive"));
    ledStandBy_->setObjectName(QStringLiteral("ledStandBy"));
    ledMeasure_->setObjectName(QStringLiteral("ledMeasure"));
    ledZeroAdjust_->setObjectName(QStringLiteral("ledZeroAdjust"));
    eDateTime_->setObjectName(QStringLiteral("eDateTime"));
    // Index i here, in timeLabels_ and in times_, is the index showTime takes from
    // IntervalTimeField, so the order of these names, the captions in initTexts and that enum must
    // agree.
    const char *timeNames[] = {"eStartMeasure", "eNextData", "eStartStandBy", "eStartZeroAdjust", "eMeasureTime",
                               "eStandByTime"};
    for (std::size_t i = 0; i < times_.size(); ++i)
        times_[i]->setObjectName(QString::fromLatin1(timeNames[i]));
    btnStart_->setObjectName(QStringLiteral("btnStart"));
    btnStop_->setObjectName(QStringLiteral("btnStop"));
    btnLog_->setObjectName(QStringLiteral("btnLog"));
    btnData_->setObjectName(QStringLiteral("btnData"));

    // setRunning disables these during a run and enables them after it; the stop date and time,
    // Log and Data stay usable, and Stop is switched on its own.
    lockedDuringRun_ = {dtStartDate_, dtStartTime_, btnNow_, dtMeasureInterval_, dtStandByInterval_,
                        dtDataInterval_, eDataDelay_, cbZeroAdjust_, cbDurationfix_, eZeroBeforeMeasure_,
                        eFilename_, btnStart_};
}

void IntervalWindow::initTexts()
{
    setWindowTitle(UiText("Intervallbetrieb"));
    // Looked up by the object names set in buildControls; a renamed group box or label makes
    // findChild return null here.
    findChild<QGroupBox *>(QStringLiteral("grpStart"))->setTitle(UiText("Start"));
    findChild<QGroupBox *>(QStringLiteral("grpStop"))->setTitle(UiText("Stop"));
    findChild<QGroupBox *>(QStringLiteral("grpIntervals"))->setTitle(UiText("Intervalle"));
    findChild<QLabel *>(QStringLiteral("lblFile"))->setText(UiText("Dateiname"));
    findChild<QGroupBox *>(QStringLiteral("grpRun"))->setTitle(UiText("Ablauf"));
    btnNow_->setText(UiText("Jetzt"));
    cbDurationfix_->setText(UiText("Dauer ist fest"));
    cbZeroAdjust_->setText(UiText("Nullabgleich vor Messen"));
    findChild<QLabel *>(QStringLiteral("lblMeasureInterval"))->setText(UiText("Messintervall"));
    findChild<QLabel *>(QStringLiteral("lblStandByInterval"))->setText(UiText("Standby-Intervall"));
    findChild<QLabel *>(QStringLiteral("lblDataInterval"))->setText(UiText("Speicherintervall"));
    findChild<QLabel *>(QStringLiteral("lblDataDelay"))->setText(UiText("Speicher-Startverzögerung  [s]"));
    findChild<QLabel *>(QStringLiteral("lblZeroBeforeMeasure"))
        ->setText(UiText("Beginn Nullabgleich vor Messen [s]"));
    findChild<QLabel *>(QStringLiteral("lblDateTime"))->setText(UiText("Datum - Uhrzeit"));
    // Same order as timeNames in buildControls and as the times_ fields.
    const QString timeCaptions[] = {UiText("Start Messen"),       UiText("Nächste Daten"),
                                    UiText("Start Bereitschaft"), UiText("Start Nullabgleich"),
                                    UiText("Messzeit"),           UiText("Bereitschaftszeit")};
    for (std::size_t i = 0; i < timeLabels_.size(); ++i)
        timeLabels_[i]->setText(timeCaptions[i]);
    ledActive_->setCaption(UiText("Aktiv"));
    ledStandBy_->setCaption(UiText("Bereitschaft"));
    ledMeasure_->setCaption(UiText("Messen"));
    ledZeroAdjust_->setCaption(UiText("Nullabgleich"));
    // The key names in the captions match the shortcuts made in connectControls.
    btnStart_->setText(UiText("Start  [F5]"));
    btnStop_->setText(UiText("Stop  [F8]"));
    btnLog_->setText(UiText("Log"));
    btnData_->setText(UiText("Daten"));
    btnStart_->setToolTip(UiText("Intervallbetrieb starten"));
    btnStop_->setToolTip(UiText("Intervallbetrieb beenden"));
    btnLog_->setToolTip(UiText("Die letzten Zeilen der Protokolldatei im Meldungsfenster zeigen"));
    btnData_->setToolTip(UiText("Die letzten Zeilen der Datendatei im Meldungsfenster zeigen"));
    btnNow_->setToolTip(UiText("Start auf das aktuelle Datum und die aktuelle Uhrzeit setzen"));
}

void IntervalWindow::connectControls()
{
    // The lambdas hold a reference to the logic object that logic_ owns for the window's whole
    // life; each connection has this as context, so it ends when the window does.
    IntervalLogic &l = *logic_;
    connect(dtStartDate_, &QDateEdit::dateChanged, this, [&l](const QDate &d) { l.StartDateChanged(DayOf(d)); });
    connect(dtStartTime_, &QTimeEdit::timeChanged, this, [&l](const QTime &t) { l.StartTimeChanged(TimeOfDay(t)); });
    connect(dtStopDate_, &QDateEdit::dateChanged, this, [&l](const QDate &d) { l.StopDateChanged(DayOf(d)); });
    connect(dtStopTime_, &QTimeEdit::timeChanged, this, [&l](const QTime &t) { l.StopTimeChanged(TimeOfDay(t)); });
    // One connection per span; the span is captured by value, so each handler tells the logic
    // which editor changed.
    for (auto span : {RunSettingsEditor::Span::Measure, RunSettingsEditor::Span::StandBy, RunSettingsEditor::Span::Data})
        connect(spanEdit(span), &QTimeEdit::timeChanged, this,
                [&l, span](const QTime &t) { l.SpanChanged(span, TimeOfDay(t)); });
    connect(cbZeroAdjust_, &QCheckBox::toggled, this, [&l](bool on) { l.ZeroAdjustToggled(on); });
    connect(cbDurationfix_, &QCheckBox::toggled, this, [&l](bool on) { l.DurationFixToggled(on); });
    // editingFinished rather than textChanged, so the logic sees the name only when the operator
    // presses Enter or leaves the field.
    connect(eFilename_, &QLineEdit::editingFinished, this, [this] { logic_->FileNameExit(eFilename_->text()); });
    connect(btnNow_, &QPushButton::clicked, this, [&l] { l.NowClicked(); });
    connect(btnStart_, &QPushButton::clicked, this, [&l] { l.StartClicked(); });
    connect(btnStop_, &QPushButton::clicked, this, [&l] { l.StopClicked(); });
    connect(btnLog_, &QPushButton::clicked, this, [&l] { l.LogClicked(); });
    connect(btnData_, &QPushButton::clicked, this, [&l] { l.DataClicked(); });
    // Both seconds fields are wrapped by MakeControl, and the wrappers are kept in
    // secondsControls_, index 0 for the data delay and 1 for zero before measure, for as long as
    // the window lives.
    for (auto field : {IntervalSecondsField::DataDelay, IntervalSecondsField::ZeroBeforeMeasure}) {
        auto control = MakeControl(secondsEdit(field));
        // A carriage return short-circuits to true without asking the logic; every other key goes
        // to SecondsKey, which receives the key by reference.
        control->setOnKeyPress([&l, field](QChar &key) { return key == QLatin1Char('\r') || l.SecondsKey(field, key); });
        // On leaving the field the logic gets the field's current text to check.
        control->setOnExit([this, &l, field] { l.SecondsExit(field, secondsEdit(field)->text()); });
        secondsControls_[field == IntervalSecondsField::DataDelay ? 0 : 1] = std::move(control);
    }
    // Both shortcuts act only while the focus is inside this window, and click their button only
    // when it is enabled, so F5 does nothing during a run and F8 does nothing outside one.
    const std::pair<int, QPushButton *> keys[] = {{Qt::Key_F5, btnStart_}, {Qt::Key_F8, btnStop_}};
    for (const auto &[key, button] : keys) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, button, [button = button] {
            if (button->isEnabled())
                button->click();
        });
    }
}

// Any field other than DataDelay maps to the zero-before-measure edit.
QLineEdit *IntervalWindow::secondsEdit(IntervalSecondsField field) const
{
    return field == IntervalSecondsField::DataDelay ? eDataDelay_ : eZeroBeforeMeasure_;
}

QTimeEdit *IntervalWindow::spanEdit(RunSettingsEditor::Span which) const
{
    // Data, and any value outside the listed cases, falls through to the data interval editor.
    switch (which) {
    case RunSettingsEditor::Span::Measure:
        return dtMeasureInterval_;
    case RunSettingsEditor::Span::StandBy:
        return dtStandByInterval_;
    case RunSettingsEditor::Span::Data:
        break;
    }
    return dtDataInterval_;
}

void IntervalWindow::showStartDate(std::optional<TDateTime> date)
{
    // No date writes kClearedDate, which the editor shows blank.
    SetBlocked(dtStartDate_, date ? DateOf(*date) : kClearedDate);
}

void IntervalWindow::showStartTime(std::optional<TDateTime> time)
{
    // No time shows 00:00:00, not a blank field as for the dates.
    SetBlocked(dtStartTime_, time ? TimeOf(*time) : QTime(0, 0));
}

void IntervalWindow::showStopDate(std::optional<TDateTime> date)
{
    SetBlocked(dtStopDate_, date ? DateOf(*date) : kClearedDate);
}

void IntervalWindow::showStopTime(std::optional<TDateTime> time)
{
    SetBlocked(dtStopTime_, time ? TimeOf(*time) : QTime(0, 0));
}

void IntervalWindow::showSpan(RunSettingsEditor::Span which, std::optional<TDateTime> span)
{
    // Same rule for the three span editors: no value shows 00:00:00.
    SetBlocked(spanEdit(which), span ? TimeOf(*span) : QTime(0, 0));
}

void IntervalWindow::showSeconds(IntervalSecondsField field, const QString &text)
{
    // Written directly; QLineEdit::setText emits textChanged but not editingFinished.
    secondsEdit(field)->setText(text);
}

void IntervalWindow::focusSeconds(IntervalSecondsField field)
{
    QLineEdit *edit = secondsEdit(field);
    edit->setFocus();
    // called while the focus leaves the field: taken back once that move has ended
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
}

void IntervalWindow::showZeroAdjust(bool on)
{
    // Blocked, so toggled does not call ZeroAdjustToggled for the logic's own write.
    const QSignalBlocker block(cbZeroAdjust_);
    cbZeroAdjust_->setChecked(on);
}

void IntervalWindow::showDurationFix(bool on)
{
    const QSignalBlocker block(cbDurationfix_);
    cbDurationfix_->setChecked(on);
}

void IntervalWindow::showFileName(const QString &name)
{
    // setText does not emit editingFinished, so this write does not call FileNameExit.
    eFilename_->setText(name);
}

void IntervalWindow::setRunning(bool running)
{
    // running true disables every locked control and enables Stop; false does the reverse.
    for (QWidget *w : lockedDuringRun_)
        w->setEnabled(!running);
    btnStop_->setEnabled(running);
}

void IntervalWindow::setActiveLed(bool checked, bool blink, TColor colour)
{
    // Colour and blink mode are applied before the checked state.
    ledActive_->setLedCol(colour);
    ledActive_->setLedBlink(blink);
    ledActive_->setChecked(checked);
}

void IntervalWindow::setPhaseLeds(PhaseLeds leds)
{
    // Each phase flag drives one LED; the Active LED is set only by setActiveLed.
    ledStandBy_->setChecked(leds.standBy);
    ledMeasure_->setChecked(leds.measuring);
    ledZeroAdjust_->setChecked(leds.zeroAdjust);
}

void IntervalWindow::showClock(const QString &text)
{
    eDateTime_->setText(text);
}

void IntervalWindow::showTime(IntervalTimeField field, const QString &text)
{
    // The field's enum value indexes times_ directly, so it must lie in 0 to 5.
    times_[std::size_t(field)]->setText(text);
}

void IntervalWindow::showStatus(const QString &text, bool error)
{
    stb1_->showText(text, error);
}

void IntervalWindow::showMessageBox(const QString &text)
{
    // A modal warning titled with the window's caption; the text is trimmed of surrounding
    // whitespace first.
    QMessageBox::warning(this, windowTitle(), text.trimmed());
}

} // namespace kt350
