/*
 * Builds the manual-mode window of four tab pages (analogue outputs, preamplifier offsets,
 * amplifier balance, fan and electrode control) above a close button and a status line, and hands
 * itself as the ManualModeView to a ManualModeLogic. keep files each control the logic works with
 * under its Mc value, as the widget and a Control adapter; the LEDs and the stg1_ grid are reached
 * through led, setGridCell and gridCell. The logic is created only after every page is built, and
 * the tab titles and LED captions come from initTexts, not from the builders.
 */
#include "app/service/ManualModeWindow.h"

#include "core/UiText.h"
#include "core/Utf8Text.h"
#include "widgets/ControlAdapters.h"
#include "widgets/EnterMovesOn.h"
#include "widgets/StatusLine.h"
#include "widgets/TLedCheck.h"
#include "widgets/TTextSpin.h"
#include "widgets/WidgetColors.h"
#include "widgets/WidgetTexts.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>

namespace kt350 {

namespace {

// Caption label whose text is set from a text key by SetUiText.
QLabel *Caption(const char *text)
{
    auto *l = new QLabel;
    SetUiText(l, text);
    return l;
}

// Not an auto-default button, so Return is not taken as a click on it.
QPushButton *Button(const char *name, const char *caption)
{
    auto *b = new QPushButton;
    SetUiText(b, caption);
    b->setObjectName(Utf8Text(name));
    b->setAutoDefault(false);
    return b;
}

// A small "?" button that reads a value.
QPushButton *AskButton(const char *name)
{
    auto *b = Button(name, "?");
    // Wide enough for two question marks plus 16 pixels, so every ask button has the same narrow
    // width whatever the font.
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("??")) + 16);
    return b;
}

// Numbers are right-aligned in a field of fixed width, 70 pixels unless the caller gives another
// (44 for the offset steps and the waiting time).
QLineEdit *Edit(const char *name, int width = 70)
{
    auto *e = new QLineEdit;
    e->setObjectName(Utf8Text(name));
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(width);
    return e;
}

// A value display: a sunken, right-aligned label at least `width` pixels wide; the balance page
// uses it for the two ion readings.
QLabel *Panel(const char *name, int width)
{
    auto *p = new QLabel;
    p->setObjectName(Utf8Text(name));
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    p->setMinimumWidth(width);
    return p;
}

QGroupBox *Group(const char *title, QLayout *layout)
{
    auto *g = new QGroupBox;
    SetUiText(g, title);
    g->setLayout(layout);
    return g;
}

QWidget *Page(const char *name, QLayout *layout)
{
    auto *page = new QWidget;
    page->setObjectName(Utf8Text(name));
    page->setLayout(layout);
    return page;
}

// Quick values of the analogue outputs, in volts.
constexpr int kQuickVolts[] = {0, 1, 2, 3, 5, 7, 10};

} // namespace

template <typename W>
W *ManualModeWindow::keep(Mc which, W *widget)
{
    // Mc is used as an array index, so each Mc value must lie below the size of widgets_ and
    // controls_; a second keep with the same value overwrites the first.
    const auto i = static_cast<size_t>(which);
    widgets_[i] = widget;
    controls_[i] = MakeControl(widget);
    return widget;
}

