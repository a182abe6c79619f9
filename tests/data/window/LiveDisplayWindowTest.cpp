/*
 * Tests the live display window on its own, in a ProgramWorld on a manual clock with a fake serial
 * port. Nothing sends the queued orders, so a test reads them from the queue and feeds replies
 * straight into the window's logic through HandleReply. The fixture marks the window open, the
 * device online, StateIndex 3 and figures on. It then shows and activates the window so that key
 * clicks reach it, and calls Shown and Tick once, which leaves one GMV order queued. The tests
 * cover row colours and greying, the function keys, interval entry, and the graph image with its
 * statistics and PNG export.
 */
#include "app/data/LiveGraphImage.h"
#include "widgets/StatusLine.h"
#include "app/data/LiveDisplayWindow.h"
#include "app/main/ValuePanel.h"
#include "core/Clock.h"
#include "core/Format.h"
#include "core/ProgramState.h"
#include "support/FakeSerialPort.h"
#include "widgets/TSlideButton.h"
#include "widgets/WidgetTimer.h"
#include "world/ProgramWorld.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace kt350;

namespace {

// The live display on its own in a world on a manual clock; its orders stay in the queue.
class LiveDisplayWindowTest : public ::testing::Test {
protected:
    // Members are initialised in declaration order. The clock and port are declared before world,
    // so they exist when world takes them, and state binds to world.state only after world has
    // been built.
    LiveDisplayWindowTest() : world(port, clock), state(world.state)
    {
        state.WindowOpen[WinLiveDisplay] = true;
        state.DeviceOnline = true;
        state.StateIndex = 3;
        state.ProgPara.Client[WinLiveDisplay].Tag1 = 1;
        window = std::make_unique<LiveDisplayWindow>(ChildContext{world, &timer});
        window->resize(640, 480);
        window->show();
        window->activateWindow();
        // Key clicks sent by QTest::keyClick need an active window, so the fixture waits for
        // activation before any test runs.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Shown followed by one Tick queues the first GMV. The first test checks that this is the
        // only order in the queue.
        window->logic().Shown();
        window->logic().Tick();
    }
    QStringList orders() const
    {
        QStringList out;
        for (const TOrder &o : state.OrderQueue)
            out << QString::fromLatin1(o.TXData.left(3));
        return out;
    }
    QStringList messages() const
    {
        QStringList out;
        for (const SysMessageLine &l : world.messages.lines())
            out << l.text;
        return out;
    }

    template <typename T> T *child(const char *name) const
    {
        // A missing object is reported as a failed expectation that names it.
        T *w = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString label(const char *name) const { return child<QLabel>(name)->text(); }
    QColor fontColour(const char *name) const { return child<QLabel>(name)->palette().color(QPalette::WindowText); }
    // a pixel of mostly this colour within a pixel of the point
    static bool colourNear(const QImage &image, QPoint at, QColor colour)
    {
        // Scans the 3x3 block around the point, and a pixel matches when each channel differs by
        // less than 60. Example: (40, 30, 230) matches blue (0, 0, 255), because the differences
        // are 40, 30 and 25.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor c = image.pixelColor(at + QPoint(dx, dy));
                if (std::abs(c.red() - colour.red()) < 60 && std::abs(c.green() - colour.green()) < 60
                    && std::abs(c.blue() - colour.blue()) < 60)
                    return true;
            }
        return false;
    }
    // Hands the text to the window's logic as though it had arrived from the instrument.
    void reply(const char *text) { window->logic().HandleReply(10, QString::fromLatin1(text), 0); }
    LiveDisplayLogic &logic() { return window->liveLogic(); }

    ManualClock clock;
    FakeSerialPort port;
    WidgetTimer timer;
    ProgramWorld world;
    ProgramState &state;
    std::unique_ptr<LiveDisplayWindow> window;
};

} // namespace

