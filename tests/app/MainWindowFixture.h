#pragma once

#include "app/main/Dialogs.h"
#include "app/main/MainWindow.h"
#include "link/QtSerialPort.h"
#include "world/ProgramWorld.h"
#include "app/main/StatusArea.h"
#include "app/main/ValuePanel.h"
#include "sim/SimulatedPort.h"
#include "support/SteadyClock.h"
#include "widgets/WidgetTimer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kt350::testing {

// Answers the program's message boxes and questions and remembers what was shown.
struct ScriptedDialogs : Dialogs {
    QStringList shown;
    bool answerYes = true;
    void showMessage(QWidget *, const QString &text) override { shown << text; }
    bool askYesNo(QWidget *, const QString &text) override
    {
        shown << text;
        return answerYes;
    }
    bool askOkCancel(QWidget *, const QString &text) override
    {
        shown << text;
        return answerYes;
    }
};

// A whole program against the simulated instrument in a temporary working directory.
class MainWindowFixture : public ::testing::Test {
protected:
    void writeSettings(const QString &generalKeys)
    {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // the keys given come first, so they win over the defaults written here
        f.write(QStringLiteral("[General]\r\n%1SerialPort=SIM\r\nConfirmClose=0\r\n\r\n[FileAndPath]\r\nDebugPath=%2\r\n\r\n")
                    .arg(generalKeys, dir.path())
                    .toLatin1());
    }

    // The world of one program run with the simulated instrument on port "SIM".
    void createWorld(const sim::SimOptions &options)
    {
        window.reset(); // a second run: the old program goes first, its world before its port
        world.reset();
        port.reset();
        ports = std::make_unique<PortRegistry>();
        port = std::make_unique<SelectingSerialPort>(*ports);
        world = std::make_unique<ProgramWorld>(*port, clock);
        instrument = sim::RegisterSimulatedPort(*ports, options, &clock);
    }
    // Chooses the program language in the settings file that a first run wrote complete; false
    // when the file cannot be read or written or does not hold language 0.
    bool chooseLanguageInSettingsFile(int language) const
    {
        QFile ini(iniPath());
        if (!ini.open(QIODevice::ReadOnly))
            return false;
        QByteArray settings = ini.readAll();
        ini.close();
        if (!settings.contains("ProgLanguage=0"))
            return false;
        settings.replace("ProgLanguage=0", "ProgLanguage=" + QByteArray::number(language));
        if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        return ini.write(settings) == settings.size();
    }

    MainWindow::Options windowOptions(const QStringList &arguments)
    {
        MainWindow::Options o;
        o.arguments = arguments;
        o.dialogs = &dialogs;
        o.widgetTimer = &timer;
        o.lockDirectory = dir.path();
        o.registerChildWindows = registerProgramWindows;
        return o;
    }

    void start(sim::SimOptions options = {}, const QString &generalKeys = QString())
    {
        if (!QFile::exists(iniPath()))
            writeSettings(generalKeys);
        createWorld(options);
        window = std::make_unique<MainWindow>(*world, windowOptions({QStringLiteral("-c"), iniPath()}));
        window->show();
    }

    bool waitFor(const std::function<bool()> &condition, int ms = 15000) { return QTest::qWaitFor(condition, ms); }

    QString panelText(StatusPanel p) const { return window->statusArea().panel(p)->text(); }
    QString iniPath() const { return dir.filePath(QStringLiteral("KT350.INI")); }
    ProgramState &state() { return world->state; }

    static sim::SimOptions quickInstrument(sim::DeviceKind kind = sim::DeviceKind::KT350V2)
    {
        sim::SimOptions o;
        o.kind = kind;
        o.warmUpSeconds = 0;
        o.zeroSeconds = 0.3;
        o.preloadFiles = false;
        return o;
    }

    void TearDown() override
    {
        if (window && window->isVisible()) {
            window->CloseWithoutQuestion();
        }
        window.reset();
        world.reset();
        port.reset();
        ports.reset();
    }

    QTemporaryDir dir;
    SteadyClock clock;
    ScriptedDialogs dialogs;
    WidgetTimer timer;
    bool registerProgramWindows = true;
    std::unique_ptr<PortRegistry> ports;
    std::unique_ptr<SelectingSerialPort> port;
    std::unique_ptr<ProgramWorld> world;
    std::shared_ptr<sim::SimInstrument> instrument;
    std::unique_ptr<MainWindow> window;
};

} // namespace kt350::testing
