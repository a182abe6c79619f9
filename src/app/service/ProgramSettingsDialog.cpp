/*
 * Builds the program settings dialog and hands all of its behaviour to ProgramSettingsLogic, which
 * gets this dialog as its view. The constructor runs in a fixed order: build() creates the two
 * pages and records each widget by object name in widgets_ and each input's adapter in controls_,
 * then the logic is created, then wireFields() attaches key, Enter and exit hooks, and initTexts()
 * fills in the captions. Clicks, shortcuts, Enter, Escape and the show event are forwarded to the
 * logic. The logic calls back through methods such as setStatus, showPortList and chooseDirectory.
 * When directoryChooser, templateChooser or warning are set, they are used instead of the modal Qt
 * dialogs.
 */
#include "app/service/ProgramSettingsDialog.h"

#include "widgets/EnterMovesOn.h"
#include "widgets/StatusLine.h"
#include "widgets/ControlAdapters.h"
#include "core/UiText.h"
#include "widgets/TTextSpin.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kt350 {

namespace {

// Captions and hints of the dialog, by widget name (German texts are the keys of translations).
struct TextRow {
    // Object name of the widget. initTexts finds the widget through widget() and skips any row
    // whose name was never registered.
    const char *name;
    const char *caption; // empty: none
    const char *hint;    // empty: none
};

// initTexts applies each row's hint as a tooltip and its caption by widget kind: tab text for the
// two pages, title for group boxes, text for labels and buttons. Rows with an empty caption, such
// as the spins and ePortPath, only get a tooltip.
const TextRow kTexts[] = {
    {"tabAllgemein", UiTextKey("Allgemein"), ""},
    {"tabDateien", UiTextKey("Dateien und Verzeichnisse"), ""},
    {"gbSerial", UiTextKey("Serielle Schnittstelle"), ""},
    {"lblPort", UiTextKey("Port"), ""},
    {"tsComPort", "", UiTextKey("Stellen Sie hier den Port der seriellen Schnittstelle ein.")},
    {"lblBaud", UiTextKey("Baudrate"), ""},
    {"btnLookForPort", "?", UiTextKey("Zeigt die verfügbaren seriellen Schnittstellen des Systems an")},
    {"ePortPath", "", UiTextKey("Ein Port, den die Liste nicht zeigt, als Gerätepfad (z. B. /dev/serial/by-id/...); Enter übernimmt ihn.")},
    {"lblV2Baud", UiTextKey("Bei KT350V2 muss hier 115200 eingestellt werden."), ""},
    {"gbLanguage", UiTextKey("Programmsprache"), ""},
    {"tsProgLang", "", UiTextKey("Stellen Sie hier die Sprache ein.")},
    {"gbDecimalSep", UiTextKey("Dezimaltrennzeichen"), ""},
    {"gbOptions", UiTextKey("Programmoptionen"), ""},
    {"cbSaveConfig", UiTextKey("Einstellungen bei Programmende merken und bei Programmstart laden"), ""},
    {"cbReadAtStart", UiTextKey("Konfiguration bei Programmstart aus KT350 lesen"), ""},
    {"cbPrompt", UiTextKey("Konfigurationsänderungen sofort im KT350 durchführen"), ""},
    {"cbKTTime", UiTextKey("Status aus KT350 zyklisch lesen, alle:"), ""},
    {"lblSekunden1", UiTextKey("Sekunden"), ""},
    {"cbBeep", UiTextKey("Ton bei Fehlermeldungen"), ""},
    {"cbDebug", UiTextKey("Datenverkehr von und zu KT350 protokollieren"), ""},
    {"lblMeasRefInter", UiTextKey("Messwertabfrage in Geräteansicht alle:"), ""},
    {"lblSekunden2", UiTextKey("Sekunden"), ""},
    {"cbService", UiTextKey("Service-Funktionen aktivieren"), ""},
    {"cbTFTPServer", UiTextKey("internen TFTP-Server für Firmwareupgrades aktivieren"), ""},
    {"cbAskAtClose", UiTextKey("Bestätigung bei Programmende "), ""},
    {"gbDebugPath", UiTextKey("Verzeichnis für Protokolldateien "), ""},
    {"gbMPath", UiTextKey("Verzeichnis für Messwertablagen"), ""},
    {"gbExcelDat", UiTextKey("EXCEL-Vorlagendatei"), ""},
    {"gbKTPath", UiTextKey("Verzeichnis für Konfigurations-Dateien"), ""},
    {"gbUpdatePath", UiTextKey("Verzeichnis mit Firmwaredatei (KT350.bin/KT350V2.bin)"), ""},
    {"btnClose", UiTextKey("Abbrechen"), ""},
    {"btnSaveClose", UiTextKey("Speichern und Schließen [F4]"), ""},
};

// The path fields with their "..." buttons and group boxes.
struct PathRow {
    // Group box name. It also keys that group's caption row in kTexts.
    const char *group;
    const char *field;
    const char *button;
};

// Each row gives one group box on the path page, holding a line edit and a "..." button. The field
// name keys the control that wireFields hooks, and it is passed to PathButtonClick, PathFieldEnter
// and PathFieldExit.
const PathRow kPaths[] = {
    {"gbDebugPath", "eDebugPath", "btnDebugPath"},
    {"gbMPath", "eMPath", "btnMessPath"},
    {"gbExcelDat", "eExcelDat", "btnExcelDat"},
    {"gbKTPath", "eKTPath", "btnKonfPath"},
    {"gbUpdatePath", "eUpdatePfad", "btnUpdatePath"},
};

// Compares name against each Latin-1 literal in turn. It returns false when the list is empty or
// nothing matches.
bool IsIn(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

} // namespace

ProgramSettingsDialog::ProgramSettingsDialog(ProgramState &state, ProgramSettings &settings, ProgramSettingsLogic::ApplyLanguageFn applyLanguage,
                             WidgetTimer *timer, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfSyspara"));
    setModal(true);
    // Runs before the logic exists, so every widget and control is registered by the time Create()
    // and wireFields() look them up. wireFields() dereferences control() without a null check, so
    // each name it uses must be registered here.
    build(timer);
    logic_ = std::make_unique<ProgramSettingsLogic>(state, settings, *this, std::move(applyLanguage));
    logic_->Create();
    wireFields();
    // Enter moves on to the next control; in the port list it takes the line.
    new EnterMovesOn(enterInputs_, [this](QWidget *control) {
        if (control == lbComPort_)
            chooseFromPortList();
        else
            logic_->EnterKey();
    }, this);
    // Runs last, once every named widget exists, so all captions and tooltips can be set.
    initTexts();
}

void ProgramSettingsDialog::wireFields()
{
    // Leaving a field is checked only while the dialog is shown, and not again while a check
    // puts the focus back.
    const auto left = [this](auto check) {
        return [this, check] {
            if (inExit_ || !isVisible())
                return;
            inExit_ = true;
            check();
            inExit_ = false;
        };
    };
    // The two interval fields share one key filter.
    for (const char *name : {"txtRefInter", "txtMeasRefInter"}) {
        Control *field = control(QString::fromLatin1(name));
        // Enter and Backspace pass unfiltered (Enter moves on)
        field->setOnKeyPress([this](QChar &key) {
            if (key == QLatin1Char('\r') || key == QLatin1Char('\b'))
                return true;
            QChar insert;
            if (!logic_->NumberFieldKey(key, insert))
                return false;
            key = insert;
            return true;
        });
        // name points to a string literal, so capturing the raw pointer stays valid for the
        // dialog's lifetime.
        field->setOnExit(left([this, name] { logic_->NumberFieldExit(QString::fromLatin1(name)); }));
    }
    control(QStringLiteral("ePortPath"))->setOnExit(left([this] { logic_->PortPathEntered(); }));
    // The path fields get both an Enter hook and a guarded exit hook, each given the field's
    // object name.
    for (const PathRow &row : kPaths) {
        const QString name = QString::fromLatin1(row.field);
        Control *field = control(name);
        field->setOnEnter([this, name] { logic_->PathFieldEnter(name); });
        field->setOnExit(left([this, name] { logic_->PathFieldExit(name); }));
    }
}

ProgramSettingsDialog::~ProgramSettingsDialog() = default;

// Sets the object name and records the widget under it. A later widget with the same name replaces
// the earlier map entry.
template <typename W>
W *ProgramSettingsDialog::named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    widgets_[widget->objectName()] = widget;
    return widget;
}