TEST_F(LiveDisplayWindowTest, ShowsFiguresInRowColoursAndGreysThemOutsideMeasuring)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Aktuelle Messwertanzeige"));
    EXPECT_EQ(child<TSlideButton>("btnInfo")->Position(), swPos1); // from Tag1
    EXPECT_EQ(orders(), QStringList{QStringLiteral("GMV")});
    EXPECT_EQ(child<ValuePanel>("panStatus")->text(), QStringLiteral("Messen"));
    // The negative figure 00012345 shows as "   12345" and the zero positive figure as "       0".
    // Both are eight characters wide, with leading zeros turned into spaces.
    reply("TMV;4;00012345;3;0;00000000;5;");
    EXPECT_EQ(label("lblNegMw"), QStringLiteral("   12345"));
    EXPECT_EQ(label("lblPosMw"), QStringLiteral("       0"));
    for (const char *name : {"lblPos", "lblPosMw", "lblPosUnit"})
        EXPECT_EQ(fontColour(name), QColor(255, 0, 0)) << name;
    for (const char *name : {"lblNeg", "lblNegMw", "lblNegUnit"})
        EXPECT_EQ(fontColour(name), QColor(0, 0, 128)) << name;

    // Switching to StateIndex 2 and running one Tick is enough to grey the rows, while the shown
    // figures stay unchanged.
    state.StateIndex = 2;
    window->logic().Tick();
    for (const char *name : {"lblPos", "lblPosMw", "lblPosUnit", "lblNeg", "lblNegMw", "lblNegUnit"})
        EXPECT_EQ(fontColour(name), QColor(128, 128, 128)) << name;
    EXPECT_EQ(label("lblNegMw"), QStringLiteral("   12345"));
    EXPECT_EQ(child<ValuePanel>("panStatus")->text(), QStringLiteral("Bereitschaft"));
}

TEST_F(LiveDisplayWindowTest, FunctionKeysSwitchFiguresAndPages)
{
    auto *pages = child<QStackedWidget>("pgMesswert");
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tsMesswert"));
    // F9 toggles between the figures page and the graph page, and moves the graph slide button to
    // match.
    QTest::keyClick(window.get(), Qt::Key_F9);
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tsGraph"));
    EXPECT_EQ(child<TSlideButton>("btnGraph")->Position(), swPos1);
    QTest::keyClick(window.get(), Qt::Key_F9);
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tsMesswert"));

    // F8 toggles the figures off and back on, and the info slide button follows the state.
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_FALSE(logic().InfoOn());
    EXPECT_EQ(child<TSlideButton>("btnInfo")->Position(), swPos2);
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_TRUE(logic().InfoOn());
}

TEST_F(LiveDisplayWindowTest, IntervalEntryOnEnter)
{
    auto *entry = child<QLineEdit>("eIntervall");
    // The stored interval of 1.0 is shown with three decimals.
    EXPECT_EQ(entry->text(), QStringLiteral("1.000"));
    entry->setFocus();
    // "0,25" is rejected with the minimum message, and PRefMeas keeps its previous value of 1.0.
    entry->setText(QStringLiteral("0,25"));
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(child<StatusLine>("stb1")->text(), QStringLiteral("Wert muss größer oder gleich 0.50 sein"));
    EXPECT_TRUE(child<StatusLine>("stb1")->isError());
    EXPECT_FLOAT_EQ(state.ProgPara.PRefMeas, 1.0f);
    entry->setText(QStringLiteral("0.5"));
    // The accepted 0.5 is stored and reformatted as "0.500". The earlier rejection message is also
    // the last line in the world's message log.
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(entry->text(), QStringLiteral("0.500"));
    EXPECT_FLOAT_EQ(state.ProgPara.PRefMeas, 0.5f);
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().constLast().endsWith(QStringLiteral("Wert muss größer oder gleich 0.50 sein")));
}

