/*
 * Tests how ProgramSettings moves values between ProgramState and the controls of the program
 * settings window. The fixture builds one FakeControl per name in the bound-controls list and
 * fills the spins' item lists. It then hands ProgramSettings a lookup callback that records every
 * name asked for, and the binding table links its rows to the controls found. SettingsToControls
 * shows the stored values, while ControlsToSettings copies them back row by row and stops at the
 * first conversion error. The last test checks that FakeControl refuses accessors of another
 * control kind.
 */
#include "SettingsFixture.h"

#include "core/IniFile.h"
#include "support/FakeControl.h"
#include "support/ProgramSettingsControlNames.h"
#include "core/Utf8Text.h"

#include <map>

using namespace kt350;
using kt350::test::FakeControl;
using kt350::test::SettingsFixture;

namespace {

QStringList ComPorts()
{
    QStringList out;
    // COM1 to COM32; the COM40 written into the file below is therefore not an item of the port
    // spin.
    for (int i = 1; i <= 32; ++i)
        out << Utf8Text("COM%1").arg(i);
    return out;
}

// The controls of the program settings window that the binding table names.
class SettingsControls : public SettingsFixture {
protected:
    SettingsControls()
    {
        // One FakeControl per name in the bound-controls list, keyed by name; the spins then get
        // the items the window offers.
        for (const auto &[name, kind] : test::kProgramSettingsBoundControls)
            controls.emplace(Utf8Text(name), FakeControl(kind, Utf8Text(name)));
        c("tsProgLang").setItems({Utf8Text("Deutsch"), Utf8Text("English")});
        c("tsComPort").setItems(ComPorts());
        c("tsBaud").setItems({Utf8Text("9600"), Utf8Text("19200"), Utf8Text("38400"), Utf8Text("57600"), Utf8Text("115200")});
        c("tsDecimalSep").setItems({Utf8Text("."), Utf8Text(",")});
        // Every text spin starts at its first item, so each one has a selection before
        // SettingsToControls runs.
        for (auto &[name, control] : controls)
            if (control.kind() == ControlKind::TextSpin)
                control.setPosition(0);
        // The callback records the name before the lookup, so asked lists every request in order.
        // That includes names without a control, for which it returns nullptr.
        settings->SetControls([this](const QString &name) -> Control * {
            asked << name;
            auto it = controls.find(name);
            return it == controls.end() ? nullptr : &it->second;
        });
    }

    // at throws for a name the fixture did not create, which fails the test instead of handing out
    // a stray control.
    FakeControl &c(const char *name) { return controls.at(Utf8Text(name)); }

