/*
 * Exercises the system configuration window logic for the KT350 device types through the test
 * world from SystemConfigWorld.h. Each test opens the window with show(type, firmware[, online])
 * and then works the controls. It feeds device replies in with reply(text[, tag[, error]]) and
 * checks the telegrams queued since the previous sent() call, so a bare sent() call throws away
 * what opening the window queued. The tests cover the order and binding tables, the read list,
 * control visibility and enabling, the error memory, the adjustment fields, the address checks and
 * the single-purpose buttons, plus a standalone check of SuspectNetworkSettings.
 */
#include "SystemConfigWorld.h"

#include "settings/ErrorMemoryEntries.h"
#include "settings/NetworkCheck.h"

#include <gtest/gtest.h>

using namespace kt350;
using namespace kt350::test;

namespace {

// Mixes the window world into the gtest fixture so test bodies reach logic, state, view, show,
// reply, sent and typeInto directly; every test gets a fresh window and state.
struct SystemConfigFixture : ::testing::Test, SystemWindow {
};

// Turns UTF-8 literals into a QStringList in the given order so expected telegram lists read as
// plain literals; an empty initializer gives an empty list.
QStringList L(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << Utf8Text(i);
    return out;
}

// ---- tables and lists --------------------------------------------------------------------

TEST_F(SystemConfigFixture, OrderTableWithTheMacRowsOfTheDeviceTypeAtCreation)
{
    // Every row as "TX RX send|receive": the irregular rows (both TSU;0 rows, the battery,
    // barometer and output rows, SMA) are where a slip would hide.
    const auto table = [this] {
        // Renders each order row as TX, RX, the TX binding indices and, after '|', the RX binding
        // indices, so a pure Get row such as GSC shows as "GSC TSC |0".
        QStringList rows;
        for (const TOrderTab &o : logic.engine().orderRows()) {
            QStringList tx, rx;
            for (int i : o.TXVC)
                tx << QString::number(i);
            for (int i : o.RXVC)
                rx << QString::number(i);
            rows << o.TX + QLatin1Char(' ') + o.RX + QLatin1Char(' ') + tx.join(QLatin1Char(',')) + QLatin1Char('|') + rx.join(QLatin1Char(','));
        }
        return rows;
    };
    // The table is taken for KT350 at firmware 112, the case with the GCN/SCN MAC rows at
    // positions 10 and 11.
    show(DeviceKT350, 112);
    const QStringList first = table();
    // The numbers index the binding table checked at the end: 0 is tsBaud, 1 eMac, and 2,3,4 are
    // the address, mask and gateway. A Set row may send fewer values than it reads back, as SCB
    // sends 11 but reads 11,16.
    EXPECT_EQ(first, L({"GSC TSC |0", "SSC TSC 0|0", "GSH TSH |5", "SSH TSH 5|5", "GSN TSN |2,3,4", "SSN TSN 2,3,4|2,3,4",
                        "GSU;0 TSU;0 |17,7", "SSU;0 TSU;0 17|17,7", "GSU;1 TSU;1 |6", "SSU;1 TSU;1 6|6", "GCN TCN |1",
                        "SCN TCN 1|1", "GCR TCR |15", "SCR TCR 15|15", "GCF TCF |8", "SCF TCF 8|8", "GCO TCO |9",
                        "SCO TCO 9|9", "GCC TCC |10", "SCC TCC 10|10", "GCB TCB |11,16", "SCB TCB 11|11,16",
                        "GCD TCD |12,13,14", "SCD TCD 12,13,14|12,13,14", "GCA TCA |18,19", "SCA TCA 18|18,19",
                        "GCL TCL |20,21", "SCL TCL 20,21|20,21", "SMA TMA 22,23|22,23", "GCE;0 TCE;0 |25",
                        "SCE;0 TCE;0 24|25", "GCE;1 TCE;1 |27", "SCE;1 TCE;1 26|27"}));
    // The later types read and write the MAC address with their own telegrams.
    for (const DeviceTypeId type : {DeviceKT350V2, DevicePreampTester}) {
        // For both later types, positions 10 and 11 carry the GIA read and the SHN write in place
        // of GCN/SCN; the other rows are not compared here.
        show(type, 112);
        const QStringList rows = table();
        EXPECT_EQ(rows[10], Utf8Text("GIA TIA |1"));
        EXPECT_EQ(rows[11], Utf8Text("SHN THN 1|1"));
        // A device type learnt later does not change the rows of an open window.
        state.DeviceType = DeviceKT350;
        // With DeviceType switched to KT350 and InitFormVC run again, row 10 still reads GIA, so
        // the table keeps the type it had when show built it.
        logic.InitFormVC();
        EXPECT_EQ(table()[10], Utf8Text("GIA TIA |1"));
    }

    // The binding table: control, calculation type and reply field of each of the 28 rows.
    QStringList bindings;
    // Each binding renders as control name, calculation type and reply field; the mask and gateway
    // read from the same TSN reply as the address, which is why they carry fields 3 and 4 after
    // the address's 2.
    for (const TVComp &b : logic.engine().bindings())
        bindings << QStringLiteral("%1 %2 %3").arg(b.CVC->name()).arg(b.CCalcType).arg(b.CRXToken);
    EXPECT_EQ(bindings, L({"tsBaud 5 2", "eMac 27 2", "eKTIP 11 2", "eNetMask 11 3", "eGateWay 11 4", "eHostname 1 2",
                           "eTFTPIP 11 3", "cbUpgradeHW 6 5", "eFan 1 2", "eSealOpen 1 2", "eSealClose 1 2", "eAkku 14 2",
                           "dtpService 2 2", "sService 1 3", "eServiceStunden 1 4", "cbRoot 6 2", "eAkkuOffset 1 3",
                           "btnClrUpdate 15 3", "eBarometer 18 2", "eBaroOffset 1 3", "dtpLastCalib 2 2",
                           "eLastCalibTime 1 3", "eOutNeg 1 2", "eOutPos 1 3", "eSpannNeg 19 3", "eNegOffset 1 3",
                           "eSpannPos 19 3", "ePosOffset 1 3"}));
}

TEST_F(SystemConfigFixture, ReadListByDeviceTypeAndFirmware)
{
    // The telegrams every type and firmware reads, in the order they must be queued.
    const QStringList common = L({"GCN", "GSN", "GSH", "GCR", "GSC", "GSU;1", "GSU;0", "GCF", "GCO", "GCC", "GCB", "GCD"});
    const QStringList corrections = L({"GCM;0;0", "GCM;0;1", "GCM;1;0", "GCM;1;1"});
    // The later types swap the first telegram, GCN, for GIA; their four extra rows are appended
    // separately because PreampTester does not get them.
    QStringList second = common;
    second[0] = Utf8Text("GIA");
    const QStringList secondRows = L({"GCA", "GCL", "GCE;0", "GCE;1"});
    struct Case {
        DeviceTypeId type;
        int firmware;
        QStringList expected;
    };
    // Firmware 103 adds the four GCM correction reads and 104 adds the GMD;255 debug read, so 102
    // reads only the base list.
    const Case cases[] = {
        {DeviceKT350, 102, common},
        {DeviceKT350, 103, common + corrections},
        {DeviceKT350, 104, common + corrections + L({"GMD;255"})},
        {DeviceKT350V2, 102, second + secondRows},
        {DeviceKT350V2, 103, second + secondRows + corrections},
        {DeviceKT350V2, 104, second + secondRows + corrections + L({"GMD;255"})},
        {DevicePreampTester, 104, second + corrections + L({"GMD;255"})},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 firmware %2").arg(k.type).arg(k.firmware).toStdString());
        show(k.type, k.firmware, true); // opening online reads all
        EXPECT_EQ(view.status, Utf8Text("Konfiguration von KT350 wird ausgelesen"));
        // Opening online queues the whole list; a btnDownload click queues the identical list
        // again, and the second sent() sees only that second batch.
        EXPECT_EQ(sent(), k.expected);
        c(Sc::btnDownload).userClick();
        EXPECT_EQ(sent(), k.expected);
    }
    // The rows go with their row as tag, the plain telegrams with tag 0.
    const TOrder &mac = state.OrderQueue.front();
    EXPECT_EQ(mac.TXTag, sysconf::GetMacRow);
    EXPECT_EQ(state.OrderQueue.back().TXTag, 0);
    // Offline nothing is read.
    show(DeviceKT350V2, 112, false);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(SystemConfigFixture, VisibilityByDeviceTypeAndExpertMode)
{
    // Only these controls are compared; each case lists which of them are visible, in this array's
    // order.
    const Sc ruled[] = {Sc::gbBaud,       Sc::imgBaudWarn,  Sc::tsErrMem, Sc::btnClearErrMem, Sc::lblBarometer,
                        Sc::eBarometer,   Sc::btnSetBaroWert, Sc::lblLastCalib, Sc::dtpLastCalib, Sc::gbAnaOut,
                        Sc::gbDebug,      Sc::btnSetMac};
    struct Case {
        DeviceTypeId type;
        bool expert;
        QString shown; // the controls of `ruled` shown, in that order
    };
    // KT350 shows the baud and debug groups, and the later types show the error memory, barometer,
    // calibration date and analogue output instead. Expert mode adds btnSetMac on every type and
    // btnClearErrMem on KT350V2.
    const Case cases[] = {
        {DeviceKT350, false, Utf8Text("gbBaud imgBaudWarn gbDebug")},
        {DeviceKT350, true, Utf8Text("gbBaud imgBaudWarn gbDebug btnSetMac")},
        {DeviceKT350V2, false, Utf8Text("tsErrMem lblBarometer eBarometer btnSetBaroWert lblLastCalib dtpLastCalib gbAnaOut")},
        {DeviceKT350V2, true,
         Utf8Text("tsErrMem btnClearErrMem lblBarometer eBarometer btnSetBaroWert lblLastCalib dtpLastCalib gbAnaOut btnSetMac")},
        {DevicePreampTester, false, Utf8Text("tsErrMem lblBarometer eBarometer btnSetBaroWert lblLastCalib dtpLastCalib gbAnaOut")},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 expert %2").arg(k.type).arg(k.expert).toStdString());
        // ExpertMode is set before show opens the window, the order every case here uses.
        state.ExpertMode = k.expert;
        show(k.type, 112);
        QStringList shown;
        for (const Sc s : ruled)
            if (c(s).visible())
                shown << c(s).name();
        EXPECT_EQ(shown.join(QLatin1Char(' ')), k.shown);
        // The MAC field is editable exactly when expert mode is on, whatever the type.
        EXPECT_EQ(view.macEditable, k.expert);
    }
}

TEST_F(SystemConfigFixture, OnlineStateEnablesButtonsByFirmwareNumber)
{
    const Sc calibration[] = {Sc::btnCalNegLow, Sc::btnCalNegHigh, Sc::btnCalPosLow, Sc::btnCalPosHigh};
    struct Case {
        int firmware;
        bool calibration, debug, rawValues;
    };
    // The firmware gates are tested at their edges: calibration buttons from 103, gbDebug from
    // 104, and cbDebKeyRawValues only from 112, so 111 still leaves the raw values off.
    const Case cases[] = {{102, false, false, false}, {103, true, false, false}, {104, true, true, false}, {111, true, true, false},
                          {112, true, true, true}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.firmware);
        show(DeviceKT350, k.firmware);
        logic.SetOnOffLine(true);
        for (const Sc b : calibration)
            EXPECT_EQ(c(b).enabled(), k.calibration);
        EXPECT_EQ(c(Sc::gbDebug).enabled(), k.debug);
        EXPECT_EQ(c(Sc::cbDebKeyRawValues).enabled(), k.rawValues);
        // These buttons are enabled online at every firmware number checked.
        for (const Sc b : {Sc::btnDownload, Sc::btnSetBaudrate, Sc::btnSetIP, Sc::btnErrMemRead, Sc::btnSetMac, Sc::bntUpgrade})
            EXPECT_TRUE(c(b).enabled());
        // Going offline disables everything that talks to the instrument, including calibration
        // and debug.
        logic.SetOnOffLine(false);
        for (const Sc b : {Sc::btnDownload, Sc::btnSetBaudrate, Sc::btnSetIP, Sc::btnErrMemRead, Sc::btnCalNegLow, Sc::gbDebug})
            EXPECT_FALSE(c(b).enabled());
        EXPECT_TRUE(c(Sc::btnErrMemExport).enabled()); // works without the instrument
    }
}

TEST_F(SystemConfigFixture, PageFromTag1UnlessItIsHiddenOrUnknown)
{
    struct Case {
        DeviceTypeId type;
        int tag1;
        int page;
    };
    // A stored page 4 is restored for KT350V2 but gives 0 for KT350, where it is hidden; 3 passes
    // for KT350, and out-of-range 564 and -1 fall back to 0.
    const Case cases[] = {{DeviceKT350V2, 4, 4}, {DeviceKT350, 4, 0}, {DeviceKT350, 3, 3}, {DeviceKT350V2, 564, 0}, {DeviceKT350V2, -1, 0}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.tag1);
        // The window's last page is kept in Tag1 of ProgPara.Client[6] and is read when show opens
        // the window.
        state.ProgPara.Client[6].Tag1 = k.tag1;
        show(k.type, 112);
        EXPECT_EQ(view.page, k.page);
    }
    // Closing writes the current page back into the same Tag1, so the next opening returns to it.
    view.page = 2;
    logic.Closing();
    EXPECT_EQ(state.ProgPara.Client[6].Tag1, 2);
}

