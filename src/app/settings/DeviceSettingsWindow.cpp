/*
 * Builds the device settings window as four tab pages of Qt widgets. Each widget the logic needs
 * is registered under its Dc value through keep, which stores both the raw widget and an adapter
 * made by MakeControl. The constructor builds all pages, the bottom buttons and the status bar
 * first, and only then creates DeviceSettingsLogic with this window as its DeviceSettingsView, so
 * the lookups behind control and widget are filled before the logic exists. The view methods below
 * pass the logic's requests on to the tab control, the system information list, the temperature
 * unit group and the status line. Texts are applied later by initTexts, which is why the pages are
 * added with empty tab titles.
 */
#include "app/settings/DeviceSettingsWindow.h"

#include "widgets/EnterMovesOn.h"
#include "widgets/StatusLine.h"
#include "widgets/ControlAdapters.h"
#include "widgets/TInterSpinEdit.h"
#include "widgets/TTextSpin.h"
#include "widgets/WidgetColors.h"
#include "core/UiText.h"
#include "core/Utf8Text.h"
#include "widgets/WidgetTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <iterator>

namespace kt350 {

namespace {

// These helpers create widgets without a parent. Each widget is reparented when its layout is
// installed on a page, so the window's widget tree owns it. A plain caption gets no object name.
QLabel *Caption(const char *text)
{
    auto *l = new QLabel;
    SetUiText(l, text);
    return l;
}

// A sunken panel, at least 90 pixels wide and indented by 3 pixels, that shows a value the user
// does not edit, such as a version text.
QLabel *Panel(const char *name)
{
    auto *p = new QLabel;
    p->setObjectName(Utf8Text(name));
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setMinimumWidth(90);
    p->setIndent(3);
    return p;
}

// Shows a two-digit day and month and a four-digit year, separated by dots, with a calendar popup.
// No date before the first day of 1900 can be picked, and the initial value stays until the logic
// sets one.
QDateEdit *DatePicker(const char *name)
{
    auto *d = new QDateEdit;
    d->setObjectName(Utf8Text(name));
    d->setDisplayFormat(Utf8Text("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setDate(QDate(2000, 1, 1));
    return d;
}

// Only the duration field on the record page passes true for duration.
TInterSpinEdit *SpinEdit(const char *name, WidgetTimer *timer, bool duration = false)
{
    auto *e = new TInterSpinEdit(nullptr, timer);
    e->setObjectName(Utf8Text(name));
    e->setDurationTyp(duration);
    return e;
}

// The caller gives the minimum width: 80 for brightness, 110 for language and unit, 230 for start
// mode. The height is fixed at 26 pixels.
TTextSpin *TextSpin(const char *name, WidgetTimer *timer, int width)
{
    auto *t = new TTextSpin(nullptr, timer);
    t->setObjectName(Utf8Text(name));
    t->setFontColor(colors::WindowText);
    t->setLimiter(true);
    t->setFontAutom(false);
    t->setMinimumWidth(width);
    t->setFixedHeight(26);
    return t;
}

QCheckBox *CheckBox(const char *name, const char *caption)
{
    auto *c = new QCheckBox;
    SetUiText(c, caption);
    c->setObjectName(Utf8Text(name));
    return c;
}

QPushButton *Button(const char *name, const char *caption)
{
    auto *b = new QPushButton;
    SetUiText(b, caption);
    b->setObjectName(Utf8Text(name));
    return b;
}

// Values are right-aligned, and the field is at most 90 pixels wide.
QLineEdit *Edit(const char *name)
{
    auto *e = new QLineEdit;
    e->setObjectName(Utf8Text(name));
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(90);
    return e;
}

// The group takes over the layout, and with it the widgets in that layout.
QGroupBox *Group(const char *title, QLayout *layout)
{
    auto *g = new QGroupBox;
    SetUiText(g, title);
    g->setLayout(layout);
    return g;
}

} // namespace

// Records a widget under its Dc index in two parallel arrays. widgets_ keeps the non-owning
// pointer that widget() returns, and controls_ owns the adapter that control() hands to the logic.
// The widget is returned unchanged so the call can sit inside addWidget. Keeping the same Dc twice
// replaces the earlier adapter.
template <typename W>
W *DeviceSettingsWindow::keep(Dc which, W *widget)
{
    const auto i = static_cast<size_t>(which);
    widgets_[i] = widget;
    controls_[i] = MakeControl(widget);
    return widget;
}

DeviceSettingsWindow::DeviceSettingsWindow(const ChildContext &context)
{
    setObjectName(Utf8Text("TfEinstell"));

    pages_ = new QTabWidget;
    // Tabs follow the order of the addTab calls: general, record, analogue output, system
    // information. initTexts assigns the titles by the same index.
    pages_->addTab(buildGeneralPage(context.widgetTimer), QString());
    pages_->addTab(buildRecordPage(context.widgetTimer), QString());
    pages_->addTab(buildAnaloguePage(), QString());
    pages_->addTab(buildSysInfoPage(), QString());

    auto *bottom = new QHBoxLayout;
    // The two transfer buttons are kept for the logic. The close button is not kept; it is wired
    // straight to closeWindow.
    bottom->addWidget(keep(Dc::btnDownload, Button("btnDownload", UiTextKey("Von KT350 lesen"))));
    bottom->addWidget(keep(Dc::btnUpload, Button("btnUpload", UiTextKey("In KT350 schreiben"))));
    bottom->addStretch();
    auto *close = Button("btnClose", UiTextKey("S&chließen"));
    connect(close, &QPushButton::clicked, this, [this] { closeWindow(); });
    bottom->addWidget(close);

    // The lambda dereferences logic_ when it is called, not when it is built, so it uses the logic
    // created further down.
    QStatusBar *bar = StatusBarWithLine(status_, [this] { logic_->statusLine().DoubleClicked(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(pages_);
    layout->addLayout(bottom);
    layout->addWidget(bar);

    // Enter moves on to the next control, as Tab does (not in the system information list).
    QList<QWidget *> inputs = EnterMovesOn::InputControls(*this);
    inputs.removeAll(lvSysInfo_);
    // The EnterMovesOn object is parented to the window, which deletes it.
    new EnterMovesOn(inputs, [this](QWidget *) { focusNextChild(); }, this);

    // The cast selects the privately inherited DeviceSettingsView base, which is accessible here
    // inside the class. The logic is created last, so the page builders have already filled
    // widgets_ and controls_ through keep.
    logic_ = std::make_unique<DeviceSettingsLogic>(context.world, static_cast<DeviceSettingsView &>(*this));
    // The window is never made smaller than its controls need.
    setMinimumSize(minimumSizeHint());
}

void DeviceSettingsWindow::initTexts()
{
    setWindowTitle(UiText("KT350-Einstellungen"));
    const char *const pageTitles[] = {UiTextKey("Allgemein"), UiTextKey("Messwertaufzeichnung"), UiTextKey("Analogausgang"),
                                      UiTextKey("Systeminfo")};
    // The loop stops at the smaller of the tab count and the number of titles. An extra tab would
    // keep an empty title instead of reading past the array.
    for (int page = 0; page < pages_->count() && page < int(std::size(pageTitles)); ++page)
        pages_->setTabText(page, UiText(pageTitles[page]));
    lvSysInfo_->setHeaderLabels({UiText("Eigenschaft"), UiText("Wert")});
    ReloadUiTexts(this);
    // the captions of another language may need more room
    setMinimumSize(minimumSizeHint());
}

DeviceSettingsWindow::~DeviceSettingsWindow()
{
    logic_.reset(); // before the controls it works with
}

// Builds the general page as two columns of group boxes. The widgets are registered through keep
// as a side effect of the layout calls.
QWidget *DeviceSettingsWindow::buildGeneralPage(WidgetTimer *timer)
{
    auto *version = new QGridLayout;
    version->addWidget(Caption(UiTextKey("Firmware:")), 0, 0);
    version->addWidget(keep(Dc::panKTVersion, Panel("panKTVersion")), 0, 1);
    version->addWidget(Caption(UiTextKey("NutOS:")), 1, 0);
    version->addWidget(keep(Dc::panOSVersion, Panel("panOSVersion")), 1, 1);

    auto *clock = new QGridLayout;
    clock->addWidget(keep(Dc::dtpKTDate, DatePicker("dtpKTDate")), 0, 0);
    clock->addWidget(keep(Dc::iseKTTime, SpinEdit("iseKTTime", timer)), 0, 1);
    clock->addWidget(keep(Dc::btnUhrRead, Button("btnUhrRead", UiTextKey("Uhr lesen"))), 1, 0);
    clock->addWidget(keep(Dc::btnUhrSet, Button("btnUhrSet", UiTextKey("Uhr stellen"))), 1, 1);
    // The sync button spans both columns of the clock grid's third row.
    clock->addWidget(keep(Dc::btnUhrSync, Button("btnUhrSync", UiTextKey("Auf Systemzeit stellen"))), 2, 0, 1, 2);

    auto *display = new QVBoxLayout;
    display->addWidget(keep(Dc::tsDisplay, TextSpin("tsDisplay", timer, 80)));

    auto *beep = new QVBoxLayout;
    beep->addWidget(keep(Dc::cbKeyBeep, CheckBox("cbKeyBeep", UiTextKey("Ton bei Tastendruck"))));
    beep->addWidget(keep(Dc::cbEventBeep, CheckBox("cbEventBeep", UiTextKey("Ton bei Ereignis"))));

    auto *zero = new QGridLayout;
    // Both zeroing check boxes span two columns, so the interval caption and its field can share
    // the row below.
    zero->addWidget(keep(Dc::cbZeroAtStart, CheckBox("cbZeroAtStart", UiTextKey("Bei Programmstart"))), 0, 0, 1, 2);
    zero->addWidget(keep(Dc::cbNullIntervall, CheckBox("cbNullIntervall", UiTextKey("In Intervallen (Auto-Nullen)"))), 1, 0, 1, 2);
    zero->addWidget(Caption(UiTextKey("Intervall:")), 2, 0);
    zero->addWidget(keep(Dc::iseAutNullInter, SpinEdit("iseAutNullInter", timer)), 2, 1);

    auto *language = new QVBoxLayout;
    language->addWidget(keep(Dc::tsKTLanguage, TextSpin("tsKTLanguage", timer, 110)));
    auto *unit = new QVBoxLayout;
    unit->addWidget(keep(Dc::tsKTTempUnit, TextSpin("tsKTTempUnit", timer, 110)));
    // The temperature unit group is held in gbTempUnit_ so that setTempUnitGroupVisible can show
    // or hide it as a whole. Its object name is set afterwards, because Group gives none.
    gbTempUnit_ = Group(UiTextKey("Temperatureinheit"), unit);
    gbTempUnit_->setObjectName(Utf8Text("gbTempUnit"));

    auto *clockGroup = Group(UiTextKey("KT350 Datum und Uhrzeit"), clock);
    clockGroup->setObjectName(Utf8Text("gbDatum"));

    // Two columns: version, clock and zeroing on the left; the single values on the right.
    auto *left = new QVBoxLayout;
    left->addWidget(Group(UiTextKey("Version"), version));
    left->addWidget(clockGroup);
    left->addWidget(Group(UiTextKey("Nullpunktabgleich"), zero));
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(Group(UiTextKey("Displayhelligkeit"), display));
    right->addWidget(Group(UiTextKey("Signalton"), beep));
    right->addWidget(Group(UiTextKey("KT350 Sprache"), language));
    right->addWidget(gbTempUnit_);
    right->addStretch();
    auto *grid = new QHBoxLayout;
    // A stretch of 1 on both columns splits spare width evenly between them.
    grid->addLayout(left, 1);
    grid->addLayout(right, 1);

    auto *page = new QWidget;
    page->setObjectName(Utf8Text("tsAllgemein"));
    page->setLayout(grid);
    return page;
}

QWidget *DeviceSettingsWindow::buildRecordPage(WidgetTimer *timer)
{
    // The grid columns are caption, date, time and an extra button. Column 4 takes all spare
    // width, which keeps the controls to the left.
    auto *mem = new QGridLayout;
    mem->addWidget(Caption(UiTextKey("Start:")), 0, 0);
    mem->addWidget(keep(Dc::dtpStartDate, DatePicker("dtpStartDate")), 0, 1);
    mem->addWidget(keep(Dc::iseStartTime, SpinEdit("iseStartTime", timer)), 0, 2);
    mem->addWidget(keep(Dc::btn5Minute, Button("btn5Minute", UiTextKey("in 3 Minuten"))), 0, 3);
    mem->addWidget(Caption(UiTextKey("Ende:")), 1, 0);
    mem->addWidget(keep(Dc::dtpStopDate, DatePicker("dtpStopDate")), 1, 1);
    mem->addWidget(keep(Dc::iseStopTime, SpinEdit("iseStopTime", timer)), 1, 2);
    mem->addWidget(Caption(UiTextKey("Dauer:")), 2, 0);
    mem->addWidget(keep(Dc::iseDuration, SpinEdit("iseDuration", timer, true)), 2, 1);
    mem->addWidget(Caption(UiTextKey("Speicherintervall:")), 3, 0);
    mem->addWidget(keep(Dc::iseMeasInt, SpinEdit("iseMeasInt", timer)), 3, 1);
    mem->addWidget(Caption(UiTextKey("Startmodus")), 4, 0);
    // The start mode spin spans columns 1 and 2, and the Auto-Aus check box sits under it in row
    // 5.
    mem->addWidget(keep(Dc::tsStartMode, TextSpin("tsStartMode", timer, 230)), 4, 1, 1, 2);
    mem->addWidget(keep(Dc::cbAutoOff, CheckBox("cbAutoOff", UiTextKey("Auto-Aus"))), 5, 1);
    mem->setColumnStretch(4, 1);

    auto *group = Group(UiTextKey("Messwertspeicherung"), mem);
    group->setObjectName(Utf8Text("gbMem"));
    auto *layout = new QVBoxLayout;
    layout->addWidget(group);
    layout->addStretch();
    auto *page = new QWidget;
    page->setObjectName(Utf8Text("tsRecord"));
    page->setLayout(layout);
    return page;
}

QWidget *DeviceSettingsWindow::buildAnaloguePage()
{
    // Builds one limits grid: voltage, current and ion count edits in rows 0 to 2, each with its
    // unit caption, and column 2 stretching to keep them left. The lambda captures this because
    // keep is a member.
    const auto limits = [this](Dc volts, const char *vName, Dc amps, const char *aName, Dc ions, const char *iName) {
        auto *g = new QGridLayout;
        g->addWidget(keep(volts, Edit(vName)), 0, 0);
        g->addWidget(Caption(UiTextKey("V")), 0, 1);
        g->addWidget(keep(amps, Edit(aName)), 1, 0);
        g->addWidget(Caption(UiTextKey("mA")), 1, 1);
        g->addWidget(keep(ions, Edit(iName)), 2, 0);
        g->addWidget(Caption(UiTextKey(" * 1000 Ionen")), 2, 1);
        g->setColumnStretch(2, 1);
        return g;
    };
    auto *layout = new QHBoxLayout;
    // The upper limits group is placed to the left of the lower one; both use the same lambda with
    // different Dc values and names.
    layout->addWidget(Group(UiTextKey("Grenzen oben"),
                            limits(Dc::eAnaSpannungMax, "eAnaSpannungMax", Dc::eAnaStromMax, "eAnaStromMax", Dc::eIonenMax, "eIonenMax")));
    layout->addWidget(Group(UiTextKey("Grenzen unten"),
                            limits(Dc::eAnaSpannungMin, "eAnaSpannungMin", Dc::eAnaStromMin, "eAnaStromMin", Dc::eIonenMin, "eIonenMin")));
    auto *outer = new QVBoxLayout;
    outer->addLayout(layout);
    outer->addStretch();
    auto *page = new QWidget;
    page->setObjectName(Utf8Text("tsAnalog"));
    page->setLayout(outer);
    return page;
}

// The system information list is held in lvSysInfo_ and is not registered through keep. The logic
// reaches it only through clearSysInfo, addSysInfoLine and focusSysInfoList, and initTexts sets
// its headers. Its first column starts 200 pixels wide.
QWidget *DeviceSettingsWindow::buildSysInfoPage()
{
    lvSysInfo_ = new QTreeWidget;
    lvSysInfo_->setObjectName(Utf8Text("lvSysInfo"));
    lvSysInfo_->setRootIsDecorated(false);
    lvSysInfo_->setColumnCount(2);
    lvSysInfo_->header()->resizeSection(0, 200);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(keep(Dc::btnAbrufen, Button("btnAbrufen", UiTextKey("Abfragen"))));
    buttons->addWidget(keep(Dc::btnExportInfo, Button("btnExportInfo", UiTextKey("In Meldungsliste exportieren"))));
    buttons->addStretch();
    auto *layout = new QVBoxLayout;
    layout->addWidget(lvSysInfo_);
    layout->addLayout(buttons);
    auto *page = new QWidget;
    page->setObjectName(Utf8Text("tsSysInfo"));
    page->setLayout(layout);
    return page;
}

// Neither lookup checks bounds, so which must be below kDcCount. widget returns nullptr for a Dc
// that was never kept. control dereferences the stored adapter, so it may only be asked for a Dc
// that was passed to keep.
QWidget *DeviceSettingsWindow::widget(Dc which) const { return widgets_[static_cast<size_t>(which)]; }

Control &DeviceSettingsWindow::control(Dc which) { return *controls_[static_cast<size_t>(which)]; }

void DeviceSettingsWindow::showEvent(QShowEvent *event)
{
    // Example: a frame of 400 by 300 with a minimum of 500 by 250 is resized to 500 by 300. A
    // maximized frame is left as it is.
    ChildView::showEvent(event);
    // A stored layout smaller than the controls need grows the frame around the window.
    if (QWidget *frame = parentWidget(); frame && !frame->isMaximized()) {
        frame->setMinimumSize(frame->minimumSizeHint());
        frame->resize(frame->size().expandedTo(frame->minimumSize()));
    }
}

void DeviceSettingsWindow::setTempUnitGroupVisible(bool visible) { gbTempUnit_->setVisible(visible); }

void DeviceSettingsWindow::showStatus(const QString &text, bool error)
{
    status_->showText(text, error);
}

// The warning box is modal and carries the window title.
void DeviceSettingsWindow::showProgramError(const QString &text) { QMessageBox::warning(this, windowTitle(), text); }

void DeviceSettingsWindow::clearSysInfo() { lvSysInfo_->clear(); }

void DeviceSettingsWindow::addSysInfoLine(const QString &name, const QString &value)
{
    // The item is appended after the existing rows and owned by the list, so clearSysInfo deletes
    // it.
    new QTreeWidgetItem(lvSysInfo_, {name, value});
}

void DeviceSettingsWindow::focusSysInfoList() { lvSysInfo_->setFocus(); }
// Page indices match the addTab order in the constructor.
int DeviceSettingsWindow::currentPage() const { return pages_->currentIndex(); }
void DeviceSettingsWindow::setCurrentPage(int page) { pages_->setCurrentIndex(page); }

} // namespace kt350
