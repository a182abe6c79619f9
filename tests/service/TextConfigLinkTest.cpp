// The transfer against the real dispatcher and a fake serial port: the instrument answers the
// first line, stays silent on the second, and the third never goes out.
#include "TextConfigWorld.h"

#include "link/LinkWorld.h"

namespace kt350::test {
namespace {

QString L(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(TextConfigLink, SilenceOnTheSecondLineAbortsTheTransfer)
{
    LinkWorld w;
    FakeTextConfigView view;
    TextConfigLogic logic(w.world, view); // registers its reply handler
    w.state.WindowOpen[WinTextConfig] = true;
    ASSERT_TRUE(w.transport.ConnectPort());
    w.state.DeviceOnline = true;

    view.memo = QStringList{L("SSA;0;1"), L("# Kommentar"), L("SSB;2"), L("SSC;3")};
    logic.StartClick();
    // the main window's 30 ms tick and the dispatcher's 5 ms passes
    auto run = [&](int ms) {
        for (int t = 0; t < ms; t += OrderDispatcher::kTickMs) {
            w.clock.advanceMs(OrderDispatcher::kTickMs);
            w.dispatcher.tick();
            if (t % 30 == 0)
                logic.Tick();
        }
    };
    run(30);
    ASSERT_EQ(w.port.writes.size(), 1u);
    EXPECT_EQ(w.port.writes[0], FrameTelegram(L("SSA;0;1")));
    w.port.feed(LinkWorld::Reply(L("TSA;0;1")));
    w.dispatcher.tick();
    run(5000); // comment skipped, SSB sent and repeated without an answer
    EXPECT_FALSE(logic.run().TransferRunning);
    for (const QByteArray &bytes : w.port.writes)
        EXPECT_NE(bytes, FrameTelegram(L("SSC;3")));
    EXPECT_EQ(w.port.writes[1], FrameTelegram(L("SSB;2")));
    const int alarm = w.loggedCount(L(" ALARM: Satz Nr. 2 (SSB;2) war nicht OK (RX:)!"));
    EXPECT_EQ(alarm, 1);
    EXPECT_TRUE(w.logged(L("Übertragung abgebrochen")));
    EXPECT_FALSE(w.logged(L("Übertragung beendet")));
}

} // namespace
} // namespace kt350::test
