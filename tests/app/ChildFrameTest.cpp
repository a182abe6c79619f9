/*
 * Checks that a child view registered for the live display id opens from its tool-bar action
 * inside an MDI sub-window. It also checks that the view's logic gets ticks and the replies to its
 * own orders, and that closing the frame stores its position and size. CountingLogic records what
 * the main window delivers to it.
 */
#include "MainWindowFixture.h"

#include "app/frame/ChildFrame.h"
#include "world/ChildLogic.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace kt350;
using namespace kt350::testing;

namespace {

// A child window with a logic that counts its ticks and replies.
struct CountingLogic : ChildLogic {
    using ChildLogic::ChildLogic;
    void Tick() override { ++ticks; }
    void HandleReply(int, const QString &reply, int) override { replies << reply; }
    int ticks = 0;
    QStringList replies;
};

struct CountingView : ChildView {
    explicit CountingView(const ChildContext &context) : logic_(context.world, WinLiveDisplay)
    {
        setObjectName(QStringLiteral("fCounting"));
        setWindowTitle(QStringLiteral("Zählfenster"));
    }
    ChildLogic &logic() override { return logic_; }
    CountingLogic logic_;
};

class ChildFrames : public MainWindowFixture {};

TEST_F(ChildFrames, AChildWindowLivesInAnMdiSubWindowAndStoresItsLayoutWhenClosed)
{
    registerProgramWindows = false;
    start(quickInstrument());
    CountingView *view = nullptr;
    // The factory writes the view it creates into the captured pointer, so the test can reach the
    // view's logic afterwards.
    window->registerChild(WinLiveDisplay, [&view](const ChildContext &context) {
        view = new CountingView(context);
        return view;
    });
    EXPECT_TRUE(window->action(QStringLiteral("tbAnzeige"))->isEnabled());
    window->action(QStringLiteral("tbAnzeige"))->trigger();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(state().WindowOpen[WinLiveDisplay]);
    // value(0) gives null for an empty list, and the assert below stops the test there instead of
    // dereferencing it.
    QMdiSubWindow *frame = window->mdiArea().subWindowList().value(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Zählfenster"));

    // its logic gets the tick and the replies to its own orders
    view->logic_.AddOrder(QStringLiteral("GID"));
    // Both conditions are needed: a tick shows the timer reaches the logic, and a reply shows the
    // order went to the instrument and came back.
    ASSERT_TRUE(waitFor([&] { return view->logic_.ticks > 0 && !view->logic_.replies.isEmpty(); }));
    EXPECT_TRUE(view->logic_.replies.first().startsWith(QStringLiteral("TID")));

    frame->move(30, 40);
    frame->resize(320, 260);
    frame->close();
    EXPECT_FALSE(state().WindowOpen[WinLiveDisplay]);
    const TClientPos &stored = state().ProgPara.Client[WinLiveDisplay];
    EXPECT_EQ(stored.WinPosLeft, 30);
    EXPECT_EQ(stored.WinPosTop, 40);
    EXPECT_EQ(stored.WinWidth, 320);
    EXPECT_EQ(stored.WinHeight, 260);

    // opened again it comes back where it was; open at the end, it is remembered as open
    window->OpenClient(WinLiveDisplay);
    // The frame is looked up again after reopening, not taken from the pointer held before the
    // close.
    frame = window->mdiArea().subWindowList().value(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->pos(), QPoint(30, 40));
    // Shutting down with the window open must leave Open set in the stored layout, unlike the
    // close above, which cleared WindowOpen.
    window->CloseWithoutQuestion();
    EXPECT_TRUE(state().ProgPara.Client[WinLiveDisplay].Open);
}

} // namespace