ManualModeWindow::ManualModeWindow(const ChildContext &context)
{
    setObjectName(Utf8Text("TfEinstellung"));

    pages_ = new QTabWidget;
    pages_->setUsesScrollButtons(false); // every page title shown
    // Pages are added with empty titles; initTexts sets them from the text keys.
    pages_->addTab(buildOutputPage(), QString());
    pages_->addTab(buildOffsetPage(), QString());
    pages_->addTab(buildBalancePage(context.widgetTimer), QString());
    pages_->addTab(buildRemotePage(context.widgetTimer), QString());

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    auto *close = Button("btnClose", UiTextKey("S&chließen"));
    connect(close, &QPushButton::clicked, this, [this] { closeWindow(); });
    bottom->addWidget(close);

    QStatusBar *bar = StatusBarWithLine(status_, [this] { logic_->statusLine().DoubleClicked(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(pages_);
    layout->addLayout(bottom);
    layout->addWidget(bar);

    // Return in any input control moves the focus to the next child.
    new EnterMovesOn(EnterMovesOn::InputControls(*this), [this](QWidget *) { focusNextChild(); }, this);

    // Created last, once the pages have filled widgets_, controls_, leds_ and stg1_, which it
    // reaches through the view.
    logic_ = std::make_unique<ManualModeLogic>(context.world, static_cast<ManualModeView &>(*this));
    // The window cannot be made smaller than its built layout needs.
    setMinimumSize(minimumSizeHint());
}

ManualModeWindow::~ManualModeWindow()
{
    logic_.reset(); // before the controls it works with
}

QWidget *ManualModeWindow::buildOutputPage()
{
    auto *grid = new QGridLayout;
    // Builds one output row: caption, value field, unit and seven quick-value buttons. Each
    // button's tag is tagBase plus its volts, so the positive row gives 0 to 10 and the negative
    // row 20 to 30; 5 V on the negative row calls QuickValueClick(25) and is named btnQuickNeg5.
    const auto output = [&](int row, const char *caption, Mc field, const char *name, int tagBase, const char *buttonPrefix) {
        grid->addWidget(Caption(caption), row, 0);
        grid->addWidget(keep(field, Edit(name)), row, 1);
        grid->addWidget(Caption(UiTextKey("V")), row, 2);
        auto *quick = new QHBoxLayout;
        quick->setSpacing(2);
        for (int volts : kQuickVolts) {
            const int tag = tagBase + volts;
            auto *b = new QPushButton(QString::number(volts));
            b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(buttonPrefix)).arg(volts));
            b->setAutoDefault(false);
            b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("10")) + 16);
            b->setProperty("tag", tag);
            connect(b, &QPushButton::clicked, this, [this, tag] { logic_->QuickValueClick(tag); });
            quick->addWidget(b);
        }
        grid->addLayout(quick, row, 3);
    };
    output(0, UiTextKey("Negativer Ausgang"), Mc::eOutNeg, "eOutNeg", 20, "btnQuickNeg");
    output(1, UiTextKey("Positver Ausgang"), Mc::eOutPos, "eOutPos", 0, "btnQuickPos");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(keep(Mc::btnNegOut, Button("btnNegOut", UiTextKey("Ausgänge setzen"))));
    buttons->addWidget(keep(Mc::btnGetOutPos, AskButton("btnGetOutPos")));
    buttons->addStretch();
    grid->addLayout(buttons, 2, 0, 1, 4);
    // The empty fifth column takes the spare width, keeping the rows packed to the left.
    grid->setColumnStretch(4, 1);

    auto *layout = new QVBoxLayout;
    layout->addWidget(Group(UiTextKey("D/A-Wandler für Analog-Ausgang"), grid));
    layout->addStretch();
    return Page("tsAnalog", layout);
}

