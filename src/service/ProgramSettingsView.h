#pragma once

#include <QString>
#include <QStringList>

namespace kt350 {

class Control;

// What the program settings dialog's logic needs of its window. The window implements it over
// its widgets; tests implement it with plain members.
class ProgramSettingsView {
public:
    virtual ~ProgramSettingsView() = default;

    // The window's controls by name (those of the settings binding and lblV2Baud, eIniFile);
    // nullptr for an unknown name.
    virtual Control *control(const QString &name) = 0;
    // Captions and hints from the texts of the current language.
    virtual void initTexts() = 0;
    // The status line; an error is drawn red on white.
    virtual void setStatus(const QString &text, bool error) = 0;
    // Selects the whole text of an edit field.
    virtual void selectText(const QString &controlName) = 0;
    virtual void showFirstPage() = 0;
    virtual void focusNextControl() = 0;

    // Directory and file choosers; an empty result means cancelled.
    virtual QString chooseDirectory(const QString &start) = 0;
    virtual QString chooseTemplateFile(const QString &startDirectory) = 0;

    // The list of present serial ports ("?").
    virtual void showPortList(const QStringList &lines, int selected) = 0;
    virtual void hidePortList() = 0;
    virtual bool portListVisible() const = 0;
    virtual void warnNoSerialPort() = 0; // "Keine serielle Schnittstelle verfügbar"

    // Ends the modal dialog (accepted: saved and closed).
    virtual void closeDialog(bool accepted) = 0;
};

} // namespace kt350
