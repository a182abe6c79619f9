/*
 * A test fixture for the program settings logic. FakeProgramSettingsView stores every call the
 * logic makes in plain fields, and ProgramSettingsWorld builds the state, settings, view and logic
 * over a temporary directory. The world's constructor points the program directory at that
 * directory, loads the settings and then calls Create. Tests call open() to run Show and Activate
 * before they drive the controls. Of the two callbacks given to the logic, one records each
 * language index it applies and the other returns `present` as it is at call time, so a test can
 * change the ports between actions.
 */
#pragma once

#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "service/ProgramSettingsLogic.h"
#include "support/FakeControl.h"
#include "support/ProgramSettingsControlNames.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace kt350::test {

// The program settings dialog's widgets as plain members.
struct FakeProgramSettingsView final : ProgramSettingsView {
    // std::map::emplace leaves an existing key untouched, so if a bound control shares a name with
    // one of the three added below, the bound entry is kept.
    FakeProgramSettingsView()
    {
        // the bound controls and the two that only the window itself fills
        for (const auto &[name, kind] : kProgramSettingsBoundControls)
            controls.emplace(QString::fromLatin1(name), FakeControl(kind, QString::fromLatin1(name)));
        controls.emplace(QStringLiteral("lblV2Baud"), FakeControl(ControlKind::Label, QStringLiteral("lblV2Baud")));
        controls.emplace(QStringLiteral("eIniFile"), FakeControl(ControlKind::Edit, QStringLiteral("eIniFile")));
        controls.emplace(QStringLiteral("ePortPath"), FakeControl(ControlKind::Edit, QStringLiteral("ePortPath")));
    }

    // at() throws std::out_of_range for an unknown name, whereas control() below returns nullptr,
    // so the logic can look for a control that is absent while a misspelled name in a test fails
    // at once.
    FakeControl &c(const char *name) { return controls.at(QString::fromLatin1(name)); }

    Control *control(const QString &name) override
    {
        const auto it = controls.find(name);
        return it == controls.end() ? nullptr : &it->second;
    }
    void initTexts() override { ++textInits; }
    void setStatus(const QString &text, bool error) override
    {
        status = text;
        statusError = error;
    }
    void selectText(const QString &name) override { selected = name; }
    void showFirstPage() override { ++firstPageShown; }
    void focusNextControl() override { ++focusMoves; }
    // Both choosers record where they were asked to start and return `chosen`, which is empty
    // until a test sets it before the action that opens the chooser.
    QString chooseDirectory(const QString &start) override
    {
        chooserStart = start;
        return chosen;
    }
    QString chooseTemplateFile(const QString &start) override
    {
        chooserStart = start;
        return chosen;
    }
    void showPortList(const QStringList &l, int s) override
    {
        portLines = l;
        portSelected = s;
        portListShown = true;
    }
    void hidePortList() override { portListShown = false; }
    bool portListVisible() const override { return portListShown; }
    void warnNoSerialPort() override { ++noPortWarnings; }
    void closeDialog(bool accepted) override { closed.push_back(accepted); }

    std::map<QString, FakeControl> controls;
    int textInits = 0;
    QString status;
    bool statusError = false;
    QString selected;
    int firstPageShown = 0;
    int focusMoves = 0;
    QString chosen;
    QString chooserStart;
    QStringList portLines;
    // Keeps its starting value until showPortList overwrites it, so a test can tell whether the
    // list was ever shown with an index.
    int portSelected = -2;
    bool portListShown = false;
    int noPortWarnings = 0;
    // Holds one entry per closeDialog call in call order, so a test can check both how often the
    // dialog closed and whether it was accepted.
    std::vector<bool> closed;
};

// A program settings dialog over a settings file in a temporary directory.
struct ProgramSettingsWorld {
    QTemporaryDir dir;
    ProgramState state;
    // Members are initialised in declaration order, so state exists before settings and the logic
    // that take it, and dir exists before the constructor body reads its path.
    ProgramSettings settings{state};
    FakeProgramSettingsView view;
    std::vector<PresentPort> present;
    std::vector<int> languagesApplied;
    ProgramSettingsLogic logic{state, settings, view, [this](int index) { languagesApplied.push_back(index); },
                       [this] { return present; }};

    ProgramSettingsWorld()
    {
        // The trailing slash matches iniPath(): a directory "/tmp/x" gives ProgDir "/tmp/x/" and
        // iniPath() "/tmp/x/KT350.INI".
        state.ProgDir = dir.path() + QLatin1Char('/');
        settings.LoadSettings(); // a complete file with the defaults
        logic.Create();
    }
    void open()
    {
        logic.Show();
        logic.Activate();
    }
    QString iniPath() const { return dir.path() + QStringLiteral("/KT350.INI"); }
};

} // namespace kt350::test