// ---- error memory ------------------------------------------------------------------------

TEST_F(SystemConfigFixture, ErrorMemoryReadAsksOneEntryPerTickNewestFirst)
{
    struct Case {
        const char *count;
        int first;
        int last;
    };
    // For a count n the reads run GIE;n down to the last entry. 300 stops at 172, that is 129
    // requests, the same number as 128 down to 0. A count of 0 still asks for GIE;0.
    const Case cases[] = {{"TIN;5", 5, 0}, {"TIN;300", 300, 172}, {"TIN;0", 0, 0}, {"TIN;128", 128, 0}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.count);
        show(DeviceKT350V2, 112);
        sent();
        c(Sc::btnErrMemRead).userClick();
        // The read starts with a single GIN for the entry count, sent with tag 1, the tag the
        // count replies below come back with.
        EXPECT_EQ(sent(), L({"GIN"}));
        EXPECT_EQ(state.OrderQueue.back().TXTag, 1);
        reply(k.count, 1);
        QStringList expected;
        for (int n = k.first; n >= k.last; --n)
            expected << QStringLiteral("GIE;%1").arg(n);
        // 200 ticks are more than the 129 requests at most, and the queue may grow by at most one
        // order per tick, so entries are never asked in a burst.
        for (int tick = 0; tick < 200; ++tick) {
            const size_t before = state.OrderQueue.size();
            logic.Tick();
            ASSERT_LE(state.OrderQueue.size(), before + 1); // one request per tick
        }
        EXPECT_EQ(sent(), expected);
        // Once the last entry is asked, the logic reports it needs no more ticks.
        EXPECT_FALSE(logic.NeedsTick());
    }
    // A count that is no number or negative starts nothing; a failed GIN neither.
    reply("TIN;x", 1);
    reply("TIN;-1", 1);
    reply("TIN;-2147483648", 1);
    reply("TIN;5", 1, 11);
    logic.Tick();
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(SystemConfigFixture, ErrorEntriesDecodedIntoTheListOrSkipped)
{
    struct Case {
        const char *reply;
        const char *line; // empty: no line
    };
    // Operating time is in seconds and the hours do not wrap: 3725 gives 01:02:05, and 400000
    // gives 111:06:40. Status prints as four hex digits, so 10 gives 0x000A and 65535 gives
    // 0xFFFF. An unknown event code, 77, shows as "Unbekannt", and every event text ends with its
    // code in parentheses.
    const Case cases[] = {
        {"TIE;7;7;03.11.2026;14:05:09;10;121;1;3725", "7 1|03.11.2026 14:05:09|0x000A|Nullen: Untere Grenze erreicht(+) (121)|01:02:05"},
        {"TIE;8;8;04.11.2026;01:00:00;0;13;0;400000", "8 0|04.11.2026 01:00:00|0x0000|Akku entladen! (13)|111:06:40"},
        {"TIE;9;9;04.11.2026;01:00:00;65535;2050;0;0", "9 0|04.11.2026 01:00:00|0xFFFF|Manuelles Löschen (2050)|00:00:00"},
        {"TIE;3;3;04.11.2026;01:00:00;4096;77;0;59", "3 0|04.11.2026 01:00:00|0x1000|Unbekannt (77)|00:00:59"},
        {"TIE;4;4;04.11.2026;01:00:00;0;7;1;60", "4 1|04.11.2026 01:00:00|0x0000|Einstellwert Verschluss \"zu\" ungültig (7)|00:01:00"},
        {"TIE;300;65535;00.00.0000;00:00:00;0;0;0;0", ""}, // an empty slot
        {"TIE;5;5;04.11.2026;01:00:00;zz;13;0;60", ""},    // status no number
        {"TIE;5;5;04.11.2026;01:00:00;0;13;0", ""},        // operating time missing
        {"TIE;5;5;04.11.2026;01:00:00;0;13;0;-1", ""},     // negative operating time
        {"TIE;5", ""},
    };
    show(DeviceKT350V2, 112);
    for (const Case &k : cases) {
        SCOPED_TRACE(k.reply);
        // The list is emptied before each reply so its front line is the one this reply produced.
        view.lines.clear();
        reply(k.reply, 1);
        QString got;
        if (!view.lines.empty()) {
            const ErrorMemoryLine &l = view.lines.front();
            got = QStringLiteral("%1 %2|%3|%4|%5|%6").arg(l.number).arg(l.direction).arg(l.dateTime, l.status, l.event, l.operatingTime);
        }
        EXPECT_EQ(got, Utf8Text(k.line));
    }
    // None of the skipped entries leaves a status message behind.
    EXPECT_TRUE(view.status.isEmpty()); // skipped entries say nothing
}

