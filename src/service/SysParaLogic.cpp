/*
 * Runs the system parameters dialog. It fills the language, baud, decimal separator and serial
 * port spins, and moves values between the named controls and ProgramSettings. It checks number
 * and path fields as the operator leaves them, and it saves or discards when the dialog closes.
 * Controls are found by name through the view, and a name the view lacks gives null, so every step
 * skips a missing control. Create hands settings_ the view's name lookup; Activate then reloads
 * ports and values. Status text is kept in statusText_ and statusError_ as well as being shown.
 */
#include "service/SysParaLogic.h"

#include "core/Control.h"
#include "core/Format.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/LanguageModule.h"

#include <QDir>
#include <QFileInfo>

namespace kt350 {

namespace {

// Activate resets the colour of each of these fields. Only the template field must name a file
// when it is left; the others must name directories.
const char *const kPathFields[] = {"eDebugPath", "eMPath", "eExcelDat", "eKTPath", "eUpdatePfad"};
const char kTemplateField[] = "eExcelDat";

// The baud texts are numbers and are never translated, unlike the decimal separator items.
const QStringList kBaudItems{QStringLiteral("115200"), QStringLiteral("57600"), QStringLiteral("38400"),
                             QStringLiteral("19200"),  QStringLiteral("9600"),  QStringLiteral("4800")};
// the display texts follow the program language, the numbers stay
QStringList DecimalSepItems()
{
    return {UiText("Punkt (.)| clBlack|0"), UiText("Komma (,)| clBlack|1")};
}

} // namespace

SysParaLogic::SysParaLogic(ProgramState &state, ProgramSettings &settings, SysParaView &view,
                           ApplyLanguageFn applyLanguage, PortSource ports)
    : state_(state)
    , settings_(settings)
    , view_(view)
    , applyLanguage_(std::move(applyLanguage))
    , ports_(std::move(ports))
{
}

// Returns null for a name the view doesn't know, so each caller checks before use.
Control *SysParaLogic::c(const char *name)
{
    return view_.control(QString::fromLatin1(name));
}

// Gives -1 when the language spin is missing. SaveCloseClick and CancelClick compare this position
// with PLanguage and apply the stored language when the two differ.
int SysParaLogic::languagePosition()
{
    Control *spin = c("tsProgLang");
    return spin ? spin->position() : -1;
}

void SysParaLogic::Create()
{
    if (Control *spin = c("tsProgLang"))
        spin->setItems(LanguageItems());
    if (Control *spin = c("tsBaud"))
        spin->setItems(kBaudItems);
    if (Control *spin = c("tsDecimalSep"))
        spin->setItems(DecimalSepItems());
    // Items are set before SetControls hands over the lookup, so the spins already hold their
    // lists when settings reach them.
    fillPortSpin();
    settings_.SetControls([this](const QString &name) { return view_.control(name); });
}

void SysParaLogic::InitFormVC()
{
    view_.initTexts();
    // the item lists are texts too; their positions stay
    const std::pair<const char *, QStringList> lists[] = {{"tsProgLang", LanguageItems()}, {"tsDecimalSep", DecimalSepItems()}};
    // Each list is reloaded in the current language, but the selected position is kept: the
    // position, not the text, is the stored value.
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

void SysParaLogic::Show()
{
    InitFormVC();
    // DeviceType 1 or 2 shows the label and 0 hides it; any other value leaves its visibility
    // unchanged.
    if (Control *label = c("lblV2Baud")) {
        if (state_.DeviceType == 1 || state_.DeviceType == 2)
            label->setVisible(true);
        else if (state_.DeviceType == 0)
            label->setVisible(false);
    }
}

void SysParaLogic::Activate()
{
    // ParaSaved is cleared on every activation, and ParaSaved() reports it later. Only the first
    // activation turns to the first page; later ones keep the page the operator left.
    settings_.ParaSaved = false;
    if (!activatedBefore_) {
        activatedBefore_ = true;
        view_.showFirstPage();
    }
    settings_.ParaBinding();
    // The port list is rebuilt on every activation, because ports_ is asked again each time.
    fillPortSpin();
    settings_.SettingsToControls();
    // Clears a red colour that PathFieldExit may have left from an earlier session.
    for (const char *name : kPathFields)
        if (Control *field = c(name))
            field->setColor(colors::Window);
    ClearStatus();
}

void SysParaLogic::fillPortSpin()
{
    Control *spin = c("tsComPort");
    if (!spin)
        return;
    // The current selection is remembered before the refill and chosen again afterwards; an empty
    // selection is not restored.
    const QString selected = spin->text();
    spin->setItems(PortSpinItems(ListSerialPorts(ports_()), state_.ProgPara.PComPort));
    if (!selected.isEmpty())
        spin->selectText(selected);
}

// Works in two stages: controls into settings, then settings into the file. The first failure
// shows its error, focuses the failing control if one is named, and returns false, so
// SaveCloseClick keeps the dialog open.
bool SysParaLogic::save()
{
    QString error;
    Control *failed = nullptr;
    if (!settings_.ControlsToSettings(&error, &failed)) {
        ShowStatus(error, true);
        if (failed)
            failed->setFocus();
        return false;
    }
    if (!settings_.SaveSettings()) {
        ShowStatus(settings_.LastError, true);
        return false;
    }
    return true;
}

void SysParaLogic::SaveCloseClick()
{
    if (!save())
        return;
    if (state_.ProgPara.PLanguage != languagePosition())
        applyLanguage_(state_.ProgPara.PLanguage);
    view_.closeDialog(true);
}

void SysParaLogic::SaveMenuClick()
{
    save();
}

void SysParaLogic::CancelClick()
{
    // every unsaved change, also a path already taken over, is discarded
    settings_.LoadSettings();
    // LanguageChanged may already have applied the spin's language. After the reload, the stored
    // language is applied again whenever it differs from the spin's position.
    if (state_.ProgPara.PLanguage != languagePosition())
        applyLanguage_(state_.ProgPara.PLanguage);
    view_.closeDialog(false);
}

void SysParaLogic::EscapeKey()
{
    // Escape first closes an open port list; only an Escape with no list showing closes the
    // dialog.
    if (view_.portListVisible()) {
        view_.hidePortList();
        return;
    }
    // values already taken over stay in memory, a chosen language stays in effect
    view_.closeDialog(false);
}

void SysParaLogic::EnterKey()
{
    // cleared first: leaving a field may report an error that must stay visible
    ClearStatus();
    view_.focusNextControl();
}

void SysParaLogic::LanguageChanged()
{
    applyLanguage_(languagePosition());
}

bool SysParaLogic::ParaSaved() const
{
    return settings_.ParaSaved;
}

void SysParaLogic::ShowStatus(const QString &text, bool error)
{
    statusText_ = text;
    statusError_ = error;
    view_.setStatus(text, error);
}

void SysParaLogic::ClearStatus()
{
    ShowStatus(QString(), false);
}

bool SysParaLogic::NumberFieldKey(QChar key, QChar &insert)
{
    // Only digits, '.' and ',' pass. A comma is inserted as a point, so typing "3,5" puts "3.5" in
    // the field. A rejected key shows an error and returns false.
    if (!QStringLiteral("0123456789.,").contains(key)) {
        ShowStatus(UiText("Nur Zeichen \"0123456789.,\" möglich!"), true);
        return false;
    }
    insert = key == QLatin1Char(',') ? QLatin1Char('.') : key;
    ClearStatus();
    return true;
}

bool SysParaLogic::NumberFieldExit(const QString &name)
{
    Control *field = view_.control(name);
    if (!field)
        return true;
    // The text is trimmed and commas become points, then it is parsed with the program format. The
    // range kNumberMin..kNumberMax includes both ends. On success the field is rewritten with one
    // decimal, so "12" becomes "12.0".
    QString text = field->text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    double value = 0;
    QString error;
    if (text.isEmpty() || !TryStrToFloat(text, value, ProgramFormat()))
        error = UiText("Keine gültige Zahl");
    else if (value < kNumberMin)
        error = Format(UiText("Wert muss größer oder gleich %f sein"), {kNumberMin});
    else if (value > kNumberMax)
        error = Format(UiText("Wert muss kleiner oder gleich %f sein"), {kNumberMax});
    if (!error.isEmpty()) {
        ShowStatus(error, true);
        field->setFocus();
        return false;
    }
    field->setText(Format(QStringLiteral("%3.1f"), {value}));
    return true;
}

QString *SysParaLogic::pathField(const QString &name)
{
    // Takes the first binding row with that name whose value is a QString pointer. Rows of other
    // value types are passed over, and null comes back when none matches.
    for (Tpsl &row : settings_.ParaBinding())
        if (row.cName == name)
            if (QString *const *field = std::get_if<QString *>(&row.pV))
                return *field;
    return nullptr;
}

void SysParaLogic::PathFieldEnter(const QString &name)
{
    if (Control *field = view_.control(name))
        field->setColor(colors::Window);
}

void SysParaLogic::PathFieldExit(const QString &name)
{
    ClearStatus();
    Control *field = view_.control(name);
    if (!field)
        return;
    const QString text = field->text().trimmed();
    // An emptied field is accepted without any check and the bound string is not written, so the
    // old path stays in the settings.
    if (text.isEmpty())
        return;
    const bool isTemplate = name == QLatin1String(kTemplateField);
    const QFileInfo info(text);
    // The template must be an existing file and the others existing directories. Only then is the
    // text written straight into the bound settings string, which is why CancelClick reloads the
    // settings to discard it.
    if (isTemplate ? info.isFile() : info.isDir()) {
        if (QString *target = pathField(name))
            *target = text;
        return;
    }
    ShowStatus(Format(isTemplate ? UiText("Datei >>%s<< ist nicht vorhanden!") : UiText("Verzeichnis >>%s<< ist nicht vorhanden!"), {text}), true);
    // The field turns red and its text is selected; PathFieldEnter resets the colour when the
    // operator comes back to it.
    field->setColor(colors::Red);
    view_.selectText(name);
}

void SysParaLogic::PathButtonClick(const QString &fieldName)
{
    Control *field = view_.control(fieldName);
    if (!field)
        return;
    QString chosen;
    if (fieldName == QLatin1String(kTemplateField)) {
        ClearStatus();
        const QString text = field->text().trimmed();
        // The file dialog starts in the directory of the typed path, or in "./" when the field is
        // empty.
        chosen = view_.chooseTemplateFile(text.isEmpty() ? QStringLiteral("./") : QFileInfo(text).path());
    } else {
        const QString *current = pathField(fieldName);
        // The directory dialog starts at the bound settings value, not at the field's text, and
        // only when that value names an existing directory.
        const bool exists = current && !current->isEmpty() && QFileInfo(*current).isDir();
        chosen = view_.chooseDirectory(exists ? *current : QStringLiteral("./"));
    }
    if (chosen.isEmpty())
        return;
    field->setText(chosen);
    // A chosen path goes through the same check as a typed one and, if it exists, is taken over at
    // once.
    PathFieldExit(fieldName);
}

void SysParaLogic::PortSearchClick()
{
    // The list is kept in ComPortList because PortChosen maps a line of the shown list back to it
    // by index.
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
        // The first port matching the spin's text, ignoring case, becomes the selected line; with
        // no match, -1 is passed on.
        if (selected < 0 && entry.Port.compare(current, Qt::CaseInsensitive) == 0)
            selected = static_cast<int>(lines.size());
        lines << PortListLine(entry);
    }
    view_.showPortList(lines, selected);
}

void SysParaLogic::PortChosen(int line)
{
    // An out-of-range line, such as -1, is ignored and leaves the list open.
    if (line < 0 || line >= static_cast<int>(ComPortList.size()))
        return;
    const QString name = ComPortList[static_cast<size_t>(line)].Port;
    if (Control *spin = c("tsComPort")) {
        QStringList items = spin->items();
        // A port missing from the spin's items is appended first so that selectText can find it.
        if (!items.contains(name)) {
            items << name;
            spin->setItems(items);
        }
        spin->selectText(name);
    }
    view_.hidePortList();
}

void SysParaLogic::PortListBack()
{
    view_.hidePortList();
}

} // namespace kt350
