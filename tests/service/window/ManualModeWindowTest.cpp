// The manual mode window in the whole program in expert mode against the simulated instrument.

#include "app/MainWindowFixture.h"

#include "app/service/ManualModeWindow.h"
#include "app/service/ProgramSettingsDialog.h"
#include "core/ParaBinding.h"
#include "widgets/TLedCheck.h"
#include "widgets/TTextSpin.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>

using namespace kt350;
using namespace kt350::testing;

namespace {

// Each test builds a whole program with a main window around a simulated KT350 and opens the
// manual mode window through its menu entry.
class ManualModeWindowTest : public MainWindowFixture {
protected:
    void startExpert()
    {
        writeSettings(QString());
        createWorld(quickInstrument(sim::DeviceKind::KT350));
        MainWindow::Options options = windowOptions({QStringLiteral("-c"), iniPath(), QStringLiteral("Technik")});
        options.programPath = qEnvironmentVariable("KT350_TEST_BIN_DIR") + QStringLiteral("/kt350");
        window = std::make_unique<MainWindow>(*world, options);
        window->show();
        // Tests touch the window only once the simulated instrument is online and reports device
        // type 0.
        ASSERT_TRUE(waitFor([&] { return state().DeviceOnline && state().DeviceType == 0; }));
    }
    ManualModeWindow *open()
    {
        // Returns null when the menu entry is missing or hidden, so every test asserts on the
        // result before using it.
        QAction *entry = window->action(QStringLiteral("mnuManuell"));
        if (!entry || !entry->isVisible())
            return nullptr;
        entry->trigger();
        return view();
    }
    ManualModeWindow *view()
    {
        for (QMdiSubWindow *sub : window->mdiArea().subWindowList())
            if (auto *v = qobject_cast<ManualModeWindow *>(sub->widget()))
                return v;
        return nullptr;
    }
    static void click(ManualModeWindow &v, const char *name)
    {
        auto *button = v.findChild<QPushButton *>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        // A disabled button fails the test here instead of a click that silently does nothing; the
        // ASSERT returns only from this helper.
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
        // a real event loop goes idle after the click, where the main window plans its next
        // tick (QTest's waiting loop never blocks)
        QEventLoop loop;
        QTimer::singleShot(60, &loop, &QEventLoop::quit);
        loop.exec();
    }
    static QString text(ManualModeWindow &v, Mc which)
    {
        // Fields that are line edits give their edit text; any other field is read as a label.
        if (auto *edit = qobject_cast<QLineEdit *>(v.widget(which)))
            return edit->text();
        return qobject_cast<QLabel *>(v.widget(which))->text();
    }
    // The scan is read from the world, not the window, so it can still be checked after the window
    // closed.
    bool balanceRunning() const { return world->amplifierScan.running(); }
    // Widgets of the current page that do not fit into the window's frame.
    static QStringList clipped(ManualModeWindow &v)
    {
        QStringList out;
        QWidget *frame = v.parentWidget();
        QWidget *page = v.pages()->currentWidget();
        // Hidden widgets, unnamed ones and Qt's internal "qt_" children are skipped. A widget is
        // reported when any part of its rectangle, mapped into the frame, lies outside.
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QRect r(w->mapTo(frame, QPoint(0, 0)), w->size());
            if (!frame->rect().contains(r))
                out << w->objectName();
        }
        return out;
    }
    // With KT350_SCREENSHOTS=<folder>, the window's pages are saved there.
    static void saveScreenshots(ManualModeWindow &v, const QString &tag)
    {
        const QString folder = qEnvironmentVariable("KT350_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QWidget *frame = v.parentWidget();
        for (int i = 0; i < v.pages()->count(); ++i) {
            // Events are processed after each page switch so the page is laid out before the frame
            // is grabbed into "<folder>/<tag>-manual-page<i>.png".
            v.pages()->setCurrentIndex(i);
            QCoreApplication::processEvents();
            frame->grab().save(QStringLiteral("%1/%2-manual-page%3.png").arg(folder, tag).arg(i));
        }
    }
    void chooseLanguage(int index)
    {
        window->programSettings().show();
        auto *spin = window->programSettings().findChild<TTextSpin *>(QStringLiteral("tsProgLang"));
        ASSERT_NE(spin, nullptr);
        // Each Up or Down key moves the spin box one step toward the wanted index.
        while (spin->Position() != index)
            QTest::keyClick(spin, spin->Position() < index ? Qt::Key_Up : Qt::Key_Down);
        window->programSettings().hide();
        QCoreApplication::processEvents();
    }
    void runBalance(ManualModeWindow &v, int dwellSeconds)
    {
        // Page 2 holds the dwell field and the start and stop buttons.
        v.pages()->setCurrentIndex(2);
        auto *dwell = qobject_cast<QLineEdit *>(v.widget(Mc::eWartezeit));
        dwell->setText(QString::number(dwellSeconds));
        click(v, "btnStart");
        EXPECT_FALSE(v.widget(Mc::btnStart)->isEnabled());
        EXPECT_TRUE(v.widget(Mc::btnStop)->isEnabled());
        // The timeout grows with the dwell: 1 s gives 8 × 3 × 1000 + 5000 = 29000 ms.
        ASSERT_TRUE(waitFor([&] { return !balanceRunning(); }, 8 * (dwellSeconds + 2) * 1000 + 5000));
        EXPECT_TRUE(v.widget(Mc::btnStart)->isEnabled());
        EXPECT_FALSE(v.widget(Mc::btnStop)->isEnabled());
    }
};

TEST_F(ManualModeWindowTest, OpensInExpertModeAndShowsEveryControlInItsDefaultLayout)
{
    startExpert();
    ManualModeWindow *v = open();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(state().WindowOpen[WinManualMode]);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Manueller Modus"));
    const TClientPos &layout = ClientDefaults()[WinManualMode];
    // The frame must keep exactly the default layout's size; then no named widget on any page may
    // reach past it.
    EXPECT_EQ(v->parentWidget()->size(), QSize(layout.WinWidth, layout.WinHeight)) << "the window had to grow";
    for (int page = 0; page < v->pages()->count(); ++page) {
        v->pages()->setCurrentIndex(page);
        QCoreApplication::processEvents();
        EXPECT_EQ(clipped(*v), QStringList()) << "page " << page;
    }
}

TEST_F(ManualModeWindowTest, DrivesOutputsShutterAndLiveValuesOfTheInstrument)
{
    startExpert();
    ManualModeWindow *v = open();
    ASSERT_NE(v, nullptr);

    // a quick value sets the negative output; reading the outputs back shows it in volts
    click(*v, "btnQuickNeg2");
    // The queue must drain before the read-back, so the read can't overtake the set command.
    ASSERT_TRUE(waitFor([&] { return state().QueueDrained(); }));
    click(*v, "btnGetOutPos");
    ASSERT_TRUE(waitFor([&] { return text(*v, Mc::eOutNeg) == QStringLiteral("2.000"); }));
    EXPECT_EQ(text(*v, Mc::eOutPos), QStringLiteral("0.000"));

    // the offsets of the positive electrode with one value per range
    v->pages()->setCurrentIndex(1);
    click(*v, "btnGetOffsetPos");
    ASSERT_TRUE(waitFor([&] { return !text(*v, Mc::eDACPosAus).isEmpty(); }));
    // Unlike the other offsets, the output offset is checked against an exact value.
    EXPECT_EQ(text(*v, Mc::eDACPosAus), QStringLiteral("2.048"));
    EXPECT_FALSE(text(*v, Mc::eInkPOff7).isEmpty());

    // the shutter opened and read back
    v->pages()->setCurrentIndex(3);
    click(*v, "btnElektrodeAuf");
    click(*v, "btnGetElektrode");
    ASSERT_TRUE(waitFor([&] { return v->led(ManualLed::ElektrodeAuf)->Checked(); }));
    EXPECT_FALSE(v->led(ManualLed::ElektrodeZu)->Checked());

    // a double click on a reading asks for the live values
    v->pages()->setCurrentIndex(2);
    QTest::mouseDClick(v->widget(Mc::labIonNeg), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !text(*v, Mc::labIonNeg).trimmed().isEmpty(); }));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ *\\d+$")).match(text(*v, Mc::labIonNeg)).hasMatch()) << text(*v, Mc::labIonNeg).toStdString();
}