TEST_F(SystemConfigFixture, ExportWritesFramedLinesRedWhenAFaultCameGreenWhenItWent)
{
    show(DeviceKT350V2, 112);
    // Two entries arrive with direction 1 and then 0, so the export shows both colours.
    reply("TIE;2;2;03.11.2026;14:05:09;8192;13;1;3725", 1);
    reply("TIE;1;1;03.11.2026;12:00:00;0;13;0;3600", 1);
    messageWindow.shown.clear();
    c(Sc::btnErrMemExport).userClick();
    QStringList texts;
    std::vector<TColor> colours;
    for (const SysMessageLine &line : messageWindow.shown) {
        // Each exported line starts with a timestamp of the clock's current time, and later lines
        // of a message carry an 8-character continuation prefix; both are stripped before the text
        // is compared.
        QString text = line.text.mid(SysMessageLog::TimeStamp(clock.now()).size());
        if (text.startsWith(QLatin1String("      : ")))
            text = text.mid(8);
        texts << text;
        colours.push_back(line.colour);
    }
    // The export frames the entries between a begin and an end line, with a header after the
    // begin. Entries keep the order they were received, and a confirmation line comes last.
    EXPECT_EQ(texts, L({"----- Beginn Fehlerspeicher -----", "Nr.; Richtung; Datum & Zeit; Status; Ereignis; Betr.zeit",
                        "2; 1; 03.11.2026 14:05:09; 0x2000; Akku entladen! (13); 01:02:05",
                        "1; 0; 03.11.2026 12:00:00; 0x0000; Akku entladen! (13); 01:00:00", "----- Ende Fehlerspeicher -----",
                        "Fehlerspeicher exportiert"}));
    ASSERT_EQ(colours.size(), 6u);
    // A line with direction 1 is red and one with direction 0 is dark green; the framing lines are
    // black.
    EXPECT_EQ(colours[2], colors::Red);
    EXPECT_EQ(colours[3], Rgb(0, 128, 0));
    EXPECT_EQ(colours[0], colors::Black);
    EXPECT_TRUE(messageWindow.visible);
}

