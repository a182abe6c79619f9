/*
 * Builds the service counters window: a tab widget with a counters page and a memory monitor page,
 * and a status bar below it. Every control the logic works with passes through keep. keep names
 * the control from kNames and stores the widget and its MakeControl adapter at the index of the
 * control's enum value. The ServiceCountersLogic is created only after both pages are built, and
 * it is bound through the private ServiceCountersView base. From then on the window relays events
 * to the logic and carries out its view calls.
 */
#include "app/service/ServiceCountersWindow.h"

#include "core/UiText.h"
#include "core/Utf8Text.h"
#include "widgets/ControlAdapters.h"
#include "widgets/EnterMovesOn.h"
#include "widgets/StatusLine.h"
#include "widgets/WidgetTexts.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kt350 {

namespace {

// Tab indices in the order the constructor adds the pages; initTexts and setMemoryPageVisible
// address the tabs by them.
constexpr int kCountersPage = 0;
constexpr int kMemoryPage = 1;

QLabel *Caption(const char *text)
{
    auto *l = new QLabel;
    SetUiText(l, text);
    return l;
}

// A maxLength of zero or less keeps the line edit's own limit, as the memory fields use. The width
// only caps the maximum width.
QLineEdit *Edit(int maxLength, int width)
{
    auto *e = new QLineEdit;
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setMaximumWidth(width);
    return e;
}

// Auto-default is off so that a focused button does not become a dialog's default button; Enter is
// handled by EnterMovesOn instead.
QPushButton *Button(const char *caption)
{
    auto *b = new QPushButton;
    SetUiText(b, caption);
    b->setAutoDefault(false);
    return b;
}

QGroupBox *Group(const char *title, QLayout *layout)
{
    auto *g = new QGroupBox;
    if (title)
        SetUiText(g, title);
    g->setLayout(layout);
    return g;
}

// The component names of the controls, in the order of CounterControl.
constexpr const char *kNames[kCounterControlCount] = {
    "eSerNr",         "eBSZ",       "eFahrten",  "ePreAmpNr",     "btnReadCounter", "btnSetSerNr",     "btnSetBSZ",
    "btnSetCounter",  "btnSetPreAmpNr", "eCountAuf", "eCountZu",  "eFan",           "eBatt",           "eMac",
    "eCalibDate",     "eLastCalibDate", "eBarometer", "eAnaOutNeg", "eAnaOutPos",   "eCalNegLow",      "eCalNegHigh",
    "eCalPosLow",     "eCalPosHigh", "btnReadKalCounter", "btnSetCalCounter", "btnSetZero", "eEAdr", "eERead",
    "eEWrite",        "btnERead",   "btnEWrite", "eRAdr",         "eRRead",         "eRWrite",         "btnRRead",
    "btnRWrite",
};

} // namespace

// Registers one control. Its enum value is the index into kNames, widgets_ and controls_, and the
// widget is returned so the call can sit inside addWidget. Keeping the same value twice replaces
// the earlier adapter.
template <typename W>
W *ServiceCountersWindow::keep(CounterControl which, W *widget)
{
    const auto i = static_cast<size_t>(which);
    widget->setObjectName(Utf8Text(kNames[i]));
    widgets_[i] = widget;
    controls_[i] = MakeControl(widget);
    return widget;
}

