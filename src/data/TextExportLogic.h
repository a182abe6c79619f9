#pragma once

#include "data/ExportWindowLogic.h"
#include "data/TextExportView.h"

#include <QString>
#include <QStringList>

namespace kt350 {

struct ProgramState;

// The text export window (id 9): collects the lines of one stored measurement file, shows them
// and saves them as a ";"-separated text file (Windows-1252, CR LF). Every line is kept however
// many there are; the window is handed the new lines in batches at its tick, so that even a
// file of a hundred thousand records keeps the window responsive.
class TextExportLogic : public ExportWindowLogic {
public:
    TextExportLogic(ProgramWorld &world, TextExportView &view);

    // Part of the window's interface.
    void Clear();
    void InsertSatz(const QString &s);

    // The window's tick: shows the lines inserted since the last one.
    void Tick() override;
    bool NeedsTick() const override;
    // "&Speichern": asks for the file name and writes the lines; false when nothing was written.
    // Refused while the read still runs; an incomplete export is saved only when the operator
    // confirms it.
    bool Save();
    // Writes the lines to the file; false (with `error`) on failure.
    bool WriteFile(const QString &fileName, QString &error) const;

    // StoredRecordConsumer
    bool BeginExport(int recordCount, const QString &fileName, const QStringList &columnCaptions) override;
    void TakeRecord(const QString &line, bool header) override;
    void EndOfFile() override;

    const QStringList &lines() const { return lines_; }

private:
    ProgramState &state_;
    TextExportView &view_;
    QStringList lines_;
    qsizetype shown_ = 0; // lines already handed to the view
};

} // namespace kt350
