// The KT350 operator program.
#include "app/MainWindow.h"
#include "app/ProgramCore.h"
#include "app/TerminationSignals.h"
#include "sim/SimArguments.h"
#include "sim/SimulatedPort.h"
#include "widgets/WidgetLibrary.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KT350"));

    kt350::WidgetLibrary widgets; // program-wide formats and the controls' shared timer
    kt350::SystemClock clock;
    kt350::ProgramCore core(clock);
    // The in-process port "SIM" takes the switches of kt350-sim from KT350_SIM.
    kt350::sim::SimOptions simOptions;
    QString simError;
    if (!kt350::sim::ParseSimSwitchText(qEnvironmentVariable("KT350_SIM"), simOptions, simError))
        std::fprintf(stderr, "kt350: KT350_SIM ignored (%s); port SIM uses its defaults\n", qPrintable(simError));
    kt350::sim::RegisterSimulatedPort(core.ports, simOptions);

    kt350::MainWindow::Options options;
    options.arguments = QApplication::arguments().mid(1);
    options.widgetTimer = &widgets.timer();
    kt350::MainWindow window(core, options);
    // A signal closes the program as the operator does, also out of an open dialog.
    kt350::TerminationSignals signals_([&window](int) {
        window.CloseWithoutQuestion();
        QApplication::exit(0); // ends every event loop, also a dialog's
    });
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    window.show();
    if (window.isClosing())
        return 0; // ended by a signal before the event loop ran
    return QApplication::exec();
}
