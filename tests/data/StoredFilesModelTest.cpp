// The stored-files logic talking to the simulated instrument's model directly (no port, no event
// loop): every device type's directory and record layout through the read loop.
#include "StoredFilesFixture.h"

#include "sim/InstrumentModel.h"

namespace kt350::test {
namespace {

// Works the queue off against the model as the dispatcher would, one order at a time.
void Serve(StoredFilesWorld &w, sim::InstrumentModel &model)
{
    for (int guard = 0; guard < 100000 && !w.state.OrderQueue.empty(); ++guard) {
        const TOrder order = w.state.OrderQueue.front();
        w.state.OrderQueue.erase(w.state.OrderQueue.begin());
        w.clock.advanceMs(12);
        const auto lines = model.handleLine(order.TXData, w.clock.now());
        ASSERT_EQ(lines.size(), 1u) << order.TXData.constData();
        const LineCheck check = CheckReceivedLine(QString::fromLatin1(lines[0]).trimmed());
        ASSERT_EQ(check.kind, LineKind::Reply);
        w.logic.HandleReply(10, check.body, order.TXTag);
        w.logic.Tick();
    }
    w.runMs(30);
}

TEST(StoredFilesModel, EveryDeviceTypeThroughTheReadLoop)
{
    const struct {
        sim::DeviceKind kind;
        bool dateShown;
        int columns;        // columns of a data line, all fields checked
        QString header;     // the header line as exported
    } cases[] = {
        {sim::DeviceKind::KT350, false, 12,
         QStringLiteral("1;Date;Time;NegMin;NegAvg;NegMax;PosMin;PosAvg;PosMax;State;Temp;Hum")},
        {sim::DeviceKind::KT350V2, true, 14,
         QStringLiteral("1;Date;Time;NegMin;NegAvg;NegMax;PosMin;PosAvg;PosMax;State;Temp;TempUnit;Hum;Pressure")},
        {sim::DeviceKind::PreAmpTester, true, 10,
         QStringLiteral("1;Date;Time;NegMin;NegAvg;NegMax;PosMin;PosAvg;PosMax;State")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        sim::SimOptions o;
        o.kind = c.kind;
        sim::InstrumentModel model(o, 46000.5);
        StoredFilesWorld w;
        w.state.DeviceType = static_cast<DeviceTypeId>(int(c.kind));
        w.state.DeviceOnline = true;
        w.logic.Shown();
        Serve(w, model);
        const auto &held = model.files().files();
        ASSERT_EQ(w.view.entries.size(), held.size());
        EXPECT_EQ(w.view.dateShown, c.dateShown);
        EXPECT_EQ(w.view.status, QStringLiteral("Messwertverzeichnis wurde eingelesen"));

        // Export the file whose climate values turn invalid half-way.
        std::size_t index = 0;
        while (index < held.size() && held[index].climateFaultFrom == 0)
            ++index;
        ASSERT_LT(index, held.size());
        EXPECT_EQ(w.view.entries[index].count, QString::number(held[index].fixedRecords));
        w.view.selection = {int(index)};
        w.logic.StartExport(StoredFilesLogic::ExportKind::Text);
        Serve(w, model);
        EXPECT_EQ(w.view.status, QStringLiteral("Messwertdaten wurden eingelesen"));
        const QStringList &lines = w.text.lines();
        ASSERT_EQ(lines.size(), held[index].fixedRecords + 3);
        EXPECT_EQ(lines[2], c.header);
        const int faultFrom = held[index].climateFaultFrom;
        for (qsizetype i = 3; i < lines.size(); ++i) {
            const QStringList cols = lines[i].split(QLatin1Char(';'));
            ASSERT_EQ(cols.size(), c.columns) << lines[i].toStdString();
            EXPECT_EQ(cols[0].toInt(), i - 2);
            if (c.kind == sim::DeviceKind::PreAmpTester)
                continue;
            // The temperature column: "21.3" while valid, empty once the sensor failed.
            const bool valid = cols[0].toInt() < faultFrom;
            EXPECT_EQ(cols[10].isEmpty(), !valid) << lines[i].toStdString();
            if (valid) {
                EXPECT_TRUE(cols[10].contains(QLatin1Char('.'))) << lines[i].toStdString();
            }
        }
    }
}

} // namespace
} // namespace kt350::test
