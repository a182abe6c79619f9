/*
 * Builds the system configuration window as five tab pages. Each widget the logic needs is
 * registered under its Sc value, either through keep with a MakeControl adapter or through
 * keepPart with a PartControl, which covers groups, the warning picture, the error memory page and
 * the LED start button. As in the device settings window, the logic is created only after all
 * pages are built. The view methods turn its requests into Qt calls on the tabs, the error memory
 * and upgrade lists, the output radio groups and the status line. Upgrade steps are addressed by
 * 1-based line numbers that map to rows of the upgrade list, which initTexts fills.
 */
#include "app/settings/SystemConfigWindow.h"

#include "app/settings/PartControl.h"
#include "app/settings/SystemConfigPictures.h"
#include "core/UiText.h"
#include "core/Utf8Text.h"
#include "widgets/ControlAdapters.h"
#include "widgets/EnterMovesOn.h"
#include "widgets/TLedButton.h"
#include "widgets/TTextSpin.h"
#include "widgets/WidgetTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <iterator>

namespace kt350 {

namespace {

// The object name is set only when one is given. Kept captions such as lblLastCalib get a name;
// plain captions do not.
QLabel *Caption(const char *text, const char *name = nullptr)
{
    auto *l = new QLabel;
    SetUiText(l, text);
    if (name)
        l->setObjectName(Utf8Text(name));
    return l;
}

// The width bounds the field: 140 gives between 70 and 140 pixels, and 60 gives exactly 60.
// Read-only fields take focus only by click, so Tab skips them.
QLineEdit *Edit(const char *name, int width = 90, bool readOnly = false)
{
    auto *e = new QLineEdit;
    e->setObjectName(Utf8Text(name));
    e->setMaximumWidth(width);
    e->setMinimumWidth(std::min(width, 70));
    e->setReadOnly(readOnly);
    if (readOnly)
        e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

// A hidden edit is still kept as a control, so it can hold a value without a visible field. text
// sets its initial value.
QLineEdit *HiddenEdit(const char *name, const QString &text = QString())
{
    auto *e = Edit(name);
    e->setText(text);
    e->setVisible(false);
    return e;
}

// Most setter buttons share the default caption "Setzen" and differ only in their object name.
QPushButton *Button(const char *name, const char *caption = UiTextKey("Setzen"))
{
    auto *b = new QPushButton;
    SetUiText(b, caption);
    b->setObjectName(Utf8Text(name));
    return b;
}

QCheckBox *CheckBox(const char *name, const char *caption)
{
    auto *c = new QCheckBox;
    SetUiText(c, caption);
    c->setObjectName(Utf8Text(name));
    return c;
}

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

QGroupBox *Group(const char *name, const char *title, QLayout *layout)
{
    auto *g = new QGroupBox;
    SetUiText(g, title);
    g->setObjectName(Utf8Text(name));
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

// The "Schritt" texts of the upgrade procedure.
const char *const kUpgradeSteps[] = {
    UiTextKey("Prüfung ob Firmwaredatei vorhanden"),
    UiTextKey("Prüfung ob interner TFTP-Server bereit"),
    UiTextKey("Prüfung ob Firmwareupgrade im KT350 freigegeben ist"),
    UiTextKey("Prüfung ob KT350 über Netzwerk erreichbar ist"),
    UiTextKey("Starte Firmwareupgrade"),
    UiTextKey("Firmwareupgrade beendet"),
};

} // namespace

// As in the device settings window, the raw widget pointer and its adapter are stored under the Sc
// index, and the widget is returned for addWidget.
template <typename W>
W *SystemConfigWindow::keep(Sc which, W *widget)
{
    const auto i = static_cast<size_t>(which);
    widgets_[i] = widget;
    controls_[i] = MakeControl(widget);
    return widget;
}

// Used for widgets that have no matching adapter. The PartControl gets no show or shown function,
// so its visibility is the widget's own.
QWidget *SystemConfigWindow::keepPart(Sc which, QWidget *widget)
{
    const auto i = static_cast<size_t>(which);
    widgets_[i] = widget;
    controls_[i] = std::make_unique<PartControl>(widget);
    return widget;
}

SystemConfigWindow::SystemConfigWindow(const ChildContext &context)
{
    setObjectName(Utf8Text("TfSysEinstell"));

    // Tabs follow the order of the addTab calls: communication, upgrade, service, adjustment,
    // error memory. initTexts names them by the same index.
    pages_ = new QTabWidget;
    pages_->setObjectName(Utf8Text("PageControl1"));
    pages_->addTab(buildCommunicationPage(context.widgetTimer), QString());
    pages_->addTab(buildUpgradePage(context.widgetTimer), QString());
    pages_->addTab(buildServicePage(), QString());
    pages_->addTab(buildAdjustmentPage(), QString());
    errorMemoryPage_ = buildErrorMemoryPage();
    pages_->addTab(errorMemoryPage_, QString());
    // The error memory page is registered by hand because hiding it must hide its tab rather than
    // the page widget. The two lambdas call setTabVisible and isTabVisible with the index
    // int(ScPage::ErrorMemory), so that value must equal the position at which the page was added.
    const int errorPage = int(ScPage::ErrorMemory);
    widgets_[size_t(Sc::tsErrMem)] = errorMemoryPage_;
    controls_[size_t(Sc::tsErrMem)] = std::make_unique<PartControl>(
        errorMemoryPage_, [this, errorPage](bool visible) { pages_->setTabVisible(errorPage, visible); },
        [this, errorPage] { return pages_->isTabVisible(errorPage); });

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(keep(Sc::btnDownload, Button("btnDownload", UiTextKey("Von KT350 lesen"))));
    bottom->addStretch();
    auto *close = Button("btnClose", UiTextKey("S&chließen"));
    connect(close, &QPushButton::clicked, this, [this] { closeWindow(); });
    bottom->addWidget(close);

    // As in the device settings window, the lambda reads logic_ only when the status line is
    // double-clicked.
    QStatusBar *bar = StatusBarWithLine(status_, [this] { logic_->statusLine().DoubleClicked(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(pages_);
    layout->addLayout(bottom);
    layout->addWidget(bar);

    // Enter moves on to the next control, as Tab does (not in the lists).
    QList<QWidget *> inputs = EnterMovesOn::InputControls(*this);
    inputs.removeAll(lvErrMem_);
    inputs.removeAll(lvUpdate_);
    // The EnterMovesOn object is parented to the window, which deletes it.
    new EnterMovesOn(inputs, [this](QWidget *) { focusNextChild(); }, this);

    // The cast to the privately inherited SystemConfigView is allowed inside the class. Because
    // the logic is created last, widgets_ and controls_ are already filled.
    logic_ = std::make_unique<SystemConfigLogic>(context.world, static_cast<SystemConfigView &>(*this));
    setMinimumSize(minimumSizeHint());
}

SystemConfigWindow::~SystemConfigWindow()
{
    logic_.reset(); // before the controls it works with
}

QWidget *SystemConfigWindow::buildCommunicationPage(WidgetTimer *timer)
{
    auto *net = new QGridLayout;
    int row = 0;
    // The line lambda adds a caption and a kept edit at the current row without advancing it; the
    // caller then places an optional button in column 2 and advances row. The rows end up as: MAC
    // 0 with its button, IP 1, mask 2, gateway 3 with the IP button, hostname 4 with its button,
    // root check box 5 with its button.
    const auto line = [&](const char *caption, Sc edit, const char *name, int width) {
        net->addWidget(Caption(caption), row, 0);
        net->addWidget(keep(edit, Edit(name, width)), row, 1);
    };
    line(UiTextKey("MAC-Adresse"), Sc::eMac, "eMac", 140);
    net->addWidget(keep(Sc::btnSetMac, Button("btnSetMac")), row++, 2);
    line(UiTextKey("IP-Adresse"), Sc::eKTIP, "eKTIP", 140);
    ++row;
    line(UiTextKey("Subnetz-Maske"), Sc::eNetMask, "eNetMask", 140);
    ++row;
    line(UiTextKey("Gateway"), Sc::eGateWay, "eGateWay", 140);
    net->addWidget(keep(Sc::btnSetIP, Button("btnSetIP")), row++, 2);
    line(UiTextKey("Hostname"), Sc::eHostname, "eHostname", 140);
    net->addWidget(keep(Sc::btnSetHostname, Button("btnSetHostname")), row++, 2);
    net->addWidget(keep(Sc::cbRoot, CheckBox("cbRoot", UiTextKey("FTP-Zugriff auf Systemverzeichnis (Passwort!)"))), row, 0, 1, 2);
    net->addWidget(keep(Sc::btnRootVerz, Button("btnRootVerz")), row++, 2);
    net->setColumnStretch(3, 1);

    // The baud spin is built inline with the same settings as the text spins of the device
    // settings window.
    auto *spin = new TTextSpin(nullptr, timer);
    spin->setObjectName(Utf8Text("tsBaud"));
    spin->setFontColor(colors::WindowText);
    spin->setLimiter(true);
    spin->setFontAutom(false);
    spin->setMinimumWidth(110);
    spin->setFixedHeight(26);
    auto *baud = new QHBoxLayout;
    baud->addWidget(keep(Sc::tsBaud, spin));
    baud->addWidget(keep(Sc::btnSetBaudrate, Button("btnSetBaudrate")));
    baud->addStretch();
    auto *warning = new QLabel;
    warning->setObjectName(Utf8Text("imgBaudWarn"));
    warning->setPixmap(BaudWarningPicture(32));
    auto *baudRow = new QHBoxLayout;
    // The baud group and the warning picture are kept as parts, so the logic can show, hide or
    // colour each of them as a whole.
    baudRow->addWidget(keepPart(Sc::gbBaud, Group("gbBaud", UiTextKey("Baudrate"), baud)));
    baudRow->addWidget(keepPart(Sc::imgBaudWarn, warning));
    baudRow->addStretch();

    auto *layout = new QVBoxLayout;
    layout->addWidget(Group("gbKTNetzwerk", UiTextKey("Netzwerk"), net));
    layout->addLayout(baudRow);
    layout->addStretch();
    return Page("tsNetzwerk", layout);
}

QWidget *SystemConfigWindow::buildUpgradePage(WidgetTimer *timer)
{
    auto *settings = new QGridLayout;
    settings->addWidget(Caption(UiTextKey("IP-Adresse TFTP-Server")), 0, 0);
    settings->addWidget(keep(Sc::eTFTPIP, Edit("eTFTPIP", 140)), 0, 1);
    settings->addWidget(keep(Sc::btnSetTFTPIP, Button("btnSetTFTPIP")), 0, 2);
    settings->addWidget(keep(Sc::btnEigeneIP, Button("btnEigeneIP", UiTextKey("System-IP-Adresse >%s< benutzen"))), 1, 0, 1, 3);
    // The hardware check box is disabled and hidden, yet it is kept, so its control still exists
    // for the logic.
    auto *hardware = CheckBox("cbUpgradeHW", UiTextKey("Hardware Freigabe im KT350 (nur Anzeige)"));
    hardware->setEnabled(false);
    hardware->setVisible(false);
    settings->addWidget(keep(Sc::cbUpgradeHW, hardware), 2, 0, 1, 3);
    settings->setColumnStretch(3, 1);

    lvUpdate_ = new QTreeWidget;
    lvUpdate_->setObjectName(Utf8Text("lvUpdate"));
    lvUpdate_->setRootIsDecorated(false);
    lvUpdate_->setColumnCount(2);
    // The first column is 400 pixels wide for the step text, and the result goes in the second
    // column. The list is at least 140 pixels high.
    lvUpdate_->header()->resizeSection(0, 400);
    lvUpdate_->setMinimumHeight(140);
    auto *start = new TLedButton(nullptr, timer);
    start->setObjectName(Utf8Text("bntUpgrade"));
    start->setButtonStyle(tsPush);
    start->setMinimumWidth(110);
    // The LED button is wrapped by hand so that its onClick can reach this PartControl through
    // raiseChange. controls_ takes ownership of the adapter, and the raw pointer captured by the
    // lambda lives as long as controls_ holds it. The connection uses the window as its context.
    // The button starts as a plain push button, and setUpgradeButtonDown switches its style.
    auto *startControl = new PartControl(start);
    widgets_[size_t(Sc::bntUpgrade)] = start;
    controls_[size_t(Sc::bntUpgrade)].reset(startControl);
    connect(start, &TLedButton::onClick, this, [startControl] { startControl->raiseChange(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(start);
    // The clear button is hidden from the start but is still kept.
    auto *clear = Button("btnClrUpdate", UiTextKey("Merker \"Firmwareupgrade\" im KT350 löschen"));
    clear->setVisible(false);
    buttons->addWidget(keep(Sc::btnClrUpdate, clear));
    buttons->addStretch();
    auto *update = new QVBoxLayout;
    update->addWidget(lvUpdate_);
    update->addLayout(buttons);

    auto *layout = new QVBoxLayout;
    layout->addWidget(Group("gbUpgradeEinstellungen", UiTextKey("Einstellungen"), settings));
    // A stretch of 1 gives the upgrade group all spare height.
    layout->addWidget(Group("gbUpdate", UiTextKey("Firmwareupgrade:"), update), 1);
    return Page("tsUpgrade", layout);
}

QWidget *SystemConfigWindow::buildServicePage()
{
    auto *service = new QGridLayout;
    service->addWidget(Caption(UiTextKey("Betriebsstunden:")), 0, 0);
    service->addWidget(keep(Sc::eServiceStunden, Edit("eServiceStunden")), 0, 1);
    service->addWidget(Caption(UiTextKey("Wartungsdatum:")), 1, 0);
    service->addWidget(keep(Sc::dtpService, DatePicker("dtpService")), 1, 1);
    service->addWidget(keep(Sc::btnSetWartung, Button("btnSetWartung")), 1, 2);
    // The last-maintenance caption is named and kept, so the logic can address it like the date
    // beside it.
    service->addWidget(keep(Sc::lblLastCalib, Caption(UiTextKey("Letzte Wartung am:"), "lblLastCalib")), 2, 0);
    service->addWidget(keep(Sc::dtpLastCalib, DatePicker("dtpLastCalib")), 2, 1);
    // Row 3 holds two hidden edits: sService starts empty, and eLastCalibTime starts at 00:00:00.
    service->addWidget(keep(Sc::sService, HiddenEdit("sService")), 3, 0);
    service->addWidget(keep(Sc::eLastCalibTime, HiddenEdit("eLastCalibTime", QStringLiteral("00:00:00"))), 3, 1);
    service->setColumnStretch(3, 1);

    auto *debug = new QGridLayout;
    debug->addWidget(keep(Sc::cbDebNetz, CheckBox("cbDebNetz", UiTextKey("Netzwerkausgaben"))), 0, 0);
    debug->addWidget(keep(Sc::cbDebKeyRawValues, CheckBox("cbDebKeyRawValues", UiTextKey("Tastenrohwerte in Display ausgeben"))), 1, 0);
    debug->addWidget(keep(Sc::cbDeb3, CheckBox("cbDeb3", UiTextKey("Nicht definiert"))), 2, 0);
    debug->addWidget(keep(Sc::cbDeb4, CheckBox("cbDeb4", UiTextKey("Nicht definiert"))), 3, 0);
    debug->addWidget(keep(Sc::cbDeb5, CheckBox("cbDeb5", UiTextKey("Nicht definiert"))), 4, 0);
    // The debug setter sits in row 4 beside the last check box, aligned to the bottom of its cell.
    debug->addWidget(keep(Sc::btnSetDebug, Button("btnSetDebug")), 4, 1, Qt::AlignBottom);
    debug->setColumnStretch(2, 1);

    auto *layout = new QVBoxLayout;
    layout->addWidget(Group("gbService", UiTextKey("Serviceintervalle"), service));
    layout->addWidget(keepPart(Sc::gbDebug, Group("gbDebug", UiTextKey("Debugeinstellungen"), debug)));
    layout->addStretch();
    return Page("tsService", layout);
}

// Builds a radio group for 0V, 5V and 10V with ids 0, 1 and 2 in that order, the first one
// checked; outputLevel later reads these ids. QButtonGroup is exclusive by default. It is not a
// widget and no layout owns it, so it is parented to the window. The group box holding the radios
// is returned through box.
QButtonGroup *SystemConfigWindow::outputRadios(const char *name, const char *title, QWidget *&box)
{
    auto *group = new QButtonGroup(this);
    auto *layout = new QHBoxLayout;
    const char *const levels[] = {UiTextKey("0V"), UiTextKey("5V"), UiTextKey("10V")};
    for (int i = 0; i < int(std::size(levels)); ++i) {
        auto *radio = new QRadioButton;
        SetUiText(radio, levels[i]);
        radio->setChecked(i == 0);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    box = Group(name, title, layout);
    return group;
}

QWidget *SystemConfigWindow::buildAdjustmentPage()
{
    auto *values = new QGridLayout;
    int row = 0;
    // Unlike the communication page, this line lambda advances row itself. After the four lines
    // row is 4, so the battery offset goes to row 4, the barometer to row 5 and its offset to row
    // 6, and row 7 takes the spare height.
    const auto line = [&](const char *caption, Sc edit, const char *name, Sc button, const char *buttonName) {
        values->addWidget(Caption(caption), row, 0);
        values->addWidget(keep(edit, Edit(name, 80)), row, 1);
        values->addWidget(keep(button, Button(buttonName)), row, 2);
        ++row;
    };
    line(UiTextKey("Lüfter"), Sc::eFan, "eFan", Sc::btnSetFan, "btnSetFan");
    line(UiTextKey("Verschluss Auf:"), Sc::eSealOpen, "eSealOpen", Sc::bbtnSetSealOpen, "bbtnSetSealOpen");
    line(UiTextKey("Verschluss Zu:"), Sc::eSealClose, "eSealClose", Sc::btnSetSealClose, "btnSetSealClose");
    line(UiTextKey("Akkuspannung:"), Sc::eAkku, "eAkku", Sc::btnSetAkkuSpannung, "btnSetAkkuSpannung");
    values->addWidget(Caption(UiTextKey("Errechneter Offset:")), row, 0);
    // Calculated offsets are shown in read-only edits, which display results without taking Tab
    // focus.
    values->addWidget(keep(Sc::eAkkuOffset, Edit("eAkkuOffset", 80, true)), row++, 1);
    values->addWidget(keep(Sc::lblBarometer, Caption(UiTextKey("Barometerwert:"), "lblBarometer")), row, 0);
    values->addWidget(keep(Sc::eBarometer, Edit("eBarometer", 80)), row, 1);
    values->addWidget(keep(Sc::btnSetBaroWert, Button("btnSetBaroWert")), row++, 2);
    values->addWidget(keep(Sc::lblBaroOffset, Caption(UiTextKey("Errechneter Offset:"), "lblBaroOffset")), row, 0);
    values->addWidget(keep(Sc::eBaroOffset, Edit("eBaroOffset", 80, true)), row++, 1);
    values->setRowStretch(row, 1);

    auto *corrections = new QGridLayout;
    corrections->addWidget(Caption(UiTextKey("Bereich: -40% ... +40% (2%-Schritte)")), 0, 0, 1, 3);
    struct Correction {
        const char *caption;
        Sc edit;
        const char *name;
        Sc button;
        const char *buttonName;
    };
    const Correction rows[] = {
        {UiTextKey("Messwert Neg. Low"), Sc::eCalNegLow, "eCalNegLow", Sc::btnCalNegLow, "btnCalNegLow"},
        {UiTextKey("Messwert Neg. High"), Sc::eCalNegHigh, "eCalNegHigh", Sc::btnCalNegHigh, "btnCalNegHigh"},
        {UiTextKey("Messwert Pos. Low"), Sc::eCalPosLow, "eCalPosLow", Sc::btnCalPosLow, "btnCalPosLow"},
        {UiTextKey("Messwert Pos. High"), Sc::eCalPosHigh, "eCalPosHigh", Sc::btnCalPosHigh, "btnCalPosHigh"},
    };
    // Correction rows start at grid row 1, because row 0 holds the range caption spanning three
    // columns.
    for (int i = 0; i < int(std::size(rows)); ++i) {
        corrections->addWidget(Caption(rows[i].caption), i + 1, 0);
        corrections->addWidget(keep(rows[i].edit, Edit(rows[i].name, 60)), i + 1, 1);
        corrections->addWidget(keep(rows[i].button, Button(rows[i].buttonName)), i + 1, 2);
    }
    corrections->setColumnStretch(3, 1);

    auto *output = new QGridLayout;
    output->addWidget(Caption(UiTextKey("Spannung Neg.")), 0, 0);
    output->addWidget(keep(Sc::eSpannNeg, Edit("eSpannNeg", 60)), 0, 1);
    output->addWidget(keep(Sc::btnSetAnaJustNeg, Button("btnSetAnaJustNeg")), 0, 2);
    output->addWidget(Caption(UiTextKey("Errechneter Faktor")), 0, 3);
    output->addWidget(keep(Sc::eNegOffset, Edit("eNegOffset", 60, true)), 0, 4);
    output->addWidget(Caption(UiTextKey("Spannung Pos.")), 1, 0);
    output->addWidget(keep(Sc::eSpannPos, Edit("eSpannPos", 60)), 1, 1);
    output->addWidget(keep(Sc::btnSetAnaJustPos, Button("btnSetAnaJustPos")), 1, 2);
    output->addWidget(Caption(UiTextKey("Errechneter Faktor")), 1, 3);
    output->addWidget(keep(Sc::ePosOffset, Edit("ePosOffset", 60, true)), 1, 4);
    QWidget *negative = nullptr;
    QWidget *positive = nullptr;
    // outputRadios fills negative and positive through its reference parameter. The button groups
    // are held in rgOutNeg_ and rgOutPos_ rather than as controls.
    rgOutNeg_ = outputRadios("rgOutNeg", UiTextKey("Ausgang Negativ"), negative);
    rgOutPos_ = outputRadios("rgOutPos", UiTextKey("Ausgang Positiv"), positive);
    output->addWidget(negative, 2, 0, 1, 2);
    output->addWidget(positive, 2, 2, 1, 3);
    // The hidden edits eOutNeg and eOutPos share row 3 with the output setter in column 4.
    output->addWidget(keep(Sc::btnSetAnaOut, Button("btnSetAnaOut")), 3, 4);
    output->addWidget(keep(Sc::eOutNeg, HiddenEdit("eOutNeg")), 3, 0);
    output->addWidget(keep(Sc::eOutPos, HiddenEdit("eOutPos")), 3, 1);

    auto *right = new QVBoxLayout;
    right->addWidget(Group("gbMesswertjust", UiTextKey("Messwertjustage"), corrections));
    right->addWidget(keepPart(Sc::gbAnaOut, Group("gbAnaOut", UiTextKey("Analogausgang"), output)));
    right->addStretch();
    auto *layout = new QHBoxLayout;
    layout->addWidget(Group("gbKalibrierwerte", UiTextKey("Justagewerte"), values));
    layout->addLayout(right, 1);
    return Page("tsKalibrierung", layout);
}

QWidget *SystemConfigWindow::buildErrorMemoryPage()
{
    lvErrMem_ = new QTreeWidget;
    lvErrMem_->setObjectName(Utf8Text("lvErrMem"));
    lvErrMem_->setRootIsDecorated(false);
    // The five columns are number, date and time, status, event and operating time. Icons are 16
    // pixels, the default size of ErrorDirectionPicture.
    lvErrMem_->setColumnCount(5);
    lvErrMem_->setIconSize(QSize(16, 16));
    QHeaderView *header = lvErrMem_->header();
    header->setStretchLastSection(false);
    // Wide enough for a date with time and for operating hours beyond 999.
    const int widths[] = {60, 150, 60, 0, 95};
    // A width of 0 leaves that section at its default width. Column 3 is set to stretch instead,
    // and with stretchLastSection off it alone takes the spare width.
    for (int i = 0; i < 5; ++i)
        if (widths[i] > 0)
            header->resizeSection(i, widths[i]);
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(keep(Sc::btnErrMemRead, Button("btnErrMemRead", UiTextKey("Fehlerspeicher lesen"))));
    buttons->addWidget(keep(Sc::btnErrMemExport, Button("btnErrMemExport", UiTextKey("In Meldungsliste exportieren"))));
    buttons->addStretch();
    auto *clear = Button("btnClearErrMem", UiTextKey("Alles Löschen"));
    clear->setVisible(false);
    buttons->addWidget(keep(Sc::btnClearErrMem, clear));
    auto *layout = new QVBoxLayout;
    layout->addWidget(lvErrMem_);
    layout->addLayout(buttons);
    return Page("tsErrMem", layout);
}

void SystemConfigWindow::initTexts()
{
    setWindowTitle(UiText("KT350 Systemkonfiguration"));
    const char *const pageTitles[] = {UiTextKey("Kommunikation"), UiTextKey("Firmwareupgrade"), UiTextKey("Service"),
                                      UiTextKey("Justagewerte"), UiTextKey("Fehlerspeicher")};
    for (int page = 0; page < pages_->count() && page < int(std::size(pageTitles)); ++page)
        pages_->setTabText(page, UiText(pageTitles[page]));
    lvErrMem_->setHeaderLabels({UiText("Nr."), UiText("Datum & Zeit"), UiText("Status"), UiText("Ereignis"), UiText("Betr.zeit")});
    lvUpdate_->setHeaderLabels({UiText("Schritt"), UiText("Ergebnis")});
    // The upgrade list is cleared and refilled with one row per step. Each call therefore drops
    // any results shown and leaves six rows, whose order gives the 1-based line numbers used by
    // selectUpgradeStep and setUpgradeResult.
    lvUpdate_->clear();
    for (const char *step : kUpgradeSteps)
        new QTreeWidgetItem(lvUpdate_, {UiText(step), QString()});
    // The static_cast relies on the widget kept under bntUpgrade being the TLedButton built on the
    // upgrade page.
    auto *start = static_cast<TLedButton *>(widgets_[size_t(Sc::bntUpgrade)]);
    start->setCaption(UiText("Start"));
    start->setCaption1(UiText("gestartet"));
    ReloadUiTexts(this);
    setMinimumSize(minimumSizeHint());
}

Control &SystemConfigWindow::control(Sc which) { return *controls_[static_cast<size_t>(which)]; }

void SystemConfigWindow::setMacEditable(bool editable)
{
    // The cast relies on eMac being the QLineEdit kept on the communication page.
    static_cast<QLineEdit *>(widgets_[size_t(Sc::eMac)])->setReadOnly(!editable);
}

// checkedId is -1 when no button is checked, so the level falls back to 0. Otherwise it is the
// radio's id, from 0 for 0V to 2 for 10V.
int SystemConfigWindow::outputLevel(OutputGroup group) const { return std::max(outputGroup(group)->checkedId(), 0); }

void SystemConfigWindow::showStatus(const QString &text, bool error) { status_->showText(text, error); }

void SystemConfigWindow::showProgramError(const QString &text) { QMessageBox::warning(this, windowTitle(), text); }

void SystemConfigWindow::clearErrorMemory() { lvErrMem_->clear(); }

void SystemConfigWindow::addErrorMemoryLine(const ErrorMemoryLine &line)
{
    auto *item = new QTreeWidgetItem(lvErrMem_, {QString::number(line.number), line.dateTime, line.status, line.event,
                                                 line.operatingTime});
    // Only directions 0 and 1 give a picture. Any other value leaves the number column without an
    // icon.
    const QPixmap picture = ErrorDirectionPicture(line.direction);
    if (!picture.isNull())
        item->setIcon(0, QIcon(picture));
}

bool SystemConfigWindow::askYesNo(const QString &text)
{
    // Returns true only when Yes is pressed; any other result counts as false.
    return QMessageBox::warning(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

BaudAnswer SystemConfigWindow::askBaudChange(const QString &text)
{
    // The dialog has three buttons, and the first is the default. Any outcome other than a click
    // on one of the first two buttons returns Cancel.
    QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::NoButton, this);
    QPushButton *both = box.addButton(UiText("KT350 und Programm umstellen"), QMessageBox::YesRole);
    QPushButton *instrument = box.addButton(UiText("Nur KT350 umstellen"), QMessageBox::NoRole);
    box.addButton(UiText("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(both);
    box.exec();
    if (box.clickedButton() == both)
        return BaudAnswer::InstrumentAndProgram;
    if (box.clickedButton() == instrument)
        return BaudAnswer::InstrumentOnly;
    return BaudAnswer::Cancel;
}

int SystemConfigWindow::currentPage() const { return pages_->currentIndex(); }

void SystemConfigWindow::selectUpgradeStep(int line)
{
    // line is 1-based: 1 selects the first step. A value of 0, or a number past the last row,
    // finds no item and does nothing.
    if (QTreeWidgetItem *item = lvUpdate_->topLevelItem(line - 1))
        lvUpdate_->setCurrentItem(item);
}

void SystemConfigWindow::setUpgradeResult(int line, const QString &result)
{
    if (QTreeWidgetItem *item = lvUpdate_->topLevelItem(line - 1))
        item->setText(1, result);
}

void SystemConfigWindow::clearUpgradeResults()
{
    // Clears only the result column; the step texts stay.
    for (int i = 0; i < lvUpdate_->topLevelItemCount(); ++i)
        lvUpdate_->topLevelItem(i)->setText(1, QString());
}

void SystemConfigWindow::setUpgradeButtonDown(bool down)
{
    // Held down it shows its second caption; only a push-pull button stays down.
    auto *start = static_cast<TLedButton *>(widgets_[size_t(Sc::bntUpgrade)]);
    // The style is switched before setDown is called.
    start->setButtonStyle(down ? tsPushPull : tsPush);
    start->setDown(down);
}

void SystemConfigWindow::setCurrentPage(int page) { pages_->setCurrentIndex(page); }

void SystemConfigWindow::showEvent(QShowEvent *event)
{
    // A maximized frame is left as it is. Otherwise the frame's width and height can only grow,
    // never shrink.
    ChildView::showEvent(event);
    // A stored layout smaller than the controls need grows the frame around the window.
    if (QWidget *frame = parentWidget(); frame && !frame->isMaximized()) {
        frame->setMinimumSize(frame->minimumSizeHint());
        frame->resize(frame->size().expandedTo(frame->minimumSize()));
    }
}

} // namespace kt350