// A second control under the same name replaces, and so destroys, the earlier adapter.
void ProgramSettingsDialog::registerControl(const QString &name, std::unique_ptr<Control> control)
{
    controls_[name] = std::move(control);
}

// Returns nullptr for names never passed to named(). initTexts and selectText rely on that.
QWidget *ProgramSettingsDialog::widget(const QString &name) const
{
    const auto it = widgets_.find(name);
    return it == widgets_.end() ? nullptr : it->second;
}

// Returns nullptr for names never registered. Only inputs built through the spin, check and edit
// helpers, the path fields and lblV2Baud have controls.
Control *ProgramSettingsDialog::control(const QString &name)
{
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second.get();
}

void ProgramSettingsDialog::build(WidgetTimer *timer)
{
    // "Speichern" saves through SaveMenuClick. "Beenden" behaves like the "Abbrechen" button.
    auto *menuBar = new QMenuBar(this);
    QMenu *file = menuBar->addMenu(UiText("&Datei"));
    file->setObjectName(QStringLiteral("Datei1"));
    QAction *save = file->addAction(UiText("&Speichern"));
    save->setObjectName(QStringLiteral("Speichern1"));
    QAction *quit = file->addAction(UiText("&Beenden"));
    quit->setObjectName(QStringLiteral("Beenden1"));
    connect(save, &QAction::triggered, this, [this] { logic_->SaveMenuClick(); });
    connect(quit, &QAction::triggered, this, [this] { logic_->CancelClick(); });

    pages_ = named(new QTabWidget(this), "pcPages");
    // The tab titles stay empty until initTexts sets them from the tabAllgemein and tabDateien
    // rows.
    pages_->addTab(buildGeneralPage(timer), QString());
    pages_->addTab(buildPathPage(), QString());

    auto *btnClose = named(new QPushButton(this), "btnClose");
    auto *btnSaveClose = named(new QPushButton(this), "btnSaveClose");
    // With autoDefault off, Enter does not press these buttons as the dialog's default, so
    // EnterMovesOn can handle it.
    btnClose->setAutoDefault(false);
    btnSaveClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, [this] { logic_->CancelClick(); });
    connect(btnSaveClose, &QPushButton::clicked, this, [this] { logic_->SaveCloseClick(); });
    // F4 does the same as "Speichern und Schließen", as its caption says.
    auto *f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(f4, &QShortcut::activated, this, [this] { logic_->SaveCloseClick(); });

    status_ = named(new StatusLine(this), "stb1");
    status_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // One text line plus 6 pixels. A 14-pixel line height gives a 20-pixel minimum.
    status_->setMinimumHeight(status_->fontMetrics().height() + 6);
    status_->setContentsMargins(2, 2, 2, 2);
    connect(status_, &StatusLine::doubleClicked, this, [this] { logic_->statusLine().DoubleClicked(); });

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    bottom->addWidget(btnSaveClose);

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(pages_, 1);
    layout->addLayout(bottom);
    layout->addWidget(status_);
}