QWidget *ManualModeWindow::buildOffsetPage()
{
    // One electrode's group: the Mc values and object names of its two relay voltages, its send
    // and ask buttons, and the first of its eight step fields.
    struct Electrode {
        const char *title;
        Mc off, on, send, ask;
        const char *offName, *onName, *sendName, *askName;
        Mc firstStep;
        const char *stepPrefix;
    };
    const Electrode electrodes[] = {
        {UiTextKey("Positve Elektrode"), Mc::eDACPosAus, Mc::eDACPosEin, Mc::btnPosOffset, Mc::btnGetOffsetPos, "eDACPosAus",
         "eDACPosEin", "btnPosOffset", "btnGetOffsetPos", Mc::eInkPOff0, "eInkPOff"},
        {UiTextKey("Negative Elektrode"), Mc::eDACNegAus, Mc::eDACNegEin, Mc::btnNegOffset, Mc::btnGetOffsetNeg, "eDACNegAus",
         "eDACNegEin", "btnNegOffset", "btnGetOffsetNeg", Mc::eInkNOff0, "eInkNOff"},
    };
    const char *const stepCaptions[] = {UiTextKey("MB 0"), UiTextKey("MB 1"), UiTextKey("MB 2"), UiTextKey("MB 3"),
                                        UiTextKey("MB 4"), UiTextKey("MB 5"), UiTextKey("MB 6"), UiTextKey("Ink MB 7")};
    auto *row = new QHBoxLayout;
    for (const Electrode &e : electrodes) {
        auto *g = new QGridLayout;
        g->addWidget(Caption(UiTextKey("Relais Aus")), 0, 0);
        g->addWidget(keep(e.off, Edit(e.offName)), 0, 1);
        g->addWidget(Caption(UiTextKey("V")), 0, 2);
        g->addWidget(Caption(UiTextKey("Relais Ein")), 1, 0);
        g->addWidget(keep(e.on, Edit(e.onName)), 1, 1);
        g->addWidget(Caption(UiTextKey("V")), 1, 2);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(keep(e.send, Button(e.sendName, UiTextKey("Senden"))));
        buttons->addWidget(keep(e.ask, AskButton(e.askName)));
        buttons->addStretch();
        g->addLayout(buttons, 2, 0, 1, 3);
        auto *steps = new QGridLayout;
        steps->setHorizontalSpacing(4);
        for (int range = 0; range < 8; ++range) {
            // The step fields take the eight Mc values from firstStep on, so the enum must list
            // them consecutively from eInkPOff0 and from eInkNOff0.
            const auto which = static_cast<Mc>(static_cast<int>(e.firstStep) + range);
            auto *field = keep(which, Edit(QStringLiteral("%1%2").arg(QLatin1String(e.stepPrefix)).arg(range).toLatin1().constData(), 44));
            // Display only: read-only and without focus, so moving on with Return never stops on
            // them.
            field->setReadOnly(true);
            field->setFocusPolicy(Qt::NoFocus);
            // Four rows in two column pairs: range 5 lands in row 1 with its caption in column 2
            // and its field in column 3.
            steps->addWidget(Caption(stepCaptions[range]), range % 4, (range / 4) * 2);
            steps->addWidget(field, range % 4, (range / 4) * 2 + 1);
        }
        g->addLayout(steps, 3, 0, 1, 4);
        g->setColumnStretch(3, 1);
        row->addWidget(Group(e.title, g));
    }
    auto *outer = new QVBoxLayout;
    outer->addLayout(row);
    outer->addStretch();
    auto *layout = new QVBoxLayout;
    layout->addWidget(Group(UiTextKey("D/A-Wandler für Offset Vorverstärker"), outer));
    return Page("tsOffset", layout);
}

