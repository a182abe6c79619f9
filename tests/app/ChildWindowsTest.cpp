/*
 * Registers factories for eight child ids that build RecordingChild objects, each of which writes
 * the calls it gets into one shared journal. The tests check the order of ticks, online switches
 * and reopening, and the question asked before the system configuration opens. The fixture owns
 * the children in a vector, and entries filters the journal by prefix so each check sees one kind
 * of call.
 */
#include "MainWindowFixture.h"

#include <QAction>

using namespace kt350;
using namespace kt350::testing;

namespace {

// A child window that writes down what the main window does with it.
struct RecordingChild : ChildWindow {
    // The window title is the id, so each child's widget can be told apart.
    RecordingChild(int id, QStringList &journal) : id(id), journal(journal) { w.setWindowTitle(QString::number(id)); }
    QWidget *widget() override { return &w; }
    void Tick(int ms) override { journal << QStringLiteral("tick %1 %2").arg(id).arg(ms); }
    void SetOnOffLine(bool online) override { journal << QStringLiteral("%1 %2").arg(online ? "on" : "off").arg(id); }
    void InitFormVC() override { journal << QStringLiteral("texts %1").arg(id); }
    int id;
    QStringList &journal;
    QWidget w;
};

class ChildWindows : public MainWindowFixture {
protected:
    void registerAll()
    {
        for (int id : {3, 4, 5, 6, 7, 10, 11, 12})
            window->setChildFactory(id, [this, id](MainWindow &) {
                // The vector keeps each child alive for the whole test, and the main window only
                // gets the raw pointer.
                children.push_back(std::make_unique<RecordingChild>(id, journal));
                return children.back().get();
            });
    }
    QStringList entries(const QString &prefix) const
    {
        QStringList out;
        for (const QString &e : journal)
            if (e.startsWith(prefix))
                out << e;
        return out;
    }
    QStringList journal;
    std::vector<std::unique_ptr<RecordingChild>> children;
};

// The [CLIENT_n] sections are appended after the [General] section that writeSettings wrote, so
// the first start finds windows marked open.
TEST_F(ChildWindows, TicksOnlineSwitchAndReopeningFollowTheFixedOrders)
{
    // windows 3, 4, 5 and 12 were open at the last exit; 7 was too but is not reopened
    writeSettings(QStringLiteral("AskTime=1\r\nTimeCycle=0.2\r\n")); // polling notices the silence
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::Append));
    for (int id : {3, 4, 5, 7, 12})
        f.write(QStringLiteral("[CLIENT_%1]\r\nOpen=1\r\n\r\n").arg(id).toLatin1());
    f.close();
    // The settings file already exists, so start does not overwrite it and the appended sections
    // survive.
    start(quickInstrument(), QString());
    // The factories are registered after the window exists, and reopening still works because it
    // waits for the link to come up.
    registerAll();
    ASSERT_TRUE(waitFor([&] { return entries(QStringLiteral("tick")).size() >= 8; }));
    // reopened when the link came up, in the order 3, 4, 5, 12
    for (int id : {3, 4, 5, 12})
        EXPECT_TRUE(state().WindowOpen[size_t(id)]) << id;
    EXPECT_FALSE(state().WindowOpen[7]);
    // The first four ticks come from the reopened windows alone, in the order 3, 4, 5, 12, each
    // with 30 as its argument.
    const QStringList ticks = entries(QStringLiteral("tick")).mid(0, 4);
    EXPECT_EQ(ticks, (QStringList{QStringLiteral("tick 3 30"), QStringLiteral("tick 4 30"), QStringLiteral("tick 5 30"),
                                  QStringLiteral("tick 12 30")}));

    window->OpenClient(7);
    window->OpenClient(10);
    journal.clear();
    // A silent instrument makes polling go unanswered until the program goes offline, which sends
    // every open child the off call.
    instrument->setSilent(true);
    ASSERT_TRUE(waitFor([&] { return !state().DeviceOnline; }));
    // The off calls follow a fixed order, 3, 4, 5, 10, 7, 12, that is neither the id order nor the
    // opening order.
    EXPECT_EQ(entries(QStringLiteral("off")), (QStringList{QStringLiteral("off 3"), QStringLiteral("off 4"), QStringLiteral("off 5"),
                                                           QStringLiteral("off 10"), QStringLiteral("off 7"), QStringLiteral("off 12")}));
    journal.clear();
    // The ticks keep yet another fixed order, 3, 4, 7, 5, 10, 12, which differs from the order of
    // the off calls.
    ASSERT_TRUE(waitFor([&] { return entries(QStringLiteral("tick")).size() >= 6; }));
    EXPECT_EQ(entries(QStringLiteral("tick")).mid(0, 6),
              (QStringList{QStringLiteral("tick 3 30"), QStringLiteral("tick 4 30"), QStringLiteral("tick 7 30"),
                           QStringLiteral("tick 5 30"), QStringLiteral("tick 10 30"), QStringLiteral("tick 12 30")}));

    // closing a child stops its calls; the main window closes the rest at shutdown
    window->ChildClosed(5);
    journal.clear();
    // Five ticks are enough here, because only 3, 4, 7, 10 and 12 remain open after 5 is closed.
    ASSERT_TRUE(waitFor([&] { return entries(QStringLiteral("tick")).size() >= 5; }));
    EXPECT_FALSE(entries(QStringLiteral("tick")).contains(QStringLiteral("tick 5 30")));
    ASSERT_TRUE(window->close());
    // Window 3 was still open at shutdown, so Open is stored as true; window 5 was closed before,
    // so it is stored as false.
    EXPECT_TRUE(state().ProgPara.Client[3].Open);
    EXPECT_FALSE(state().ProgPara.Client[5].Open);
}

TEST_F(ChildWindows, SystemConfigurationAsksFirstUnlessExpert)
{
    // ServiceFunc=1 is what enables the btnSysConf action checked below.
    start(quickInstrument(), QStringLiteral("ServiceFunc=1\r\n"));
    registerAll();
    EXPECT_TRUE(window->action(QStringLiteral("btnSysConf"))->isEnabled());
    dialogs.answerYes = false;
    window->OpenClient(WinSystemConfig);
    EXPECT_FALSE(state().WindowOpen[WinSystemConfig]);
    EXPECT_TRUE(dialogs.shown.last().startsWith(QStringLiteral("Die hier angebotenen Einstellungen")));
    dialogs.answerYes = true;
    window->OpenClient(WinSystemConfig);
    EXPECT_TRUE(state().WindowOpen[WinSystemConfig]);
    // Exactly one child has been created, since the refused first attempt built none.
    ASSERT_EQ(children.size(), 1u);
    // an open window is brought forward, not created twice
    window->OpenClient(WinSystemConfig);
    EXPECT_EQ(children.size(), 1u);
}

} // namespace