TEST_F(LiveDisplayWindowTest, GraphBitmapFollowsTheImageAndIsSavedAsPng)
{
    QTest::keyClick(window.get(), Qt::Key_F9);
    // Even i gives 400/800 and odd i gives 300/700, fifteen replies of each. That makes negative
    // min 300, mean 350 and max 400, and positive 700, 750 and 800. Sample 0 has negative 400, and
    // sample 29 (odd) has positive 700.
    for (int i = 0; i < 30; ++i)
        reply(i % 2 ? "TMV;4;00000300;7;0;00000700;7;" : "TMV;4;00000400;7;0;00000800;7;");
    auto *graph = child<LiveGraphImage>("imgGraph");
    ASSERT_FALSE(graph->image().isNull());
    EXPECT_EQ(graph->image().size(), graph->size());
    // The top-right corner lies outside the curves and keeps the white background.
    EXPECT_EQ(graph->image().pixelColor(graph->width() - 2, 2), QColor(Qt::white));
    // the negative curve runs through its first point, the positive one through its last
    const GraphMetrics &m = logic().Metrics();
    EXPECT_TRUE(colourNear(graph->image(), m.Map(0, 400), QColor(0, 0, 255)));
    EXPECT_TRUE(colourNear(graph->image(), m.Map(29, 700), QColor(255, 0, 0)));
    // Only 30 samples exist, so x index 50 lies to the right of the newest point.
    EXPECT_FALSE(colourNear(graph->image(), m.Map(50, 550), QColor(0, 0, 255))); // right of the newest sample
    // Non-breaking-space entities are replaced so that the plain phrases below can be found.
    const QString stats = label("lblStats").replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    for (const char *part : {"Negativ", "Min 300", "Mittel 350", "Max 400", "Positiv", "Min 700", "Mittel 750", "Max 800"})
        EXPECT_NE(stats.indexOf(QLatin1String(part)), -1) << part;
    // The negative block, ending with its Max, comes before the "Positiv" heading.
    EXPECT_LT(stats.indexOf(QLatin1String("Max 400")), stats.indexOf(QLatin1String("Positiv")));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("graph.png"));
    EXPECT_TRUE(window->saveGraph(file));
    const QImage saved(file);
    EXPECT_EQ(saved.width(), graph->image().width());
    EXPECT_FALSE(child<StatusLine>("stb1")->isError());
    // The file explains itself: legend and unit above the plot, statistics below it, each
    // series in its curve colour; the plot itself unchanged in between.
    const int header = [&] {
        for (int y = 0; y + graph->image().height() <= saved.height(); ++y)
            if (saved.copy(0, y, saved.width(), graph->image().height()) == graph->image().convertToFormat(saved.format()))
                return y;
        return -1;
    }();
    ASSERT_GT(header, 0) << "the plot lies below a legend";
    // Whatever lies below the plot in the saved image is the footer.
    const int footer = saved.height() - header - graph->image().height();
    EXPECT_GT(footer, 0) << "the statistics lie below the plot";
    const auto hasColour = [&](int top, int bottom, QColor colour) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < saved.width(); ++x)
                if (saved.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    // Both curve colours have to appear in the header legend and in the footer statistics.
    for (const QColor colour : {QColor(0, 0, 255), QColor(255, 0, 0)}) {
        EXPECT_TRUE(hasColour(0, header, colour)) << colour.name().toStdString();
        EXPECT_TRUE(hasColour(saved.height() - footer, saved.height(), colour)) << colour.name().toStdString();
    }
    const LiveDisplayLogic::GraphLegend legend = logic().SavedGraphLegend();
    EXPECT_EQ(legend.unit, QStringLiteral("Ionen/cm³"));
    // The manual clock has not moved since the replies arrived, so the newest-sample time equals
    // clock.now().
    EXPECT_EQ(legend.newest, QStringLiteral("Letzter Messwert: ") + FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), clock.now()));
    EXPECT_TRUE(legend.positiveStatistics.contains(QStringLiteral("Mittel 750")));

    // The subfolder does not exist, so saving fails and the status line shows the error.
    EXPECT_FALSE(window->saveGraph(dir.filePath(QStringLiteral("missing/graph.png"))));
    EXPECT_TRUE(child<StatusLine>("stb1")->isError());
    EXPECT_TRUE(child<StatusLine>("stb1")->text().startsWith(QStringLiteral("Grafik konnte nicht gespeichert werden")));

    // Clearing empties the samples and removes the curve from the image at the first sample's
    // point.
    QTest::mouseClick(child<QPushButton>("btnClearGraph"), Qt::LeftButton);
    EXPECT_EQ(logic().Samples().size(), 0);
    EXPECT_FALSE(colourNear(graph->image(), m.Map(0, 400), QColor(0, 0, 255)));
}
