/*
 * Turns a traffic log into readable lines. The file is read as Windows-1252 and split into lines,
 * and every line goes through one TrafficDecoder, which remembers the last request sent so that a
 * later reply can be matched to it. Each log line is kept as logged and may be followed by one
 * indented explanation.
 */
#include "cli/TrafficDecoder.h"

#include "core/Cp1252.h"
#include "core/UiText.h"
#include "link/Fields.h"
#include "link/Telegram.h"
#include "link/TelegramCatalogue.h"

namespace kt350 {

namespace {

const QString kIndent = QStringLiteral("    ");

// The data of a log line as it was on the line, without its line end.
QString LineData(QString data)
{
    // The log's <CR> and <LF> markers are removed so the line check sees the telegram's data
    // alone.
    data.replace(QStringLiteral("<CR>"), QString());
    data.replace(QStringLiteral("<LF>"), QString());
    return data;
}

} // namespace

QStringList TrafficDecoder::Decode(const QString &logLine)
{
    QStringList out{logLine};
    // A line needs sender, time and data; with fewer tab-separated parts it stays as logged.
    const QStringList parts = logLine.split(QLatin1Char('\t'));
    if (parts.size() < 3)
        return out;
    const QString sender = parts.at(0).trimmed();
    const bool sent = sender == QLatin1String("PC");
    if (!sent && sender != QLatin1String("KT350:"))
        return out; // flushed bytes, time-outs and checksum reports are shown as logged
    // The data may itself contain tabs, so every part from the third on is joined back.
    const LineCheck check = CheckReceivedLine(LineData(parts.mid(2).join(QLatin1Char('\t'))));
    // Only received text messages are marked; a sent line of that kind is left unexplained by the
    // Reply check below.
    if (!sent && check.kind == LineKind::DeviceMessage) {
        out << kIndent + UiText("Textmeldung des Geräts");
        return out;
    }
    if (check.kind == LineKind::ChecksumError || check.kind == LineKind::ChecksumNotNumeric) {
        out << kIndent + UiText("Prüfsumme falsch - vom Empfänger verworfen");
        return out;
    }
    if (check.kind != LineKind::Reply)
        return out;
    const QString explained = ExplainTelegram(check.body, !sent);
    if (sent) {
        // Every request sent is remembered, even one without an explanation, so the next reply is
        // matched against it.
        lastRequest_ = check.body;
        if (!explained.isEmpty())
            out << kIndent + explained;
        return out;
    }
    if (explained.isEmpty())
        return out;
    QString line = kIndent + explained;
    // The match uses field 1 of the last request; when that is empty no reference is added.
    const QString request = ReplyFields(lastRequest_).text(1);
    if (!request.isEmpty() && AnswersRequest(check.body, request)) {
        QString shown = lastRequest_;
        // A trailing ';' is dropped from the request shown.
        if (shown.endsWith(QLatin1Char(';')))
            shown.chop(1);
        line += QStringLiteral(" - ") + UiText("Antwort auf %1").arg(shown);
    }
    out << line;
    return out;
}

QStringList DecodeTrafficLog(const QByteArray &fileBytes)
{
    QString text = FromCp1252(fileBytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A file ending in a line break would otherwise give an empty last line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    TrafficDecoder decoder;
    QStringList out;
    for (const QString &line : lines)
        out << decoder.Decode(line);
    return out;
}

} // namespace kt350
