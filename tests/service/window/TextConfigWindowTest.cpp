// The text configuration window in a whole program against the simulated instrument.
#include "app/MainWindowFixture.h"
#include "app/frame/ChildFrame.h"
#include "app/service/TextConfigWindow.h"
#include "service/KtcFile.h"
#include "core/Utf8Text.h"

#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kt350::testing {
namespace {

// open() checks with EXPECT only, so a missing window returns nullptr and each test's ASSERT_NE
// stops it.
class TextConfigWindowTest : public MainWindowFixture {
protected:
    TextConfigWindow *open()
    {
        window->action(QStringLiteral("mnuTextKonfig"))->trigger();
        auto *view = window->findChild<TextConfigWindow *>();
        EXPECT_NE(view, nullptr);
        EXPECT_TRUE(state().WindowOpen[WinTextConfig]);
        return view;
    }
    template <typename W>
    static W *child(TextConfigWindow *view, const char *name)
    {
        // Looks the control up by object name; nullptr if no child of that type has it.
        return view->findChild<W *>(QString::fromLatin1(name));
    }
    bool logged(const QString &text) const
    {
        // Matches on the end of each message line, so anything the message list puts before the
        // text is ignored.
        for (const auto &line : world->messages.lines())
            if (line.text.endsWith(text))
                return true;
        return false;
    }
};

TEST_F(TextConfigWindowTest, LoadsAFileAndSendsItToTheInstrument)
{
    start(quickInstrument());
    ASSERT_TRUE(waitFor([&] { return state().DeviceOnline; }));
    TextConfigWindow *view = open();
    ASSERT_NE(view, nullptr);

    // a fresh settings file has no layout for this window: every control is visible
    auto *frame = qobject_cast<QMdiSubWindow *>(view->parentWidget());
    // The frame is the MDI subwindow around the view; closing it later is what stores the layout.
    ASSERT_NE(frame, nullptr);
    EXPECT_GE(view->width(), view->minimumSizeHint().width());
    EXPECT_GE(view->height(), view->minimumSizeHint().height());

    const QString file = dir.filePath(QStringLiteral("Uhr.KTC"));
    QString error;
    // Five lines, the last one empty, written with a UTF-8 byte order mark.
    ASSERT_TRUE(SaveKtcFile(file, {Utf8Text("# Uhr stellen"), Utf8Text("§DATETIME§"), Utf8Text(""), Utf8Text("GID"), Utf8Text("")}, TextBom::Utf8, error));
    const QString copy = dir.filePath(QStringLiteral("Kopie.KTC"));
    // The choosers replace the open and save dialogs with fixed paths; the lambdas capture file
    // and copy by reference, which outlive them here.
    view->setChoosers([&](const QString &) { return file; }, [&](const QString &, const QString &) { return copy; });
    QTest::mouseClick(child<QPushButton>(view, "btnLoad"), Qt::LeftButton);
    // The empty last line of the file appears in the memo as a final line end.
    EXPECT_EQ(child<QPlainTextEdit>(view, "memK")->toPlainText(), Utf8Text("# Uhr stellen\n§DATETIME§\n\nGID\n"));
    // saved back through the memo, the file comes out as it was read
    QTest::mouseClick(child<QPushButton>(view, "btnSave"), Qt::LeftButton);
    QFile original(file), saved(copy);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && saved.open(QIODevice::ReadOnly));
    // Saving the memo to the copy gives the same bytes as the original, byte order mark included.
    EXPECT_EQ(saved.readAll(), original.readAll());
    EXPECT_TRUE(child<QPushButton>(view, "btnStart")->isEnabled());

    QTest::mouseClick(child<QPushButton>(view, "btnStart"), Qt::LeftButton);
    // While the transfer runs the memo cannot be edited and Cancel is shown; both return to normal
    // once the end is logged.
    EXPECT_TRUE(child<QPlainTextEdit>(view, "memK")->isReadOnly());
    EXPECT_FALSE(child<QPushButton>(view, "btnCancel")->isHidden());
    ASSERT_TRUE(waitFor([&] { return logged(Utf8Text("Übertragung beendet")); }));
    EXPECT_FALSE(child<QPlainTextEdit>(view, "memK")->isReadOnly());
    EXPECT_TRUE(child<QPushButton>(view, "btnCancel")->isHidden());
    // the memo's final line end is no line of its own
    EXPECT_EQ(child<QLabel>(view, "panSatzNr")->text(), Utf8Text("4 von 4"));
    EXPECT_FALSE(logged(Utf8Text("Übertragung abgebrochen")));

    frame->close();
    EXPECT_FALSE(state().WindowOpen[WinTextConfig]);
    // WinWidth stays 0 until the window closes, so a positive width shows the layout was written
    // on close.
    EXPECT_GT(state().ProgPara.Client[WinTextConfig].WinWidth, 0) << "the layout is stored on close";
}

TEST_F(TextConfigWindowTest, ClosingDuringATransferEndsIt)
{
    start(quickInstrument());
    ASSERT_TRUE(waitFor([&] { return state().DeviceOnline; }));
    TextConfigWindow *view = open();
    ASSERT_NE(view, nullptr);
    QStringList lines;
    // Two hundred lines keep the transfer running long enough for Esc to arrive while it is still
    // going.
    for (int i = 0; i < 200; ++i)
        lines << Utf8Text("GID");
    child<QPlainTextEdit>(view, "memK")->setPlainText(lines.join(QLatin1Char('\n')));
    QTest::mouseClick(child<QPushButton>(view, "btnStart"), Qt::LeftButton);
    // The ASSERT makes sure the close below really happens during a transfer.
    ASSERT_TRUE(view->logic().run().TransferRunning);
    QTest::keyClick(view, Qt::Key_Escape); // Esc is the close button
    EXPECT_FALSE(state().WindowOpen[WinTextConfig]);
    // Closing ends the transfer and logs it as cancelled, unlike the completed run in the first
    // test.
    EXPECT_TRUE(logged(Utf8Text("Übertragung abgebrochen")));
}

} // namespace
} // namespace kt350::testing