QWidget *ManualModeWindow::buildBalancePage(WidgetTimer *timer)
{
    const auto electrode = [&](const char *title, Mc reading, const char *readingName, Mc spin, const char *spinName, Mc ask,
                               const char *askName) {
        auto *g = new QGridLayout;
        // Double clicks on the reading reach eventFilter, which asks the logic for live values.
        auto *label = keep(reading, Panel(readingName, 100));
        label->installEventFilter(this);
        g->addWidget(label, 0, 0, 1, 2);
        auto *s = new TTextSpin(nullptr, timer);
        s->setObjectName(Utf8Text(spinName));
        s->setFontColor(colors::WindowText);
        s->setColTxtBack(colors::Window);
        s->setLimiter(true);
        s->setFontAutom(false);
        s->setMinimumWidth(90);
        s->setFixedHeight(26);
        g->addWidget(keep(spin, s), 1, 0);
        g->addWidget(keep(ask, AskButton(askName)), 1, 1);
        return Group(title, g);
    };
    auto *left = new QVBoxLayout;
    left->addWidget(electrode(UiTextKey("Negative Elektrode"), Mc::labIonNeg, "labIonNeg", Mc::tsMBNeg, "tsMBNeg", Mc::btnGetMBNeg,
                              "btnGetMBNeg"));
    left->addWidget(electrode(UiTextKey("Positive Elektrode"), Mc::labIonPos, "labIonPos", Mc::tsMBPos, "tsMBPos", Mc::btnGetMBPos,
                              "btnGetMBPos"));
    auto *hint = Caption(UiTextKey("Abfrage mit Doppelklick in Messwert"));
    hint->setWordWrap(true);
    left->addWidget(hint);
    left->addStretch();

    // Nine rows by three columns; row 0 and column 0 are filled with the button colour as fixed
    // cells, the others hold right-aligned values.
    stg1_ = new QTableWidget(9, 3);
    stg1_->setObjectName(Utf8Text("stg1"));
    stg1_->horizontalHeader()->hide();
    stg1_->verticalHeader()->hide();
    stg1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stg1_->setSelectionMode(QAbstractItemView::NoSelection);
    stg1_->setFocusPolicy(Qt::NoFocus);
    stg1_->verticalHeader()->setDefaultSectionSize(stg1_->fontMetrics().height() + 4);
    stg1_->horizontalHeader()->setStretchLastSection(true);
    stg1_->setColumnWidth(0, 100);
    stg1_->setColumnWidth(1, 110);
    stg1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stg1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 3; ++column) {
            auto *item = new QTableWidgetItem;
            const bool fixed = row == 0 || column == 0;
            if (fixed)
                item->setBackground(stg1_->palette().button());
            if (column > 0 && row > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Every cell gets an item now, so setGridCell and gridCell find one anywhere inside 9
            // by 3.
            stg1_->setItem(row, column, item);
        }
    }
    // Tall enough for all nine rows plus the frame, since both scroll bars are switched off.
    stg1_->setFixedHeight(9 * stg1_->verticalHeader()->defaultSectionSize() + 2 * stg1_->frameWidth());
    // At least 100 pixels are left for the stretching last column beside the first two.
    stg1_->setMinimumWidth(100 + 110 + 100 + 2 * stg1_->frameWidth());

    auto *controls = new QHBoxLayout;
    controls->addWidget(Caption(UiTextKey("Wartezeit")));
    controls->addWidget(keep(Mc::eWartezeit, Edit("eWartezeit", 44)));
    controls->addWidget(Caption(UiTextKey("s")));
    controls->addStretch();
    controls->addWidget(keep(Mc::btnStart, Button("btnStart", UiTextKey("Start"))));
    controls->addWidget(keep(Mc::btnStop, Button("btnStop", UiTextKey("Stop"))));

    auto *right = new QVBoxLayout;
    right->addWidget(stg1_);
    right->addLayout(controls);
    right->addStretch();

    auto *layout = new QHBoxLayout;
    layout->addLayout(left);
    layout->addLayout(right, 1);
    return Page("tsAbgleich", layout);
}

QWidget *ManualModeWindow::buildRemotePage(WidgetTimer *timer)
{
    // The LEDs only show state: without focus and transparent for the mouse, so a click cannot
    // toggle them. Each is as wide as the longest caption plus 60 pixels, and is stored in leds_
    // under its ManualLed value.
    const auto makeLed = [&](ManualLed which, const char *name) {
        auto *led = new TLedCheck(nullptr, timer);
        led->setObjectName(Utf8Text(name));
        led->setFocusPolicy(Qt::NoFocus);
        led->setAttribute(Qt::WA_TransparentForMouseEvents);
        led->setLedCol(colors::Yellow);
        led->setMinimumWidth(led->fontMetrics().horizontalAdvance(QStringLiteral("Elektrode Auf")) + 60);
        leds_[static_cast<size_t>(which)] = led;
        return led;
    };
    auto *fan = new QGridLayout;
    fan->addWidget(makeLed(ManualLed::Luefter, "ledLuefter"), 0, 0, 1, 3);
    fan->addWidget(keep(Mc::btnLuefterEin, Button("btnLuefterEin", UiTextKey("Lüfter Ein"))), 1, 0);
    fan->addWidget(keep(Mc::btnLuefterAus, Button("btnLuefterAus", UiTextKey("Lüfter Aus"))), 1, 1);
    fan->addWidget(keep(Mc::btnReadLuefter, AskButton("btnReadLuefter")), 1, 2);
    fan->setColumnStretch(3, 1);

    auto *shutter = new QGridLayout;
    shutter->addWidget(makeLed(ManualLed::ElektrodeZu, "ledElektrodeZu"), 0, 0);
    shutter->addWidget(makeLed(ManualLed::ElektrodeAuf, "ledElektrodeAuf"), 0, 1);
    shutter->addWidget(keep(Mc::btnElektrodeZu, Button("btnElektrodeZu", UiTextKey("Elektrode Zu"))), 1, 0);
    shutter->addWidget(keep(Mc::btnElektrodeAuf, Button("btnElektrodeAuf", UiTextKey("Elektrode Auf"))), 1, 1);
    shutter->addWidget(keep(Mc::btnGetElektrode, AskButton("btnGetElektrode")), 1, 2);
    shutter->setColumnStretch(3, 1);

    auto *layout = new QVBoxLayout;
    layout->addWidget(Group(UiTextKey("Lüfter"), fan));
    layout->addWidget(Group(UiTextKey("Elektrode"), shutter));
    layout->addStretch();
    return Page("tsAggregate", layout);
}

