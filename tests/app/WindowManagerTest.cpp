// The program under a real window manager (openbox on its own Xvfb display): the main window
// comes back where it was, restart after restart. Skipped where the X server, the window
// manager or the X tools are not installed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kt350::test {
namespace {

constexpr int kWaitMs = 20000;

QString Tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Runs an X tool on the display and returns its output (empty when it failed).
QString RunTool(const QString &display, const QString &tool, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    p.setProcessEnvironment(env);
    p.start(tool, args);
    if (!p.waitForFinished(kWaitMs) || p.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

struct Stopper {
    QProcess &p;
    ~Stopper()
    {
        if (p.state() != QProcess::NotRunning) {
            p.terminate();
            if (!p.waitForFinished(kWaitMs))
                p.kill();
        }
    }
};

// The value of key in section CLIENT_0 of the settings file.
int ClientValue(const QString &ini, const QString &key)
{
    QFile f(ini);
    if (!f.open(QIODevice::ReadOnly))
        return -9999;
    const QString text = QString::fromLatin1(f.readAll());
    const QRegularExpression re(QStringLiteral("\\[CLIENT_0\\][^\\[]*\\n%1=(-?\\d+)").arg(key));
    const QRegularExpressionMatch m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : -9999;
}

TEST(WindowManager, MainWindowStaysWhereItWasOverFiveRestarts)
{
    const QString program = qEnvironmentVariable("KT350_TEST_BIN_DIR") + QStringLiteral("/kt350");
    const QString xvfb = Tool("Xvfb"), openbox = Tool("openbox"), xdotool = Tool("xdotool"), xwininfo = Tool("xwininfo");
    if (xvfb.isEmpty() || openbox.isEmpty() || xdotool.isEmpty() || xwininfo.isEmpty())
        GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xwininfo (packages xvfb, openbox, xdotool, x11-utils)";
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "program not built: " << program.toStdString();

    // A display of our own: the server picks a free number and writes it to its standard
    // output once it accepts connections (a number whose last server is still going away is
    // never taken).
    QProcess server;
    Stopper stopServer{server};
    // Its warnings are not read: a full pipe would stop the server. Without -noreset the server
    // starts afresh whenever its last client leaves (the first xprop below), and a client that
    // connects meanwhile is refused: under load the window manager often was.
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x900x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted(kWaitMs));
    QByteArray announced;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        announced += server.readAllStandardOutput();
        return announced.contains('\n') || server.state() == QProcess::NotRunning;
    }, kWaitMs)) << "Xvfb did not announce its display";
    bool numbered = false;
    const int number = announced.trimmed().toInt(&numbered);
    ASSERT_TRUE(numbered && server.state() == QProcess::Running) << "Xvfb did not come up";
    const QString display = QStringLiteral(":%1").arg(number);
    const QString xprop = Tool("xprop");
    if (!xprop.isEmpty()) { // the server answers before the window manager connects
        ASSERT_TRUE(QTest::qWaitFor([&] { return !RunTool(display, xprop, {QStringLiteral("-root")}).isEmpty(); }, kWaitMs));
    }
    QProcess wm;
    Stopper stopWm{wm};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    wm.setProcessEnvironment(env);
    wm.start(openbox, {});
    ASSERT_TRUE(wm.waitForStarted(kWaitMs));
    if (!xprop.isEmpty()) {
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return RunTool(display, xprop, {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QStringLiteral("window id"));
        }, kWaitMs)) << "openbox did not come up on " << display.toStdString() << " ("
                     << (wm.state() == QProcess::Running ? std::string("running")
                                                        : "ended with " + std::to_string(wm.exitCode()) + ", status " +
                                                              std::to_string(int(wm.exitStatus())))
                     << "): " << wm.readAllStandardError().toStdString() << wm.readAllStandardOutput().toStdString();
    }

    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("KT350.INI"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../scripts/kt350-sim.ini"), ini));
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString text = QString::fromLatin1(f.readAll());
        f.close();
        text.replace(QRegularExpression(QStringLiteral("(\\[CLIENT_0\\]\\r?\\n)WinPosTop=\\d+\\r?\\nWinPosLeft=\\d+")),
                     QStringLiteral("\\1WinPosTop=200\r\nWinPosLeft=300"));
        text.replace(QStringLiteral("ConfirmClose=1"), QStringLiteral("ConfirmClose=0"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
    }
    ASSERT_EQ(ClientValue(ini, QStringLiteral("WinPosTop")), 200);

    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("TMPDIR"), dir.path());
    for (int run = 1; run <= 5; ++run) {
        SCOPED_TRACE(run);
        QProcess p;
        Stopper stopProgram{p};
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(program, {QStringLiteral("-c"), ini});
        ASSERT_TRUE(p.waitForStarted(kWaitMs));
        const QString ids = RunTool(display, xdotool, {QStringLiteral("search"), QStringLiteral("--sync"),
                                                       QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                                       QStringLiteral("KT350 - Version")});
        const QString id = ids.section(QLatin1Char('\n'), 0, 0).trimmed();
        if (id.isEmpty() && p.state() == QProcess::NotRunning &&
            p.readAllStandardError().contains("platform plugin"))
            GTEST_SKIP() << "Qt's X11 platform plugin is not installed (qt6-qpa-plugins)";
        ASSERT_FALSE(id.isEmpty()) << "the main window did not appear";
        // framed by the window manager: the window sits inside the frame, below its title bar
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QString info = RunTool(display, xwininfo, {QStringLiteral("-id"), id});
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Relative upper-left Y:\\s+(\\d+)")).match(info);
            return m.hasMatch() && m.captured(1).toInt() > 0;
        }, kWaitMs)) << "no window manager frame";
        p.terminate(); // closes like the operator, saving the layout
        ASSERT_TRUE(p.waitForFinished(kWaitMs));
        EXPECT_EQ(ClientValue(ini, QStringLiteral("WinPosTop")), 200);
        EXPECT_EQ(ClientValue(ini, QStringLiteral("WinPosLeft")), 300);
        EXPECT_EQ(ClientValue(ini, QStringLiteral("WinWidth")), 1000);
        EXPECT_EQ(ClientValue(ini, QStringLiteral("WinHeight")), 728);
    }
}

} // namespace
} // namespace kt350::test
