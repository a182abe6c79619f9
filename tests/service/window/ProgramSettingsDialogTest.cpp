// The program settings dialog over its widgets, offscreen, inside a whole program against the
// simulated instrument.
#include "app/MainWindowFixture.h"
#include "app/service/ProgramSettingsDialog.h"
#include "core/IniFile.h"
#include "widgets/TTextSpin.h"
#include "core/Utf8Text.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace kt350::testing {
namespace {

// Each test starts a whole program against a quick simulated instrument and waits until it is
// online before touching the dialog.
class ProgramSettingsDialogTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        start(quickInstrument());
        ASSERT_TRUE(waitFor([&] { return state().DeviceOnline; }));
    }
    ProgramSettingsDialog &dialog() { return window->programSettings(); }
    template <typename W>
    W *w(const char *name)
    {
        // Widgets are found by object name through the dialog. A missing one is a non-fatal
        // failure that returns null.
        auto *found = qobject_cast<W *>(dialog().widget(QString::fromLatin1(name)));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Shows the dialog as the menu entry does, but without its own event loop.
    void openWithoutLoop()
    {
        dialog().show();
        QApplication::setActiveWindow(&dialog());
        // Key clicks only reach the dialog once it is the active window, so the helper waits for
        // that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
    }
    // Runs `inside` while the modal dialog is open from the main window's entry.
    void openModal(std::function<void()> inside)
    {
        bool ran = false;
        // The single shot fires inside the modal loop that trigger starts. It calls `inside`, then
        // rejects a dialog still shown, so trigger returns.
        QTimer::singleShot(0, &dialog(), [&] {
            QApplication::setActiveWindow(&dialog());
            inside();
            ran = true;
            if (dialog().isVisible())
                dialog().reject();
        });
        window->action(QStringLiteral("tbKonfig"))->trigger();
        // `ran` proves the callback ran before trigger returned. If it didn't, the dialog's loop
        // never started.
        EXPECT_TRUE(ran);
    }
};

TEST_F(ProgramSettingsDialogTest, StatusIntervalBelowTheBoundIsRefusedAndKeepsTheFocus)
{
    openWithoutLoop();
    auto *refInter = w<QLineEdit>("txtRefInter");
    // The field shows 2 before any edit.
    EXPECT_EQ(refInter->text(), Utf8Text("2"));
    refInter->setFocus();
    ASSERT_TRUE(waitFor([&] { return refInter->hasFocus(); }));
    refInter->selectAll();
    // Typing "0x,2" into the selected text yields "0.2", which is below the 0.50 bound.
    QTest::keyClicks(refInter, QStringLiteral("0x,2")); // the x is dropped, the comma becomes a point
    EXPECT_EQ(refInter->text(), Utf8Text("0.2"));
    QTest::keyClick(refInter, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(dialog().statusText(), Utf8Text("Wert muss größer oder gleich 0.50 sein"));
    EXPECT_TRUE(refInter->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), refInter);
    // Enter is checked separately and must be refused with the same message, keeping the focus.
    QTest::keyClick(refInter, Qt::Key_Return); // Enter moves on as Tab does, and is refused the same way
    EXPECT_EQ(dialog().statusText(), Utf8Text("Wert muss größer oder gleich 0.50 sein"));
    EXPECT_TRUE(refInter->hasFocus());

    // a valid value is rewritten and the focus moves on
    refInter->selectAll();
    QTest::keyClicks(refInter, QStringLiteral("5"));
    QTest::keyClick(refInter, Qt::Key_Tab);
    // A valid 5 comes back as "5.0", clears the status and lets the focus leave.
    EXPECT_EQ(refInter->text(), Utf8Text("5.0"));
    EXPECT_TRUE(dialog().statusText().isEmpty());
    EXPECT_FALSE(refInter->hasFocus());
    dialog().reject();
}

TEST_F(ProgramSettingsDialogTest, MissingDirectoryIsRedThenCancelRestoresAndEscapeKeeps)
{
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Abbrechen" : "Esc");
        // `stored` is written back at the end of each pass, so both passes start from the same
        // path.
        const QString stored = state().ProgPara.PMPath;
        const QString existing = dir.path();
        const QString missing = dir.filePath(QStringLiteral("gibt-es-nicht"));
        openModal([&] {
            auto *mPath = w<QLineEdit>("eMPath");
            EXPECT_EQ(mPath->text(), stored);
            mPath->setText(existing);
            // The directory is taken over as soon as the field is left, before any save.
            dialog().logic().PathFieldExit(QStringLiteral("eMPath")); // as leaving the field does
            EXPECT_EQ(state().ProgPara.PMPath, existing) << "an existing directory is taken over at once";

            mPath->setFocus();
            ASSERT_TRUE(waitFor([&] { return mPath->hasFocus(); }));
            mPath->setText(missing);
            // A missing directory, unlike the refused interval, turns the field red and shows the
            // message, but lets the focus move on with its text selected.
            QTest::keyClick(mPath, Qt::Key_Tab);
            EXPECT_EQ(dialog().statusText(), Utf8Text("Verzeichnis >>%1<< ist nicht vorhanden!").arg(missing));
            EXPECT_EQ(mPath->palette().color(QPalette::Base), QColor(Qt::red));
            EXPECT_FALSE(mPath->hasFocus()) << "the focus is not held";
            QApplication::processEvents();
            EXPECT_EQ(mPath->selectedText(), missing);

            if (cancel)
                QTest::mouseClick(w<QPushButton>("btnClose"), Qt::LeftButton);
            else
                QTest::keyClick(&dialog(), Qt::Key_Escape);
            EXPECT_FALSE(dialog().isVisible());
        });
        // Abbrechen reloads the stored path. Esc keeps the path already taken over. Neither one
        // saves the file.
        if (cancel)
            EXPECT_EQ(state().ProgPara.PMPath, stored) << "Abbrechen reads the file again";
        else
            EXPECT_EQ(state().ProgPara.PMPath, existing) << "Esc keeps what was taken over";
        EXPECT_FALSE(world->settings.ParaSaved);
        state().ProgPara.PMPath = stored;
    }
}

