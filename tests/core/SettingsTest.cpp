/*
 * Tests how ProgramSettings loads and saves the settings file when it is missing, incomplete,
 * hand-edited, foreign, unreadable or unwritable. LoadSettings reads every row of the binding
 * table into ProgPara and lists up to ten missing keys in ParaReadReport. When something was
 * missing it completes the file at once. SaveSettings writes every row, keeps unknown sections and
 * keys and the byte order mark, and leaves the old file intact when a write fails. Helper
 * functions for the command-line switch and the wording of system errors are checked too. Tests
 * that need other permissions or owners skip themselves where the process cannot arrange them.
 */
#include "SettingsFixture.h"
#include "support/FileSizeLimit.h"
#include "support/PermissionsBind.h"

#include "core/FileErrors.h"
#include "core/IniFile.h"
#include "core/Utf8Text.h"

#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>

using namespace kt350;
using kt350::test::FileSizeLimit;
using kt350::test::SettingsFixture;

namespace {

// Latin-1 is enough, as every key name passed here is ASCII.
QStringList Keys(std::initializer_list<const char *> keys)
{
    QStringList out;
    for (const char *k : keys)
        out << QString::fromLatin1(k);
    return out;
}

// The exact bytes a complete file starts with: CR LF line ends, booleans as 0 and 1, and an empty
// line between sections. The block stops at the first SelectFlag key, and the others follow it in
// the file.
const char *const kGeneralBlock = "[General]\r\n"
                                  "ProgLanguage=0\r\n"
                                  "SerialPort=COM1\r\n"
                                  "SerialBaud=115200\r\n"
                                  "DecimalSep=0\r\n"
                                  "SaveConfig=0\r\n"
                                  "ReadAtStart=1\r\n"
                                  "Promptly=1\r\n"
                                  "AskTime=0\r\n"
                                  "TimeCycle=2\r\n"
                                  "BeepOnError=1\r\n"
                                  "Debug=0\r\n"
                                  "MeasureCycle=1\r\n"
                                  "ServiceFunc=0\r\n"
                                  "TFTPServer=0\r\n"
                                  "ConfirmClose=1\r\n"
                                  "\r\n"
                                  "[FileAndPath]\r\n"
                                  "ExcelDat=\r\n"
                                  "MeasuresPath=.\r\n"
                                  "KonfigPath=.\r\n"
                                  "DebugPath=.\r\n"
                                  "UpdatePath=.\r\n"
                                  "SelectFlag_0=1\r\n";

// The exact end of a complete file: Intermittend is the last section, and the file ends with an
// empty line.
const char *const kIntermittendBlock = "[Intermittend]\r\n"
                                       "StartDate=10.09.2012\r\n"
                                       "StartTime=12:00:00\r\n"
                                       "StopDate=11.09.2012\r\n"
                                       "StopTime=12:00:00\r\n"
                                       "MInterval=00:10:00\r\n"
                                       "StInterval=01:00:00\r\n"
                                       "DInterval=00:00:05\r\n"
                                       "DDelay=10\r\n"
                                       "ZeroAdjust=0\r\n"
                                       "DurationFixed=1\r\n"
                                       "ZeroAdjustBefore=180\r\n"
                                       "FileName=MyData\r\n"
                                       "LogFileName=\r\n"
                                       "MeasureFileName=\r\n"
                                       "Active=0\r\n"
                                       "RealStart=0\r\n"
                                       "RealMeasureTime=0\r\n"
                                       "RealNextData=0\r\n"
                                       "RealStandBy=0\r\n"
                                       "RealStandByTime=0\r\n"
                                       "RealZeroAdjust=0\r\n"
                                       "InterStatus=0\r\n"
                                       "\r\n";

class Settings : public SettingsFixture {
protected:
    // A complete file with every default, then the given entries changed by hand.
    void writeCompleteFileWith(std::initializer_list<std::array<const char *, 3>> changes)
    {
        // A ProgramSettings on the same state saves every row of the binding table, so the file
        // holds each key before the requested entries are changed.
        ASSERT_TRUE(ProgramSettings(state).SaveSettings());
        IniFile ini;
        ASSERT_TRUE(ini.load(iniPath()));
        for (const auto &c : changes)
            ini.writeString(Utf8Text(c[0]), Utf8Text(c[1]), Utf8Text(c[2]));
        ASSERT_TRUE(ini.save(iniPath()));
    }
};

TEST_F(Settings, FreshStartReportsTenKeysAndWritesACompleteFile)
{
    // The fresh folder holds no file, so every key is missing.
    settings->LoadSettings();

    EXPECT_FALSE(settings->ParaReadOk);
    EXPECT_EQ(settings->SettingsFilePath, dir.path() + Utf8Text("/KT350.INI"));
    const QString expectedReport =
        Utf8Text("Problem beim Lesen der Parameterdatei ") + iniPath() + Utf8Text("\r\n") +
        Utf8Text("Sektion: >>General<< Schlüssel: >>ProgLanguage<< nicht gefunden! Default-Wert: >0< gesetzt\r\n"
          "Sektion: >>General<< Schlüssel: >>SerialPort<< nicht gefunden! Default-Wert: >COM1< gesetzt\r\n"
          "Sektion: >>General<< Schlüssel: >>SerialBaud<< nicht gefunden! Default-Wert: >115200< gesetzt\r\n"
          "Sektion: >>General<< Schlüssel: >>DecimalSep<< nicht gefunden! Default-Wert: >0< gesetzt\r\n"
          "Sektion: >>General<< Schlüssel: >>SaveConfig<< nicht gefunden! Default-Wert: >false< gesetzt\r\n"
          "Sektion: >>General<< Schlüssel: >>ReadAtStart<< nicht gefunden! Default-Wert: >true< gesetzt\r\n"
          "Sektion: >>General<< Schlüssel: >>Promptly<< nicht gefunden! Default-Wert: >true< gesetzt\r\n"
          "Sektion: >>General<< Schlüssel: >>AskTime<< nicht gefunden! Default-Wert: >false< gesetzt\r\n"
          "Sektion: >>General<< Schlüssel: >>TimeCycle<< nicht gefunden! Default-Wert: >2< gesetzt\r\n"
          "Sektion: >>General<< Schlüssel: >>BeepOnError<< nicht gefunden! Default-Wert: >true< gesetzt");
    // The report names the file, then lists the first ten missing keys in table order, each with
    // the value put in its place. Booleans are shown as false and true here, although the file
    // stores 0 and 1.
    EXPECT_EQ(settings->ParaReadReport, expectedReport);
    // ParaSaved shows that the load completed the file at once.
    EXPECT_TRUE(settings->ParaSaved);

    const QByteArray bytes = readBytes(iniPath());
    EXPECT_TRUE(bytes.startsWith(kGeneralBlock));
    EXPECT_TRUE(bytes.endsWith(kIntermittendBlock));

    const IniFile ini = IniFile::fromBytes(bytes);
    // Sections follow the table: General, FileAndPath, CLIENT_0 to CLIENT_12, then Intermittend.
    // No CLIENT_13 is written, although Client has an entry 13.
    QStringList sections = Keys({"General", "FileAndPath"});
    for (int n = 0; n <= 12; ++n)
        sections << Utf8Text("CLIENT_%1").arg(n);
    sections << Utf8Text("Intermittend");
    EXPECT_EQ(ini.sections(), sections);
    for (int n = 0; n <= 12; ++n) {
        const QString s = Utf8Text("CLIENT_%1").arg(n);
        EXPECT_EQ(ini.keys(s), Keys({"WinPosTop", "WinPosLeft", "WinWidth", "WinHeight", "Maximized", "Open", "Tag1", "Tag2"}));
        // Each client section holds the values of ClientDefaults, and the load left the same
        // values in ProgPara.
        const TClientPos &d = ClientDefaults()[static_cast<size_t>(n)];
        const TClientPos &c = state.ProgPara.Client[static_cast<size_t>(n)];
        EXPECT_EQ(ini.readString(s, Utf8Text("WinWidth")), QString::number(d.WinWidth));
        EXPECT_EQ(ini.readString(s, Utf8Text("Tag1")), QString::number(d.Tag1));
        EXPECT_EQ(ini.readString(s, Utf8Text("Maximized")), Utf8Text("0"));
        EXPECT_EQ(std::tie(c.WinPosTop, c.WinPosLeft, c.WinWidth, c.WinHeight, c.Tag1, c.Tag2),
                  std::tie(d.WinPosTop, d.WinPosLeft, d.WinWidth, d.WinHeight, d.Tag1, d.Tag2));
    }
    // FileAndPath holds its five paths plus SelectFlag_0 to SelectFlag_13.
    EXPECT_EQ(ini.keys(Utf8Text("FileAndPath")).size(), 5 + 14);
    EXPECT_EQ(ini.readString(Utf8Text("FileAndPath"), Utf8Text("SelectFlag_13")), Utf8Text("1"));

    // The completed file loads without a report and is written back byte for byte.
    ProgramSettings again(state);
    again.SettingsFilePath = iniPath();
    again.LoadSettings();
    EXPECT_TRUE(again.ParaReadOk);
    EXPECT_TRUE(again.ParaReadReport.isEmpty());
    // Nothing was missing, so this load does not save.
    EXPECT_FALSE(again.ParaSaved);
    ASSERT_TRUE(again.SaveSettings());
    // Saving unchanged values gives the same bytes, so a load followed by a save leaves a complete
    // file untouched.
    EXPECT_EQ(readBytes(iniPath()), bytes);
}

TEST_F(Settings, ClientDefaultsAndTags)
{
    // In every row shown, Tag1 is three quarters of the width rounded down and Tag2 is the rest. A
    // width of 422 gives 316 and 106, and 564 gives 423 and 141. Window 13 is all zero.
    struct Case {
        int n, top, left, width, height, tag1, tag2;
    } cases[] = {
        {0, 0, 0, 1000, 728, 750, 250},   {1, 1, 16, 600, 500, 450, 150},  {3, 1, 16, 480, 480, 360, 120},
        {4, 1, 16, 564, 395, 423, 141},   {7, 16, 16, 400, 400, 300, 100}, {8, 32, 32, 422, 412, 316, 106},
        {9, 16, 16, 470, 340, 352, 118},  {12, 32, 32, 640, 442, 480, 160},
        {13, 0, 0, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        const TClientPos &d = ClientDefaults()[static_cast<size_t>(c.n)];
        EXPECT_EQ(std::tie(d.WinPosTop, d.WinPosLeft, d.WinWidth, d.WinHeight, d.Tag1, d.Tag2),
                  std::tie(c.top, c.left, c.width, c.height, c.tag1, c.tag2))
            << "window " << c.n;
        EXPECT_FALSE(d.Maximized || d.Open);
    }
    // Manual mode and text configuration get a usable size instead of zero.
    for (int n : {10, 11}) {
        const TClientPos &d = ClientDefaults()[static_cast<size_t>(n)];
        EXPECT_GE(d.WinWidth, 300);
        EXPECT_GE(d.WinHeight, 300);
        EXPECT_GE(d.WinPosTop, 0);
    }
}

TEST_F(Settings, UnparseableValuesGiveTheDefaultSilently)
{
    struct Case {
        const char *section, *key, *value;
        std::function<void(TPara &)> spoil; // sets the field away from what the load must give
        std::function<bool(const TPara &)> check;
    } cases[] = {
        {"General", "TimeCycle", "abc", [](TPara &p) { p.PRefInter = 7; }, [](const TPara &p) { return p.PRefInter == 2.0f; }},
        {"General", "TimeCycle", "1,5", [](TPara &p) { p.PRefInter = 7; }, [](const TPara &p) { return p.PRefInter == 2.0f; }},
        {"General", "TimeCycle", "1e60", [](TPara &p) { p.PRefInter = 7; }, [](const TPara &p) { return p.PRefInter == 2.0f; }},
        {"General", "MeasureCycle", " 0.25 ", [](TPara &p) { p.PRefMeas = 7; }, [](const TPara &p) { return p.PRefMeas == 0.25f; }},
        {"General", "Debug", "0x1", [](TPara &p) { p.PDebug = false; }, [](const TPara &p) { return p.PDebug; }},
        {"General", "Debug", "true", [](TPara &p) { p.PDebug = true; }, [](const TPara &p) { return !p.PDebug; }},
        {"General", "Promptly", "yes", [](TPara &p) { p.PPromptly = false; }, [](const TPara &p) { return p.PPromptly; }},
        {"General", "ProgLanguage", "$1", [](TPara &p) { p.PLanguage = 0; }, [](const TPara &p) { return p.PLanguage == 1; }},
        {"CLIENT_3", "WinWidth", "wide", [](TPara &p) { p.Client[3].WinWidth = 1; },
         [](const TPara &p) { return p.Client[3].WinWidth == 480; }},
        {"Intermittend", "DDelay", "", [](TPara &p) { p.PiDataDelay = 1; }, [](const TPara &p) { return p.PiDataDelay == 10; }},
        {"Intermittend", "RealStart", "x1", [](TPara &p) { p.PitStartMeasure = 5; },
         [](const TPara &p) { return p.PitStartMeasure == 0.0; }},
        {"Intermittend", "FileName", "", [](TPara &p) { p.PiFilename = Utf8Text("x"); }, [](const TPara &p) { return p.PiFilename.isEmpty(); }},
    };
    // Each row writes one bad value into an otherwise complete file, spoils the field, loads, and
    // expects the stated value with no report and no save. Floats refuse ',' and "1e60" but accept
    // surrounding blanks. Booleans take "0x1" as true, while "true" and "yes" give the default
    // (false for Debug, true for Promptly). Integers read a '$' hex prefix, so "$1" gives 1. An
    // empty or unparseable number gives the default, but an empty FileName stays empty instead of
    // taking its default MyData.
    for (const auto &c : cases) {
        writeCompleteFileWith({{c.section, c.key, c.value}});
        c.spoil(state.ProgPara);
        settings->LoadSettings();
        EXPECT_TRUE(c.check(state.ProgPara)) << c.key << "=" << c.value;
        EXPECT_TRUE(settings->ParaReadOk) << c.key;
        EXPECT_TRUE(settings->ParaReadReport.isEmpty()) << c.key;
        EXPECT_FALSE(settings->ParaSaved) << c.key; // no problem, so no save
    }
}

TEST_F(Settings, HandWrittenEntriesSurviveAndCommentsAreDropped)
{
    // Section and key names match in any letter case ("[general]", "serialport"), values are
    // trimmed ("COM7 " gives COM7), and comment lines are read past.
    writeBytes(iniPath(), "; written by hand\r\n"
                          "[general]\r\n"
                          "serialport = COM7 \r\n"
                          "; keep me out\r\n"
                          "MyOwnKey=hello\r\n"
                          "[Extra]\r\n"
                          "foo=bar\r\n"
                          "[CLIENT_13]\r\n"
                          "WinWidth=500\r\n");
    state.ProgPara.Client[13].WinWidth = 0;
    settings->LoadSettings();
    EXPECT_EQ(state.ProgPara.PComPort, Utf8Text("COM7"));
    // CLIENT_13 is not in the table, so its WinWidth in the file is not read into Client[13].
    EXPECT_EQ(state.ProgPara.Client[13].WinWidth, 0);
    // The other General keys are missing, so the load fails and reports them; SerialPort, found in
    // lower case, is not reported.
    EXPECT_FALSE(settings->ParaReadOk);
    EXPECT_FALSE(settings->ParaReadReport.contains(Utf8Text("SerialPort")));
    EXPECT_TRUE(settings->ParaReadReport.contains(Utf8Text(">>ProgLanguage<<")));
    EXPECT_FALSE(settings->ParaReadReport.contains(Utf8Text(">>ConfirmClose<<"))); // only the first ten

    // Setting Client[13] now shows that the save does not write it either, so the file keeps the
    // hand-written 500.
    state.ProgPara.Client[13].WinWidth = 77;
    ASSERT_TRUE(settings->SaveSettings());
    const QByteArray bytes = readBytes(iniPath());
    EXPECT_FALSE(bytes.contains(';'));
    // The save keeps the existing spellings and order and drops the blanks around '='. Missing
    // keys go after the hand-written ones, and the unknown section Extra stays where it was.
    // Missing sections are added after the existing ones.
    EXPECT_TRUE(bytes.startsWith("[general]\r\nserialport=COM7\r\nMyOwnKey=hello\r\nProgLanguage=0\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n\r\n[Extra]\r\nfoo=bar\r\n\r\n[CLIENT_13]\r\nWinWidth=500\r\n\r\n[FileAndPath]\r\n"));
    const IniFile ini = IniFile::fromBytes(bytes);
    const QStringList generalKeys = ini.keys(Utf8Text("General"));
    // Exactly one SerialPort key in any letter case: the value went into the existing key and not
    // into a second one.
    EXPECT_EQ(std::count_if(generalKeys.begin(), generalKeys.end(),
                            [](const QString &k) { return k.compare(Utf8Text("SerialPort"), Qt::CaseInsensitive) == 0; }),
              1);
    EXPECT_EQ(ini.keys(Utf8Text("CLIENT_13")), Keys({"WinWidth"}));
}

TEST_F(Settings, FloatsAndDateTimesRoundTrip)
{
    settings->LoadSettings();
    state.ProgPara.PRefInter = 0.1f;
    state.ProgPara.PRefMeas = 1234.5f;
    state.ProgPara.PitStartMeasure = 45179.5208333333;
    state.ProgPara.PitMeasureTime = 1.0 / 144.0;
    ASSERT_TRUE(settings->SaveSettings());
    const IniFile ini = IniFile::fromBytes(readBytes(iniPath()));
    // A float is written through double with 15 significant digits, so 0.1f becomes
    // 0.100000001490116; 1234.5 is exact and stays short.
    EXPECT_EQ(ini.readString(Utf8Text("General"), Utf8Text("TimeCycle")), Utf8Text("0.100000001490116"));
    EXPECT_EQ(ini.readString(Utf8Text("General"), Utf8Text("MeasureCycle")), Utf8Text("1234.5"));
    // Doubles are written with 15 significant digits too. 1/144 becomes 0.00694444444444444, which
    // reads back within about 4e-18 of the original, so the check below uses EXPECT_NEAR with
    // 1e-17.
    EXPECT_EQ(ini.readString(Utf8Text("Intermittend"), Utf8Text("RealStart")), Utf8Text("45179.5208333333"));
    EXPECT_EQ(ini.readString(Utf8Text("Intermittend"), Utf8Text("RealMeasureTime")), Utf8Text("0.00694444444444444"));

    const TPara saved = state.ProgPara;
    state.ProgPara = TPara();
    settings->LoadSettings();
    EXPECT_TRUE(settings->ParaReadOk);
    // The 15-digit text of 0.1f parses back to the same float.
    EXPECT_EQ(state.ProgPara.PRefInter, 0.1f);
    EXPECT_EQ(state.ProgPara.PRefMeas, 1234.5f);
    EXPECT_EQ(state.ProgPara.PitStartMeasure, saved.PitStartMeasure);
    EXPECT_NEAR(state.ProgPara.PitMeasureTime, saved.PitMeasureTime, 1e-17);
}

TEST_F(Settings, EveryPersistedFieldRoundTrips)
{
    // Change every field that the table names through its row, save, reset, load, compare.
    settings->LoadSettings();
    // k numbers the rows from 1, and each field is set by its type. Bools are flipped, strings get
    // a text with a non-ASCII letter and the row number, and numbers get 3k+1, so the first row,
    // ProgLanguage, becomes 4.
    int k = 0;
    for (const Tpsl &row : settings->ParaBinding()) {
        ++k;
        std::visit([k](auto *p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, bool>)
                *p = !*p;
            else if constexpr (std::is_same_v<T, QString>)
                *p = Utf8Text("wert_ä_%1").arg(k);
            else
                *p = static_cast<T>(k * 3 + 1);
        }, row.pV);
    }
    // changed holds ProgPara exactly as the rows set it, before the save.
    const TPara changed = state.ProgPara;
    ASSERT_TRUE(settings->SaveSettings());
    state.ProgPara = TPara();
    settings->LoadSettings();
    EXPECT_TRUE(settings->ParaReadOk);

    TPara copy = changed;
    // A table built on a copy of the changed values gives, row for row, pointers to what each
    // loaded field must equal.
    std::vector<Tpsl> expectedRows = BuildParaBinding(copy);
    const std::vector<Tpsl> &rows = settings->ParaBinding();
    ASSERT_EQ(rows.size(), expectedRows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // std::visit over two variants runs for every pair of types. Differing types count as
        // unequal, so the lambda compiles for every pair.
        const bool same = std::visit([](auto *a, auto *b) {
            if constexpr (std::is_same_v<decltype(a), decltype(b)>)
                return *a == *b;
            else
                return false;
        }, rows[i].pV, expectedRows[i].pV);
        EXPECT_TRUE(same) << rows[i].s.toStdString() << "/" << rows[i].n.toStdString();
    }
}

TEST_F(Settings, BindingTableShape)
{
    TPara para;
    const std::vector<Tpsl> rows = BuildParaBinding(para);
    // 15 General keys, 5 paths, 14 select flags, 13 clients of 8 keys and 22 Intermittend keys:
    // 160 rows.
    EXPECT_EQ(rows.size(), 15u + 5u + 14u + 13u * 8u + 22u);
    // Names are compared in lower case, since keys that differ only in letter case would match the
    // same file entry.
    std::set<std::pair<QString, QString>> names;
    std::set<const void *> fields;
    const auto *begin = reinterpret_cast<const char *>(&para);
    // Every field pointer must lie inside this TPara, and no two rows may share a field.
    const auto *end = begin + sizeof(TPara);
    for (const Tpsl &row : rows) {
        EXPECT_TRUE(ParaTypeMatches(row)) << row.n.toStdString();
        EXPECT_TRUE(names.insert({row.s.toLower(), row.n.toLower()}).second) << row.n.toStdString();
        const void *field = std::visit([](auto *p) { return static_cast<const void *>(p); }, row.pV);
        EXPECT_TRUE(fields.insert(field).second) << row.n.toStdString();
        const auto *f = static_cast<const char *>(field);
        EXPECT_TRUE(f >= begin && f < end) << row.n.toStdString();
        // A table built on its own has no control attached, and its pSP is null.
        EXPECT_EQ(row.pC, nullptr);
        EXPECT_EQ(row.pSP, nullptr);
    }
    // The indices check the section boundaries. Row 15 is the first path, row 33 the last select
    // flag (15 + 5 + 14 - 1) and row 34 the first client key.
    EXPECT_EQ(rows[0].n, Utf8Text("ProgLanguage"));
    EXPECT_EQ(rows[15].n, Utf8Text("ExcelDat"));
    EXPECT_EQ(rows[33].n, Utf8Text("SelectFlag_13"));
    EXPECT_EQ(rows[34].s, Utf8Text("CLIENT_0"));
    EXPECT_EQ(rows.back().s, Utf8Text("Intermittend"));
    EXPECT_EQ(rows.back().n, Utf8Text("InterStatus"));
}

TEST_F(Settings, ByteOrderMarkIsKeptOnSave)
{
    struct Case {
        TextBom bom;
        QByteArray head;
    } cases[] = {{TextBom::Utf8, QByteArray("\xEF\xBB\xBF")},
                 {TextBom::Utf16LE, QByteArray("\xFF\xFE")},
                 {TextBom::None, QByteArray("[FileAndPath]")}};
    // Each run plants a file holding only FileAndPath with one non-ASCII value, encoded with the
    // case's mark or none. The load must decode it through that mark.
    for (const auto &c : cases) {
        writeBytes(iniPath(), EncodeTextFile(Utf8Text("[FileAndPath]\r\nExcelDat=Vorlage_ä€.xlsx\r\n"), c.bom));
        settings->LoadSettings();
        EXPECT_EQ(state.ProgPara.PExcelDat, Utf8Text("Vorlage_ä€.xlsx"));
        // The load found keys missing and completed the file at once, in the same encoding.
        TextBom found = TextBom::None;
        const QByteArray bytes = readBytes(iniPath());
        const QString text = DecodeTextFile(bytes, &found);
        EXPECT_TRUE(bytes.startsWith(c.head));
        EXPECT_EQ(found, c.bom);
        // The completion keeps the existing section first and adds its missing keys to it before
        // the other sections.
        EXPECT_TRUE(text.startsWith(Utf8Text("[FileAndPath]\r\nExcelDat=Vorlage_ä€.xlsx\r\nMeasuresPath=.\r\n")));
        EXPECT_TRUE(text.contains(Utf8Text("[General]\r\nProgLanguage=0\r\n")));
    }
}

TEST_F(Settings, CommandLineNamesTheSettingsFile)
{
    QDir(dir.path()).mkdir(Utf8Text("kt-config"));
    const QString a = dir.filePath(Utf8Text("a.ini"));
    const QString b = dir.filePath(Utf8Text("kt-config/b.ini"));
    writeBytes(a, "[General]\r\n");
    writeBytes(b, "[General]\r\n");
    const QString missing = dir.filePath(Utf8Text("missing.ini"));
    struct Case {
        QStringList args;
        QString expected;
    } cases[] = {
        {{Utf8Text("-c"), a}, a},
        {{Utf8Text("-C"), a}, a},
        {{Utf8Text("-C") + a}, a},
        {{Utf8Text("Technik"), Utf8Text("-c") + b}, b},
        {{Utf8Text("x-c") + a}, QString()},                   // the path starts at the third character: "c/..."
        {{Utf8Text("-c"), b}, b},                             // "-c" inside the path is part of the path
        {{Utf8Text("-c"), a, Utf8Text("-C"), b}, b},                 // the last one counts
        {{Utf8Text("-c"), a, Utf8Text("-c") + missing}, QString()},  // ... even when its file is missing
        {{Utf8Text("-c")}, QString()},
        {{Utf8Text("-c"), a, Utf8Text("-c")}, QString()},            // a last switch without a path means the default
        {{Utf8Text("-c"), Utf8Text("ab")}, QString()},               // too short
        {{Utf8Text("-c"), dir.path()}, QString()},            // a directory is no settings file
        {{a}, QString()},
        {{}, QString()},
    };
    // The switch may stand alone with the path as the next argument, or be joined to the path in
    // one argument. The last switch decides, even when its file is missing or it has no path. The
    // result is empty unless the path names an existing file, and it is the path text as given.
    for (const auto &c : cases)
        EXPECT_EQ(SettingsFileFromArguments(c.args), c.expected) << c.args.join(Utf8Text(" ")).toStdString();
}

TEST_F(Settings, ShortPathFallsBackToTheProgramDirectory)
{
    // A path of "" or "x" is replaced by the default file in the program folder before saving, and
    // SettingsFilePath is updated to it.
    for (const char *p : {"", "x"}) {
        settings->SettingsFilePath = Utf8Text(p);
        ASSERT_TRUE(settings->SaveSettings());
        EXPECT_EQ(settings->SettingsFilePath, iniPath());
    }
    const QString other = dir.filePath(Utf8Text("other.ini"));
    // Any other path is used as given, even one whose file does not exist yet.
    settings->SettingsFilePath = other;
    ASSERT_TRUE(settings->SaveSettings());
    EXPECT_TRUE(QFileInfo(other).isFile());
}

TEST_F(Settings, FailedWriteKeepsTheOldFile)
{
    settings->LoadSettings();
    const QByteArray before = readBytes(iniPath());
    // The complete file is over 2000 bytes, so the 1 KiB limit stops the write partway through.
    ASSERT_GT(before.size(), 2000);
    state.ProgPara.PComPort = Utf8Text("COM9");
    // ParaSaved is cleared so that the check below can see the failed save leave it false.
    settings->ParaSaved = false;
    bool saved = true;
    {
        const FileSizeLimit limit(1024); // the disk "fills up" after 1 KiB
        saved = settings->SaveSettings();
    }
    // LastError names the path and the reason in SystemErrorReason's words for EFBIG.
    EXPECT_FALSE(saved);
    EXPECT_FALSE(settings->ParaSaved);
    // the path and the reason
    EXPECT_EQ(settings->LastError,
              Utf8Text("Datei >>%1<< konnte nicht geschrieben werden: die Datei überschreitet die erlaubte Größe.").arg(iniPath()));
    EXPECT_EQ(readBytes(iniPath()), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{Utf8Text("KT350.INI")}); // no temporary file left
}

// A shared settings file in a folder the user may not write: the file is written in place,
// keeping its owner, group and mode; only a file the user may not write either stays unsaved.
TEST_F(Settings, WritableFileInAReadOnlyFolderIsWrittenInPlace)
{
    settings->LoadSettings();
    const QString folder = dir.filePath(Utf8Text("geteilt"));
    ASSERT_TRUE(QDir().mkpath(folder));
    settings->SettingsFilePath = folder + Utf8Text("/KT350.INI");
    // The first save creates the file while the folder is still writable.
    ASSERT_TRUE(settings->SaveSettings());
    const QByteArray path = QFile::encodeName(settings->SettingsFilePath);
    ASSERT_EQ(::chmod(path.constData(), 0664), 0);
    // Running as root, the file also gets a group of its own, so that keeping the group is really
    // checked.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.constData(), 0, 4242), 0) << "a group of its own, as a shared file has";
    }
    struct stat before {};
    ASSERT_EQ(::stat(path.constData(), &before), 0);
    // With mode 0555 no new file can be created in the folder, so a save must write into the
    // existing file.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    // Restore gives the folder write permission back when the scope ends, also when an ASSERT
    // leaves the test early, so the temporary folder can be removed.
    struct Restore {
        QString folder;
        ~Restore() { ::chmod(QFile::encodeName(folder).constData(), 0755); }
    } restore{folder};