    // A map keeps each FakeControl at a fixed address, which the binding rows hold as Control
    // pointers.
    std::map<QString, FakeControl> controls;
    QStringList asked;
};

TEST_F(SettingsControls, EveryNamedControlIsBound)
{
    QStringList bound;
    // Rows without a control are left out. The names must match the callback's requests one for
    // one and in the same order, so ProgramSettings asks only for the controls it binds.
    for (const Tpsl &row : settings->ParaBinding())
        if (row.pC)
            bound << static_cast<FakeControl *>(row.pC)->controlName;
    EXPECT_EQ(bound, asked);
    EXPECT_EQ(bound.size(), 20);
    EXPECT_EQ(bound.first(), Utf8Text("tsProgLang"));
    EXPECT_EQ(bound.last(), Utf8Text("eUpdatePfad"));

    // Controls handed over after the table was built are attached to its rows.
    ProgramSettings late(state);
    late.LoadSettings();
    EXPECT_EQ(late.ParaBinding()[0].pC, nullptr);
    // SetControls on a table that already exists attaches the controls to its rows at once.
    late.SetControls([this](const QString &name) { return &controls.at(name); });
    EXPECT_EQ(late.ParaBinding()[0].pC, &c("tsProgLang"));
}

TEST_F(SettingsControls, SettingsToControlsShowsEveryType)
{
    TPara &p = state.ProgPara;
    p.PLanguage = 1;
    p.PComPort = Utf8Text("COM5");
    p.PBaudrate = Utf8Text("9600");
    p.PDecSep = 1;
    p.PDebug = true;
    p.PBeep = false;
    p.PRefInter = 0.5f;
    p.PRefMeas = 0.1f;
    p.PExcelDat = Utf8Text("  /x/Vorlage.xlsx  ");
    p.PUpdatePath = Utf8Text("/fw");
    // cbBeep is checked first, so the false PBeep has to uncheck it.
    c("cbBeep").checkedValue = true;

    settings->SettingsToControls();
    EXPECT_EQ(c("tsProgLang").position(), 1);
    EXPECT_EQ(c("tsComPort").selectedText(), Utf8Text("COM5"));
    EXPECT_EQ(c("tsBaud").selectedText(), Utf8Text("9600"));
    EXPECT_EQ(c("tsDecimalSep").selectedText(), Utf8Text(","));
    EXPECT_TRUE(c("cbDebug").checked());
    EXPECT_FALSE(c("cbBeep").checked());
    // cbAskAtClose was not set here and shows the default, which is true.
    EXPECT_TRUE(c("cbAskAtClose").checked());
    EXPECT_EQ(c("txtRefInter").text(), Utf8Text("0.5"));
    // A float is shown through double with 15 significant digits. 0.1f appears as
    // 0.100000001490116, while 0.5 is exact and appears as 0.5.
    EXPECT_EQ(c("txtMeasRefInter").text(), Utf8Text("0.100000001490116"));
    // A path is shown trimmed.
    EXPECT_EQ(c("eExcelDat").text(), Utf8Text("/x/Vorlage.xlsx"));
    EXPECT_EQ(c("eUpdatePfad").text(), Utf8Text("/fw"));
}

TEST_F(SettingsControls, UnknownPortKeepsTheSpinSelection)
{
    // A port the spin does not list: loaded unchanged, shown as the previous selection,
    // and that selection is what the window copies back and saves.
    settings->LoadSettings();
    // The file is edited directly to store a port the spin cannot select.
    IniFile ini;
    ASSERT_TRUE(ini.load(iniPath()));
    ini.writeString(Utf8Text("General"), Utf8Text("SerialPort"), Utf8Text("COM40"));
    ASSERT_TRUE(ini.save(iniPath()));
    // COM3 is selected before the load, and it must stay because the spin has no COM40 item.
    c("tsComPort").selectText(Utf8Text("COM3"));
    state.ProgPara.PLanguage = 0;

    settings->LoadSettings();
    EXPECT_EQ(state.ProgPara.PComPort, Utf8Text("COM40"));
    state.ProgPara.PLanguage = 9; // no such language position: the spin keeps its own
    c("tsProgLang").setPosition(1);
    settings->SettingsToControls();
    EXPECT_EQ(c("tsComPort").selectedText(), Utf8Text("COM3"));
    EXPECT_EQ(c("tsProgLang").position(), 1);

    // The copy takes what the spins show, so COM3 and position 1 replace the loaded values and
    // then reach the file.
    ASSERT_TRUE(settings->ControlsToSettings());
    EXPECT_EQ(state.ProgPara.PComPort, Utf8Text("COM3"));
    EXPECT_EQ(state.ProgPara.PLanguage, 1);
    ASSERT_TRUE(settings->SaveSettings());
    ASSERT_TRUE(ini.load(iniPath()));
    EXPECT_EQ(ini.readString(Utf8Text("General"), Utf8Text("SerialPort")), Utf8Text("COM3"));
    // The language is stored as its position number.
    EXPECT_EQ(ini.readString(Utf8Text("General"), Utf8Text("ProgLanguage")), Utf8Text("1"));
}

TEST_F(SettingsControls, ControlsToSettingsTakesTrimmedValues)
{
    c("tsBaud").selectText(Utf8Text("57600"));
    c("tsDecimalSep").setPosition(1);
    c("cbService").checkedValue = true;
    c("cbAskAtClose").checkedValue = false;
    // Text fields are trimmed before conversion: " 1.5 " gives 1.5.
    c("txtRefInter").textValue = Utf8Text(" 1.5 ");
    c("txtMeasRefInter").textValue = Utf8Text("3");
    c("eMPath").textValue = Utf8Text("  /data/mess  ");
    // An empty path field gives an empty path, not an error.
    c("eExcelDat").textValue = QString();

    QString error;
    // The message goes into the test output if the copy fails.
    ASSERT_TRUE(settings->ControlsToSettings(&error)) << error.toStdString();
    const TPara &p = state.ProgPara;
    EXPECT_EQ(p.PBaudrate, Utf8Text("57600"));
    EXPECT_EQ(p.PDecSep, 1);
    EXPECT_TRUE(p.PService);
    EXPECT_FALSE(p.PFragenbeiEnde);
    EXPECT_EQ(p.PRefInter, 1.5f);
    EXPECT_EQ(p.PRefMeas, 3.0f);
    EXPECT_EQ(p.PMPath, Utf8Text("/data/mess"));
    EXPECT_TRUE(p.PExcelDat.isEmpty());
    EXPECT_TRUE(error.isEmpty());
}

TEST_F(SettingsControls, ConversionErrorStopsTheCopy)
{
    struct Case {
        const char *text;
    } cases[] = {{"abc"}, {""}, {"1,5"}, {"1e60"}};
    // Each run starts from a default TPara, so copied, bad and untouched rows can be told apart.
    // The defaults are PRefInter 2, PBeep true, PRefMeas 1 and PMPath '.'. The texts cover a word,
    // the empty text, a decimal comma and a number beyond the float range.
    for (const auto &tc : cases) {
        state.ProgPara = TPara();
        c("cbKTTime").checkedValue = true;          // before the bad row: copied
        c("txtRefInter").textValue = Utf8Text(tc.text);    // the bad row
        c("cbBeep").checkedValue = false;           // after it: not copied
        c("txtMeasRefInter").textValue = Utf8Text("7");
        c("eMPath").textValue = Utf8Text("/elsewhere");

        QString error;
        Control *failed = nullptr;
        EXPECT_FALSE(settings->ControlsToSettings(&error, &failed)) << tc.text;
        // The second pointer receives the control of the row that failed.
        EXPECT_EQ(failed, &c("txtRefInter"));
        // The message quotes the text exactly as typed, so the empty case reads >><<.
        EXPECT_EQ(error, Utf8Text("Keine gültige Zahl: >>%1<<").arg(Utf8Text(tc.text)));
        const TPara &p = state.ProgPara;
        // PDateCycle, bound to cbKTTime before the bad row, was copied. The bad row keeps 2.0, and
        // every later row keeps its default.
        EXPECT_TRUE(p.PDateCycle);
        EXPECT_EQ(p.PRefInter, 2.0f);
        EXPECT_TRUE(p.PBeep);
        EXPECT_EQ(p.PRefMeas, 1.0f);
        EXPECT_EQ(p.PMPath, Utf8Text("."));
    }
    EXPECT_FALSE(QFile::exists(iniPath())); // nothing was written
}

TEST(FakeControlKinds, TypedAccessorsBelongToTheirKind)
{
    // Accessors of another kind return false and change nothing, while setCaption on an edit sets
    // its text.
    FakeControl edit(ControlKind::Edit);
    EXPECT_FALSE(edit.setChecked(true));
    EXPECT_FALSE(edit.checked());
    EXPECT_FALSE(edit.setPosition(0));
    EXPECT_FALSE(edit.setDate(45000));
    EXPECT_FALSE(edit.setIntervalValue(0.5));
    edit.setCaption(Utf8Text("Text"));
    EXPECT_EQ(edit.text(), Utf8Text("Text"));

    FakeControl spin(ControlKind::TextSpin);
    spin.setItems({Utf8Text("a"), Utf8Text("b")});
    EXPECT_TRUE(spin.setPosition(1));
    // Position 2 is past the two items, and "c" is no item; both are refused and leave the spin at
    // position 1.
    EXPECT_FALSE(spin.setPosition(2));
    EXPECT_FALSE(spin.selectText(Utf8Text("c")));
    EXPECT_EQ(spin.position(), 1);
    EXPECT_EQ(spin.text(), Utf8Text("b"));

    FakeControl ise(ControlKind::IntervalSpinEdit);
    // An IntervalSpinEdit gives back the double it was given.
    EXPECT_TRUE(ise.setIntervalValue(1.0 / 24));
    EXPECT_DOUBLE_EQ(ise.intervalValue(), 1.0 / 24);
}

} // namespace
