/*
 * Runs the program settings dialog over named controls that the view may lack, so the code here
 * skips a step when its control is missing. Create fills the spins and lets the settings object
 * find its controls by name. Each Activate copies the stored settings into the controls, and save
 * copies them back, checks them and writes the file. A path field hands a valid path to its bound
 * setting as soon as it is left. Save-and-close and Cancel compare the stored language with the
 * spin and re-apply the stored one when they differ.
 */
#include "service/ProgramSettingsLogic.h"

#include "core/Control.h"
#include "core/Format.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/LanguageModule.h"

#include <QDir>
#include <QFileInfo>

namespace kt350 {

namespace {

// Activate resets the red error colour of these fields. Only kTemplateField must name a file; the
// others must name directories.
const char *const kPathFields[] = {"eDebugPath", "eMPath", "eExcelDat", "eKTPath", "eUpdatePfad"};
const char kTemplateField[] = "eExcelDat";

const QStringList kPortBaudItems{QStringLiteral("115200"), QStringLiteral("57600"), QStringLiteral("38400"),
                             QStringLiteral("19200"),  QStringLiteral("9600"),  QStringLiteral("4800")};
// the display texts follow the program language, the numbers stay
QStringList DecimalSepItems()
{
    return {UiText("Punkt (.)| clBlack|0"), UiText("Komma (,)| clBlack|1")};
}

} // namespace

ProgramSettingsLogic::ProgramSettingsLogic(ProgramState &state, ProgramSettings &settings, ProgramSettingsView &view,
                           ApplyLanguageFn applyLanguage, PortSource ports)
    : state_(state)
    , settings_(settings)
    , view_(view)
    , applyLanguage_(std::move(applyLanguage))
    , ports_(std::move(ports))
    , status_([this](const QString &text, bool error) { view_.setStatus(text, error); })
{
}

Control *ProgramSettingsLogic::c(const char *name)
{
    return view_.control(QString::fromLatin1(name));
}

int ProgramSettingsLogic::languagePosition()
{
    Control *spin = c("tsProgLang");
    return spin ? spin->position() : -1;
}

void ProgramSettingsLogic::Create()
{
    if (Control *spin = c("tsProgLang"))
        spin->setItems(LanguageItems());
    if (Control *spin = c("tsBaud"))
        spin->setItems(kPortBaudItems);
    if (Control *spin = c("tsDecimalSep"))
        spin->setItems(DecimalSepItems());
    fillPortSpin();
    settings_.SetControls([this](const QString &name) { return view_.control(name); });
}

void ProgramSettingsLogic::InitFormVC()
{
    view_.initTexts();
    // the item lists are texts too; their positions stay
    const std::pair<const char *, QStringList> lists[] = {{"tsProgLang", LanguageItems()}, {"tsDecimalSep", DecimalSepItems()}};
    for (const auto &[name, items] : lists) {
        Control *spin = c(name);
        if (!spin)
            continue;
        const int position = spin->position();
        spin->setItems(items);
        spin->setPosition(position);
    }
    if (Control *edit = c("eIniFile"))
        edit->setText(UiText("Programm-Konfigurationsdatei: ") + QLatin1Char(' ') + QDir::toNativeSeparators(settings_.EffectiveFilePath()));
}

void ProgramSettingsLogic::Show()
{
    InitFormVC();
    if (Control *label = c("lblV2Baud")) {
        // The label is shown for the V2 and preamp-tester types, hidden for DeviceKT350, and left
        // alone for any other type.
        if (state_.DeviceType == DeviceKT350V2 || state_.DeviceType == DevicePreampTester)
            label->setVisible(true);
        else if (state_.DeviceType == DeviceKT350)
            label->setVisible(false);
    }
}

void ProgramSettingsLogic::Activate()
{
    settings_.ParaSaved = false;
    // Only the first activation switches to the first page.
    if (!activatedBefore_) {
        activatedBefore_ = true;
        view_.showFirstPage();
    }
    settings_.ParaBinding();
    fillPortSpin();
    // The port list is refreshed before the settings are written into the controls.
    settings_.SettingsToControls();
    for (const char *name : kPathFields)
        if (Control *field = c(name))
            field->setColor(colors::Window);
    status_.Clear();
}

void ProgramSettingsLogic::fillPortSpin()
{
    Control *spin = c("tsComPort");
    if (!spin)
        return;
    const QString selected = spin->text();
    spin->setItems(PortSpinItems(ListSerialPorts(ports_()), state_.ProgPara.PComPort));
    // The earlier choice is selected again in the new list when there was one.
    if (!selected.isEmpty())
        spin->selectText(selected);
}

bool ProgramSettingsLogic::save()
{
    QString error;
    Control *failed = nullptr;
    // The control values are checked and taken over first. On a refusal the file is not written,
    // and the focus goes to the failing control when one is reported.
    if (!settings_.ControlsToSettings(&error, &failed)) {
        status_.Show(error, true);
        if (failed)
            failed->setFocus();
        return false;
    }
    if (!settings_.SaveSettings()) {
        status_.Show(settings_.LastError, true);
        return false;
    }
    return true;
}

void ProgramSettingsLogic::SaveCloseClick()
{
    if (!save())
        return;
    // After a save, the stored language is applied when the spin shows a different position.
    if (state_.ProgPara.PLanguage != languagePosition())
        applyLanguage_(state_.ProgPara.PLanguage);
    view_.closeDialog(true);
}

void ProgramSettingsLogic::SaveMenuClick()
{
    save();
}

void ProgramSettingsLogic::CancelClick()
{
    // every unsaved change, also a path already taken over, is discarded
    settings_.LoadSettings();
    // The reloaded language is applied again when the spin was moved, because LanguageChanged had
    // already applied the new choice.
    if (state_.ProgPara.PLanguage != languagePosition())
        applyLanguage_(state_.ProgPara.PLanguage);
    view_.closeDialog(false);
}

void ProgramSettingsLogic::EscapeKey()
{
    // Escape first closes an open port list and only then closes the dialog.
    if (view_.portListVisible()) {
        view_.hidePortList();
        return;
    }
    // values already taken over stay in memory, a chosen language stays in effect
    view_.closeDialog(false);
}

void ProgramSettingsLogic::EnterKey()
{
    // cleared first: leaving a field may report an error that must stay visible
    status_.Clear();
    view_.focusNextControl();
}

void ProgramSettingsLogic::LanguageChanged()
{
    applyLanguage_(languagePosition());
}

bool ProgramSettingsLogic::ParaSaved() const
{
    return settings_.ParaSaved;
}

RangeRule ProgramSettingsLogic::NumberRule()
{
    RangeRule rule;
    rule.decimal = true;
    rule.min = kNumberMin;
    rule.max = kNumberMax;
    rule.format = "%3.1f";
    rule.commaIsPoint = true;
    return rule;
}

bool ProgramSettingsLogic::NumberFieldKey(QChar key, QChar &insert)
{
    const KeyVerdict verdict = FilterKey(KeyFilter::Decimal, key);
    if (!verdict.accepted) {
        status_.ShowQuietError(verdict.error);
        return false;
    }
    // The field inserts the filter's key, which may differ from the one typed.
    insert = verdict.key;
    status_.Clear();
    return true;
}

bool ProgramSettingsLogic::NumberFieldExit(const QString &name)
{
    Control *field = view_.control(name);
    if (!field)
        return true;
    const RangeCheck check = CheckRange(NumberRule(), field->text());
    // Any outcome other than Accepted keeps the focus in the field, so an empty field is refused
    // whenever CheckRange reports Empty.
    if (check.outcome != RangeCheck::Accepted) {
        status_.Show(check.error, true);
        field->setFocus();
        return false;
    }
    field->setText(check.text);
    return true;
}

QString *ProgramSettingsLogic::pathField(const QString &name)
{
    // Returns the binding row with that control name whose value is a QString pointer, and nullptr
    // when no such row exists, for example for a non-text setting.
    for (Tpsl &row : settings_.ParaBinding())
        if (row.cName == name)
            if (QString *const *field = std::get_if<QString *>(&row.pV))
                return *field;
    return nullptr;
}

void ProgramSettingsLogic::PathFieldEnter(const QString &name)
{
    if (Control *field = view_.control(name))
        field->setColor(colors::Window);
}

void ProgramSettingsLogic::PathFieldExit(const QString &name)
{
    status_.Clear();
    Control *field = view_.control(name);
    if (!field)
        return;
    const QString text = field->text().trimmed();
    // An empty path is neither checked nor taken over, so the setting keeps its earlier value.
    if (text.isEmpty())
        return;
    const bool isTemplate = name == QLatin1String(kTemplateField);
    const QFileInfo info(text);
    if (isTemplate ? info.isFile() : info.isDir()) {
        // A valid path goes into the bound setting at once, before any save.
        if (QString *target = pathField(name))
            *target = text;
        return;
    }
    status_.Show(Format(isTemplate ? UiText("Datei >>%s<< ist nicht vorhanden!") : UiText("Verzeichnis >>%s<< ist nicht vorhanden!"), {text}), true);
    // For a missing path the field turns red, its text is selected and the setting stays
    // unchanged; PathFieldEnter restores the colour.
    field->setColor(colors::Red);
    view_.selectText(name);
}

void ProgramSettingsLogic::PathButtonClick(const QString &fieldName)
{
    Control *field = view_.control(fieldName);
    if (!field)
        return;
    QString chosen;
    if (fieldName == QLatin1String(kTemplateField)) {
        status_.Clear();
        const QString text = field->text().trimmed();
        // The file dialog starts in the folder of the typed path, or in "./" when the field is
        // empty.
        chosen = view_.chooseTemplateFile(text.isEmpty() ? QStringLiteral("./") : QFileInfo(text).path());
    } else {
        const QString *current = pathField(fieldName);
        // The directory dialog starts at the stored setting only when that names an existing
        // directory.
        const bool exists = current && !current->isEmpty() && QFileInfo(*current).isDir();
        chosen = view_.chooseDirectory(exists ? *current : QStringLiteral("./"));
    }
    if (chosen.isEmpty())
        return;
    field->setText(chosen);
    // A chosen path goes through the same check as typing it and leaving the field.
    PathFieldExit(fieldName);
}

void ProgramSettingsLogic::PortSearchClick()
{
    // ComPortList is kept so that PortChosen can map a list line back to its port.
    ComPortList = ListSerialPorts(ports_());
    if (ComPortList.empty()) {
        view_.warnNoSerialPort();
        return;
    }
    QStringList lines;
    int selected = -1;
    Control *spin = c("tsComPort");
    const QString current = spin ? spin->text() : QString();
    for (const TComPortList &entry : ComPortList) {
        // The first entry matching the spin's port, ignoring case, is preselected; the index stays
        // -1 when none matches.
        if (selected < 0 && entry.Port.compare(current, Qt::CaseInsensitive) == 0)
            selected = static_cast<int>(lines.size());
        lines << PortListLine(entry);
    }
    view_.showPortList(lines, selected);
}

void ProgramSettingsLogic::PortChosen(int line)
{
    if (line < 0 || line >= static_cast<int>(ComPortList.size()))
        return;
    const QString name = ComPortList[static_cast<size_t>(line)].Port;
    if (Control *spin = c("tsComPort")) {
        QStringList items = spin->items();
        // A port not yet in the spin is appended before it is selected.
        if (!items.contains(name)) {
            items << name;
            spin->setItems(items);
        }
        spin->selectText(name);
    }
    view_.hidePortList();
}

void ProgramSettingsLogic::PortPathEntered()
{
    Control *path = c("ePortPath");
    Control *spin = c("tsComPort");
    if (!path || !spin)
        return;
    const QString name = path->text().trimmed();
    if (name.isEmpty())
        return;
    // A name that fails IsPortName keeps the focus in the path field. An accepted name is added to
    // the spin if new and selected, and the field is emptied.
    if (!IsPortName(name)) {
        status_.Show(UiText("Kein gültiger Portname: %1").arg(name), true);
        path->setFocus();
        return;
    }
    QStringList items = spin->items();
    if (!items.contains(name)) {
        items << name;
        spin->setItems(items);
    }
    spin->selectText(name);
    path->setText(QString());
    status_.Clear();
}

void ProgramSettingsLogic::PortListBack()
{
    view_.hidePortList();
}

} // namespace kt350
