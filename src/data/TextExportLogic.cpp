#include "data/TextExportLogic.h"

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
    return shown_ < lines_.size() || ExportWindowLogic::NeedsTick();
}

void TextExportLogic::Clear()
{
    lines_.clear();
    shown_ = 0;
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
    Tick();
}

bool TextExportLogic::WriteFile(const QString &fileName, QString &error) const
{
    QByteArray bytes;
    for (const QString &line : lines_)
        bytes += ToCp1252(line) + "\r\n";
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

bool TextExportLogic::Save()
{
    const QString name = view_.askSaveFileName(state_.ProgPara.PMPath.trimmed(), proposedName());
    if (name.isEmpty()) {
        statusLine().Show(QStringLiteral("Funktion \"Messwerte in Datei schreiben\" abgebrochen."), true);
        return false;
    }
    QString error;
    if (!WriteFile(name, error)) {
        statusLine().Show(QStringLiteral("Daten konnten nicht gespeichert werden!"), true);
        return false;
    }
    statusLine().Show(QStringLiteral("Daten gespeichert."), false);
    return true;
}

} // namespace kt350