TEST_F(SystemConfigFixture, ClearingAsksThenSendsAndItsReplyStopsARunningRead)
{
    show(DeviceKT350V2, 112);
    reply("TIE;1;1;03.11.2026;12:00:00;0;13;0;3600", 1);
    // A running read is set up first, so the test can check that clearing stops it.
    reply("TIN;300", 1);
    logic.Tick();
    sent();
    // With No answered, the question is shown and nothing is queued.
    view.answerYes = false;
    c(Sc::btnClearErrMem).userClick();
    EXPECT_EQ(view.questions, L({"Wirklich alle Einträge löschen?"}));
    EXPECT_TRUE(sent().isEmpty());
    view.answerYes = true;
    c(Sc::btnClearErrMem).userClick();
    // With Yes, the clearing goes out as one telegram.
    EXPECT_EQ(sent(), L({"OYB;802;263"}));
    // A refusal changes nothing; the clearing empties the list and stops the read.
    reply("THD;1", 0);
    EXPECT_EQ(view.lines.size(), 1u);
    EXPECT_TRUE(logic.NeedsTick());
    reply("THD;0", 0);
    EXPECT_TRUE(view.lines.empty());
    EXPECT_TRUE(logic.errorMemory().empty());
    logic.Tick();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_FALSE(logic.NeedsTick());
    EXPECT_TRUE(view.status.isEmpty()); // THD never reaches the order rows
}

// ---- measured-value correction, debug switches, analogue output ---------------------------