ServiceCountersWindow::ServiceCountersWindow(const ChildContext &context)
{
    setObjectName(Utf8Text("TfHidden"));

    pages_ = new QTabWidget;
    pages_->addTab(buildCountersPage(), QString());
    memoryPage_ = buildMemoryPage();
    pages_->addTab(memoryPage_, QString());

    // The double-click callback reaches logic_, which is still null at this point; it only runs on
    // a double-click after construction.
    QStatusBar *bar = StatusBarWithLine(status_, [this] { logic_->statusLine().DoubleClicked(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(pages_);
    layout->addWidget(bar);

    // Enter moves on to the next control, as Tab does, and clears the status line; the
    // buttons take it as well (the window sees the key first).
    QList<QWidget *> enterControls = EnterMovesOn::InputControls(*this);
    // The log is taken out, so Enter there is not turned into a move to the next control.
    enterControls.removeAll(mem1_);
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        enterControls << button;
    // Focus moves first, then the logic is told; logic_ is set below, before any key can arrive.
    new EnterMovesOn(enterControls, [this](QWidget *) {
        focusNextChild();
        logic_->EnterPressed();
    }, this);

    // The cast reaches the private ServiceCountersView base, which is accessible inside the class.
    // The logic is made last, so the control arrays are already filled when it gets the view.
    logic_ = std::make_unique<ServiceCountersLogic>(context.world, static_cast<ServiceCountersView &>(*this));
    setMinimumSize(minimumSizeHint());
}

ServiceCountersWindow::~ServiceCountersWindow()
{
    logic_.reset(); // before the controls it works with
}

QWidget *ServiceCountersWindow::buildCountersPage()
{
    // Identity and counters, each with its set button.
    auto *counters = new QGridLayout;
    int line = 0;
    // One grid row per counter: a caption, an edit 110 pixels wide and a tool button with a left
    // arrow. line counts the rows used.
    for (const CounterRow &row : CounterRows()) {
        counters->addWidget(Caption(row.label), line, 0);
        counters->addWidget(keep(row.field, Edit(row.maxLength, 110)), line, 1);
        auto *set = new QToolButton;
        set->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
        counters->addWidget(keep(row.button, set), line, 2);
        ++line;
    }
    counters->addWidget(keep(CounterControl::btnReadCounter, Button(UiTextKey("Zähler- stände lesen"))), line, 0, 1, 3);
    counters->setColumnStretch(3, 1);

    // The adjustment counters in two columns: the six of every instrument on the left, the
    // four of the second generation on the right.
    auto *adjust = new QGridLayout;
    // The left half (column 0) and the right half (column 3) each have their own row counter, so
    // each fills from the top regardless of the other.
    int first = 0, second = 0;
    for (const AdjustRow &row : AdjustRows()) {
        const bool analogue = row.field == CounterControl::eAnaOutNeg || row.field == CounterControl::eAnaOutPos;
        // The heading takes the next right-hand row before eAnaOutNeg is placed. If the right side
        // has used rows 0 and 1, the heading lands on row 2 and a second-generation eAnaOutNeg on
        // row 3.
        if (row.field == CounterControl::eAnaOutNeg)
            adjust->addWidget(Caption(UiTextKey("Analogausgangsjustage")), second++, 3, 1, 2);
        const int column = row.secondGeneration ? 3 : 0;
        const int at = row.secondGeneration ? second++ : first++;
        auto *caption = Caption(row.label);
        if (analogue)
            caption->setIndent(12);
        adjust->addWidget(caption, at, column);
        adjust->addWidget(keep(row.field, Edit(kCounterFieldMaxLength, 70)), at, column + 1);
    }
    // Column 2 stays empty as a 12 pixel gap between the halves.
    adjust->setColumnMinimumWidth(2, 12);
    adjust->setColumnStretch(5, 1);

    auto *calibration = new QGridLayout;
    calibration->addWidget(Caption(UiTextKey("MB Low")), 0, 1);
    calibration->addWidget(Caption(UiTextKey("MB High")), 0, 2);
    calibration->addWidget(Caption(UiTextKey("Negativ")), 1, 0);
    calibration->addWidget(Caption(UiTextKey("Positiv")), 2, 0);
    // The row is 1 plus polarity and the column is 1 plus range. Polarity 1 with range 0 lands on
    // row 2, column 1, beside "Positiv" and under "MB Low".
    for (const CalibrationRow &row : CalibrationRows())
        calibration->addWidget(keep(row.field, Edit(kCounterFieldMaxLength, 70)), 1 + row.polarity, 1 + row.range);
    calibration->setColumnStretch(3, 1);

    auto *adjustButtons = new QHBoxLayout;
    adjustButtons->addWidget(keep(CounterControl::btnReadKalCounter, Button(UiTextKey("Zählerstände lesen"))));
    adjustButtons->addWidget(keep(CounterControl::btnSetCalCounter, Button(UiTextKey("Zählerstände setzen"))));
    adjustButtons->addWidget(keep(CounterControl::btnSetZero, Button(UiTextKey("Zähler auf Null setzen"))));
    adjustButtons->addStretch();

    auto *adjustGroup = new QVBoxLayout;
    adjustGroup->addLayout(adjust);
    adjustGroup->addWidget(Group(UiTextKey("Messwertjustage"), calibration));
    adjustGroup->addLayout(adjustButtons);

    auto *layout = new QVBoxLayout;
    layout->addWidget(Group(nullptr, counters));
    layout->addWidget(Group(UiTextKey("Zähler für Justagedaten"), adjustGroup));
    layout->addStretch();
    auto *page = new QWidget;
    page->setObjectName(Utf8Text("tsCounter"));
    page->setLayout(layout);
    return page;
}

QWidget *ServiceCountersWindow::buildMemoryPage()
{
    // Per memory: the address on the left; "Read" shows the cell, "Write" writes the value.
    auto *groups = new QVBoxLayout;
    // Each memory gets its own group. The first row holds the address edit (no length limit), Read
    // and the read-only value; the second row holds Write and the editable value.
    for (const MemoryRow &memory : MemoryRows()) {
        auto *grid = new QGridLayout;
        auto *address = keep(memory.address, Edit(0, 90));
        address->setMinimumWidth(80);
        grid->addWidget(address, 0, 0);
        grid->addWidget(keep(memory.readButton, Button(UiTextKey("Read"))), 0, 1);
        auto *read = keep(memory.readValue, Edit(0, 130));
        read->setMinimumWidth(110);
        read->setReadOnly(true);
        grid->addWidget(read, 0, 2);
        grid->addWidget(keep(memory.writeButton, Button(UiTextKey("Write"))), 1, 1);
        auto *write = keep(memory.writeValue, Edit(0, 130));
        write->setMinimumWidth(110);
        grid->addWidget(write, 1, 2);
        grid->setColumnStretch(3, 1);
        groups->addWidget(Group(memory.title, grid));
    }

    logHeading_ = new QLabel;
    logHeading_->setObjectName(Utf8Text("lblMemHeading"));
    SetUiText(logHeading_, UiTextKey("Dest  R/W  Address          Value"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    logHeading_->setFont(fixed);
    logHeading_->installEventFilter(this);
    mem1_ = new QPlainTextEdit;
    mem1_->setObjectName(Utf8Text("mem1"));
    mem1_->setReadOnly(true);
    mem1_->setUndoRedoEnabled(false); // a log: what is appended keeps no undo history
    mem1_->setFont(fixed);
    // Without wrapping, each log line stays one line, aligned under the fixed-width heading.
    mem1_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto *layout = new QVBoxLayout;
    layout->addLayout(groups);
    layout->addWidget(logHeading_);
    layout->addWidget(mem1_, 1);
    auto *page = new QWidget;
    page->setObjectName(Utf8Text("tsMemory"));
    page->setLayout(layout);
    return page;
}

// After the base handling, the parent frame is grown to fit, and a maximized frame is left alone.
// expandedTo works per dimension, so a 400x300 frame with a 520x280 minimum becomes 520x300.
void ServiceCountersWindow::showEvent(QShowEvent *event)
{
    ChildView::showEvent(event);
    // A stored layout smaller than the controls need grows the frame around the window.
    if (QWidget *frame = parentWidget(); frame && !frame->isMaximized()) {
        frame->setMinimumSize(frame->minimumSizeHint());
        frame->resize(frame->size().expandedTo(frame->minimumSize()));
    }
}

bool ServiceCountersWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only a double-click on the log heading is consumed; every other event goes to the base
    // filter.
    if (watched == logHeading_ && event->type() == QEvent::MouseButtonDblClick) {
        logic_->LogHeadingDoubleClicked();
        return true;
    }
    return ChildView::eventFilter(watched, event);
}

// The tab captions are set by index; the other captions are reloaded through ReloadUiTexts.
void ServiceCountersWindow::initTexts()
{
    setWindowTitle(UiText("KT350 Serien-Nr. und Zählerstände"));
    pages_->setTabText(kCountersPage, UiText("Zähler"));
    pages_->setTabText(kMemoryPage, UiText("Speichermonitor"));
    ReloadUiTexts(this);
    // the captions of another language may need more room
    setMinimumSize(minimumSizeHint());
}

QLabel *ServiceCountersWindow::statusLine() const { return status_; }

void ServiceCountersWindow::showStatus(const QString &text, bool error) { status_->showText(text, error); }

void ServiceCountersWindow::setMemoryPageVisible(bool visible) { pages_->setTabVisible(kMemoryPage, visible); }

void ServiceCountersWindow::appendLogLine(const QString &line) { mem1_->appendPlainText(line); }

void ServiceCountersWindow::clearLog() { mem1_->clear(); }

} // namespace kt350
