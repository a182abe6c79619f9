/*
 * Simulates the instrument's file memory as a list of file descriptions whose records are
 * generated on request from seeded live values, not stored. Directory and record replies keep a
 * cursor between calls (dirCursor_, openName_, nextRecord_), so a restart or open call starts each
 * walk and later calls continue it. A growing file's record count follows the clock from its start
 * until stopRecording freezes it into fixedRecords. Deletes leave the growing file alone. File
 * sizes come from formatting every record and are cached only for finished files.
 */
#include "sim/StoredFiles.h"

#include "sim/OperatingState.h"
#include "sim/SimText.h"

#include <algorithm>
#include <cmath>

namespace kt350::sim {

namespace {

// One preset finished file, placed relative to midnight of the day preload() runs.
struct PreloadRow {
    int records;
    int intervalSeconds;
    int daysAgo;
    int startHour;
    int climateFaultFrom; // first data record with invalid climate values, 0 none
};

// Oldest first: short and long recordings, one whose climate sensor failed half-way, one of
// 2000 records (the benchmark's) and a large one of 10000 records.
constexpr PreloadRow kPreload[] = {
    {14, 60, 12, 9, 0},   {120, 30, 9, 14, 0},  {361, 10, 6, 10, 0},     {240, 60, 5, 12, 121},
    {1440, 60, 4, 0, 0},  {2000, 10, 3, 7, 0},  {2880, 30, 2, 8, 0},     {10000, 5, 1, 6, 0},
};

// The six ion columns shared by the header records of every device kind, built once on first use.
const QStringList &IonColumns()
{
    static const QStringList columns{QStringLiteral("NegMin"), QStringLiteral("NegAvg"), QStringLiteral("NegMax"),
                                     QStringLiteral("PosMin"), QStringLiteral("PosAvg"), QStringLiteral("PosMax")};
    return columns;
}

} // namespace

StoredFiles::StoredFiles(DeviceKind kind, bool climate, std::uint32_t seed)
    : kind_(kind), climate_(climate && kind != DeviceKind::PreAmpTester), values_(seed ^ 0xF11E5u)
{
}

void StoredFiles::preload(TDateTime now)
{
    // TDateTime counts days, so floor gives midnight. A row with daysAgo 3 and startHour 7 starts
    // three days before today at 07:00.
    const TDateTime today = std::floor(now);
    for (const PreloadRow &row : kPreload) {
        StoredFile f;
        // Named before push_back, so the eight preset files take consecutive numbers in table
        // order.
        f.name = nextFileName();
        f.start = today - row.daysAgo + row.startHour / 24.0;
        f.intervalSeconds = row.intervalSeconds;
        f.fixedRecords = row.records;
        f.climateFaultFrom = row.climateFaultFrom;
        files_.push_back(f);
    }
}

QString StoredFiles::nextFileName() const
{
    // The next name is one above the highest number in characters 4..7 of any existing name; a
    // name without digits there counts as 0. MESS0003 and MESS0008 give MESS0009, and an empty
    // memory gives MESS0001.
    int highest = 0;
    for (const StoredFile &f : files_)
        highest = std::max(highest, f.name.mid(4, 4).toInt());
    return QStringLiteral("MESS%1.CSV").arg(highest + 1, 4, 10, QLatin1Char('0'));
}

const StoredFile *StoredFiles::findFile(const QString &name) const
{
    // The name is trimmed and matched case-insensitively, first match wins. The pointer stays
    // valid only until files_ changes.
    const QString wanted = name.trimmed();
    for (const StoredFile &f : files_)
        if (f.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

int StoredFiles::recordCount(const StoredFile &file, TDateTime now) const
{
    if (!file.growing)
        return file.fixedRecords;
    // Counts complete intervals since the start, and the 1e-6 keeps an exact boundary from
    // rounding down. Start 10:00:00, interval 10 s, now 10:01:05: 65 / 10 = 6.5, giving 6. A start
    // in the future gives 0.
    return std::max(0, int(std::floor((now - file.start) * 86400.0 / file.intervalSeconds + 1e-6)));
}

QStringList StoredFiles::recordFields(const StoredFile &file, int i) const
{
    // Every kind other than KT350 uses the longer layout with validity flags, temperature unit and
    // pressure.
    const bool second = kind_ != DeviceKind::KT350;
    if (i == 0) {
        QStringList h{QStringLiteral("1"), QStringLiteral("Date"), QStringLiteral("Time")};
        h << IonColumns() << QStringLiteral("State");
        if (second)
            h << QStringLiteral("ClimaOK") << QStringLiteral("Temp") << QStringLiteral("TempUnit")
              << QStringLiteral("Hum") << QStringLiteral("PressOK") << QStringLiteral("Pressure");
        else
            h << QStringLiteral("Temp") << QStringLiteral("Hum");
        return h;
    }
    // Record i covers the interval ending at start + i intervals. Start 08:00:00, interval 30 s, i
    // = 2 covers 08:00:30 to 08:01:00 and is stamped 08:01:00.
    const TDateTime end = file.start + double(i) * file.intervalSeconds * kSecond;
    const TDateTime begin = end - file.intervalSeconds * kSecond;
    LiveValues::Stats n, p;
    values_.stats(begin, end, n, p);
    QStringList r{QString::number(i), FormatDate(end), FormatTime(end)};
    for (int v : {n.min, n.avg, n.max, p.min, p.avg, p.max})
        r << QString::number(v);
    // Every data record carries the Measuring and Recording state bits together.
    r << QString::number(state::Measuring | state::Recording);
    const Climate c = values_.climate(end);
    const int temp = file.temperatureUnit ? ToFahrenheitTenths(c.temperatureTenthsC) : c.temperatureTenthsC;
    // Valid only with a module and before the fault record. With climateFaultFrom 121, records
    // 1..120 are valid and 121 onwards are not.
    const bool climateOk = climate_ && (file.climateFaultFrom <= 0 || i < file.climateFaultFrom);
    if (!second) {
        // The KT350 layout has no validity flags, so invalid values become two empty fields.
        if (climateOk)
            r << QString::number(temp) << QString::number(c.humidityTenths);
        else
            r << QString() << QString();
    } else if (climateOk) {
        r << QStringLiteral("1") << QString::number(temp) << QString::number(file.temperatureUnit)
          << QString::number(c.humidityTenths) << QStringLiteral("1") << QString::number(c.pressureTenths);
    } else {
        // Without the climate module (or with a failed one) a KT350V2 still records its own
        // barometer.
        const bool barometer = HasBarometer(kind_);
        r << QStringLiteral("0") << QStringLiteral("0") << QString::number(file.temperatureUnit)
          << QStringLiteral("0") << QString::number(barometer ? 1 : 0)
          << QString::number(barometer ? c.pressureTenths : 0);
    }
    return r;
}

qint64 StoredFiles::fileSize(const StoredFile &file, TDateTime now) const
{
    if (!file.growing && file.cachedSize >= 0)
        return file.cachedSize;
    // Header plus data records, each joined with ';' and counted with 2 more characters for the
    // line end; the loop runs once per record. cachedSize is mutable so this const method can fill
    // it, and a growing file is recomputed on every call.
    qint64 size = 0;
    const int count = recordCount(file, now);
    for (int i = 0; i <= count; ++i)
        size += recordFields(file, i).join(QLatin1Char(';')).size() + 2;
    if (!file.growing)
        file.cachedSize = size;
    return size;
}

QString StoredFiles::directoryEntry(bool restart, TDateTime now)
{
    // Past the last file the reply body is "0", repeated until a restart rewinds the walk.
    if (restart)
        dirCursor_ = 0;
    if (dirCursor_ >= int(files_.size()))
        return ReplyBody(QStringLiteral("TDF"), {QStringLiteral("0")});
    const StoredFile &f = files_[std::size_t(dirCursor_)];
    ++dirCursor_;
    // The cursor has already moved on, so the entry number is the file's 1-based position.
    QStringList fields{QString::number(dirCursor_), f.name, QString::number(recordCount(f, now)),
                       QString::number(fileSize(f, now))};
    // Only the longer layout adds the start time and the growing flag.
    if (kind_ != DeviceKind::KT350)
        fields << FormatDate(f.start) + QLatin1Char(' ') + FormatTime(f.start)
               << QString::number(f.growing ? 1 : 0);
    return ReplyBody(QStringLiteral("TDF"), fields);
}

QString StoredFiles::readRecord(bool open, const QString &name, TDateTime now)
{
    const QString tdr = QStringLiteral("TDR");
    if (open) {
        // Opening stores the trimmed name and rewinds to the header. Later calls without open
        // continue the same file.
        openName_ = name.trimmed();
        nextRecord_ = 0;
    }
    const StoredFile *f = openName_.isEmpty() ? nullptr : findFile(openName_);
    if (!f)
        return ReplyBody(tdr, {openName_.isEmpty() ? QStringLiteral("-2") : QStringLiteral("-1")});
    // The header is record 0, so a finished file of n records yields n + 1 replies before "0". A
    // growing file may yield more as time passes.
    if (nextRecord_ > recordCount(*f, now))
        return ReplyBody(tdr, {QStringLiteral("0")});
    return ReplyBody(tdr, recordFields(*f, nextRecord_++));
}

QString StoredFiles::deleteFile(const QString &name)
{
    const StoredFile *f = findFile(name);
    int deleted = 0;
    // The growing file is never deleted, so the reply is 1 only for a finished file that was
    // found. Its index comes from the pointer's offset in files_.
    if (f && !f->growing) {
        files_.erase(files_.begin() + (f - files_.data()));
        deleted = 1;
    }
    return ReplyBody(QStringLiteral("TDU"), {QString::number(deleted)});
}

QString StoredFiles::deleteAll(const QString &code)
{
    int deleted = 0;
    // Only the code "255" (spaces trimmed) deletes; the reply counts the finished files removed,
    // and the growing file stays.
    if (code.trimmed() == QLatin1String("255")) {
        const auto before = files_.size();
        std::erase_if(files_, [](const StoredFile &f) { return !f.growing; });
        deleted = int(before - files_.size());
    }
    return ReplyBody(QStringLiteral("TDA"), {QString::number(deleted)});
}

void StoredFiles::startRecording(TDateTime now, int intervalSeconds, int temperatureUnit)
{
    // Only one file grows at a time, so a second start while recording is ignored.
    if (recording())
        return;
    StoredFile f;
    f.name = nextFileName();
    f.start = now;
    // At least 1 s, because recordCount divides by the interval.
    f.intervalSeconds = std::max(1, intervalSeconds);
    f.growing = true;
    f.temperatureUnit = temperatureUnit;
    files_.push_back(f);
}

void StoredFiles::stopRecording(TDateTime now)
{
    for (StoredFile &f : files_) {
        if (f.growing) {
            // Freezes the count at `now`; from then on the file reads, sizes and caches as
            // finished.
            f.fixedRecords = recordCount(f, now);
            f.growing = false;
        }
    }
}

bool StoredFiles::recording() const
{
    return std::any_of(files_.begin(), files_.end(), [](const StoredFile &f) { return f.growing; });
}

} // namespace kt350::sim
