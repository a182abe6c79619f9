#pragma once

#include <QList>
#include <QString>

namespace kt350 {

// Consecutive record numbers, first to last (both included).
struct RecordRange {
    int first = 0;
    int last = 0;
    bool operator==(const RecordRange &) const = default;
};

// What a finished download of a stored file holds, measured against the record count the
// directory announced for it. The instrument numbers its data records 1, 2, 3, ...; whether the
// directory's count includes the header record is not known, so only the numbers below the
// count are certainly announced: a download that ends one record short of the count is
// complete under one reading and is not called incomplete.
struct DownloadCheck {
    enum Result { Complete, Grown, Incomplete };
    Result result = Complete;
    // The gaps that stayed, then the numbers missing at the end of the file.
    QList<RecordRange> missing;
};

// `lastNumber`: the highest data record number held (0: none); `gaps`: ranges of numbers
// that stayed missing below it. More records than announced is a file that grew since the
// directory was read.
DownloadCheck CheckDownload(int announced, int lastNumber, const QList<RecordRange> &gaps);

// "558–560, 812" with at most `listed` ranges named, further ones as ", …".
QString RangeList(const QList<RecordRange> &ranges, int listed = 10);

} // namespace kt350