QWidget *ProgramSettingsDialog::buildGeneralPage(WidgetTimer *timer)
{
    auto *page = named(new QWidget, "tabAllgemein");

    // Each helper adds its widget to enterInputs_ in creation order, which is the Enter order, and
    // registers a control for it. Labels get neither.
    auto spin = [&](const char *name, int width) {
        auto *s = named(new TTextSpin(page, timer), name);
        s->setLimiter(true);
        s->setColTxtBack(colors::White);
        s->setFontColor(colors::Black);
        s->setMinimumWidth(width);
        enterInputs_ << s;
        registerControl(s->objectName(), MakeControl(s));
        return s;
    };
    auto check = [&](const char *name) {
        auto *c = named(new QCheckBox(page), name);
        enterInputs_ << c;
        registerControl(c->objectName(), MakeControl(c));
        return c;
    };
    auto label = [&](const char *name) { return named(new QLabel(page), name); };
    auto edit = [&](const char *name) {
        auto *e = named(new QLineEdit(page), name);
        enterInputs_ << e;
        registerControl(e->objectName(), MakeControl(e));
        return e;
    };

    // serial port
    auto *gbSerial = named(new QGroupBox(page), "gbSerial");
    auto *serial = new QGridLayout(gbSerial);
    serial->addWidget(label("lblPort"), 0, 0);
    serial->addWidget(spin("tsComPort", 120), 0, 1);
    auto *look = named(new QPushButton(gbSerial), "btnLookForPort");
    look->setAutoDefault(false);
    // Wide enough for two question marks plus 16 pixels of padding, so the "?" caption fits.
    look->setFixedWidth(look->fontMetrics().horizontalAdvance(QStringLiteral("??")) + 16);
    connect(look, &QPushButton::clicked, this, [this] { logic_->PortSearchClick(); });
    serial->addWidget(look, 0, 2);
    QLineEdit *portPath = edit("ePortPath");
    portPath->setMinimumWidth(portPath->fontMetrics().horizontalAdvance(QStringLiteral("/dev/serial/by-id/")));
    serial->addWidget(portPath, 0, 3);
    serial->addWidget(label("lblBaud"), 1, 0);
    serial->addWidget(spin("tsBaud", 120), 1, 1);
    QLabel *v2 = label("lblV2Baud");
    v2->setWordWrap(true);
    // Hidden at first. Its control lets the logic show it.
    v2->hide();
    registerControl(v2->objectName(), MakeControl(v2));
    serial->addWidget(v2, 2, 0, 1, 3);
    // Hidden until showPortList. Its row index is what PortChosen receives.
    lbComPort_ = named(new QListWidget(gbSerial), "lbComPort");
    lbComPort_->setFixedHeight(86);
    lbComPort_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed); // showing it keeps the columns
    lbComPort_->setFont(QFont(QStringLiteral("Monospace")));
    lbComPort_->setContextMenuPolicy(Qt::CustomContextMenu);
    lbComPort_->hide();
    enterInputs_ << lbComPort_;
    serial->addWidget(lbComPort_, 3, 0, 1, 4);
    serial->setColumnStretch(3, 1);
    connect(lbComPort_, &QListWidget::itemDoubleClicked, this, [this] { chooseFromPortList(); });
    pMenu1_ = new QMenu(this);
    pMenu1_->setObjectName(QStringLiteral("pMenu1"));
    QAction *take = pMenu1_->addAction(QString());
    take->setObjectName(QStringLiteral("Uebernehmen1"));
    QAction *back = pMenu1_->addAction(UiText("Zurück"));
    back->setObjectName(QStringLiteral("Zurueck1"));
    connect(take, &QAction::triggered, this, [this] { chooseFromPortList(); });
    connect(back, &QAction::triggered, this, [this] { logic_->PortListBack(); });
    // The "take" entry is shown only when a row is current. Its caption is rebuilt only when that
    // row also falls inside the logic's portList(); otherwise the previous text stays.
    connect(lbComPort_, &QListWidget::customContextMenuRequested, this, [this, take](const QPoint &at) {
        QListWidgetItem *item = lbComPort_->currentItem();
        const int row = item ? lbComPort_->row(item) : -1;
        take->setVisible(row >= 0);
        if (row >= 0 && row < static_cast<int>(logic_->portList().size()))
            take->setText(logic_->portList()[static_cast<size_t>(row)].Port + QLatin1Char(' ') + UiText("auswählen"));
        pMenu1_->popup(lbComPort_->viewport()->mapToGlobal(at));
    });

    // language and decimal separator
    auto *gbLanguage = named(new QGroupBox(page), "gbLanguage");
    auto *language = new QHBoxLayout(gbLanguage);
    TTextSpin *lang = spin("tsProgLang", 120);
    language->addWidget(lang);
    language->addStretch(1);
    // Every change of the language spin reaches the logic at once, not only on save.
    connect(lang, &TTextSpin::onChanged, this, [this] { logic_->LanguageChanged(); });
    auto *gbDecimal = named(new QGroupBox(page), "gbDecimalSep");
    auto *decimal = new QHBoxLayout(gbDecimal);
    decimal->addWidget(spin("tsDecimalSep", 120));
    decimal->addStretch(1);

    // options
    auto *gbOptions = named(new QGroupBox(page), "gbOptions");
    auto *options = new QGridLayout(gbOptions);
    // Advances only after a full grid row. The three checks fill rows 0 to 2, cbKTTime with its
    // field and "Sekunden" fills row 3, beep and debug fill rows 4 and 5, the measurement interval
    // fills row 6, and the last three checks fill rows 7 to 9.
    int row = 0;
    for (const char *name : {"cbSaveConfig", "cbReadAtStart", "cbPrompt"})
        options->addWidget(check(name), row++, 0, 1, 3);
    options->addWidget(check("cbKTTime"), row, 0);
    QLineEdit *refInter = edit("txtRefInter");
    options->addWidget(refInter, row, 1);
    options->addWidget(label("lblSekunden1"), row++, 2);
    for (const char *name : {"cbBeep", "cbDebug"})
        options->addWidget(check(name), row++, 0, 1, 3);
    options->addWidget(label("lblMeasRefInter"), row, 0);
    QLineEdit *measInter = edit("txtMeasRefInter");
    options->addWidget(measInter, row, 1);
    options->addWidget(label("lblSekunden2"), row++, 2);
    for (const char *name : {"cbService", "cbTFTPServer", "cbAskAtClose"})
        options->addWidget(check(name), row++, 0, 1, 3);
    for (QLineEdit *e : {refInter, measInter}) {
        // Fixed to the width of "0000.00" plus 12 pixels.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) + 12);
        e->setAlignment(Qt::AlignRight);
    }
    // Column 3 holds nothing. Stretching it keeps the three used columns packed to the left.
    options->setColumnStretch(3, 1);

    // Shows the settings file and cannot be typed into. It still has a control and is on the Enter
    // path, like every edit.
    QLineEdit *ini = edit("eIniFile");
    ini->setReadOnly(true);
    ini->setFrame(false);

    auto *top = new QHBoxLayout;
    top->addWidget(gbSerial, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(gbLanguage);
    right->addWidget(gbDecimal);
    right->addStretch(1);
    top->addLayout(right);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(gbOptions);
    layout->addStretch(1);
    layout->addWidget(ini);
    return page;
}

