/*
 * Pins down the start values of ProgramState and the lookup tables it carries. These are the order
 * queue and its drained test, the state table whose row is chosen from a device state word, the
 * fault table whose row comes from the highest set bit of a fault word, and the range table of ion
 * full scales with their labels. The tests compare against literal values, so a change to any
 * default or table entry must be made here too.
 */
#include "core/ProgramState.h"
#include "core/StatusTables.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kt350;

namespace {

TEST(ProgramState, InitialValues)
{
    const ProgramState s;
    EXPECT_TRUE(s.OrderQueue.empty());
    EXPECT_EQ(s.QueueIndex, -1);
    EXPECT_EQ(s.TimeoutCount, 0);
    EXPECT_FALSE(s.DeviceOnline);
    EXPECT_EQ(s.DeviceType, -1);
    EXPECT_EQ(s.FirmwareNumber, 0);
    EXPECT_EQ(s.StateIndex, 0);
    EXPECT_EQ(s.FaultIndex, 0);
    EXPECT_TRUE(s.DevSerialNo.isEmpty() && s.DevFirmware.isEmpty() && s.DevInfo4.isEmpty());
    EXPECT_FALSE(s.RecordingActive || s.ClimateModule || s.ClimateValid || s.TempFahrenheit || s.ExpertMode);
    for (bool open : s.WindowOpen)
        EXPECT_FALSE(open);
    // ProgDir starts as the working directory at construction, ending in '/', the same form
    // SettingsFixture gives it.
    EXPECT_EQ(s.ProgDir, QDir::currentPath() + QLatin1Char('/'));
    EXPECT_EQ(s.PointFormat.decimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(s.PointFormat.dateSeparator, QLatin1Char('.'));
    EXPECT_EQ(s.PointFormat.timeSeparator, QLatin1Char(':'));
    EXPECT_EQ(s.ProgPara.PComPort, QStringLiteral("COM1"));
    // Client has at least 14 entries; index 13 starts with width 0.
    EXPECT_EQ(s.ProgPara.Client[13].WinWidth, 0);
}

TEST(ProgramState, NewOrderAndDrainedQueue)
{
    ProgramState s;
    const TOrder fresh;
    EXPECT_EQ(fresh.Status, OrderToSend);
    EXPECT_EQ(fresh.TXCount, 0);
    EXPECT_EQ(fresh.TXFC, -1);
    EXPECT_TRUE(fresh.RXData.isEmpty());
    // An empty queue counts as drained.
    EXPECT_TRUE(s.QueueDrained());
    TOrder done;
    done.Status = OrderDone;
    s.OrderQueue.push_back(done);
    EXPECT_TRUE(s.QueueDrained()); // one finished order left counts as drained
    s.OrderQueue.push_back(TOrder());
    // An order still to be sent behind the finished one makes the queue undrained.
    EXPECT_FALSE(s.QueueDrained());
    EXPECT_TRUE(IsFinal(OrderLinkLost) && IsFinal(OrderAbandoned) && !IsFinal(OrderWaiting));
}

TEST(ProgramState, StateTable)
{
    const ProgramState s;
    // Each value after row 0 is a single bit, so a state word can be matched bit by bit.
    const int vals[] = {0, 1, 2, 4, 8, 16};
    const char *texts[] = {"", "Aufwärmphase", "Bereitschaft", "Messen", "Nullabgleich", "Systemtest"};
    using namespace colors;
    const TColor bcol[] = {BtnFace, Window, BtnFace, Rgb(255, 255, 0), Rgb(0, 0, 128), Window};
    const TColor fcol[] = {Rgb(0, 0, 0), Rgb(0, 0, 128), Rgb(0, 0, 0), Rgb(0, 0, 128), Rgb(255, 255, 255), Rgb(255, 0, 0)};
    const TColor led[] = {Rgb(255, 255, 0), Rgb(255, 255, 0), Rgb(255, 255, 0), Rgb(0, 255, 0), Rgb(255, 0, 255), Rgb(255, 255, 0)};
    for (size_t row = 0; row < 6; ++row) {
        const TStatus &t = s.StateTable[row];
        EXPECT_EQ(t.val, vals[row]);
        EXPECT_EQ(t.text, QString::fromUtf8(texts[row]));
        EXPECT_EQ(t.bcol, bcol[row]) << row;
        EXPECT_EQ(t.fcol, fcol[row]) << row;
        EXPECT_EQ(t.ledCol, led[row]) << row;
    }
    EXPECT_EQ(BtnFace, SystemColor(15));
    EXPECT_EQ(Window, SystemColor(5));
    // The cases show how a row is chosen. A word with no known bit gives row 0 (64), and an
    // unknown extra bit is ignored (4|128 gives row 3). In both mixed cases shown, the larger
    // bit's row wins (2|4 gives row 3, 16|1 gives row 5).
    struct Case {
        int word, row;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {8, 4}, {16, 5}, {64, 0}, {4 | 128, 3}, {2 | 4, 3}, {16 | 1, 5}};
    for (const auto &c : cases)
        EXPECT_EQ(StateRowForWord(s.StateTable, c.word), c.row) << "word " << c.word;
}

TEST(ProgramState, FaultTableRowIsTheHighestBit)
{
    const ProgramState s;
    // Row 0 is the no-fault row, with value 0 and no text.
    EXPECT_EQ(s.FaultTable[0].val, 0);
    EXPECT_TRUE(s.FaultTable[0].text.isEmpty());
    EXPECT_EQ(s.FaultTable[1].text, QStringLiteral("RS232-Fehler"));
    EXPECT_EQ(s.FaultTable[14].text, QStringLiteral("Akku entladen!"));
    EXPECT_EQ(s.FaultTable[16].text, QStringLiteral("Justagedatenfehler"));
    EXPECT_EQ(s.FaultTable[8].text, QString::fromUtf8("Einstellwert Verschluss \"zu\" ungültig"));
    // Rows 1 to 16 all show white text on red.
    for (size_t row = 1; row <= 16; ++row)
        EXPECT_TRUE(s.FaultTable[row].bcol == colors::Red && s.FaultTable[row].fcol == colors::White) << row;
    EXPECT_EQ(FaultRowForWord(0), 0);
    // The loop covers every nonzero 16-bit word. It finds the highest set bit by counting down
    // from bit 15, and FaultRowForWord must point at the row whose value is that bit. Word 5 has
    // bit 2 as its highest, so its row must hold 4. Word 0 is checked on its own above, because it
    // has no bit and the countdown would never stop.
    for (int word = 1; word <= 0xFFFF; ++word) {
        int highest = 15;
        while (!(word & (1 << highest)))
            --highest;
        const int row = FaultRowForWord(word);
        // ASSERT stops the loop at the first wrong word instead of printing thousands of failures.
        ASSERT_EQ(s.FaultTable[static_cast<size_t>(row)].val, 1 << highest) << "word " << word;
    }
}

TEST(ProgramState, RangeTable)
{
    const ProgramState s;
    const int full[] = {40000000, 10000000, 2500000, 500000, 100000, 25000, 5000, 1000};
    const char *labels[] = {"40M", "10M", "2.5M", "500k", "100k", "25k", "5k", "1k"};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(s.RangeTable[i].iMaxIon, full[i]);
        EXPECT_EQ(s.RangeTable[i].sLabel, QString::fromLatin1(labels[i]));
        // The top range has three grid labels and each other range has four; the top range's
        // labels are 10M, 20M and 30M.
        EXPECT_EQ(s.RangeTable[i].aGridLabels.size(), i == 0 ? 3 : 4) << labels[i];
    }
    EXPECT_EQ(s.RangeTable[0].aGridLabels, QStringList({QStringLiteral("10M"), QStringLiteral("20M"), QStringLiteral("30M")}));
}

} // namespace