TEST_F(SystemConfigFixture, MeasuredValueCorrectionReadSentAndCheckedOnLeaving)
{
    show(DeviceKT350, 112);
    // Correction values are read back as raw numbers that fit value = (raw − 50) × 2, so 70 shows
    // as 40 and 30 as −40, in silver.
    reply("TCM;1;1;70");
    reply("TCM;0;0;30");
    EXPECT_EQ(c(Sc::eCalPosHigh).text(), Utf8Text("40"));
    EXPECT_EQ(c(Sc::eCalPosHigh).color(), colors::Silver);
    EXPECT_EQ(c(Sc::eCalNegLow).text(), Utf8Text("-40"));
    // An undecodable index leaves the field's colour untouched and writes no status.
    reply("TCM;1;x;70"); // undecodable: nothing
    EXPECT_EQ(c(Sc::eCalPosLow).color(), colors::BtnFace);
    EXPECT_TRUE(view.status.isEmpty());
    sent();

    struct Send {
        Sc field;
        const char *text;
        const char *sent; // empty: nothing
        TColor colour;
    };
    // A send goes the other way, raw = 50 + value / 2, right-aligned to four places: 40→70,
    // −40→30, −10→45, and 5→52 with the half dropped. Non-numeric text turns the field red, and
    // empty text sends nothing and leaves the colour as it was.
    const Send sends[] = {
        {Sc::eCalPosHigh, "40", "SCM;1;1;   70", colors::SkyBlue}, {Sc::eCalNegLow, "-40", "SCM;0;0;   30", colors::SkyBlue},
        {Sc::eCalNegHigh, "-10", "SCM;0;1;   45", colors::SkyBlue}, {Sc::eCalPosLow, "5", "SCM;1;0;   52", colors::SkyBlue},
        {Sc::eCalPosLow, "x", "", colors::Red},                      {Sc::eCalNegHigh, "", "", colors::Window},
    };
    const Sc buttons[] = {Sc::btnCalNegLow, Sc::btnCalNegHigh, Sc::btnCalPosLow, Sc::btnCalPosHigh};
    const Sc fields[] = {Sc::eCalNegLow, Sc::eCalNegHigh, Sc::eCalPosLow, Sc::eCalPosHigh};
    for (const Send &k : sends) {
        SCOPED_TRACE(k.text);
        c(k.field).textValue = Utf8Text(k.text);
        c(k.field).colorValue = colors::Window;
        // The field is matched to its button by position in the two parallel arrays, so both must
        // keep the same order.
        const auto i = std::find(std::begin(fields), std::end(fields), k.field) - std::begin(fields);
        c(buttons[i]).userClick();
        EXPECT_EQ(sent(), *k.sent ? QStringList{Utf8Text(k.sent)} : QStringList{});
        EXPECT_EQ(c(k.field).color(), k.colour);
    }

    struct Leave {
        const char *text;
        const char *error; // empty: passes
    };
    // On leaving a field, odd values and values outside −40..40 are rejected; −38 and empty text
    // pass. A rejection keeps the focus in the field and turns it red.
    const Leave leaves[] = {{"5", "Justagewert muss gerade sein."},
                            {"42", "Wert muss kleiner oder gleich 40 sein"},
                            {"-42", "Wert muss größer oder gleich -40 sein"},
                            {"-38", ""},
                            {"", ""}};
    for (const Sc field : {Sc::eCalPosHigh, Sc::eCalNegLow}) {
        for (const Leave &k : leaves) {
            SCOPED_TRACE(k.text);
            view.status.clear();
            typeInto(field, Utf8Text(k.text));
            EXPECT_EQ(view.status, Utf8Text(k.error));
            EXPECT_EQ(c(field).focused, *k.error != 0);
            if (*k.error) {
                EXPECT_EQ(c(field).color(), colors::Red);
            }
            // Focus is reset by hand so the next value starts from an unfocused field.
            c(field).focused = false;
        }
    }
    // Every correction field takes a sign, and nothing but digits.
    EXPECT_TRUE(c(Sc::eCalPosHigh).userKey(QLatin1Char('-')));
    EXPECT_FALSE(c(Sc::eCalPosHigh).userKey(QLatin1Char('.')));
}

TEST_F(SystemConfigFixture, DebugSwitchesSentAsBitMaskAndReadBack)
{
    show(DeviceKT350, 112);
    sent();
    // The five switches map to bits 0 to 4 in the order Netz, KeyRawValues, Deb3, Deb4, Deb5.
    // Netz, Deb3 and Deb5 give 1+4+16 = 21, and the set is followed by a GMD;255 read-back.
    c(Sc::cbDebNetz).userClick();
    c(Sc::cbDeb3).userClick();
    c(Sc::cbDeb5).userClick();
    c(Sc::btnSetDebug).userClick();
    EXPECT_EQ(sent(), L({"SMD;21", "GMD;255"}));
    // The group stays sky blue until the read-back arrives.
    EXPECT_EQ(c(Sc::gbDebug).color(), colors::SkyBlue);
    // 10 is 2+8, so only KeyRawValues and Deb4 come back checked ("01010") and the group turns
    // silver. An empty or non-numeric mask turns it red.
    reply("TMD;10");
    QString boxes;
    for (const Sc b : {Sc::cbDebNetz, Sc::cbDebKeyRawValues, Sc::cbDeb3, Sc::cbDeb4, Sc::cbDeb5})
        boxes += c(b).checked() ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(boxes, Utf8Text("01010"));
    EXPECT_EQ(c(Sc::gbDebug).color(), colors::Silver);
    reply("TMD;");
    EXPECT_EQ(c(Sc::gbDebug).color(), colors::Red);
    reply("TMD;x");
    EXPECT_EQ(c(Sc::gbDebug).color(), colors::Red);
}

