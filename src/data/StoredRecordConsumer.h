#pragma once

#include <QString>
#include <QStringList>

namespace kt350 {

// An export window that takes the records the stored-files read loop delivers: the text
// export now, the spreadsheet export next. The read loop owns the telegrams, the conversions
// and the supervision; a consumer only receives output lines and status texts.
class StoredRecordConsumer {
public:
    virtual ~StoredRecordConsumer() = default;

    // The export of the named stored file begins; `recordCount` is the directory's count and
    // `columnCaptions` are the field-selection captions of the output columns, in their order.
    // False when the consumer cannot take the export (e.g. its application did not start).
    virtual bool BeginExport(int recordCount, const QString &fileName, const QStringList &columnCaptions) = 0;
    // One output line: the header record (column names, `header` true) or a data record.
    virtual void TakeRecord(const QString &line, bool header) = 0;
    // The end of the file was reached and the read has ended normally.
    virtual void EndOfFile() {}
    // The export lacks records (`what` says which, or where the read was aborted): saving it
    // must say so.
    virtual void MarkIncomplete(const QString & /*what*/) {}
    // Whether the consumer holds the spreadsheet application open (the spreadsheet export).
    virtual bool HoldsSheetApp() const { return false; }
    // Status text forwarded from the stored-files window (error: red on white).
    virtual void ShowStatus(const QString &text, bool error) = 0;
};

} // namespace kt350