QWidget *ProgramSettingsDialog::buildPathPage()
{
    auto *page = named(new QWidget, "tabDateien");
    auto *layout = new QVBoxLayout(page);
    for (const PathRow &row : kPaths) {
        auto *group = named(new QGroupBox(page), row.group);
        auto *line = new QHBoxLayout(group);
        auto *e = named(new QLineEdit(group), row.field);
        enterInputs_ << e;
        registerControl(e->objectName(), MakeControl(e));
        auto *b = named(new QPushButton(QStringLiteral("..."), group), row.button);
        b->setAutoDefault(false);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
        // Copied by value into the button's lambda, so each button passes its own field name.
        const QString field = e->objectName();
        connect(b, &QPushButton::clicked, this, [this, field] { logic_->PathButtonClick(field); });
        line->addWidget(e, 1);
        line->addWidget(b);
        layout->addWidget(group);
    }
    layout->addStretch(1);
    return page;
}

void ProgramSettingsDialog::initTexts()
{
    setWindowTitle(UiText("Programmeinstellungen"));
    // "Datei1" names a QMenu, whose title is set. The other names are actions in the menus, whose
    // text is set. findChild searches all descendants, including the menu bar and pMenu1_.
    const std::pair<const char *, const char *> menuTexts[] = {
        {"Datei1", UiTextKey("&Datei")}, {"Speichern1", UiTextKey("&Speichern")}, {"Beenden1", UiTextKey("&Beenden")}, {"Zurueck1", UiTextKey("Zurück")}};
    for (const auto &[name, text] : menuTexts) {
        if (auto *menu = findChild<QMenu *>(QString::fromLatin1(name)))
            menu->setTitle(UiText(text));
        else if (auto *item = findChild<QAction *>(QString::fromLatin1(name)))
            item->setText(UiText(text));
    }
    for (const TextRow &row : kTexts) {
        const QString name = QString::fromLatin1(row.name);
        // Only non-empty captions are translated. The hint is checked the same way just below.
        const QString caption = *row.caption ? UiText(row.caption) : QString();
        QWidget *w = widget(name);
        if (!w)
            continue;
        if (*row.hint)
            w->setToolTip(UiText(row.hint));
        if (auto *e = qobject_cast<QLineEdit *>(w); e && name == QLatin1String("ePortPath"))
            e->setPlaceholderText(UiText("oder Gerätepfad eingeben"));
        if (caption.isEmpty())
            continue;
        // The pages are plain QWidgets, so their caption goes to the tab bar rather than to the
        // widget.
        if (IsIn(name, {"tabAllgemein", "tabDateien"}))
            pages_->setTabText(pages_->indexOf(w), caption);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            g->setTitle(caption);
        else if (auto *l = qobject_cast<QLabel *>(w))
            l->setText(caption);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            b->setText(caption);
    }
}