    // PermissionsBind is held for the rest of the test. Without it, capabilities that override
    // file permissions would let the save create files despite mode 0555.
    const kt350::test::PermissionsBind bound;
    if (!bound.ok())
        GTEST_SKIP() << "this thread cannot give up the capabilities that override file permissions";
    state.ProgPara.PComPort = Utf8Text("COM9");
    settings->ParaSaved = false;
    // The save must succeed although the folder is read-only.
    EXPECT_TRUE(settings->SaveSettings()) << settings->LastError.toStdString();
    EXPECT_TRUE(settings->ParaSaved);
    EXPECT_TRUE(readBytes(settings->SettingsFilePath).contains("SerialPort=COM9\r\n"));
    struct stat after {};
    ASSERT_EQ(::stat(path.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written in place";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{Utf8Text("KT350.INI")});

    // a shorter content leaves nothing of the longer one behind
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    state.ProgPara.PMPath = Utf8Text("/home/op/ein/sehr/langer/Pfad/zu/den/Messdaten");
    ASSERT_TRUE(settings->SaveSettings());
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    state.ProgPara.PMPath = Utf8Text(".");
    ASSERT_TRUE(settings->SaveSettings()) << settings->LastError.toStdString();
    const QByteArray shorter = readBytes(settings->SettingsFilePath);
    EXPECT_TRUE(shorter.contains("MeasuresPath=.\r\n"));
    // The file ends with the last key and its empty line, with no bytes of the longer content left
    // after it.
    EXPECT_TRUE(shorter.endsWith("InterStatus=0\r\n\r\n"));
    {
        ProgramState other;
        ProgramSettings reread(other);
        reread.SettingsFilePath = settings->SettingsFilePath;
        reread.LoadSettings();
        // A separate state reads the file and finds it complete after the in-place writes.
        EXPECT_TRUE(reread.ParaReadOk) << reread.ParaReadReport.toStdString();
        EXPECT_EQ(other.ProgPara.PComPort, Utf8Text("COM9"));
    }

    // neither the folder nor the file may be written: reported, the file unchanged
    ASSERT_EQ(::chmod(path.constData(), 0444), 0);
    state.ProgPara.PComPort = Utf8Text("COM10");
    // With the file at 0444 too, the save fails with the EACCES wording and the file keeps its
    // bytes.
    EXPECT_FALSE(settings->SaveSettings());
    EXPECT_EQ(settings->LastError,
              Utf8Text("Datei >>%1<< konnte nicht geschrieben werden: keine Schreibberechtigung.").arg(settings->SettingsFilePath));
    EXPECT_EQ(readBytes(settings->SettingsFilePath), shorter);
}

// Replacing a file of another owner and group (root saving a user's file) gives the new file
// the old one's owner, group and mode.
TEST_F(Settings, ReplacingKeepsOwnerGroupAndMode)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner";
    settings->LoadSettings();
    const QByteArray path = QFile::encodeName(iniPath());
    // Another owner, another group and mode 0640 make a save that gave the file root's ids or a
    // new mode visible.
    ASSERT_EQ(::chown(path.constData(), 4242, 4343), 0);
    ASSERT_EQ(::chmod(path.constData(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(path.constData(), &before), 0);
    state.ProgPara.PComPort = Utf8Text("COM9");
    ASSERT_TRUE(settings->SaveSettings()) << settings->LastError.toStdString();
    struct stat after {};
    ASSERT_EQ(::stat(path.constData(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced by a new file";
    EXPECT_EQ(after.st_uid, 4242u);
    EXPECT_EQ(after.st_gid, 4343u);
    // Only the permission bits are compared, since st_mode also holds the file type.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_TRUE(readBytes(iniPath()).contains("SerialPort=COM9\r\n"));
}

// A settings file that exists but cannot be read at start (no read permission, briefly held by
// another program) may hold every setting of the operator: this run never writes it, the start
// says so with the path and the reason, every save says why it did not write.
TEST_F(Settings, FileThatCouldNotBeReadIsNotOverwritten)
{
    // The values differ from the defaults (port SIM, Debug on, a moved window), so an overwrite
    // with defaults would show.
    const QByteArray content = QByteArray(kGeneralBlock).replace("SerialPort=COM1", "SerialPort=SIM").replace("Debug=0", "Debug=1")
        + "[CLIENT_0]\r\nWinPosTop=200\r\n\r\n";
    writeBytes(iniPath(), content);
    const QByteArray path = QFile::encodeName(iniPath());
    // Mode 0 makes the file unreadable, but only while PermissionsBind is held during the load.
    ASSERT_EQ(::chmod(path.constData(), 0), 0);
    {
        const kt350::test::PermissionsBind bound;
        if (!bound.ok())
            GTEST_SKIP() << "this thread cannot give up the capabilities that override file permissions";
        settings->LoadSettings();
    }
    EXPECT_FALSE(settings->ParaReadOk);
    EXPECT_EQ(settings->ParaReadReport,
              Utf8Text("Problem beim Lesen der Parameterdatei %1\r\nDatei >>%1<< konnte nicht gelesen werden: keine Leseberechtigung.\r\n"
                "Sie wird nicht überschrieben, solange sie nicht gelesen werden kann.").arg(iniPath()));
    // The defaults apply: the port is COM1, not the file's SIM.
    EXPECT_EQ(state.ProgPara.PComPort, Utf8Text("COM1"));

    // by the end the file can be read and written again: it is still not overwritten
    ASSERT_EQ(::chmod(path.constData(), 0644), 0);
    // Even with the file readable again the save refuses, because this run never read the file;
    // ParaSaved stays false.
    settings->ParaSaved = false;
    EXPECT_FALSE(settings->SaveSettings());
    EXPECT_FALSE(settings->ParaSaved);
    EXPECT_EQ(settings->LastError,
              Utf8Text("Einstellungen nicht gespeichert: Datei >>%1<< konnte nicht gelesen werden: keine Leseberechtigung. "
                "Die Datei wird nicht überschrieben, damit ihre Einstellungen erhalten bleiben.").arg(iniPath()));
    EXPECT_EQ(readBytes(iniPath()), content);

    // a load that reads it brings its settings back, and saving is safe again
    settings->LoadSettings();
    // A load that succeeds lifts the block. The file's values return to ProgPara, and the next
    // save writes them, including the CLIENT_0 position.
    EXPECT_EQ(state.ProgPara.PComPort, Utf8Text("SIM"));
    EXPECT_TRUE(state.ProgPara.PDebug);
    EXPECT_TRUE(settings->SaveSettings()) << settings->LastError.toStdString();
    EXPECT_TRUE(readBytes(iniPath()).contains("SerialPort=SIM\r\n"));
    EXPECT_TRUE(readBytes(iniPath()).contains("WinPosTop=200\r\n"));
}

// Line ends of CR alone (or LF alone) are read as CR LF are.
TEST_F(Settings, EveryKindOfLineEndIsRead)
{
    for (const char *end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        // Every CR LF of the block is replaced by the line end under test. TimeCycle is changed to
        // 5, so the value must come from the file and not from the default.
        writeBytes(iniPath(), QByteArray(kGeneralBlock).replace("TimeCycle=2", "TimeCycle=5").replace("\r\n", end));
        settings->LoadSettings();
        EXPECT_FLOAT_EQ(state.ProgPara.PRefInter, 5.0f);
        // MeasuresPath lies in the second section, so this shows that reading goes on past the
        // first section with every kind of line end.
        EXPECT_EQ(state.ProgPara.PMPath, Utf8Text("."));
        EXPECT_FALSE(settings->ParaReadReport.contains(Utf8Text(">>TimeCycle<<"))) << settings->ParaReadReport.toStdString();
    }
}

// Paths beyond code page 1252 survive a save and a load; a file written as UTF-8 without a mark
// (by an editor on Linux) reads as it was written.
TEST_F(Settings, PathsBeyondCodePage1252RoundTrip)
{
    // The values hold letters outside code page 1252, and one is a Windows-style path with
    // backslashes and ß.
    for (const QString &value : {Utf8Text("/home/op/Messdaten_łódź"), Utf8Text("C:\\Meßdaten_ä"), Utf8Text("/srv/測定")}) {
        SCOPED_TRACE(value.toStdString());
        state.ProgPara.PMPath = value;
        ASSERT_TRUE(settings->SaveSettings()) << settings->LastError.toStdString();
        state.ProgPara.PMPath.clear();
        settings->LoadSettings();
        EXPECT_EQ(state.ProgPara.PMPath, value);
    }
    // The file is planted as plain UTF-8 without a mark. The load must read ß and ä correctly, and
    // a save and reload keep them.
    writeBytes(iniPath(), QByteArray(kGeneralBlock).replace("MeasuresPath=.", QString(Utf8Text("MeasuresPath=Meßdaten_ä")).toUtf8()));
    settings->LoadSettings();
    EXPECT_EQ(state.ProgPara.PMPath, Utf8Text("Meßdaten_ä"));
    ASSERT_TRUE(settings->SaveSettings());
    settings->LoadSettings();
    EXPECT_EQ(state.ProgPara.PMPath, Utf8Text("Meßdaten_ä"));
}

TEST_F(Settings, UnwritableOrUnreadableFileIsReportedNotThrown)
{
    // No file and a directory that does not exist: the load reports the keys and the failed save.
    settings->SettingsFilePath = dir.filePath(Utf8Text("gone/KT350.INI"));
    settings->LoadSettings();
    EXPECT_FALSE(settings->ParaReadOk);
    EXPECT_FALSE(settings->ParaSaved);
    EXPECT_TRUE(settings->ParaReadReport.endsWith(
        Utf8Text("\r\nDatei >>%1<< konnte nicht geschrieben werden: das Verzeichnis %2 existiert nicht.")
            .arg(settings->SettingsFilePath, dir.filePath(Utf8Text("gone")))))
        << settings->ParaReadReport.toStdString();

    // A path that cannot be read (here a directory) is reported and left alone; ProgPara stays.
    QDir(dir.path()).mkdir(Utf8Text("KT350.INI"));
    settings->SettingsFilePath = iniPath();
    state.ProgPara.PComPort = Utf8Text("COM5");
    settings->LoadSettings();
    EXPECT_FALSE(settings->ParaReadOk);
    EXPECT_TRUE(settings->ParaReadReport.startsWith(
        Utf8Text("Problem beim Lesen der Parameterdatei %1\r\nDatei >>%1<< konnte nicht gelesen werden: der Name gehört einem Verzeichnis.")
            .arg(iniPath())))
        << settings->ParaReadReport.toStdString();
    // ProgPara keeps the value set before the load, since nothing is read and no defaults are
    // applied.
    EXPECT_EQ(state.ProgPara.PComPort, Utf8Text("COM5"));
    EXPECT_TRUE(QFileInfo(iniPath()).isDir());
    // The save refuses too, and its error begins with the not-saved wording for the path.
    EXPECT_FALSE(settings->SaveSettings());
    EXPECT_TRUE(settings->LastError.startsWith(Utf8Text("Einstellungen nicht gespeichert: Datei >>%1<<").arg(iniPath())))
        << settings->LastError.toStdString();
}

// A file named by mistake (a measurement file, a text) holds no section at all: it is said so,
// the defaults apply, and neither the load nor the save at the end writes it.
TEST_F(Settings, FileWithoutAnySectionIsNeverOverwritten)
{
    const QString foreign = dir.filePath(Utf8Text("messung.csv"));
    const QByteArray content = "Datum;Zeit;Ionen neg;Ionen pos\r\n09.12.2026;14:03:07;1200;1350\r\n";
    writeBytes(foreign, content);
    settings->SettingsFilePath = foreign;
    state.ProgPara.PComPort = Utf8Text("COM7");
    // The file has content but no section line, so it is taken as foreign.
    settings->LoadSettings();
    EXPECT_FALSE(settings->ParaReadOk);
    EXPECT_TRUE(settings->ForeignFile);
    EXPECT_TRUE(settings->ParaReadReport.contains(ForeignFileText(foreign)));
    EXPECT_EQ(state.ProgPara.PComPort, Utf8Text("COM1")); // the defaults apply
    EXPECT_EQ(readBytes(foreign), content);
    // The save refuses with exactly the text the report contains, and the file keeps its bytes.
    EXPECT_FALSE(settings->SaveSettings());
    EXPECT_EQ(settings->LastError, ForeignFileText(foreign));
    EXPECT_TRUE(settings->LastError.contains(Utf8Text("wird nicht überschrieben")));
    EXPECT_EQ(readBytes(foreign), content);

    // an empty file, or one of blanks only, is a fresh settings file and is completed
    for (const QByteArray &fresh : {QByteArray(), QByteArray(" \r\n\r\n")}) {
        writeBytes(foreign, fresh);
        settings->LoadSettings();
        EXPECT_FALSE(settings->ForeignFile);
        EXPECT_TRUE(readBytes(foreign).startsWith("[General]"));
    }
}

TEST_F(Settings, MissingFileNamedOnTheCommandLineSaysWhichFileIsUsed)
{
    const QString present = dir.filePath(Utf8Text("a.ini"));
    writeBytes(present, "[General]\r\n");
    const QString missing = dir.filePath(Utf8Text("fehlt.ini"));
    const QString used = iniPath();
    // SettingsFileNotice speaks only when the file named with -c is missing, whether the path is
    // separate or joined. It then names that file and the one used instead. With an existing file,
    // or no switch at all, it gives the empty text.
    EXPECT_EQ(SettingsFileNotice({Utf8Text("-c"), missing}, used),
              Utf8Text("Einstellungsdatei >>%1<< nicht gefunden; verwendet wird >>%2<<.").arg(missing, used));
    EXPECT_EQ(SettingsFileNotice({Utf8Text("-c") + missing}, used),
              Utf8Text("Einstellungsdatei >>%1<< nicht gefunden; verwendet wird >>%2<<.").arg(missing, used));
    EXPECT_EQ(SettingsFileNotice({Utf8Text("-c"), present}, present), QString());
    EXPECT_EQ(SettingsFileNotice({Utf8Text("Technik")}, used), QString());
}

// The run settings file of the README: complete (no report of missing keys at the first start)
// and reading the status every 2 s, so that a newcomer sees the instrument change its state.
TEST_F(Settings, RunSettingsFileIsCompleteAndReadsTheStatus)
{
    // The sample run file is copied from the source tree into the test folder and loaded as the
    // default settings file.
    const QString source = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../scripts/kt350-sim.ini");
    ASSERT_TRUE(QFile::exists(source)) << source.toStdString();
    ASSERT_TRUE(QFile::copy(source, iniPath()));
    settings->LoadSettings();
    EXPECT_TRUE(settings->ParaReadOk) << settings->ParaReadReport.toStdString();
    EXPECT_EQ(state.ProgPara.PComPort, Utf8Text("SIM"));
    EXPECT_TRUE(state.ProgPara.PDateCycle);
    EXPECT_FLOAT_EQ(state.ProgPara.PRefInter, 2.0f);
}

TEST(FileErrors, ReasonsInTheOperatorsWords)
{
    // SystemErrorReason maps errno values to the reasons used in the save messages above, such as
    // EACCES and EFBIG.
    const std::pair<int, const char *> cases[] = {
        {ENOSPC, "der Datenträger ist voll"},
        {EROFS, "das Dateisystem ist schreibgeschützt"},
        {EACCES, "keine Schreibberechtigung"},
        {EFBIG, "die Datei überschreitet die erlaubte Größe"},
    };
    for (const auto &[err, text] : cases)
        EXPECT_EQ(SystemErrorReason(err), QString::fromUtf8(text));
}

} // namespace
