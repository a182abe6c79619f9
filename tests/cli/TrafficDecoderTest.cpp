// The traffic log explained: known telegrams get their meaning and named fields, a reply the
// request it answers; unknown commands and the log's own lines stay as logged.
#include "cli/TrafficDecoder.h"
#include "core/Cp1252.h"
#include "link/Telegram.h"

#include <gtest/gtest.h>

namespace kt350::test {
namespace {

// A log line as the traffic log writes it for a telegram body.
QString Logged(const char *sender, const QString &body)
{
    QString framed = FromCp1252(FrameTelegram(body));
    framed.replace(QStringLiteral("\r"), QStringLiteral("<CR>")).replace(QStringLiteral("\n"), QStringLiteral("<LF>"));
    if (QLatin1String(sender) != QLatin1String("PC"))
        framed.chop(8); // the receiver logs the line without its end
    return QStringLiteral("%1\t10:00:00:000\t%2").arg(QLatin1String(sender), framed);
}

TEST(TrafficDecoder, ExplainsKnownTelegramsAndLeavesTheRestAsLogged)
{
    const QStringList log = {
        QStringLiteral("KT350 Bediensoftware, Protokolldatei Datenverkehr KT350"),
        Logged("PC", QStringLiteral("GID")),
        Logged("KT350:", QStringLiteral("TID;1234;2.1.0;1.0;KT350V2;")),
        Logged("PC", QStringLiteral("XYZ;5")),
        Logged("KT350:", QStringLiteral("TER;XYZ;1;")),
        Logged("PC", QStringLiteral("GIS")),
        Logged("KT350:", QStringLiteral("TQQ;1;")), // unknown reply
        QStringLiteral("KT350:\t10:00:00:000\tTIS;00:00:01;1;0;12345"), // checksum wrong
    };
    const QStringList out = DecodeTrafficLog(ToCp1252(log.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    const QStringList expected = {
        log[0],
        log[1],
        QStringLiteral("    Gerätekennung"),
        log[2],
        QStringLiteral("    Gerätekennung: Seriennummer=1234, Firmware=2.1.0, Betriebssystem=1.0, Gerätetyp=KT350V2"
                       " - Antwort auf GID"),
        log[3], // unknown request: raw
        log[4],
        QStringLiteral("    Fehlermeldung des Geräts: Befehl=XYZ, Fehlernummer=1 - Antwort auf XYZ;5"),
        log[5],
        QStringLiteral("    Gerätestatus"),
        log[6], // unknown reply: raw
        log[7],
        QStringLiteral("    Prüfsumme falsch - vom Empfänger verworfen"),
    };
    EXPECT_EQ(out, expected) << out.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace kt350::test
