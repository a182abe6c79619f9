// The program as the operator starts it: information switches, Qt's own texts, the end.
#include "app/main/QtTranslations.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

namespace kt350::test {
namespace {

// When KT350_TEST_BIN_DIR is unset, the path becomes "/kt350", which normally does not exist, so
// the tests below skip.
QString ProgramPath()
{
    return qEnvironmentVariable("KT350_TEST_BIN_DIR") + QStringLiteral("/kt350");
}

TEST(CommandLine, HelpAndVersionPrintAndEndWithoutAWindow)
{
    if (!QFile::exists(ProgramPath()))
        GTEST_SKIP() << "program not built: " << ProgramPath().toStdString();
    // Each case holds one switch and the fragments that its standard output must contain.
    struct Case {
        const char *argument;
        std::vector<const char *> contains;
    };
    const Case cases[] = {
        {"--help", {"-c", "Technik", "KT350_SIM", "--version", "status", "files", "download", "decode-traffic"}},
        {"--version", {"kt350 1."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program run without a display, so a program that opened
        // its window instead of ending would hang until the timeout.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(ProgramPath(), {QString::fromLatin1(c.argument)});
        ASSERT_TRUE(p.waitForFinished(10000)) << "the program did not end: it started instead";
        EXPECT_EQ(p.exitCode(), 0);
        // The output is decoded in the local 8-bit encoding, which is the encoding the program
        // prints in.
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        for (const char *part : c.contains)
            EXPECT_TRUE(out.contains(QString::fromLatin1(part))) << part << "\n" << out.toStdString();
    }
}

TEST(CommandLine, QtsOwnDialogTextsAreGerman)
{
    QTranslator translator;
    // When the German Qt translations cannot be installed, the test skips instead of failing.
    if (!InstallQtGermanTexts(translator))
        GTEST_SKIP() << "Qt's translations are not installed (qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Nein"));
    // The translator is removed so that Qt's texts in later tests of the same process are not
    // German.
    QCoreApplication::removeTranslator(&translator);
}

// A program ended by a signal cannot show its alarm: the settings file that it could not save
// (its folder was removed while it ran) is named on standard error, with the reason.
TEST(CommandLine, SettingsNotSavedAtASignalAreNamedOnStandardError)
{
    if (!QFile::exists(ProgramPath()))
        GTEST_SKIP() << "program not built";
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("einstellungen"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString ini = folder + QStringLiteral("/KT350.INI");
    // The simulated instrument's settings file from the source tree gives the program a port that
    // needs no hardware.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../scripts/kt350-sim.ini"), ini));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // On Unix Qt takes its temporary path from TMPDIR, so the lock file lands in this test's
    // folder.
    env.insert(QStringLiteral("TMPDIR"), dir.path()); // its own single-instance lock
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(ProgramPath(), {QStringLiteral("-c"), ini});
    ASSERT_TRUE(p.waitForStarted(10000));
    // running: it holds its single-instance lock
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath(QStringLiteral("KT350_PROG.lock"))); }, 20000));
    // The settings folder is removed while the program runs, so saving at the end must fail.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // On Unix terminate sends SIGTERM, the signal whose handling writes the failure to standard
    // error.
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(10000));
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    // The message must name the settings file and give the reason, "existiert nicht".
    EXPECT_TRUE(err.contains(ini) && err.contains(QStringLiteral("existiert nicht"))) << err.toStdString();
}

} // namespace
} // namespace kt350::test