TEST_F(ManualModeWindowTest, ABalanceFillsEveryRangeRowAndGoesOnInAReopenedWindow)
{
    startExpert();
    ManualModeWindow *v = open();
    ASSERT_NE(v, nullptr);
    runBalance(*v, 1);
    // Rows 1 to 8 and columns 1 and 2 must each hold an integer, with optional leading blanks,
    // once the balance has finished.
    for (int row = 1; row <= 8; ++row)
        for (int column = 1; column <= 2; ++column)
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^ *\\d+$")).match(v->grid()->item(row, column)->text()).hasMatch())
                << row << "," << column << ": " << v->grid()->item(row, column)->text().toStdString();

    // closed while a balance runs, the window shows it running when opened again
    qobject_cast<QLineEdit *>(v->widget(Mc::eWartezeit))->setText(QStringLiteral("20"));
    click(*v, "btnStart");
    // When it times out, the streamed scan state, range, link, dwell text and window flag help
    // find where it stopped.
    ASSERT_TRUE(waitFor([&] { return world->amplifierScan.ScanState == AmplifierScan::Dwell; }))
        << world->amplifierScan.ScanState << " range " << world->amplifierScan.ScanRange << " online " << state().DeviceOnline
        << " dwell text " << text(*v, Mc::eWartezeit).toStdString() << " open " << state().WindowOpen[WinManualMode];
    v->closeWindow();
    ASSERT_TRUE(waitFor([&] { return !state().WindowOpen[WinManualMode]; }));
    // The balance belongs to the world, so it keeps running without the window, and the reopened
    // window must show it running.
    EXPECT_TRUE(balanceRunning());
    v = open();
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->widget(Mc::btnStart)->isEnabled());
    EXPECT_TRUE(v->widget(Mc::btnStop)->isEnabled());
    v->pages()->setCurrentIndex(2);
    click(*v, "btnStop");
    ASSERT_TRUE(waitFor([&] { return !balanceRunning(); }));
    EXPECT_TRUE(v->widget(Mc::btnStart)->isEnabled());
}

// Not a check: with KT350_SCREENSHOTS=<folder> it saves every page and a finished balance
// (averaged readings) in German and English.
TEST_F(ManualModeWindowTest, Screenshots)
{
    if (qEnvironmentVariable("KT350_SCREENSHOTS").isEmpty())
        GTEST_SKIP() << "KT350_SCREENSHOTS not set";
    startExpert();
    world->AddOrder(WinMain, QStringLiteral("SAM;4")); // the instrument measures
    ManualModeWindow *v = open();
    ASSERT_NE(v, nullptr);
    click(*v, "btnGetOutPos");
    v->pages()->setCurrentIndex(1);
    click(*v, "btnGetOffsetPos");
    click(*v, "btnGetOffsetNeg");
    v->pages()->setCurrentIndex(3);
    click(*v, "btnReadLuefter");
    click(*v, "btnGetElektrode");
    // A dwell of 6 s lets the readings average before the pages are saved.
    runBalance(*v, 6);
    saveScreenshots(*v, QStringLiteral("de"));
    chooseLanguage(1);
    saveScreenshots(*v, QStringLiteral("en"));
}

} // namespace
