#pragma once

#include "core/InputRules.h"
#include "core/StatusLineModel.h"
#include "service/ProgramSettingsView.h"
#include "service/SerialPortList.h"

#include <QString>

#include <functional>
#include <vector>

namespace kt350 {

struct ProgramState;
class ProgramSettings;
class Control;

// The program settings dialog: the program's own options bound to its controls through the
// settings binding table, the rules of its number and path fields, saving, cancelling, the
// serial port list and the language choice.
class ProgramSettingsLogic {
public:
    using ApplyLanguageFn = std::function<void(int index)>;
    using PortSource = std::function<std::vector<PresentPort>()>;

    static constexpr double kNumberMin = 0.5;
    static constexpr double kNumberMax = 1000;
    // The rule of the number fields txtRefInter and txtMeasRefInter: seconds with one decimal.
    static RangeRule NumberRule();

    ProgramSettingsLogic(ProgramState &state, ProgramSettings &settings, ProgramSettingsView &view,
                 ApplyLanguageFn applyLanguage, PortSource ports = SystemSerialPorts);

    // Window lifecycle: created once (fills the language list and binds the controls), shown
    // and activated each time it is opened.
    void Create();
    void Show();
    void Activate();
    void InitFormVC();

    // "Speichern und Schließen [F4]", menu "&Speichern", "Abbrechen" or menu "&Beenden".
    void SaveCloseClick();
    void SaveMenuClick();
    void CancelClick();
    void EscapeKey();
    void EnterKey();
    // The operator chose another language in the language spin.
    void LanguageChanged();

    // Number fields txtRefInter and txtMeasRefInter. A typed character: true and the character
    // to insert (a point for "." and ","), or false (dropped, with the error).
    bool NumberFieldKey(QChar key, QChar &insert);
    // Leaving the field: false with the error and the focus kept when the text is no number in
    // range; a valid value is rewritten with one decimal.
    bool NumberFieldExit(const QString &name);

    // Path fields eDebugPath, eMPath, eKTPath, eUpdatePfad and the template file eExcelDat.
    void PathFieldEnter(const QString &name);
    void PathFieldExit(const QString &name);
    // The "..." button beside a path field.
    void PathButtonClick(const QString &fieldName);

    // The serial port list: "?", a chosen line (double click or "Übernehmen"), "Zurück".
    void PortSearchClick();
    void PortChosen(int line);
    void PortListBack();
    // A device path typed into "ePortPath" and taken (Enter or leaving it): checked as a port
    // name, then added to the port spin and chosen there; refused with a message otherwise.
    void PortPathEntered();
    const std::vector<TComPortList> &portList() const { return ComPortList; }

    bool ParaSaved() const;
    // The status line (not logged).
    StatusLineModel &statusLine() { return status_; }
    const QString &statusText() const { return status_.text(); }
    bool statusIsError() const { return status_.isError(); }

private:
    bool save();
    QString *pathField(const QString &name);
    Control *c(const char *name);
    int languagePosition();
    void fillPortSpin();

    ProgramState &state_;
    ProgramSettings &settings_;
    ProgramSettingsView &view_;
    ApplyLanguageFn applyLanguage_;
    PortSource ports_;
    std::vector<TComPortList> ComPortList;
    bool activatedBefore_ = false;
    StatusLineModel status_;
};

} // namespace kt350
