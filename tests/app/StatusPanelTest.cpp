#include "MainWindowFixture.h"

#include "app/service/ProgramSettingsDialog.h"
#include "support/StatusPanel.h"
#include "widgets/StatusLine.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kt350::testing {
namespace {

class StatusPanelTest : public MainWindowFixture {};

// A double click on the status line clears it, through the window's status-line model.
void ExpectDoubleClickClearsTheStatusLine(QWidget &window)
{
    auto *line = qobject_cast<StatusLine *>(test::StatusPanelOf(window));
    ASSERT_NE(line, nullptr);
    line->showText(QStringLiteral("Keine gültige Zahl"), true);
    QTest::mouseDClick(line, Qt::LeftButton);
    EXPECT_TRUE(line->text().trimmed().isEmpty()); // the data windows lead with a blank
    EXPECT_FALSE(line->isError());
}

// Every window's one-panel status line is at least 200 pixels wide and takes the width its
// window gains (long texts, longer in other languages, are otherwise cut early).
TEST_F(StatusPanelTest, EveryWindowsStatusLineIsAtLeast200PixelsWideGrowsWithTheWindowAndClearsOnDoubleClick)
{
    start(quickInstrument());
    for (WindowId id : {WinDeviceSettings, WinStoredFiles, WinLiveDisplay, WinTextExport, WinInterval}) {
        SCOPED_TRACE(int(id));
        window->OpenClient(id);
        QMdiSubWindow *frame = window->mdiArea().activeSubWindow();
        ASSERT_NE(frame, nullptr);
        test::ExpectStatusPanelGrowsWithTheWindow(*frame);
        ExpectDoubleClickClearsTheStatusLine(*frame);
        frame->close();
    }
    SCOPED_TRACE("program settings");
    window->programSettings().show(); // as the menu entry shows it, without its own event loop
    test::ExpectStatusPanelGrowsWithTheWindow(window->programSettings());
    ExpectDoubleClickClearsTheStatusLine(window->programSettings());
    window->programSettings().hide();
}

} // namespace
} // namespace kt350::testing