void ProgramSettingsDialog::setStatus(const QString &text, bool error)
{
    status_->showText(text, error);
}

// The selection is deferred to the event loop so it happens after the field's own focus-out
// handling. With e as the context object, the call is dropped if the field is destroyed first.
// Names that are not line edits are ignored.
void ProgramSettingsDialog::selectText(const QString &controlName)
{
    // after the field's own focus-out handling, which drops a selection
    if (auto *e = qobject_cast<QLineEdit *>(widget(controlName)))
        QTimer::singleShot(0, e, [e] { e->selectAll(); });
}

void ProgramSettingsDialog::showFirstPage()
{
    pages_->setCurrentIndex(0);
}

void ProgramSettingsDialog::focusNextControl()
{
    focusNextChild();
}

QString ProgramSettingsDialog::chooseDirectory(const QString &start)
{
    // When set, this replaces the Qt directory dialog. Either way, an empty string means nothing
    // was chosen.
    if (directoryChooser)
        return directoryChooser(start);
    return QFileDialog::getExistingDirectory(this, UiText("Verzeichnis wählen"), start);
}

QString ProgramSettingsDialog::chooseTemplateFile(const QString &startDirectory)
{
    if (templateChooser)
        return templateChooser(startDirectory);
    QFileDialog dialog(this, UiText("EXCEL-Vorlagendatei"), startDirectory);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({UiText("EXCEL Dateien (*.xls *.xlsx *.xlsm *.XLS *.XLSX *.XLSM)"), UiText("Alle Dateien (*)")});
    // Returns an empty string when the dialog is cancelled or returns no file.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first() : QString();
}

