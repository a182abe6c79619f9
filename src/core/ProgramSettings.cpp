/*
 * Reads and writes ProgPara of a ProgramState through the binding table and an IniFile, and copies
 * the same fields to and from the settings window's controls. The table is built once on first use
 * and its rows point straight into ProgPara, so every load, save and control copy works on the
 * live record. A file that LoadSettings could not read, or found holding no sections, is
 * remembered in keptPath_. SaveSettings refuses that path until a later load clears it. The free
 * functions at the end work out which settings file the command line names.
 */
#include "core/ProgramSettings.h"
#include "core/UiText.h"

#include "core/Control.h"
#include "core/Format.h"
#include "core/IniFile.h"
#include "core/ProgramState.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>
#include <utility>

namespace kt350 {

namespace {

const QLatin1String kReportLineEnd("\r\n");
constexpr int kMaxReportedKeys = 10;

template <class T>
void Store(const ParaValuePtr &field, const T &value)
{
    // A row whose pointer kind differs from T is left untouched, and Value then gives T{};
    // ParaTypeMatches checks that pairing.
    if (T *const *p = std::get_if<T *>(&field))
        **p = value;
}

template <class T>
T Value(const ParaValuePtr &field)
{
    if (T *const *p = std::get_if<T *>(&field))
        return **p;
    return T{};
}

// A double that fits into a Single; false for values beyond its range.
bool ToSingle(double value, float &out)
{
    // Rejects NaN, infinities and magnitudes above the float maximum, such as 1e39, which a float
    // cannot hold.
    if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(value);
    return true;
}

bool DefaultBool(const Tpsl &row)
{
    return row.sDef.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

int DefaultInt(const Tpsl &row)
{
    int value = 0;
    TryStrToInt(row.sDef, value);
    return value;
}

double DefaultFloat(const Tpsl &row)
{
    double value = 0;
    // Defaults are parsed with the point format, the same format FileText writes floats with.
    TryStrToFloat(row.sDef, value, PointFormatSettings());
    return value;
}

// Reads one row's value from the document (its default when missing or not parseable).
void LoadRow(const Tpsl &row, const IniFile &ini)
{
    switch (row.iT) {
    case ParaBool:
        Store<bool>(row.pV, ini.readBool(row.s, row.n, DefaultBool(row)));
        break;
    case ParaInt:
    case ParaSpinPos:
        Store<int>(row.pV, ini.readInteger(row.s, row.n, DefaultInt(row)));
        break;
    case ParaSingle: {
        float value = 0;
        // An out-of-range file value, such as 1e40, falls back to the row's default; the result of
        // that second conversion is not checked.
        if (!ToSingle(ini.readFloat(row.s, row.n, DefaultFloat(row)), value))
            ToSingle(DefaultFloat(row), value);
        Store<float>(row.pV, value);
        break;
    }
    case ParaDateTime:
        Store<double>(row.pV, ini.readFloat(row.s, row.n, DefaultFloat(row)));
        break;
    default:
        Store<QString>(row.pV, ini.readString(row.s, row.n, row.sDef));
        break;
    }
}

// The row's field as it is written into the file. A Single is widened to double first.
QString FileText(const Tpsl &row)
{
    // Dispatches on the pointer kind the row holds rather than on iT: bools become "1"/"0", and
    // floats and doubles go through the point format.
    struct Visitor {
        QString operator()(bool *b) const { return *b ? QStringLiteral("1") : QStringLiteral("0"); }
        QString operator()(int *i) const { return QString::number(*i); }
        QString operator()(float *f) const { return FloatToStr(static_cast<double>(*f), PointFormatSettings()); }
        QString operator()(double *d) const { return FloatToStr(*d, PointFormatSettings()); }
        QString operator()(QString *s) const { return *s; }
    };
    return std::visit(Visitor{}, row.pV);
}

QString ReadProblemPrefix(const QString &path)
{
    return UiText("Problem beim Lesen der Parameterdatei ") + path + kReportLineEnd;
}

// Whether the file holds anything but blanks.
bool HoldsText(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened or holds only whitespace counts as empty, not foreign, so
    // LoadSettings treats it as a settings file with every key missing.
    return file.open(QIODevice::ReadOnly) && !file.readAll().trimmed().isEmpty();
}

// Why a file that could not be read is not saved.
QString UnreadFileText(const QString &readError)
{
    return UiText("Einstellungen nicht gespeichert: ") + readError
        + UiText(" Die Datei wird nicht überschrieben, damit ihre Einstellungen erhalten bleiben.");
}

QString NotANumber(const QString &text)
{
    return UiText("Keine gültige Zahl: >>%1<<").arg(text);
}

} // namespace

ProgramSettings::ProgramSettings(ProgramState &state, ControlLookup controls)
    : state_(state)
    , controls_(std::move(controls))
{
}

std::vector<Tpsl> &ProgramSettings::ParaBinding()
{
    // Built only once; later calls return the same vector, whose rows point into state_.ProgPara.
    if (!built_) {
        rows_ = BuildParaBinding(state_.ProgPara, controls_);
        built_ = true;
    }
    return rows_;
}

void ProgramSettings::SetControls(ControlLookup controls)
{
    controls_ = std::move(controls);
    // Before the first build the lookup is only stored; it is applied when the table is built.
    if (built_)
        AttachControls(rows_, controls_);
}

QString ProgramSettings::EffectiveFilePath()
{
    // An empty or one-character path is replaced by ProgDir + "KT350.INI". Storing it back makes
    // later calls return the same text.
    if (SettingsFilePath.size() < 2)
        SettingsFilePath = state_.ProgDir + QStringLiteral("KT350.INI");
    return SettingsFilePath;
}

void ProgramSettings::LoadSettings()
{
    // The first call builds the table, attaching controls if a lookup is already set.
    const std::vector<Tpsl> &rows = ParaBinding();
    ParaReadOk = true;
    int missing = 0;
    const QString path = EffectiveFilePath();

    IniFile ini;
    QString error;
    // These are reset on every load, so a load that now reads the file lifts the block a previous
    // load placed on it.
    ForeignFile = false;
    keptPath_.clear();
    // On failure no row is loaded and ProgPara keeps its current values.
    if (!ini.load(path, &error)) {
        // Whatever the file holds would be lost by a save: it is not written until a load
        // reads it.
        keptPath_ = path;
        keptText_ = UnreadFileText(error);
        ParaReadOk = false;
        ParaReadReport = ReadProblemPrefix(path) + error + kReportLineEnd
            + UiText("Sie wird nicht überschrieben, solange sie nicht gelesen werden kann.");
        return;
    }
    ParaReadReport.clear();
    // An empty or blank file has no sections but fails HoldsText, so it takes the normal path.
    // Every key is then missing, the first ten are reported, and the save below writes a complete
    // file.
    if (ini.sections().isEmpty() && HoldsText(path)) {
        // Not a settings file at all (say, a measurement file named by mistake): the defaults
        // apply and the file is never written.
        ForeignFile = true;
        keptPath_ = path;
        keptText_ = ForeignFileText(path);
        ParaReadOk = false;
        ParaReadReport = ReadProblemPrefix(path) + ForeignFileText(path);
        // With no sections in ini, every row gets its default here; no save follows.
        for (const Tpsl &row : rows)
            LoadRow(row, ini);
        return;
    }

    for (const Tpsl &row : rows) {
        // Only the first kMaxReportedKeys missing keys are reported, but every row is still
        // loaded, missing ones with their defaults.
        if (!ini.hasKey(row.s, row.n) && missing < kMaxReportedKeys) {
            if (!ParaReadReport.isEmpty())
                ParaReadReport += kReportLineEnd;
            ParaReadReport += Format(UiText("Sektion: >>%s<< Schlüssel: >>%s<< nicht gefunden! Default-Wert: >%s< gesetzt"),
                                     {row.s, row.n, row.sDef});
            ParaReadOk = false;
            ++missing;
        }
        LoadRow(row, ini);
    }

    if (!ParaReadOk) {
        ParaReadReport.prepend(ReadProblemPrefix(path));
        // The save completes the file with the missing keys; if it fails, its LastError is
        // appended to the report.
        if (!SaveSettings())
            ParaReadReport += kReportLineEnd + LastError;
    }
}

bool ProgramSettings::SaveSettings()
{
    const std::vector<Tpsl> &rows = ParaBinding();
    const QString path = EffectiveFilePath();
    const QString writeError = UiText("Datei >>%1<< konnte nicht geschrieben werden!").arg(path);

    // Exact string comparison with the path the last load refused; keptText_ says why.
    if (!keptPath_.isEmpty() && path == keptPath_) {
        LastError = keptText_;
        return false;
    }
    IniFile ini;
    QString error;
    // The file is read again just before writing so that entries the table does not name survive;
    // a read failure leaves the file untouched.
    if (!ini.load(path, &error)) {
        // Writing now would drop the entries of the file that the table does not know.
        LastError = error + kReportLineEnd + writeError;
        return false;
    }
    // Each row's field is written as text, in table order, into the freshly read document.
    for (const Tpsl &row : rows)
        ini.writeString(row.s, row.n, FileText(row));
    if (!ini.save(path, &error)) {
        LastError = error;
        return false;
    }
    LastError.clear();
    ParaSaved = true;
    return true;
}

void ProgramSettings::SettingsToControls()
{
    for (const Tpsl &row : ParaBinding()) {
        Control *c = row.pC;
        if (!c)
            continue;
        switch (row.iT) {
        case ParaBool:
            c->setChecked(Value<bool>(row.pV));
            break;
        case ParaInt:
            c->setText(QString::number(Value<int>(row.pV)));
            break;
        case ParaSingle:
            // The window shows floats in ProgramFormat, while the file uses the point format.
            c->setText(FloatToStr(static_cast<double>(Value<float>(row.pV)), ProgramFormat()));
            break;
        case ParaSpinText:
            c->selectText(Value<QString>(row.pV)); // no matching item: selection unchanged
            break;
        case ParaSpinPos:
            c->setPosition(Value<int>(row.pV)); // a position the spin does not have is ignored
            break;
        default:
            c->setText(Value<QString>(row.pV).trimmed());
            break;
        }
    }
}

bool ProgramSettings::ControlsToSettings(QString *error, Control **failed)
{
    for (const Tpsl &row : ParaBinding()) {
        Control *c = row.pC;
        if (!c)
            continue;
        bool ok = true;
        switch (row.iT) {
        case ParaBool:
            Store<bool>(row.pV, c->checked());
            break;
        case ParaInt: {
            int value = 0;
            ok = TryStrToInt(c->text().trimmed(), value);
            if (ok)
                Store<int>(row.pV, value);
            break;
        }
        case ParaSingle: {
            double value = 0;
            float single = 0;
            // Both the parse in ProgramFormat and the float range check must pass; "1e40" parses
            // but still fails.
            ok = TryStrToFloat(c->text().trimmed(), value, ProgramFormat()) && ToSingle(value, single);
            if (ok)
                Store<float>(row.pV, single);
            break;
        }
        case ParaSpinText:
            Store<QString>(row.pV, c->selectedText());
            break;
        case ParaSpinPos:
            Store<int>(row.pV, c->position());
            break;
        default:
            Store<QString>(row.pV, c->text().trimmed());
            break;
        }
        // Returns at the first bad control: rows before it are already stored, and rows after it
        // keep their old values.
        if (!ok) {
            if (error)
                *error = NotANumber(c->text().trimmed());
            if (failed)
                *failed = c;
            return false;
        }
    }
    return true;
}

QString ForeignFileText(const QString &path)
{
    return UiText("Datei >>%1<< enthält keine Einstellungen (keine Sektion wie [General]) und wird nicht "
                  "überschrieben; es gelten die Voreinstellungen.")
        .arg(path);
}

QString SettingsFileNamedInArguments(const QStringList &arguments)
{
    QString path;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        // The switch text is looked for anywhere in the argument, not only at its start.
        if (!arg.contains(QLatin1String("-C")) && !arg.contains(QLatin1String("-c")))
            continue;
        // Example: {"-c", "x.ini"} gives "x.ini" and skips it as a switch, while {"-cx.ini"} takes
        // "x.ini" from the third character. A later switch overrides both.
        if (arg.size() < 3) {
            // the path itself is not a switch, whatever it contains; a switch without one
            // leaves no path, so the default file applies
            path = i + 1 < arguments.size() ? arguments.at(++i) : QString();
        } else {
            path = arg.mid(2);
        }
    }
    return path;
}

QString SettingsFileFromArguments(const QStringList &arguments)
{
    const QString path = SettingsFileNamedInArguments(arguments);
    // A path such as "a.i" passes the length test if it is an existing regular file; a directory
    // or a two-character path gives an empty text.
    return (path.size() > 2 && QFileInfo(path).isFile()) ? path : QString();
}

QString SettingsFileNotice(const QStringList &arguments, const QString &usedPath)
{
    const QString named = SettingsFileNamedInArguments(arguments);
    // A notice is given only when a path is named but SettingsFileFromArguments rejects it, for
    // instance because the file does not exist.
    if (named.isEmpty() || !SettingsFileFromArguments(arguments).isEmpty())
        return QString();
    return UiText("Einstellungsdatei >>%1<< nicht gefunden; verwendet wird >>%2<<.").arg(named, usedPath);
}

} // namespace kt350