TEST_F(SystemConfigFixture, AnalogueOutputLevelsAndAdjustment)
{
    show(DeviceKT350V2, 112);
    sent();
    struct Case {
        int neg, pos;
        const char *sent;
    };
    // The three levels map to 0, 2000 and 4000, sent as negative output then positive.
    for (const Case &k : {Case{0, 2, "SMA;0;4000"}, Case{1, 0, "SMA;2000;0"}, Case{2, 1, "SMA;4000;2000"}}) {
        view.levels[0] = k.neg;
        view.levels[1] = k.pos;
        c(Sc::btnSetAnaOut).userClick();
        EXPECT_EQ(sent(), L({k.sent}));
    }
    // The output reply carries the SMA row's tag and greys the negative output field.
    reply("TMA;4000;2000", sysconf::SMA);
    EXPECT_EQ(c(Sc::eOutNeg).textBackground(), colors::Silver);

    // An empty adjustment voltage is refused with an error status and sends nothing.
    c(Sc::btnSetAnaJustPos).userClick();
    EXPECT_EQ(view.status, Utf8Text("Feld darf nicht leer sein."));
    EXPECT_TRUE(view.statusError);
    EXPECT_TRUE(sent().isEmpty());
    // The comma is taken as a decimal point and the value is shown to two places, so 9.876 becomes
    // 9.88 and is sent as 988, hundredths.
    typeInto(Sc::eSpannPos, Utf8Text("9,876"));
    EXPECT_EQ(c(Sc::eSpannPos).text(), Utf8Text("9.88"));
    c(Sc::btnSetAnaJustPos).userClick();
    EXPECT_EQ(sent(), L({"SCE;1;988"}));
    // The TCE;1 reply, with the SCE1 row's tag, fills the positive offset field.
    reply("TCE;1;1012", sysconf::SCE1);
    EXPECT_EQ(c(Sc::ePosOffset).text(), Utf8Text("1012"));
    // The negative adjustment voltage is capped at 15.00, and leaving with more turns the field
    // red.
    typeInto(Sc::eSpannNeg, Utf8Text("16"));
    EXPECT_EQ(view.status, Utf8Text("Wert muss kleiner oder gleich 15.00 sein"));
    EXPECT_EQ(c(Sc::eSpannNeg).color(), colors::Red);
}

// ---- fields, addresses, buttons ----------------------------------------------------------

TEST_F(SystemConfigFixture, KeyFiltersAndRangesOfTheAdjustmentFields)
{
    show(DeviceKT350V2, 112);
    struct Case {
        Sc field;
        const char *typed;
        const char *shown;
        const char *error; // after leaving; empty: passes
    };
    // eFan refuses the comma, so "1,0" becomes 10 and then fails the 100 minimum. eAkku shows
    // "12,34" as 12.3, and the barometer shows 1013.26 as 1013.3. The letters typed into the IP
    // and MAC fields are dropped.
    const Case cases[] = {
        {Sc::eFan, "99", "99", "Wert muss größer oder gleich 100 sein"},
        {Sc::eFan, "1023", "1023", ""},
        {Sc::eFan, "1,0", "10", "Wert muss größer oder gleich 100 sein"}, // the comma is refused
        {Sc::eSealOpen, "2000", "2000", "Wert muss kleiner oder gleich 1999 sein"},
        {Sc::eSealClose, "-", "-", "Nur Zeichen \"0123456789-\" möglich!"},
        {Sc::eAkku, "12,34", "12.3", ""},
        {Sc::eAkku, "0.5", "0.5", "Wert muss größer oder gleich 1.00 sein"},
        {Sc::eAkku, "16.7", "16.7", "Wert muss kleiner oder gleich 16.60 sein"},
        {Sc::eBarometer, "1013.26", "1013.3", ""},
        {Sc::eBarometer, "799", "799", "Wert muss größer oder gleich 800.00 sein"},
        {Sc::eKTIP, "192.168.a1.5", "192.168.1.5", ""},
        {Sc::eMac, "00:1b:2G:0A", "00:1b:2:0A", ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c(k.field).name(), Utf8Text(k.typed)).toStdString());
        view.status.clear();
        c(k.field).focused = false;
        // Entering, clearing and typing key by key runs each character through the field's key
        // filter, and the status seen during typing is kept for the check after leaving.
        c(k.field).userEnter();
        c(k.field).textValue.clear();
        for (const QChar ch : Utf8Text(k.typed))
            c(k.field).userKey(ch);
        const QString duringTyping = view.status;
        c(k.field).userLeave();
        EXPECT_EQ(c(k.field).text(), Utf8Text(k.shown));
        // After leaving, the range error is expected if there is one; otherwise any status must
        // come from typing, a refused-key message, and not from the range check.
        EXPECT_EQ(view.status, *k.error ? Utf8Text(k.error) : QString(duringTyping.isEmpty() ? QString() : view.status));
        EXPECT_EQ(c(k.field).focused, *k.error != 0);
    }
    // The refused keys' messages.
    view.status.clear();
    // A refused key returns false and names the allowed characters; the MAC filter takes hex
    // digits in either case and keeps the case typed.
    EXPECT_FALSE(c(Sc::eMac).userKey(QLatin1Char('g')));
    EXPECT_EQ(view.status, Utf8Text("Nur Zeichen \"0123456789ABCDEF:\" möglich!"));
    EXPECT_TRUE(c(Sc::eMac).userKey(QLatin1Char('f')));
    EXPECT_TRUE(c(Sc::eMac).text().endsWith(QLatin1Char('f'))); // lower case as typed
    EXPECT_FALSE(c(Sc::eKTIP).userKey(QLatin1Char(',')));
    EXPECT_EQ(view.status, Utf8Text("Nur Zeichen \"0123456789.\" möglich!"));
}

