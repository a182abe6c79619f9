#pragma once

#include "data/ExportView.h"
#include "data/StoredRecordConsumer.h"
#include "world/ChildLogic.h"

#include <QString>

namespace kt350 {

// The shell shared by the export windows (text export, id 9; spreadsheet export, id 8): they
// take the records of one stored file from the stored-files window's read loop, count them
// against the count the directory announced for the progress bar, show the status texts the
// read loop sends, and ask that loop to stop when "Abbrechen" is pressed.
class ExportWindowLogic : public ChildLogic, public StoredRecordConsumer {
public:
    ExportWindowLogic(ProgramWorld &world, WindowId id, ExportView &view);

    // A new export: `anz` records expected, `sDat` the stored file's name.
    void ExpStart(int anz, const QString &sDat);
    // One more record arrived.
    void CountRecord() { ++counted_; }
    // round(100 * counted / expected), at most 100; 100 when no record was announced.
    int progress() const;
    int expected() const { return expected_; }
    int counted() const { return counted_; }
    const QString &proposedName() const { return proposedName_; }

    // The status line.
    void m(const QString &text, bool error) { view_.setStatusText(text, error); }
    void CLS() { view_.setStatusText(QString(), false); }

    // "Abbrechen": asks the stored-files window to stop its read.
    void CancelClicked();
    // Whether the stored-files window is still reading the records of this export.
    bool sourceReading() const;
    // Empty, or which records the export lacks (set when its read ended incomplete).
    const QString &incomplete() const { return incomplete_; }
    void clearIncomplete() { incomplete_.clear(); }

    // The texts follow the program language.
    void InitFormVC() override { view_.initTexts(); }

    // The progress bar follows the count at the tick.
    void Tick() override;
    bool NeedsTick() const override;

    // StoredRecordConsumer
    void ShowStatus(const QString &text, bool error) override { m(text, error); }
    void MarkIncomplete(const QString &what) override { incomplete_ = what; }

private:
    ExportView &view_;
    int expected_ = 0;
    int counted_ = 0;
    int shownProgress_ = -1;
    QString proposedName_;
    QString incomplete_;
};

} // namespace kt350
