// The transfer against the real dispatcher and a fake serial port: the instrument answers the
// first line, stays silent on the second, and the third never goes out.
#include "TextConfigWorld.h"

#include "link/LinkWorld.h"
#include "core/Utf8Text.h"

namespace kt350::test {
namespace {

TEST(TextConfigLink, SilenceOnTheSecondLineAbortsTheTransfer)
{
    LinkWorld w;
    FakeTextConfigView view;
    TextConfigLogic logic(w.world, view); // registers its reply handler
    w.state.WindowOpen[WinTextConfig] = true;
    ASSERT_TRUE(w.transport.ConnectPort());
    w.state.DeviceOnline = true;

    view.memo = QStringList{Utf8Text("SSA;0;1"), Utf8Text("# Kommentar"), Utf8Text("SSB;2"), Utf8Text("SSC;3")};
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
    EXPECT_EQ(w.port.writes[0], FrameTelegram(Utf8Text("SSA;0;1")));
    w.port.feed(LinkWorld::Reply(Utf8Text("TSA;0;1")));
    w.dispatcher.tick();
    run(5000); // comment skipped, SSB sent and repeated without an answer
    EXPECT_FALSE(logic.run().TransferRunning);
    for (const QByteArray &bytes : w.port.writes)
        EXPECT_NE(bytes, FrameTelegram(Utf8Text("SSC;3")));
    EXPECT_EQ(w.port.writes[1], FrameTelegram(Utf8Text("SSB;2")));
    const int alarm = w.loggedCount(Utf8Text(" ALARM: Satz Nr. 2 (SSB;2) war nicht OK (RX:)!"));
    EXPECT_EQ(alarm, 1);
    EXPECT_TRUE(w.logged(Utf8Text("Übertragung abgebrochen")));
    EXPECT_FALSE(w.logged(Utf8Text("Übertragung beendet")));
}

} // namespace
} // namespace kt350::test