TEST_F(SystemConfigFixture, AddressesCheckedBeforeTheyAreSent)
{
    show(DeviceKT350V2, 112);
    sent();
    struct Case {
        const char *ip, *mask, *gateway;
        Sc red;             // Sc::Count: none
        bool asked;
        const char *sent;   // with a Yes to a question
    };
    const Case cases[] = {
        {"192.168.1", "255.255.255.0", "192.168.1.1", Sc::eKTIP, false, ""},
        {"192.168.1.5", "255.255.256.0", "192.168.1.1", Sc::eNetMask, false, ""},
        {"192.168.1.5", "255.255.255.0", "", Sc::eGateWay, false, ""},
        {"192.168.1.5.7", "255.255.255.0", "192.168.1.1", Sc::eKTIP, false, ""},
        {"192.168.1.5", "255.255.255.0", "192.168.1.-1", Sc::eGateWay, false, ""},
        {"192.168.1.5", "255.255.255.0", "192.168.1.1", Sc::Count, false, "SSN;192.168.1.5;255.255.255.0;192.168.1.1"},
        {"192.168.1.5", "255.255.255.0", "0.0.0.0", Sc::Count, false, "SSN;192.168.1.5;255.255.255.0;0.0.0.0"},
        {"192.168.1.5", "255.0.255.0", "192.168.1.1", Sc::Count, true, "SSN;192.168.1.5;255.0.255.0;192.168.1.1"},
        {"192.168.1.5", "255.255.255.0", "192.168.2.1", Sc::Count, true, "SSN;192.168.1.5;255.255.255.0;192.168.2.1"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(Utf8Text(k.ip), Utf8Text(k.mask), Utf8Text(k.gateway)).toStdString());
        for (const Sc f : {Sc::eKTIP, Sc::eNetMask, Sc::eGateWay})
            c(f).colorValue = colors::Window;
        c(Sc::eKTIP).textValue = Utf8Text(k.ip);
        c(Sc::eNetMask).textValue = Utf8Text(k.mask);
        c(Sc::eGateWay).textValue = Utf8Text(k.gateway);
        view.questions.clear();
        view.answerYes = false;
        c(Sc::btnSetIP).userClick();
        EXPECT_EQ(view.questions.size(), k.asked ? 1 : 0);
        if (k.asked) {
            // Answering No to the question sends nothing; the same click is repeated with Yes.
            EXPECT_TRUE(sent().isEmpty()); // No sends nothing
            view.answerYes = true;
            c(Sc::btnSetIP).userClick();
        }
        EXPECT_EQ(sent(), *k.sent ? QStringList{Utf8Text(k.sent)} : QStringList{});
        for (const Sc f : {Sc::eKTIP, Sc::eNetMask, Sc::eGateWay})
            EXPECT_EQ(c(f).color(), f == k.red ? colors::Red : colors::Window) << c(f).name().toStdString();
    }
    // Invalid addresses are marked only by colour, never by a status message.
    EXPECT_TRUE(view.status.isEmpty()); // an invalid address says nothing

    // The MAC address: the last three bytes in decimal, with the telegram of the device type.
    state.ExpertMode = true;
    // Only the last three bytes go out, in decimal: 0A, FF, 10 give 10;255;16. KT350 uses SCN and
    // KT350V2 SHN, matching their MAC write rows.
    for (const auto &[type, expected] : {std::pair{DeviceKT350, "SCN;10;255;16"}, std::pair{DeviceKT350V2, "SHN;10;255;16"}}) {
        show(type, 112);
        sent();
        c(Sc::eMac).textValue = Utf8Text("00:1B:2C:0A:FF:10");
        c(Sc::btnSetMac).userClick();
        EXPECT_EQ(sent(), L({expected}));
    }
    // A MAC address with only five bytes turns the field red and sends nothing.
    c(Sc::eMac).textValue = Utf8Text("00:1B:2C:0A:FF");
    c(Sc::btnSetMac).userClick();
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(c(Sc::eMac).color(), colors::Red);
}

TEST_F(SystemConfigFixture, SingleButtonsSendTheirRows)
{
    struct Case {
        DeviceTypeId type;
        Sc button;
        QStringList sent;
    };
    // 12.5 V goes out as 800 and 1013.5 as 10135, and a checked cbRoot as 1. The service button
    // sends date, time and hours, and on KT350V2 it also sends the last calibration date and time
    // with SCL.
    const Case cases[] = {
        {DeviceKT350V2, Sc::btnSetHostname, L({"SSH;KT350-LAB"})},
        {DeviceKT350V2, Sc::btnRootVerz, L({"SCR;1"})},
        {DeviceKT350V2, Sc::btnSetFan, L({"SCF;612"})},
        {DeviceKT350V2, Sc::bbtnSetSealOpen, L({"SCO;1450"})},
        {DeviceKT350V2, Sc::btnSetSealClose, L({"SCC;650"})},
        {DeviceKT350V2, Sc::btnSetAkkuSpannung, L({"SCB;800"})},
        {DeviceKT350V2, Sc::btnSetBaroWert, L({"SCA;10135"})},
        {DeviceKT350V2, Sc::btnSetWartung, L({"SCD;01.06.2027;00:00:00;2500", "SCL;15.03.2026;10:30:00"})},
        {DeviceKT350, Sc::btnSetWartung, L({"SCD;01.06.2027;00:00:00;2500"})},
        {DeviceKT350V2, Sc::btnSetTFTPIP, L({"SSU;1;192.168.1.10"})},
        {DeviceKT350V2, Sc::btnClrUpdate, L({"SSU;0;0"})},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(c(k.button).name().toStdString());
        show(k.type, 112);
        // Every field is filled before each click, so each case shows that a button sends only its
        // own row.
        c(Sc::eHostname).textValue = Utf8Text("KT350-LAB");
        c(Sc::cbRoot).checkedValue = true;
        c(Sc::eFan).textValue = Utf8Text("612");
        c(Sc::eSealOpen).textValue = Utf8Text("1450");
        c(Sc::eSealClose).textValue = Utf8Text("650");
        c(Sc::eAkku).textValue = Utf8Text("12.5");
        c(Sc::eBarometer).textValue = Utf8Text("1013.5");
        c(Sc::dtpService).setDate(EncodeDateTime(2027, 6, 1, 0, 0, 0));
        c(Sc::sService).textValue = Utf8Text("00:00:00");
        c(Sc::eServiceStunden).textValue = Utf8Text("2500");
        c(Sc::dtpLastCalib).setDate(EncodeDateTime(2026, 3, 15, 0, 0, 0));
        c(Sc::eLastCalibTime).textValue = Utf8Text("10:30:00");
        c(Sc::eTFTPIP).textValue = Utf8Text("192.168.1.10");
        sent();
        c(k.button).userClick();
        EXPECT_EQ(sent(), k.sent);
    }
    // The device's upgrade marker shows the button that clears it.
    reply("TSU;0;1;0;1", sysconf::GSU0);
    EXPECT_TRUE(c(Sc::btnClrUpdate).visible());
    EXPECT_TRUE(c(Sc::cbUpgradeHW).checked());
    reply("TSU;0;0;0;1", sysconf::SSU0);
    EXPECT_FALSE(c(Sc::btnClrUpdate).visible());
}