void ProgramSettingsDialog::showPortList(const QStringList &lines, int selected)
{
    lbComPort_->clear();
    lbComPort_->addItems(lines);
    // A negative selected index leaves the current row as clearing left it.
    if (selected >= 0)
        lbComPort_->setCurrentRow(selected);
    lbComPort_->show();
    // With the focus in the list, Enter goes to EnterMovesOn's port-list branch.
    lbComPort_->setFocus();
}

void ProgramSettingsDialog::hidePortList()
{
    lbComPort_->hide();
}

bool ProgramSettingsDialog::portListVisible() const
{
    // Uses the list's own hidden flag, so the answer does not depend on whether the dialog itself
    // is shown.
    return !lbComPort_->isHidden();
}

void ProgramSettingsDialog::warnNoSerialPort()
{
    const QString text = UiText("Keine serielle Schnittstelle verfügbar");
    if (warning)
        warning(text);
    else
        QMessageBox::warning(this, windowTitle(), text, QMessageBox::Ok);
}

void ProgramSettingsDialog::closeDialog(bool accepted)
{
    // done() ends exec() with the matching result code.
    done(accepted ? QDialog::Accepted : QDialog::Rejected);
}

void ProgramSettingsDialog::chooseFromPortList()
{
    // Does nothing when no row is current.
    if (QListWidgetItem *item = lbComPort_->currentItem())
        logic_->PortChosen(lbComPort_->row(item));
}

void ProgramSettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Main-window centre minus the dialog's own centre gives the top-left corner. A centre of
    // (800,500) and a 400x300 dialog, whose rect centre is (199,149), gives (601,351).
    if (parentWidget()) // centred on the main window
        move(parentWidget()->window()->geometry().center() - rect().center());
    // Positioning happens first. The logic then gets Show followed by Activate on every show.
    logic_->Show();
    logic_->Activate();
}

void ProgramSettingsDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape goes to the logic instead of QDialog's default reject, so the logic decides whether
    // the dialog closes.
    if (event->key() == Qt::Key_Escape) {
        logic_->EscapeKey();
        return;
    }
    QDialog::keyPressEvent(event);
}


} // namespace kt350
