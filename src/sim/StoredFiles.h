#pragma once

#include "core/Clock.h"
#include "sim/LiveValues.h"
#include "sim/SimOptions.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kt350::sim {

// One measurement file in the instrument's memory. Its records are computed from the
// simulated values when they are read, so even long files cost no memory. The directory
// counts the data records only: a file of n records is read as its header record followed
// by n data records.
struct StoredFile {
    QString name;
    TDateTime start = 0;     // time of the recording start
    int intervalSeconds = 10;
    int fixedRecords = 0;    // data records of a finished file
    bool growing = false;    // being recorded now
    int temperatureUnit = 0; // 0 Celsius, 1 Fahrenheit
    // From this data record on the climate sensor had failed and its values are marked
    // invalid (0: never).
    int climateFaultFrom = 0;
    mutable qint64 cachedSize = -1;
};

// The file memory: directory walk (GDF), record reading (GDR), deleting (SDU, SDA) and
// the file that a running recording adds to.
class StoredFiles {
public:
    StoredFiles(DeviceKind kind, bool climate, std::uint32_t seed);

    // Fills the memory with a few finished files recorded in the days before `now`.
    void preload(TDateTime now);

    QString directoryEntry(bool restart, TDateTime now); // TDF reply body
    QString readRecord(bool open, const QString &name, TDateTime now); // TDR reply body
    QString deleteFile(const QString &name);       // TDU reply body
    QString deleteAll(const QString &code);        // TDA reply body

    void startRecording(TDateTime now, int intervalSeconds, int temperatureUnit);
    void stopRecording(TDateTime now);
    bool recording() const;

    const std::vector<StoredFile> &files() const { return files_; }
    int recordCount(const StoredFile &file, TDateTime now) const;
    // Fields of record i of a file (0: the header record with the column names).
    QStringList recordFields(const StoredFile &file, int i) const;
    qint64 fileSize(const StoredFile &file, TDateTime now) const;

private:
    const StoredFile *findFile(const QString &name) const;
    QString nextFileName() const;

    DeviceKind kind_;
    bool climate_;
    LiveValues values_;
    std::vector<StoredFile> files_;
    int dirCursor_ = 0;
    QString openName_;
    int nextRecord_ = 0;
};

} // namespace kt350::sim