TEST_F(SystemConfigFixture, BaudRateChangeAsksAndSwitchesTheProgramOnlyAfterTheReply)
{
    show(DeviceKT350, 112);
    state.ProgPara.PBaudrate = Utf8Text("115200");
    sent();
    // The program's own rate needs no question.
    c(Sc::tsBaud).userSpin(0);
    c(Sc::btnSetBaudrate).userClick();
    EXPECT_EQ(sent(), L({"SSC;115200"}));
    EXPECT_TRUE(view.questions.isEmpty());

    // Any other rate asks first, and the question names it; Cancel sends nothing.
    c(Sc::tsBaud).userSpin(4); // 9600
    view.baudAnswer = BaudAnswer::Cancel;
    c(Sc::btnSetBaudrate).userClick();
    EXPECT_EQ(view.questions.size(), 1);
    EXPECT_TRUE(view.questions.front().contains(Utf8Text("9600")));
    EXPECT_TRUE(sent().isEmpty());

    // InstrumentOnly sends the new rate, and even the confirming reply leaves the program's rate
    // alone.
    view.baudAnswer = BaudAnswer::InstrumentOnly;
    c(Sc::btnSetBaudrate).userClick();
    EXPECT_EQ(sent(), L({"SSC;9600"}));
    reply("TSC;9600", sysconf::SSC);
    EXPECT_EQ(state.ProgPara.PBaudrate, Utf8Text("115200"));

    // InstrumentAndProgram switches the program only when a TSC reply arrives. An empty reply
    // flagged as failed leaves it at 115200, and after a repeat the confirmed reply sets 9600 and
    // greys the spin box.
    view.baudAnswer = BaudAnswer::InstrumentAndProgram;
    c(Sc::btnSetBaudrate).userClick();
    EXPECT_EQ(sent(), L({"SSC;9600"}));
    EXPECT_EQ(state.ProgPara.PBaudrate, Utf8Text("115200")); // not before the reply
    reply("", sysconf::SSC, 11);                             // no reply: the program stays
    EXPECT_EQ(state.ProgPara.PBaudrate, Utf8Text("115200"));
    c(Sc::btnSetBaudrate).userClick();
    reply("TSC;9600", sysconf::SSC);
    EXPECT_EQ(state.ProgPara.PBaudrate, Utf8Text("9600"));
    EXPECT_EQ(c(Sc::tsBaud).textBackground(), colors::Silver);
}

TEST_F(SystemConfigFixture, UpgradeStartReply)
{
    show(DeviceKT350V2, 112);
    // TMU;0 reports the upgrade as started; any other value, such as 3, gives an error status.
    reply("TMU;0");
    EXPECT_EQ(view.status, Utf8Text("Firmwareupgrade wird gestartet"));
    EXPECT_FALSE(view.statusError);
    reply("TMU;3");
    EXPECT_EQ(view.status, Utf8Text("Firmwareupgrade nicht gestartet!"));
    EXPECT_TRUE(view.statusError);
}

TEST(NetworkCheck, SuspectMasksAndGateways)
{
    struct Case {
        const char *ip, *mask, *gateway;
        int findings;
    };
    const Case cases[] = {
        {"192.168.1.5", "255.255.255.0", "192.168.1.1", 0}, {"10.1.2.3", "255.0.0.0", "10.200.0.1", 0},
        {"10.1.2.3", "255.255.255.255", "0.0.0.0", 0},      {"10.1.2.3", "0.0.0.0", "172.16.0.1", 0},
        {"192.168.1.5", "255.0.255.0", "192.168.1.1", 1},   {"192.168.1.5", "255.255.255.1", "192.168.1.1", 1},
        {"192.168.1.5", "255.255.255.128", "192.168.1.200", 1}, {"192.168.1.5", "255.0.255.0", "10.0.0.1", 2},
    };
    for (const Case &k : cases)
        EXPECT_EQ(SuspectNetworkSettings(Utf8Text(k.ip), Utf8Text(k.mask), Utf8Text(k.gateway)).size(), k.findings)
            << k.ip << " " << k.mask << " " << k.gateway;
}

} // namespace
