#pragma once

#include "sim/InstrumentModel.h"

#include <QStringList>

namespace kt350::test {

// The lines a text export of a stored file of a simulated KT350V2 must hold, every field
// checked and "." as decimal separator, worked out straight from the records the instrument
// holds: the two title lines, the header without the two validity columns, and each data
// record with its climate values in units (empty while the record marks them invalid).
inline QStringList ExpectedV2Export(const sim::InstrumentModel &model, const QString &fileName,
                                    const QString &version, const QString &serial, TDateTime now)
{
    const auto &files = model.files().files();
    const auto file = std::find_if(files.begin(), files.end(), [&](const sim::StoredFile &f) { return f.name == fileName; });
    if (file == files.end())
        return {};
    QStringList out{QStringLiteral("KT350-Messdatenprogramm KT350.EXE Vers. ") + version,
                    QStringLiteral("KT350 Serien-Nr.: ") + serial};
    const auto tenths = [](const QString &v, int div) { return QString::number(v.toInt() / double(div), 'f', div == 10 ? 1 : 2); };
    const int count = model.files().recordCount(*file, now);
    for (int i = 0; i <= count; ++i) {
        const QStringList f = model.files().recordFields(*file, i);
        // f: number, date, time, six ion values, state, climate ok, temp, unit, hum, pressure ok, pressure
        QStringList line = f.mid(0, 10);
        if (i == 0) {
            line << f[11] << f[12] << f[13] << f[15];
        } else {
            const bool climate = f[10] == QLatin1String("1");
            const bool pressure = f[14] == QLatin1String("1");
            line << (climate ? tenths(f[11], 10) : QString())
                 << (climate ? (f[12] == QLatin1String("0") ? QStringLiteral("°C") : QStringLiteral("°F")) : QString())
                 << (climate ? tenths(f[13], 10) : QString()) << (pressure ? tenths(f[15], 10) : QString());
        }
        out << line.join(QLatin1Char(';'));
    }
    return out;
}

} // namespace kt350::test
