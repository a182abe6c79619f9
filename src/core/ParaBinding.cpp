/*
 * Builds the table that ties each persisted field of a TPara to an INI section, a key, a type
 * code, a default text and, optionally, the name of a control that edits it. It also holds the
 * default window layouts that the CLIENT_n defaults come from. BuildParaBinding adds rows section
 * by section through RowWriter, and each row points into the given TPara, so the rows are usable
 * only while that TPara lives. ClientDefaults builds its table once, and controls are attached by
 * name during the build or later through AttachControls.
 */
#include "core/ParaBinding.h"

namespace kt350 {

namespace {

// n * num / den rounded to the nearest integer, halves to the even neighbour (n >= 0).
int ScaleHalfEven(int n, int num, int den)
{
    // Integer division truncates toward zero, which is right for n >= 0. Twice the remainder
    // compared with den decides the rounding: above den rounds up, and equal to den is an exact
    // half that goes to the even result. Example: 470 * 1 / 4 gives whole 117 and rest2 4, equal
    // to den; 117 is odd, so the result is 118. For 470 * 3 / 4, whole is 352, which is even, so
    // it stays.
    const int whole = n * num / den;
    const int rest2 = 2 * (n * num % den);
    if (rest2 > den || (rest2 == den && whole % 2 != 0))
        return whole + 1;
    return whole;
}

TClientPos Layout(int top, int left, int width, int height)
{
    TClientPos p;
    p.WinPosTop = top;
    p.WinPosLeft = left;
    p.WinWidth = width;
    p.WinHeight = height;
    // Tag1 and Tag2 follow from the width alone; a width of 1000 gives 750 and 250. The fields not
    // set here keep their initial values.
    p.Tag1 = ScaleHalfEven(width, 3, 4);
    p.Tag2 = ScaleHalfEven(width, 1, 4);
    return p;
}

std::array<TClientPos, kClientSlots> MakeClientDefaults()
{
    // Value-initialised, so every slot not assigned below is all zero.
    std::array<TClientPos, kClientSlots> d{};
    d[WinMain] = Layout(0, 0, 1000, 728);
    d[WinUnused] = Layout(1, 16, 600, 500);
    d[WinSysMessages] = Layout(1, 16, 600, 500);
    d[WinDeviceSettings] = Layout(1, 16, 480, 480);
    d[WinStoredFiles] = Layout(1, 16, 564, 395);
    d[WinLiveDisplay] = Layout(1, 16, 400, 400);
    d[WinSystemConfig] = Layout(1, 16, 564, 395);
    d[WinServiceCounters] = Layout(16, 16, 400, 400);
    d[WinSpreadsheetExport] = Layout(32, 32, 422, 412);
    d[WinTextExport] = Layout(16, 16, 470, 340);
    // Manual mode and text configuration apply their stored layout without checks; give them
    // a usable size on a fresh file instead of the smallest window the system allows.
    d[WinManualMode] = Layout(16, 16, 640, 420);
    d[WinTextConfig] = Layout(16, 16, 470, 340);
    d[WinInterval] = Layout(32, 32, 640, 442);
    return d; // entry 13 stays zero: it is never stored
}

QString BoolText(bool b)
{
    // Lowercase "true"/"false" is what DefaultBool in the settings code compares against, ignoring
    // case, when it turns a default text back into a bool.
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// Appends rows to a table; keeps BuildParaBinding a plain list of fields.
struct RowWriter {
    // Reference to the table being built, so a RowWriter must not outlive it; each add copies the
    // section name into its row.
    std::vector<Tpsl> &rows;
    QString section;

    void add(const QString &key, ParaValuePtr field, int type, const QString &def, const char *control = nullptr)
    {
        Tpsl row;
        row.s = section;
        row.n = key;
        row.pV = field;
        row.iT = type;
        row.sDef = def;
        // Without a control name, cName stays empty and AttachControls leaves pC null for the row.
        if (control)
            row.cName = QString::fromLatin1(control);
        rows.push_back(std::move(row));
    }
};

QString S(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

const std::array<TClientPos, kClientSlots> &ClientDefaults()
{
    // Function-local static: it is built on the first call, with initialisation that C++ makes
    // thread-safe, and every later call returns the same table.
    static const std::array<TClientPos, kClientSlots> table = MakeClientDefaults();
    return table;
}

std::vector<Tpsl> BuildParaBinding(TPara &p, const ControlLookup &controls)
{
    // Row order is the file order. It is also the order in which LoadSettings reports missing keys
    // and ControlsToSettings copies controls, stopping at the first bad one.
    std::vector<Tpsl> rows;

    RowWriter g{rows, S("General")};
    g.add(S("ProgLanguage"), &p.PLanguage, ParaSpinPos, S("0"), "tsProgLang");
    g.add(S("SerialPort"), &p.PComPort, ParaSpinText, S("COM1"), "tsComPort");
    g.add(S("SerialBaud"), &p.PBaudrate, ParaSpinText, S("115200"), "tsBaud");
    g.add(S("DecimalSep"), &p.PDecSep, ParaSpinPos, S("0"), "tsDecimalSep");
    g.add(S("SaveConfig"), &p.PSaveConf, ParaBool, S("false"), "cbSaveConfig");
    g.add(S("ReadAtStart"), &p.PReadAtStart, ParaBool, S("true"), "cbReadAtStart");
    g.add(S("Promptly"), &p.PPromptly, ParaBool, S("true"), "cbPrompt");
    g.add(S("AskTime"), &p.PDateCycle, ParaBool, S("false"), "cbKTTime");
    g.add(S("TimeCycle"), &p.PRefInter, ParaSingle, S("2"), "txtRefInter");
    g.add(S("BeepOnError"), &p.PBeep, ParaBool, S("true"), "cbBeep");
    g.add(S("Debug"), &p.PDebug, ParaBool, S("false"), "cbDebug");
    g.add(S("MeasureCycle"), &p.PRefMeas, ParaSingle, S("1"), "txtMeasRefInter");
    g.add(S("ServiceFunc"), &p.PService, ParaBool, S("false"), "cbService");
    g.add(S("TFTPServer"), &p.PTFTP, ParaBool, S("false"), "cbTFTPServer");
    g.add(S("ConfirmClose"), &p.PFragenbeiEnde, ParaBool, S("true"), "cbAskAtClose");

    RowWriter f{rows, S("FileAndPath")};
    f.add(S("ExcelDat"), &p.PExcelDat, ParaString, QString(), "eExcelDat");
    f.add(S("MeasuresPath"), &p.PMPath, ParaString, S("."), "eMPath");
    f.add(S("KonfigPath"), &p.PKTPath, ParaString, S("."), "eKTPath");
    f.add(S("DebugPath"), &p.PDebugPath, ParaString, S("."), "eDebugPath");
    f.add(S("UpdatePath"), &p.PUpdatePath, ParaString, S("."), "eUpdatePfad");
    for (int i = 0; i < kFieldSelCount; ++i)
        f.add(S("SelectFlag_") + QString::number(i), &p.PFieldSel[static_cast<size_t>(i)], ParaBool, S("true"));

    // Each CLIENT_n default text comes from ClientDefaults, so a window 470 wide gets "352" for
    // Tag1 and "118" for Tag2.
    const auto &defaults = ClientDefaults();
    for (int n = 0; n < kWindowCount; ++n) {
        TClientPos &c = p.Client[static_cast<size_t>(n)];
        const TClientPos &d = defaults[static_cast<size_t>(n)];
        RowWriter w{rows, S("CLIENT_") + QString::number(n)};
        w.add(S("WinPosTop"), &c.WinPosTop, ParaInt, QString::number(d.WinPosTop));
        w.add(S("WinPosLeft"), &c.WinPosLeft, ParaInt, QString::number(d.WinPosLeft));
        w.add(S("WinWidth"), &c.WinWidth, ParaInt, QString::number(d.WinWidth));
        w.add(S("WinHeight"), &c.WinHeight, ParaInt, QString::number(d.WinHeight));
        w.add(S("Maximized"), &c.Maximized, ParaBool, BoolText(d.Maximized));
        w.add(S("Open"), &c.Open, ParaBool, BoolText(d.Open));
        w.add(S("Tag1"), &c.Tag1, ParaInt, QString::number(d.Tag1));
        w.add(S("Tag2"), &c.Tag2, ParaInt, QString::number(d.Tag2));
    }

    RowWriter i{rows, S("Intermittend")};
    i.add(S("StartDate"), &p.PiStartDate, ParaString, S("10.09.2012"));
    i.add(S("StartTime"), &p.PiStartTime, ParaString, S("12:00:00"));
    i.add(S("StopDate"), &p.PiStopDate, ParaString, S("11.09.2012"));
    i.add(S("StopTime"), &p.PiStopTime, ParaString, S("12:00:00"));
    i.add(S("MInterval"), &p.PiMeasureInterval, ParaString, S("00:10:00"));
    i.add(S("StInterval"), &p.PiStandByInterval, ParaString, S("01:00:00"));
    i.add(S("DInterval"), &p.PiDataInterval, ParaString, S("00:00:05"));
    i.add(S("DDelay"), &p.PiDataDelay, ParaInt, S("10"));
    i.add(S("ZeroAdjust"), &p.PiZeroAdjust, ParaBool, S("false"));
    i.add(S("DurationFixed"), &p.PiDurationFix, ParaBool, S("true"));
    i.add(S("ZeroAdjustBefore"), &p.PiZeroBeforeMeasure, ParaInt, S("180"));
    i.add(S("FileName"), &p.PiFilename, ParaString, S("MyData"));
    i.add(S("LogFileName"), &p.PiLogdat, ParaString, QString());
    i.add(S("MeasureFileName"), &p.PiMessdat, ParaString, QString());
    i.add(S("Active"), &p.PiOnOff, ParaBool, S("false"));
    i.add(S("RealStart"), &p.PitStartMeasure, ParaDateTime, S("0"));
    i.add(S("RealMeasureTime"), &p.PitMeasureTime, ParaDateTime, S("0"));
    i.add(S("RealNextData"), &p.PitNextData, ParaDateTime, S("0"));
    i.add(S("RealStandBy"), &p.PitStartStandBy, ParaDateTime, S("0"));
    i.add(S("RealStandByTime"), &p.PitStandByTime, ParaDateTime, S("0"));
    i.add(S("RealZeroAdjust"), &p.PitStartZeroAdjust, ParaDateTime, S("0"));
    i.add(S("InterStatus"), &p.PiSollStatus, ParaInt, S("0"));

    // Without a lookup, every pC stays nullptr until AttachControls is called.
    if (controls)
        AttachControls(rows, controls);
    return rows;
}

void AttachControls(std::vector<Tpsl> &rows, const ControlLookup &controls)
{
    for (Tpsl &row : rows)
        row.pC = (controls && !row.cName.isEmpty()) ? controls(row.cName) : nullptr;
}

bool ParaTypeMatches(const Tpsl &row)
{
    // Only the variant's active pointer kind is checked, not where it points. ParaString,
    // ParaSpinText, ParaEditText and any unlisted code fall to the default case and need a QString
    // pointer.
    switch (row.iT) {
    case ParaBool:
        return std::holds_alternative<bool *>(row.pV);
    case ParaInt:
    case ParaSpinPos:
        return std::holds_alternative<int *>(row.pV);
    case ParaSingle:
        return std::holds_alternative<float *>(row.pV);
    case ParaDateTime:
        return std::holds_alternative<double *>(row.pV);
    default:
        return std::holds_alternative<QString *>(row.pV);
    }
}

} // namespace kt350
