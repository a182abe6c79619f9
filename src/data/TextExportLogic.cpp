/*
 * Collects the lines of one text export, hands them to the view in batches and writes them to a
 * file on save. BeginExport empties everything and adds two heading lines (program version and
 * serial number); TakeRecord then appends each output line through InsertSatz, which also calls
 * CountRecord. `shown_` counts the lines the view already holds, so Tick hands over only the newer
 * ones and EndOfFile flushes the rest at once. Save refuses while the source is still being read
 * and asks before it writes an export that is marked incomplete.
 */
#include "data/TextExportLogic.h"
#include "core/UiText.h"

#include "core/Cp1252.h"
#include "core/Format.h"
#include "core/ProgramState.h"
#include "world/ProgramWorld.h"

#include <QSaveFile>

namespace kt350 {

TextExportLogic::TextExportLogic(ProgramWorld &world, TextExportView &view)
    : ExportWindowLogic(world, WinTextExport, view), state_(world.state), view_(view)
{
}

bool TextExportLogic::NeedsTick() const
{
    // Ticks are needed while lines wait for the view, or whenever the export shell needs them for
    // its own work.
    return shown_ < lines_.size() || ExportWindowLogic::NeedsTick();
}

void TextExportLogic::Clear()
{
    lines_.clear();
    // `shown_` must go back to zero together with the lines, or the next batch would skip the
    // first lines of the new export.
    shown_ = 0;
    clearIncomplete();
    view_.clearLines();
}

void TextExportLogic::InsertSatz(const QString &s)
{
    lines_ << s;
    CountRecord();
}

void TextExportLogic::Tick()
{
    if (shown_ < lines_.size()) {
        view_.appendLines(lines_.mid(shown_));
        shown_ = lines_.size();
    }
    ExportWindowLogic::Tick();
}

bool TextExportLogic::BeginExport(int recordCount, const QString &fileName, const QStringList &)
{
    // The column captions are not used here, because the lines already arrive formatted. The two
    // heading lines below pass through InsertSatz, so CountRecord sees them too.
    Clear();
    ExpStart(recordCount, fileName);
    InsertSatz(Format(QStringLiteral("KT350-Messdatenprogramm KT350.EXE Vers. %s"), {state_.ProgVersion}));
    InsertSatz(QStringLiteral("KT350 Serien-Nr.:") + QLatin1Char(' ') + state_.DevSerialNo);
    return true;
}

void TextExportLogic::TakeRecord(const QString &line, bool)
{
    InsertSatz(line);
}

void TextExportLogic::EndOfFile()
{
    // Flushes the remaining lines to the view now instead of waiting for the next tick.
    Tick();
}

bool TextExportLogic::WriteFile(const QString &fileName, QString &error) const
{
    QByteArray bytes;
    for (const QString &line : lines_)
        bytes += ToCp1252(line) + "\r\n";
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves any existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool TextExportLogic::Save()
{
    // What a running read has delivered so far is no file of the instrument.
    if (sourceReading()) {
        statusLine().Show(UiText("Die Messwertdatei wird noch eingelesen - Speichern ist erst nach dem Ende des Auslesens "
                 "möglich."),
          true);
        return false;
    }
    // Read once, before the dialogs, so that the final status line matches the question that was
    // asked.
    const bool partial = !incomplete().isEmpty();
    if (partial) {
        statusLine().Show(UiText("Unvollständige Messwertdaten: ") + incomplete(), true);
        if (!view_.confirmSaveIncomplete(Format(UiText("Die Messwertdaten sind unvollständig (%s).\n"
                                                      "Unvollständige Datei trotzdem speichern?"),
                                                {incomplete()}))) {
            statusLine().ShowQuietError(UiText("Funktion \"Messwerte in Datei schreiben\" abgebrochen."));
            return false;
        }
    }
    const QString name = view_.askSaveFileName(state_.ProgPara.PMPath.trimmed(), proposedName());
    // An empty name is the cancelled save dialog.
    if (name.isEmpty()) {
        statusLine().ShowQuietError(UiText("Funktion \"Messwerte in Datei schreiben\" abgebrochen."));
        return false;
    }
    QString error;
    if (!WriteFile(name, error)) {
        statusLine().Show(UiText("Daten konnten nicht gespeichert werden!"), true);
        return false;
    }
    if (partial)
        statusLine().Show(UiText("Unvollständige Daten gespeichert: ") + incomplete(), false);
    else
        statusLine().Show(UiText("Daten gespeichert."), false);
    return true;
}

} // namespace kt350
