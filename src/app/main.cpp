// The KT350 operator program.
#include "app/cli/HeadlessMain.h"
#include "app/main/CommandLineInfo.h"
#include "app/main/MainWindow.h"
#include "app/main/ProgramIcon.h"
#include "app/main/QtTranslations.h"
#include "app/main/TerminationSignals.h"
#include "cli/CliArguments.h"
#include "core/SheetSession.h"
#include "core/UiText.h"
#include "core/UserFolders.h"
#include "link/QtSerialPort.h"
#include "sim/SimArguments.h"
#include "sim/SimulatedPort.h"
#include "widgets/WidgetLibrary.h"
#include "world/ProgramWorld.h"

#include <QApplication>
#include <QDir>
#include <QTranslator>

#include <cstdio>

int main(int argc, char **argv)
{
    {
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        const QString info = kt350::InformationRequested(arguments);
        if (!info.isEmpty()) { // no window for these
            std::fputs(info.toLocal8Bit().constData(), stdout);
            return 0;
        }
        if (kt350::IsCliCommand(arguments)) // a command for scripts: no window, no display
            return kt350::RunHeadless(argc, argv);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KT350"));
    QTranslator qtTexts; // Qt's own dialogs in German
    kt350::InstallQtGermanTexts(qtTexts);

    // Spreadsheet folders of a program that was killed, or ended with a workbook open.
    kt350::RemoveStaleSheetFolders(QDir::tempPath());
    QApplication::setWindowIcon(kt350::ProgramIcon()); // the main window's and every child window's
    kt350::WidgetLibrary widgets; // the controls' shared timer
    kt350::SystemClock clock;
    kt350::PortRegistry ports;
    kt350::SelectingSerialPort port(ports);
    kt350::ProgramWorld world(port, clock);
    // The in-process port "SIM" takes the switches of kt350-sim from KT350_SIM.
    kt350::sim::SimOptions simOptions;
    QString simError;
    if (!kt350::sim::ParseSimSwitchText(qEnvironmentVariable("KT350_SIM"), simOptions, simError))
        std::fprintf(stderr, "kt350: KT350_SIM ignored (%s); port SIM uses its defaults\n", qPrintable(simError));
    kt350::sim::RegisterSimulatedPort(ports, simOptions);
    // The firmware server listens on port 69 unless KT350_TFTP_PORT names another one.
    if (const QString tftpPort = qEnvironmentVariable("KT350_TFTP_PORT"); !tftpPort.isEmpty()) {
        bool ok = false;
        const uint p = tftpPort.toUInt(&ok);
        if (ok && p >= 1 && p <= 65535)
            world.tftp.setPort(static_cast<quint16>(p));
        else
            std::fprintf(stderr, "kt350: KT350_TFTP_PORT ignored (not a port number: %s); TFTP port 69\n", qPrintable(tftpPort));
    }

    kt350::MainWindow::Options options;
    options.arguments = QApplication::arguments().mid(1);
    // From the desktop's menu: settings and data in the user's folders, not the current directory.
    if (kt350::TakePerUserSwitch(options.arguments)) {
        QString error;
        if (!kt350::EnterUserFolders(kt350::StandardUserFolders(), world.state.ProgDir, &error))
            world.messages.AddSysMessage(error + kt350::UiText(" Einstellungen und Daten bleiben im Arbeitsverzeichnis."),
                                         kt350::colors::Red, false);
    }
    options.widgetTimer = &widgets.timer();
    kt350::MainWindow window(world, options);
    // A signal closes the program as the operator does, also out of an open dialog.
    kt350::TerminationSignals signals_([&window](int) {
        window.CloseWithoutQuestion(); // a settings file that could not be saved is named on stderr
        QApplication::exit(0); // ends every event loop, also a dialog's
    });
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    window.show();
    if (window.isClosing())
        return 0; // ended by a signal before the event loop ran
    return QApplication::exec();
}