TEST_F(ProgramSettingsDialogTest, SaveWritesTheFileAndTheMainWindowAppliesIt)
{
    // The program must start on the simulated port, or the port check at the end would prove
    // nothing.
    ASSERT_NE(dynamic_cast<sim::SimulatedPort *>(port->current()), nullptr);
    openModal([&] {
        auto *spin = w<TTextSpin>("tsComPort");
        EXPECT_EQ(spin->PosString(), Utf8Text("SIM"));
        spin->setPosString(Utf8Text("COM32"));
        w<QCheckBox>("cbDebug")->setChecked(true);
        // F4 saves and closes the dialog.
        QTest::keyClick(&dialog(), Qt::Key_F4);
        EXPECT_FALSE(dialog().isVisible());
    });
    EXPECT_TRUE(world->settings.ParaSaved);
    IniFile ini;
    // The file is read back from disk, then the state and the port show that the main window
    // applied the new settings.
    ASSERT_TRUE(ini.load(iniPath()));
    EXPECT_EQ(ini.readString(Utf8Text("General"), Utf8Text("SerialPort")), Utf8Text("COM32"));
    EXPECT_EQ(ini.readString(Utf8Text("General"), Utf8Text("Debug")), Utf8Text("1"));
    // ApplySettings ran: the settings were read again and the port was connected anew
    EXPECT_EQ(state().ProgPara.PComPort, Utf8Text("COM32"));
    EXPECT_TRUE(state().ProgPara.PDebug);
    EXPECT_NE(dynamic_cast<QtSerialPort *>(port->current()), nullptr) << "the serial port was opened instead of the simulated one";
}

TEST_F(ProgramSettingsDialogTest, EnglishWithoutTranslationFileChangesNothing)
{
    const QString mainTitle = window->windowTitle();
    openModal([&] {
        const QString title = dialog().windowTitle();
        const QString caption = w<QPushButton>("btnSaveClose")->text();
        auto *lang = w<TTextSpin>("tsProgLang");
        EXPECT_EQ(lang->PosString(), Utf8Text("Deutsch"));
        lang->setFocus();
        // The language spin box moves to English, yet title and caption stay the same, and
        // Abbrechen leaves PLanguage at 0.
        QTest::keyClick(lang, Qt::Key_Up); // the next item, as the upper arrow does
        EXPECT_EQ(lang->PosString(), Utf8Text("English"));
        EXPECT_EQ(dialog().windowTitle(), title);
        EXPECT_EQ(w<QPushButton>("btnSaveClose")->text(), caption);
        QTest::mouseClick(w<QPushButton>("btnClose"), Qt::LeftButton);
    });
    EXPECT_EQ(state().ProgPara.PLanguage, 0);
    EXPECT_EQ(window->windowTitle(), mainTitle);
    EXPECT_FALSE(world->settings.ParaSaved);
}

TEST_F(ProgramSettingsDialogTest, PortListShowsAndEscapeHidesItFirst)
{
    openWithoutLoop();
    QStringList warned;
    // Warnings are captured instead of shown, so the test can branch on whether this computer has
    // serial ports.
    dialog().warning = [&](const QString &text) { warned << text; };
    QTest::mouseClick(w<QPushButton>("btnLookForPort"), Qt::LeftButton);
    auto *list = dialog().portList();
    if (warned.isEmpty()) {
        // this computer has serial ports: the list is shown, Esc hides it, a second Esc closes
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->height(), 86);
        QTest::keyClick(&dialog(), Qt::Key_Escape);
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(dialog().isVisible());
    } else {
        EXPECT_EQ(warned, QStringList{Utf8Text("Keine serielle Schnittstelle verfügbar")});
        EXPECT_FALSE(list->isVisible());
    }
    // In either branch, the last Esc closes the dialog.
    QTest::keyClick(&dialog(), Qt::Key_Escape);
    EXPECT_FALSE(dialog().isVisible());
}

} // namespace
} // namespace kt350::testing
