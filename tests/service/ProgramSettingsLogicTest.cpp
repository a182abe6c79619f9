/*
 * Tests the program settings window's logic over the fakes in ProgramSettingsWorld. They cover the
 * key filters and range checks of the number fields, the path fields and their choosers, saving to
 * the INI file, the language choice and the serial port list. Fields are addressed by their
 * control names, and most tests call open() first, which loads the starting values. Cancel
 * restores the stored settings, while Escape closes and keeps what was already taken over.
 */
#include "ProgramSettingsWorld.h"

#include "core/IniFile.h"
#include "core/Utf8Text.h"

#include <QDir>

namespace kt350::test {
namespace {

TEST(ProgramSettings, NumberFieldKeys)
{
    ProgramSettingsWorld w;
    const struct {
        QChar key;
        bool accepted;
        QChar inserted;
    } rows[] = {{u'7', true, u'7'}, {u'.', true, u'.'}, {u',', true, u'.'}, {u'a', false, u'?'}, {u'-', false, u'?'}, {u' ', false, u'?'}};
    for (const auto &row : rows) {
        // An old message is shown first, so the test can see that an accepted key clears the
        // status line.
        w.logic.statusLine().Show(Utf8Text("alt"), false);
        QChar inserted;
        EXPECT_EQ(w.logic.NumberFieldKey(row.key, inserted), row.accepted) << int(row.key.unicode());
        if (row.accepted) {
            EXPECT_EQ(inserted, row.inserted);
            EXPECT_TRUE(w.view.status.isEmpty());
        } else {
            EXPECT_EQ(w.view.status, Utf8Text("Nur Zeichen \"0123456789.,\" möglich!"));
            EXPECT_TRUE(w.view.statusError);
        }
    }
}

TEST(ProgramSettings, NumberFieldExit)
{
    const struct {
        const char *typed;
        const char *error; // empty: valid
        const char *shown; // text afterwards
    } rows[] = {
        {"0.2", "Wert muss größer oder gleich 0.50 sein", "0.2"},
        {"1000.1", "Wert muss kleiner oder gleich 1000.00 sein", "1000.1"},
        {"", "Keine gültige Zahl", ""},
        {"1.2.3", "Keine gültige Zahl", "1.2.3"},
        {"2", "", "2.0"},
        {"0,5", "", "0.5"},
        {" 1000 ", "", "1000.0"},
        {"2.25", "", "2.3"},
    };
    for (const char *field : {"txtRefInter", "txtMeasRefInter"}) {
        for (const auto &row : rows) {
            ProgramSettingsWorld w;
            w.open();
            FakeControl &edit = w.view.c(field);
            // The focus is cleared beforehand, so the test can see a refused value pull it back.
            edit.focused = false;
            edit.textValue = Utf8Text(row.typed);
            const bool valid = w.logic.NumberFieldExit(Utf8Text(field));
            SCOPED_TRACE(std::string(field) + " " + row.typed);
            EXPECT_EQ(valid, *row.error == 0);
            EXPECT_EQ(w.view.status, Utf8Text(row.error));
            EXPECT_EQ(w.view.statusError, !valid);
            EXPECT_EQ(edit.focused, !valid) << "the focus stays in a field with an invalid value";
            EXPECT_EQ(edit.textValue, Utf8Text(row.shown));
            EXPECT_EQ(w.state.ProgPara.PRefInter, 2.0f) << "only saving takes the value over";
        }
    }
}

TEST(ProgramSettings, MissingDirectoryThenCancelRestoresAndEscapeKeeps)
{
    // Runs once ending with Cancel and once with Escape, from the same start.
    for (const bool cancel : {true, false}) {
        ProgramSettingsWorld w;
        QDir(w.dir.path()).mkdir(QStringLiteral("mess"));
        const QString existing = w.dir.filePath(QStringLiteral("mess"));
        const QString missing = w.dir.filePath(QStringLiteral("fehlt"));
        w.open();
        FakeControl &mPath = w.view.c("eMPath");
        // The measurement path starts as "." from the stored settings.
        EXPECT_EQ(mPath.textValue, Utf8Text("."));

        // an existing directory is taken over at once
        w.logic.PathFieldEnter(Utf8Text("eMPath"));
        mPath.textValue = existing;
        w.logic.PathFieldExit(Utf8Text("eMPath"));
        EXPECT_EQ(w.state.ProgPara.PMPath, existing);
        EXPECT_TRUE(w.view.status.isEmpty());

        // a missing one turns red, names itself, is selected, and the focus moves on
        mPath.textValue = missing;
        // The missing directory is not taken over: PMPath keeps the existing one set just before.
        w.logic.PathFieldExit(Utf8Text("eMPath"));
        EXPECT_EQ(w.view.status, Utf8Text("Verzeichnis >>%1<< ist nicht vorhanden!").arg(missing));
        EXPECT_TRUE(w.view.statusError);
        EXPECT_EQ(mPath.colorValue, colors::Red);
        EXPECT_EQ(w.view.selected, Utf8Text("eMPath"));
        EXPECT_FALSE(mPath.focused);
        EXPECT_EQ(w.state.ProgPara.PMPath, existing);
        // Entering the field again turns it from red back to the window colour.
        w.logic.PathFieldEnter(Utf8Text("eMPath"));
        EXPECT_EQ(mPath.colorValue, colors::Window);

        if (cancel) {
            w.logic.CancelClick();
            EXPECT_EQ(w.state.ProgPara.PMPath, Utf8Text(".")) << "the stored directory comes back";
        } else {
            w.logic.EscapeKey();
            EXPECT_EQ(w.state.ProgPara.PMPath, existing) << "the taken-over directory stays in memory";
        }
        // Cancel and Escape both close the window with false; SaveCloseClick closes it with true.
        EXPECT_EQ(w.view.closed, std::vector<bool>{false});
        EXPECT_FALSE(w.logic.ParaSaved());
    }
}

TEST(ProgramSettings, TemplateFileAndChoosers)
{
    ProgramSettingsWorld w;
    w.open();
    const QString file = w.iniPath(); // any existing file serves as template
    FakeControl &excel = w.view.c("eExcelDat");

    // A template must be a file, so the test's directory is refused with the file message.
    excel.textValue = w.dir.path(); // a directory is no file
    w.logic.PathFieldExit(Utf8Text("eExcelDat"));
    EXPECT_EQ(w.view.status, Utf8Text("Datei >>%1<< ist nicht vorhanden!").arg(w.dir.path()));

    w.view.chosen = file;
    excel.textValue.clear();
    // With the field empty, the file chooser starts in "./". The file it returns is put into the
    // field and taken over at once.
    w.logic.PathButtonClick(Utf8Text("eExcelDat"));
    EXPECT_EQ(w.view.chooserStart, Utf8Text("./"));
    EXPECT_EQ(excel.textValue, file);
    EXPECT_EQ(w.state.ProgPara.PExcelDat, file);
    EXPECT_TRUE(w.view.status.isEmpty());

    // a directory chooser starts in the stored directory when it exists, else in "./"
    w.state.ProgPara.PKTPath = w.dir.path();
    w.view.chosen.clear();
    w.logic.PathButtonClick(Utf8Text("eKTPath"));
    EXPECT_EQ(w.view.chooserStart, w.dir.path());
    // Neither the stored "weg" nor the chosen "neu" exists in the temporary directory.
    w.state.ProgPara.PKTPath = w.dir.filePath(QStringLiteral("weg"));
    w.view.chosen = w.dir.filePath(QStringLiteral("neu"));
    w.logic.PathButtonClick(Utf8Text("eKTPath"));
    EXPECT_EQ(w.view.chooserStart, Utf8Text("./"));
    EXPECT_EQ(w.view.c("eKTPath").colorValue, colors::Red) << "a chosen directory is checked like a typed one";
}

TEST(ProgramSettings, SaveWritesTheFileAndSaveCloseCloses)
{
    ProgramSettingsWorld w;
    w.open();
    EXPECT_FALSE(w.logic.ParaSaved());
    w.view.c("cbDebug").checkedValue = true;
    w.view.c("txtRefInter").textValue = Utf8Text("5.0");
    // The baud spin is set by the text of its item.
    w.view.c("tsBaud").selectText(Utf8Text("9600"));

    // Saving writes the INI file: the checkbox as 1 under Debug, the 5.0 from txtRefInter as
    // TimeCycle 5, and the baud rate as SerialBaud.
    w.logic.SaveMenuClick();
    EXPECT_TRUE(w.logic.ParaSaved());
    EXPECT_TRUE(w.view.closed.empty()) << "the menu's save keeps the window open";
    IniFile ini;
    ASSERT_TRUE(ini.load(w.iniPath()));
    EXPECT_EQ(ini.readString(Utf8Text("General"), Utf8Text("Debug")), Utf8Text("1"));
    EXPECT_EQ(ini.readString(Utf8Text("General"), Utf8Text("TimeCycle")), Utf8Text("5"));
    EXPECT_EQ(ini.readString(Utf8Text("General"), Utf8Text("SerialBaud")), Utf8Text("9600"));

    // Activate stands for opening the window again and resets ParaSaved.
    w.logic.Activate(); // opened again: not saved yet
    EXPECT_FALSE(w.logic.ParaSaved());
    EXPECT_EQ(w.view.firstPageShown, 1) << "the first page comes to the front only the first time";
    w.logic.SaveCloseClick();
    EXPECT_TRUE(w.logic.ParaSaved());
    EXPECT_EQ(w.view.closed, std::vector<bool>{true});
    // No language was chosen, so saving applies none.
    EXPECT_TRUE(w.languagesApplied.empty());
}

TEST(ProgramSettings, NumberThatDoesNotConvertStopsTheSave)
{
    ProgramSettingsWorld w;
    w.open();
    // Reads the INI file's bytes before the attempt, so the end of the test can compare them.
    const QByteArray before = [&] {
        QFile f(w.iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The checkbox is changed as well, so an unchanged file shows that nothing at all was written,
    // not just the bad number.
    w.view.c("cbDebug").checkedValue = true;
    w.view.c("txtMeasRefInter").textValue = Utf8Text("abc");
    w.logic.SaveCloseClick();
    EXPECT_TRUE(w.view.closed.empty());
    EXPECT_TRUE(w.view.statusError);
    EXPECT_FALSE(w.view.status.isEmpty());
    EXPECT_TRUE(w.view.c("txtMeasRefInter").focused);
    EXPECT_FALSE(w.logic.ParaSaved());
    QFile f(w.iniPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST(ProgramSettings, LanguageChoiceAndCancel)
{
    ProgramSettingsWorld w;
    w.open();
    EXPECT_EQ(w.view.c("tsProgLang").pos, 0);
    // LanguageChanged applies the spin's position right away, before any save. languagesApplied
    // records each language applied.
    w.view.c("tsProgLang").setPosition(1);
    w.logic.LanguageChanged();
    EXPECT_EQ(w.languagesApplied, std::vector<int>{1});
    // Cancel puts back the stored language 0 and applies it again.
    w.logic.CancelClick();
    EXPECT_EQ(w.state.ProgPara.PLanguage, 0);
    EXPECT_EQ(w.languagesApplied, (std::vector<int>{1, 0})) << "cancel undoes the language chosen";

    // Esc keeps it
    ProgramSettingsWorld e;
    e.open();
    e.view.c("tsProgLang").setPosition(1);
    e.logic.LanguageChanged();
    e.logic.EscapeKey();
    EXPECT_EQ(e.languagesApplied, std::vector<int>{1});
}

TEST(ProgramSettings, PortListAndPortSpin)
{
    ProgramSettingsWorld w;
    // Each entry is a port name, a description and a manufacturer. The list has numbers out of
    // order, a name without a number and a duplicate ttyUSB3.
    w.present = {{Utf8Text("ttyUSB10"), Utf8Text("FT232R USB UART"), Utf8Text("FTDI")},
                 {Utf8Text("ttyUSB3"), Utf8Text("CP2102 USB to UART Bridge"), Utf8Text("Silicon Labs")},
                 {Utf8Text("ttyS0"), Utf8Text(""), Utf8Text("Intel")},
                 {Utf8Text("console"), Utf8Text("ohne Nummer"), Utf8Text("")},
                 {Utf8Text("ttyUSB3"), Utf8Text("doppelt"), Utf8Text("")}};
    w.state.ProgPara.PComPort = Utf8Text("/dev/pts/7"); // stored, neither present nor known
    w.open();
    FakeControl &spin = w.view.c("tsComPort");
    // Present ports come first, ordered by number, so ttyUSB3 precedes ttyUSB10; "console" and the
    // duplicate are left out. Then come SIM, then COM1 to COM32 at positions 4 to 35, and last the
    // stored port.
    EXPECT_EQ(spin.itemList.mid(0, 4), (QStringList{Utf8Text("ttyS0"), Utf8Text("ttyUSB3"), Utf8Text("ttyUSB10"), Utf8Text("SIM")}));
    EXPECT_EQ(spin.itemList.at(4), Utf8Text("COM1"));
    EXPECT_EQ(spin.itemList.at(35), Utf8Text("COM32"));
    EXPECT_EQ(spin.itemList.last(), Utf8Text("/dev/pts/7"));
    EXPECT_EQ(spin.selectedText(), Utf8Text("/dev/pts/7")) << "a stored unknown port is kept";

    spin.selectText(Utf8Text("ttyUSB3"));
    w.logic.PortSearchClick();
    EXPECT_TRUE(w.view.portListShown);
    // There is one line per listed port, showing the description or, when that is empty, the
    // manufacturer. The selected line is the spin's ttyUSB3.
    EXPECT_EQ(w.view.portLines, (QStringList{Utf8Text(" ttyS0  Intel "), Utf8Text("ttyUSB3  CP2102 USB to UART Bridge "), Utf8Text("ttyUSB10  FT232R USB UART ")}));
    EXPECT_EQ(w.view.portSelected, 1);

    w.logic.EscapeKey(); // Esc hides the list first
    EXPECT_FALSE(w.view.portListShown);
    EXPECT_TRUE(w.view.closed.empty());

    w.logic.PortSearchClick();
    // Choosing a line hides the list and selects that port in the spin; saving then stores it in
    // PComPort.
    w.logic.PortChosen(2);
    EXPECT_FALSE(w.view.portListShown);
    EXPECT_EQ(spin.selectedText(), Utf8Text("ttyUSB10"));
    w.logic.SaveMenuClick();
    EXPECT_EQ(w.state.ProgPara.PComPort, Utf8Text("ttyUSB10"));

    // a port that appeared since the window was opened is added when chosen
    w.present.push_back({Utf8Text("ttyACM0"), Utf8Text("Modem"), Utf8Text("")});
    // ttyACM0 sorts ahead of the others and was not in the spin before, yet choosing it selects
    // it.
    w.logic.PortSearchClick();
    EXPECT_EQ(w.view.portLines.first(), Utf8Text("ttyACM0  Modem "));
    w.logic.PortChosen(0);
    EXPECT_EQ(spin.selectedText(), Utf8Text("ttyACM0"));

    // With no port present, the warning count goes up and the list stays hidden. portListShown is
    // reset first, so the test sees that the list is not shown again.
    w.present.clear();
    w.view.portListShown = false;
    w.logic.PortSearchClick();
    EXPECT_EQ(w.view.noPortWarnings, 1);
    EXPECT_FALSE(w.view.portListShown);
}

// A port the enumeration does not list (a pseudo-terminal, a stable by-id name) is typed as a
// device path; what cannot name a port is refused.
TEST(ProgramSettings, TypedPortPathIsCheckedAndChosen)
{
    // Accepted: SIM, COM names in either case, bare tty names and absolute paths under /dev.
    for (const char *name : {"SIM", "com3", "ttyUSB0", "/dev/pts/5", "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
                             "/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0"})
        EXPECT_TRUE(IsPortName(QString::fromLatin1(name))) << name;
    // Refused: the empty name, COM0, paths containing "..", ending in '/', outside /dev or
    // relative, and names with whitespace or a leading '-'.
    for (const char *name : {"", "COM0", "/dev/../etc/passwd", "/dev/pts/", "/tmp/x", "tty USB0", "/dev/tty\tS0", "-x",
                             "dev/ttyS0"})
        EXPECT_FALSE(IsPortName(QString::fromLatin1(name))) << name;

    ProgramSettingsWorld w;
    w.open();
    FakeControl &spin = w.view.c("tsComPort");
    FakeControl &path = w.view.c("ePortPath");
    const QString byId = Utf8Text("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
    path.userEnter();
    path.userSetText(byId);
    path.userLeave();
    // A valid typed path is selected in the spin and the path field is emptied; saving then stores
    // it as the port.
    w.logic.PortPathEntered();
    EXPECT_EQ(spin.selectedText(), byId);
    EXPECT_EQ(path.text(), QString());
    w.logic.SaveMenuClick();
    EXPECT_EQ(w.state.ProgPara.PComPort, byId);

    // The refused path keeps the focus in the field and leaves the spin's selection as it was.
    path.userSetText(Utf8Text("/dev/../etc/passwd"));
    w.logic.PortPathEntered();
    EXPECT_EQ(w.view.status, Utf8Text("Kein gültiger Portname: /dev/../etc/passwd"));
    EXPECT_TRUE(w.view.statusError);
    EXPECT_TRUE(path.focused);
    EXPECT_EQ(spin.selectedText(), byId);
}

TEST(ProgramSettings, ShowSetsTextsAndTheV2BaudHint)
{
    ProgramSettingsWorld w;
    FakeControl &label = w.view.c("lblV2Baud");
    const struct {
        int type;
        bool before;
        bool after;
    } rows[] = {{1, false, true}, {2, false, true}, {0, true, false}, {-1, true, true}, {-1, false, false}};
    // Each row gives the device type, then the label's visibility before and after Show. Types 1
    // and 2 show the hint, 0 hides it and -1 leaves it as it was.
    for (const auto &row : rows) {
        w.state.DeviceType = static_cast<DeviceTypeId>(row.type);
        label.visibleValue = row.before;
        w.logic.Show();
        EXPECT_EQ(label.visibleValue, row.after) << row.type;
    }
    // Show sets the texts on every call, so five rows give five.
    EXPECT_EQ(w.view.textInits, 5);
    // The INI file line joins a fixed label to the path written with the platform's separators.
    EXPECT_EQ(w.view.c("eIniFile").textValue, Utf8Text("Programm-Konfigurationsdatei:  ") + QDir::toNativeSeparators(w.iniPath()));
    EXPECT_EQ(w.view.c("tsDecimalSep").itemList.size(), 2);
    EXPECT_EQ(w.view.c("tsBaud").itemList.first(), Utf8Text("115200"));
}

TEST(ProgramSettings, EnterMovesOnAndClearsTheStatus)
{
    ProgramSettingsWorld w;
    w.logic.statusLine().Show(Utf8Text("Fehler"), true);
    // Enter moves the focus once and clears the status line, even when it shows an error.
    w.logic.EnterKey();
    EXPECT_EQ(w.view.focusMoves, 1);
    EXPECT_TRUE(w.view.status.isEmpty());
}

} // namespace
} // namespace kt350::test
