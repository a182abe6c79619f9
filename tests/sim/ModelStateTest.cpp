// Operating states, recording bit, clock and the reaction to odd input.
#include "SimTestSupport.h"


namespace kt350::sim::test {
namespace {

// Field 3 of TIS is the state word. These tests see 1 for warm-up, 2 for stand-by, 4 for
// measuring, 8 for zeroing and 16 for the system test, with 32 added while recording.
int StateWord(InstrumentModel &m, TDateTime t)
{
    return Field(Ask(m, QStringLiteral("GIS"), t), 3).toInt();
}

TEST(SimState, WarmUpEndsInStandByAndZeroAdjustmentEndsInMeasuring)
{
    // ManualClock moves only when advanced, so each state boundary can be approached from both
    // sides.
    ManualClock clock(kStart);
    SimOptions o = Options(DeviceKind::KT350);
    o.warmUpSeconds = 4;
    o.zeroSeconds = 6;
    InstrumentModel m(o, clock.now());
    EXPECT_EQ(StateWord(m, clock.now()), 1);
    // At 3.9 s the model is still inside the 4 s warm-up, and at 4.1 s it is past it.
    clock.advanceSeconds(3.9);
    EXPECT_EQ(StateWord(m, clock.now()), 1);
    clock.advanceSeconds(0.2);
    EXPECT_EQ(StateWord(m, clock.now()), 2);

    // SAM echoes the accepted mode in field 2.
    EXPECT_EQ(Field(Ask(m, QStringLiteral("SAM;8"), clock.now()), 2), QStringLiteral("8"));
    EXPECT_EQ(Field(Ask(m, QStringLiteral("GMS"), clock.now()), 2), QStringLiteral("144")) << "shutter closed";
    // The 6 s of zeroing count from 4.1 s, so 10.0 s falls inside them and 10.2 s past them.
    clock.advanceSeconds(5.9);
    EXPECT_EQ(StateWord(m, clock.now()), 8);
    clock.advanceSeconds(0.2);
    EXPECT_EQ(StateWord(m, clock.now()), 4);
    EXPECT_EQ(Field(Ask(m, QStringLiteral("GMS"), clock.now()), 2), QStringLiteral("160"));

    EXPECT_EQ(Field(Ask(m, QStringLiteral("SAM;2"), clock.now()), 2), QStringLiteral("2"));
    // An unknown mode leaves the previous state in place and echoes it.
    EXPECT_EQ(Field(Ask(m, QStringLiteral("SAM;7"), clock.now()), 2), QStringLiteral("2")) << "unknown mode: unchanged";
    EXPECT_EQ(Field(Ask(m, QStringLiteral("SAM;16"), clock.now()), 2), QStringLiteral("16"));
    // The wait is taken from the options, so it follows any change of systemTestSeconds.
    clock.advanceSeconds(o.systemTestSeconds + 0.1);
    EXPECT_EQ(StateWord(m, clock.now()), 2) << "system test ends in stand-by";
}

TEST(SimState, NoWarmUpStartsInStandByAndAnnouncedChangesComeByTick)
{
    SimOptions o = Options(DeviceKind::KT350V2);
    o.warmUpSeconds = 0;
    // With announceStateChanges set, a state change reached by time is sent unasked through tick.
    o.announceStateChanges = true;
    InstrumentModel m(o, kStart);
    EXPECT_EQ(StateWord(m, kStart), 2);
    Ask(m, QStringLiteral("SAM;8"), kStart);
    // At 1 s zeroing is still running, so tick yields nothing.
    EXPECT_TRUE(m.tick(kStart + 1 * kSecond).empty());
    const auto lines = m.tick(kStart + 7 * kSecond);
    ASSERT_EQ(lines.size(), 1u);
    // The announced line must parse as a reply telegram carrying the new state 4.
    const LineCheck c = CheckReceivedLine(QString::fromLatin1(lines[0].trimmed()));
    EXPECT_EQ(c.kind, LineKind::Reply);
    EXPECT_EQ(c.body, QStringLiteral("TAM;4;"));
}

TEST(SimState, RecordingSetsBit32AndAddsAGrowingFile)
{
    ManualClock clock(kStart);
    InstrumentModel m(Options(DeviceKind::KT350V2), clock.now());
    clock.advanceSeconds(10);
    Ask(m, QStringLiteral("SAM;4"), clock.now());
    const size_t before = m.files().files().size();
    // SAR;1 starts recording, adds one file, and adds bit 32 on top of measuring.
    EXPECT_EQ(Field(Ask(m, QStringLiteral("SAR;1"), clock.now()), 2), QStringLiteral("1"));
    EXPECT_EQ(StateWord(m, clock.now()), 4 | 32);
    // Switching to stand-by keeps the recording bit, so the reply is 2 | 32 = 34.
    EXPECT_EQ(Field(Ask(m, QStringLiteral("SAM;2"), clock.now()), 2), QStringLiteral("34"));
    ASSERT_EQ(m.files().files().size(), before + 1);
    const StoredFile &f = m.files().files().back();
    clock.advanceSeconds(35); // storage interval 10 s
    // 35 s at a 10 s interval gives 3 records.
    EXPECT_EQ(m.files().recordCount(f, m.deviceClock(clock.now())), 3);
    EXPECT_EQ(Field(Ask(m, QStringLiteral("SAR;0"), clock.now()), 2), QStringLiteral("0"));
    EXPECT_EQ(StateWord(m, clock.now()), 2);
    clock.advanceSeconds(100);
    // After SAR;0 the file stays in the list but gains no records: it still has 3 after 100 more
    // seconds.
    EXPECT_EQ(m.files().recordCount(m.files().files().back(), m.deviceClock(clock.now())), 3) << "stopped files stay";
}

TEST(SimState, ScheduledRecordingStartsAtTheClockTimeAfterZeroing)
{
    ManualClock clock(kStart);
    SimOptions o = Options(DeviceKind::KT350);
    o.warmUpSeconds = 0;
    InstrumentModel m(o, clock.now());
    // A start time one minute ahead on the device clock, a duration of two minutes and SSR;2
    // together arm a scheduled recording.
    const TDateTime start = m.deviceClock(clock.now()) + 60 * kSecond;
    Ask(m, QStringLiteral("SSS;%1;%2").arg(FormatDate(start), FormatTime(start)), clock.now());
    Ask(m, QStringLiteral("SSM;0000:02:00"), clock.now());
    Ask(m, QStringLiteral("SSR;2"), clock.now());
    clock.advanceSeconds(59);
    EXPECT_EQ(StateWord(m, clock.now()), 2);
    clock.advanceSeconds(2);
    // At 61 s the recording has started, beginning with zeroing, so the state is 8 | 32.
    EXPECT_EQ(StateWord(m, clock.now()), 8 | 32);
    clock.advanceSeconds(125);
    // At 186 s the zeroing is over and the 120 s duration counted from the 60 s start has ended,
    // leaving state 4 without bit 32.
    EXPECT_EQ(StateWord(m, clock.now()), 4) << "zeroing ended in measuring, the duration ended the recording";
}

TEST(SimState, AScheduledRecordingStartsOnTimeThoughNobodyAsksUntilLater)
{
    // The port sleeps between telegrams: the instrument must not start late because the
    // first question after the start time comes late.
    ManualClock clock(kStart);
    SimOptions o = Options(DeviceKind::KT350);
    o.warmUpSeconds = 0;
    o.zeroSeconds = 6;
    InstrumentModel m(o, clock.now());
    const TDateTime start = m.deviceClock(clock.now()) + 60 * kSecond;
    Ask(m, QStringLiteral("SSS;%1;%2").arg(FormatDate(start), FormatTime(start)), clock.now());
    Ask(m, QStringLiteral("SSI;00:00:10"), clock.now());
    Ask(m, QStringLiteral("SSR;2"), clock.now());
    const size_t before = m.files().files().size();
    // No telegram is sent between the setup and 105 s, so the model must work out the start from
    // the elapsed time.
    clock.advanceSeconds(60 + 45);
    EXPECT_EQ(StateWord(m, clock.now()), 4 | 32) << "zeroing began at the start time and is over";
    ASSERT_EQ(m.files().files().size(), before + 1);
    const StoredFile &f = m.files().files().back();
    // The file's start must equal the scheduled time to within half a millisecond.
    EXPECT_NEAR(f.start, start, 0.5 * kMillisecond);
    // 45 s after the start at a 10 s interval gives 4 records.
    EXPECT_EQ(m.files().recordCount(f, m.deviceClock(clock.now())), 4) << "one record every 10 s since the start";
}

TEST(SimState, ClockRunsFromTheSetTime)
{
    ManualClock clock(kStart);
    InstrumentModel m(Options(DeviceKind::KT350V2), clock.now());
    // The set is echoed in the same format the get uses.
    const QString set = Ask(m, QStringLiteral("SSD;24.12.2025;23:59:50"), clock.now());
    EXPECT_EQ(set, QStringLiteral("TSD;24.12.2025;23:59:50;"));
    clock.advanceSeconds(15);
    // 15 s after 23:59:50 the date rolls over to the next day.
    EXPECT_EQ(Ask(m, QStringLiteral("GSD"), clock.now()), QStringLiteral("TSD;25.12.2025;00:00:05;"));
    EXPECT_EQ(Ask(m, QStringLiteral("SSD;31.02.2025;10:00:00"), clock.now()),
              QStringLiteral("TSD;25.12.2025;00:00:05;"))
        << "an impossible date leaves the clock alone";
}

TEST(SimState, OddInputGetsAnInstrumentReaction)
{
    // Every check below uses this one model. For lines the model ignores, handleLine returns an
    // empty result.
    InstrumentModel m(Options(DeviceKind::KT350), kStart);
    // Unknown command: an error telegram naming it.
    EXPECT_EQ(Ask(m, QStringLiteral("GXY"), kStart), QStringLiteral("TER;GXY;1;"));
    // A command the first generation does not have.
    EXPECT_EQ(Ask(m, QStringLiteral("GST"), kStart), QStringLiteral("TER;GST;1;"));
    // Wrong checksum, too short, a reply, garbage: ignored as the instrument does.
    for (const QByteArray &line : {QByteArray("GID;00272\r\n"), QByteArray("GID\r\n"), FrameTelegram(QStringLiteral("TID;1")),
                                   QByteArray("GID;0027x\r\n"), QByteArray("\x01\x02;;;;;;\r\n")})
        EXPECT_TRUE(m.handleLine(line, kStart).empty()) << line.constData();
}

} // namespace
} // namespace kt350::sim::test
