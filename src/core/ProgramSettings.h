#pragma once

#include "core/ParaBinding.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kt350 {

struct ProgramState;

// The program settings file "KT350.INI" of one ProgramState: loading and saving ProgPara and
// copying it to and from the controls of the program settings window, all driven by the
// binding table, row by row, in table order. Nothing here throws; file errors become texts.
class ProgramSettings {
public:
    explicit ProgramSettings(ProgramState &state, ControlLookup controls = {});

    // The binding table; built on first use (by the first load or by the settings window).
    std::vector<Tpsl> &ParaBinding();
    // Sets the control lookup of the program settings window; the rows of an already built
    // table are attached to the controls at once.
    void SetControls(ControlLookup controls);

    // Fills every persisted field of ProgPara from the file. Keys that are missing are
    // reported (the first ten) in ParaReadReport, ParaReadOk becomes false and the file is
    // completed at once by a save. Values that do not parse give the default silently.
    // A file that exists but cannot be read leaves ProgPara as it was and reports the error
    // with its reason; it is not written (by the load nor by any later save) until a load
    // reads it.
    void LoadSettings();
    // Writes every persisted field into the file, keeping the entries the table does not
    // know. True and ParaSaved set on success; false with LastError on failure (the old file
    // stays as it was).
    // A file that holds text but no section at all is not a settings file, and one that the
    // last load could not read may hold settings this run does not know: neither is written
    // (LastError says why).
    bool SaveSettings();

    // ProgPara -> controls of the settings window, for every row with a control.
    void SettingsToControls();
    // Controls -> ProgPara, for every row with a control. A text that does not convert stops
    // the copy: the rows before it are already copied, `error` gets a message and `failed`
    // the control. Nothing is written to the file.
    bool ControlsToSettings(QString *error = nullptr, Control **failed = nullptr);

    // SettingsFilePath, or ProgDir + "KT350.INI" when it is shorter than 2 characters;
    // the path every load and save uses (it also updates SettingsFilePath).
    QString EffectiveFilePath();

    bool ParaReadOk = true;
    QString ParaReadReport;
    bool ParaSaved = false;
    QString SettingsFilePath;
    QString LastError; // message of the last failed save, with the path and the reason
    bool ForeignFile = false; // the last load found a file without any section; it is kept

private:
    ProgramState &state_;
    ControlLookup controls_;
    std::vector<Tpsl> rows_;
    bool built_ = false;
    QString keptPath_; // the file the last load found foreign or could not read: never written
    QString keptText_; // why, as LastError gives it
};

// "... enthält keine Einstellungen ... wird nicht überschrieben ..." for the file at `path`.
QString ForeignFileText(const QString &path);

// The settings file named on the command line (arguments without the program name): an
// argument containing "-C" or "-c" names it, either as the following argument (when the
// switch is shorter than 3 characters; that argument is then taken as the path and not
// examined as a switch itself) or from its third character on. The last one counts. Returns
// the path when it is longer than 2 characters and the file exists, otherwise an empty text.
QString SettingsFileFromArguments(const QStringList &arguments);
// The path the last "-c" names, whether the file exists or not (empty when none names one).
QString SettingsFileNamedInArguments(const QStringList &arguments);
// What to tell the operator when "-c" names a file that does not exist: which file is used
// instead. Empty when the named file is used or none is named.
QString SettingsFileNotice(const QStringList &arguments, const QString &usedPath);

} // namespace kt350
