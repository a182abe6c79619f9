/*
 * Compares a finished download with the record count the directory announced, and formats the
 * missing ranges as a short text for messages.
 */
#include "data/DownloadCheck.h"

#include <QStringList>

namespace kt350 {

DownloadCheck CheckDownload(int announced, int lastNumber, const QList<RecordRange> &gaps)
{
    DownloadCheck check;
    check.missing = gaps;
    // The end gap only runs to announced − 1. With announced 1000, last 997 adds 998–999, while
    // last 999 adds nothing and stays Complete.
    if (lastNumber + 1 <= announced - 1)
        check.missing << RecordRange{lastNumber + 1, announced - 1};
    // Incomplete outranks Grown, so gaps with a last number above the count still report
    // incomplete.
    if (!check.missing.isEmpty())
        check.result = DownloadCheck::Incomplete;
    else if (lastNumber > announced)
        check.result = DownloadCheck::Grown;
    return check;
}

QString RangeList(const QList<RecordRange> &ranges, int listed)
{
    QStringList parts;
    for (const RecordRange &r : ranges) {
        if (parts.size() == listed) {
            parts << QStringLiteral("…");
            break;
        }
        parts << (r.last > r.first ? QStringLiteral("%1–%2").arg(r.first).arg(r.last) : QString::number(r.first));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace kt350
