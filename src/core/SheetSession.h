#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryDir;

namespace kt350 {

// The spreadsheet an export leaves open. It lives as long as the program, not as the export
// window: a window closed with "Abbrechen" in the save question leaves the workbook open, and
// the window opened again asks once more. It holds the temporary folder (the records spooled
// so far and the workbooks written from them) and what the title block of a workbook needs.
//
// The folder is named after the program's process, so that a start finds the folders of a
// program that was killed, or that ended with a workbook still open, and removes them.
class SheetSession {
public:
    SheetSession();
    ~SheetSession();
    SheetSession(const SheetSession &) = delete;
    SheetSession &operator=(const SheetSession &) = delete;

    // Makes the folder unless it exists; false when it cannot be made.
    bool makeFolder();
    // Empty without a folder.
    QString folder() const;
    // The workbook is let go: the folder and everything in it is removed, the records forgotten.
    void release();

    // The spool of the export's records, with a mark for header and data records.
    QFile spool;
    bool spoolFailed = false;
    bool started = false; // an export started and was not released since
    bool saved = false;   // the records were saved since the last one arrived
    QStringList captions;
    QString progVersion, serialNo, firmware;
    QString chartTitle; // of the last chart build (the start's proposal before)
    int rowsWritten = 0; // the header included
    int builds = 0;
    QString workbookFile; // the workbook of the last chart build
    QString incomplete;   // which records the export lacks, empty when its read was complete

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

// The prefix of a spreadsheet folder's name, followed by the program's process id.
extern const char kSheetFolderPrefix[];

// Removes the spreadsheet folders under `root` whose program no longer runs; how many.
int RemoveStaleSheetFolders(const QString &root);

} // namespace kt350