void ManualModeWindow::initTexts()
{
    setWindowTitle(UiText("Manueller Modus"));
    const char *const pageTitles[] = {UiTextKey("Analog Ausgang"), UiTextKey("Offseteinstellung"), UiTextKey("Verstärkerabgleich"),
                                      UiTextKey("Fernbedienung Aggregate")};
    // Stops at the smaller of the page count and the four titles.
    for (int page = 0; page < pages_->count() && page < int(std::size(pageTitles)); ++page)
        pages_->setTabText(page, UiText(pageTitles[page]));
    leds_[static_cast<size_t>(ManualLed::Luefter)]->setCaption(UiText("Status Lüfter"));
    leds_[static_cast<size_t>(ManualLed::ElektrodeZu)]->setCaption(UiText("Elektrode Zu"));
    leds_[static_cast<size_t>(ManualLed::ElektrodeAuf)]->setCaption(UiText("Elektrode Auf"));
    ReloadUiTexts(this);
    // Translated texts may need more room, so the minimum size is taken again.
    setMinimumSize(minimumSizeHint());
}

QWidget *ManualModeWindow::widget(Mc which) const { return widgets_[static_cast<size_t>(which)]; }

// Requires that keep has filled this slot: the adapter is dereferenced without a check.
Control &ManualModeWindow::control(Mc which) { return *controls_[static_cast<size_t>(which)]; }

QLabel *ManualModeWindow::statusLine() const { return status_; }

TLedCheck *ManualModeWindow::led(ManualLed which) const { return leds_[static_cast<size_t>(which)]; }

void ManualModeWindow::showEvent(QShowEvent *event)
{
    ChildView::showEvent(event);
    // A stored layout smaller than the controls need grows the frame around the window.
    if (QWidget *frame = parentWidget(); frame && !frame->isMaximized()) {
        frame->setMinimumSize(frame->minimumSizeHint());
        // expandedTo keeps the larger of each side: a 400 by 300 frame with a 500 by 250 minimum
        // becomes 500 by 300.
        frame->resize(frame->size().expandedTo(frame->minimumSize()));
    }
}

bool ManualModeWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on either ion reading asks the logic for fresh values and is consumed, so the
    // label does not see it.
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == widget(Mc::labIonNeg) || watched == widget(Mc::labIonPos))) {
        logic_->ReadLiveValues();
        return true;
    }
    return ChildView::eventFilter(watched, event);
}

void ManualModeWindow::showStatus(const QString &text, bool error) { status_->showText(text, error); }

void ManualModeWindow::setLed(ManualLed which, bool lit, TColor colour)
{
    TLedCheck *led = leds_[static_cast<size_t>(which)];
    led->setLedCol(colour);
    led->setChecked(lit);
}

void ManualModeWindow::setGridCell(int row, int column, const QString &text)
{
    // Positions outside the 9 by 3 grid have no item and are ignored.
    if (QTableWidgetItem *item = stg1_->item(row, column))
        item->setText(text);
}

QString ManualModeWindow::gridCell(int row, int column) const
{
    const QTableWidgetItem *item = stg1_->item(row, column);
    // Empty text for a position outside the grid.
    return item ? item->text() : QString();
}

} // namespace kt350
