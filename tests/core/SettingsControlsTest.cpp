#include "SettingsFixture.h"

#include "core/IniFile.h"
#include "support/FakeControl.h"
#include "support/SysParaControlNames.h"

#include <map>

using namespace kt350;
using kt350::test::FakeControl;
using kt350::test::SettingsFixture;

namespace {

QString L(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QStringList ComPorts()
{
    QStringList out;
    for (int i = 1; i <= 32; ++i)
        out << L("COM%1").arg(i);
    return out;
}

// The controls of the program settings window that the binding table names.
class SettingsControls : public SettingsFixture {
protected:
    SettingsControls()
    {
        for (const auto &[name, kind] : test::kSysParaBoundControls)
            controls.emplace(L(name), FakeControl(kind, L(name)));
        c("tsProgLang").setItems({L("Deutsch"), L("English")});
        c("tsComPort").setItems(ComPorts());
        c("tsBaud").setItems({L("9600"), L("19200"), L("38400"), L("57600"), L("115200")});
        c("tsDecimalSep").setItems({L("."), L(",")});
        for (auto &[name, control] : controls)
            if (control.kind() == ControlKind::TextSpin)
                control.setPosition(0);
        settings->SetControls([this](const QString &name) -> Control * {
            asked << name;
            auto it = controls.find(name);
            return it == controls.end() ? nullptr : &it->second;
        });
    }

    FakeControl &c(const char *name) { return controls.at(L(name)); }

    std::map<QString, FakeControl> controls;
    QStringList asked;
};

TEST_F(SettingsControls, EveryNamedControlIsBound)
{
    QStringList bound;
    for (const Tpsl &row : settings->ParaBinding())
        if (row.pC)
            bound << static_cast<FakeControl *>(row.pC)->controlName;
    EXPECT_EQ(bound, asked);
    EXPECT_EQ(bound.size(), 20);
    EXPECT_EQ(bound.first(), L("tsProgLang"));
    EXPECT_EQ(bound.last(), L("eUpdatePfad"));

    // Controls handed over after the table was built are attached to its rows.
    ProgramSettings late(state);
    late.LoadSettings();
    EXPECT_EQ(late.ParaBinding()[0].pC, nullptr);
    late.SetControls([this](const QString &name) { return &controls.at(name); });
    EXPECT_EQ(late.ParaBinding()[0].pC, &c("tsProgLang"));
}

TEST_F(SettingsControls, SettingsToControlsShowsEveryType)
{
    TPara &p = state.ProgPara;
    p.PLanguage = 1;
    p.PComPort = L("COM5");
    p.PBaudrate = L("9600");
    p.PDecSep = 1;
    p.PDebug = true;
    p.PBeep = false;
    p.PRefInter = 0.5f;
    p.PRefMeas = 0.1f;
    p.PExcelDat = L("  /x/Vorlage.xlsx  ");
    p.PUpdatePath = L("/fw");
    c("cbBeep").checkedValue = true;

    settings->SettingsToControls();
    EXPECT_EQ(c("tsProgLang").position(), 1);
    EXPECT_EQ(c("tsComPort").selectedText(), L("COM5"));
    EXPECT_EQ(c("tsBaud").selectedText(), L("9600"));
    EXPECT_EQ(c("tsDecimalSep").selectedText(), L(","));
    EXPECT_TRUE(c("cbDebug").checked());
    EXPECT_FALSE(c("cbBeep").checked());
    EXPECT_TRUE(c("cbAskAtClose").checked());
    EXPECT_EQ(c("txtRefInter").text(), L("0.5"));
    EXPECT_EQ(c("txtMeasRefInter").text(), L("0.100000001490116"));
    EXPECT_EQ(c("eExcelDat").text(), L("/x/Vorlage.xlsx"));
    EXPECT_EQ(c("eUpdatePfad").text(), L("/fw"));
}

TEST_F(SettingsControls, UnknownPortKeepsTheSpinSelection)
{
    // A port the spin does not list: loaded unchanged, shown as the previous selection,
    // and that selection is what the window copies back and saves.
    settings->LoadSettings();
    IniFile ini;
    ASSERT_TRUE(ini.load(iniPath()));
    ini.writeString(L("General"), L("SerialPort"), L("COM40"));
    ASSERT_TRUE(ini.save(iniPath()));
    c("tsComPort").selectText(L("COM3"));
    state.ProgPara.PLanguage = 0;

    settings->LoadSettings();
    EXPECT_EQ(state.ProgPara.PComPort, L("COM40"));
    state.ProgPara.PLanguage = 9; // no such language position: the spin keeps its own
    c("tsProgLang").setPosition(1);
    settings->SettingsToControls();
    EXPECT_EQ(c("tsComPort").selectedText(), L("COM3"));
    EXPECT_EQ(c("tsProgLang").position(), 1);

    ASSERT_TRUE(settings->ControlsToSettings());
    EXPECT_EQ(state.ProgPara.PComPort, L("COM3"));
    EXPECT_EQ(state.ProgPara.PLanguage, 1);
    ASSERT_TRUE(settings->SaveSettings());
    ASSERT_TRUE(ini.load(iniPath()));
    EXPECT_EQ(ini.readString(L("General"), L("SerialPort")), L("COM3"));
    EXPECT_EQ(ini.readString(L("General"), L("ProgLanguage")), L("1"));
}

TEST_F(SettingsControls, ControlsToSettingsTakesTrimmedValues)
{
    c("tsBaud").selectText(L("57600"));
    c("tsDecimalSep").setPosition(1);
    c("cbService").checkedValue = true;
    c("cbAskAtClose").checkedValue = false;
    c("txtRefInter").textValue = L(" 1.5 ");
    c("txtMeasRefInter").textValue = L("3");
    c("eMPath").textValue = L("  /data/mess  ");
    c("eExcelDat").textValue = QString();

    QString error;
    ASSERT_TRUE(settings->ControlsToSettings(&error)) << error.toStdString();
    const TPara &p = state.ProgPara;
    EXPECT_EQ(p.PBaudrate, L("57600"));
    EXPECT_EQ(p.PDecSep, 1);
    EXPECT_TRUE(p.PService);
    EXPECT_FALSE(p.PFragenbeiEnde);
    EXPECT_EQ(p.PRefInter, 1.5f);
    EXPECT_EQ(p.PRefMeas, 3.0f);
    EXPECT_EQ(p.PMPath, L("/data/mess"));
    EXPECT_TRUE(p.PExcelDat.isEmpty());
    EXPECT_TRUE(error.isEmpty());
}

TEST_F(SettingsControls, ConversionErrorStopsTheCopy)
{
    struct Case {
        const char *text;
    } cases[] = {{"abc"}, {""}, {"1,5"}, {"1e60"}};
    for (const auto &tc : cases) {
        state.ProgPara = TPara();
        c("cbKTTime").checkedValue = true;          // before the bad row: copied
        c("txtRefInter").textValue = L(tc.text);    // the bad row
        c("cbBeep").checkedValue = false;           // after it: not copied
        c("txtMeasRefInter").textValue = L("7");
        c("eMPath").textValue = L("/elsewhere");

        QString error;
        Control *failed = nullptr;
        EXPECT_FALSE(settings->ControlsToSettings(&error, &failed)) << tc.text;
        EXPECT_EQ(failed, &c("txtRefInter"));
        EXPECT_EQ(error, L("Keine gültige Zahl: >>%1<<").arg(L(tc.text)));
        const TPara &p = state.ProgPara;
        EXPECT_TRUE(p.PDateCycle);
        EXPECT_EQ(p.PRefInter, 2.0f);
        EXPECT_TRUE(p.PBeep);
        EXPECT_EQ(p.PRefMeas, 1.0f);
        EXPECT_EQ(p.PMPath, L("."));
    }
    EXPECT_FALSE(QFile::exists(iniPath())); // nothing was written
}

TEST(FakeControlKinds, TypedAccessorsBelongToTheirKind)
{
    FakeControl edit(ControlKind::Edit);
    EXPECT_FALSE(edit.setChecked(true));
    EXPECT_FALSE(edit.checked());
    EXPECT_FALSE(edit.setPosition(0));
    EXPECT_FALSE(edit.setDate(45000));
    EXPECT_FALSE(edit.setIntervalValue(0.5));
    edit.setCaption(L("Text"));
    EXPECT_EQ(edit.text(), L("Text"));

    FakeControl spin(ControlKind::TextSpin);
    spin.setItems({L("a"), L("b")});
    EXPECT_TRUE(spin.setPosition(1));
    EXPECT_FALSE(spin.setPosition(2));
    EXPECT_FALSE(spin.selectText(L("c")));
    EXPECT_EQ(spin.position(), 1);
    EXPECT_EQ(spin.text(), L("b"));

    FakeControl ise(ControlKind::IntervalSpinEdit);
    EXPECT_TRUE(ise.setIntervalValue(1.0 / 24));
    EXPECT_DOUBLE_EQ(ise.intervalValue(), 1.0 / 24);
}

} // namespace
