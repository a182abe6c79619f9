#include "TextConfigWorld.h"

#include "service/KtcFile.h"
#include "core/Utf8Text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kt350::test {
namespace {

const QStringList kLines{Utf8Text("# Prüfgerät Größe 5 °C"), Utf8Text(""), Utf8Text("SSA;0;Überschrift ä€"), Utf8Text("§DATETIME§")};

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(KtcFile, EncodingsRoundTrip)
{
    QString crlf;
    for (const QString &line : kLines)
        crlf += line + QStringLiteral("\r\n");
    const struct {
        const char *name;
        TextBom bom;
        QByteArray bytes;
    } rows[] = {
        {"cp1252", TextBom::None, ToCp1252(crlf)},
        {"utf8", TextBom::Utf8, QByteArray("\xEF\xBB\xBF") + crlf.toUtf8()},
        {"utf16le", TextBom::Utf16LE, EncodeTextFile(crlf, TextBom::Utf16LE)},
        {"utf16be", TextBom::Utf16BE, EncodeTextFile(crlf, TextBom::Utf16BE)},
    };
    // the code page 1252 bytes of the umlauts and the euro sign, as a check on the fixture
    EXPECT_TRUE(rows[0].bytes.contains("Pr\xFC" "fger\xE4t Gr\xF6\xDF" "e 5 \xB0" "C"));
    EXPECT_TRUE(rows[0].bytes.contains("\x80"));
    EXPECT_TRUE(rows[2].bytes.startsWith(QByteArray("\xFF\xFE#\0", 4)));

    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const KtcText text = ParseKtc(row.bytes);
        EXPECT_EQ(text.lines, kLines);
        EXPECT_EQ(text.bom, row.bom);
        EXPECT_EQ(BuildKtc(text.lines, text.bom), row.bytes);
    }
}

TEST(KtcFile, ACharacterLikeTheMarkRightBehindTheMarkIsText)
{
    // U+FEFF at the start of the first line (a file that got its mark twice) survives loading
    // and saving in every encoding with a mark, instead of one character going at each save
    const QStringList lines{QString(QChar(0xFEFF)) + QStringLiteral("SSA;1"), QStringLiteral("GID")};
    for (TextBom bom : {TextBom::Utf8, TextBom::Utf16LE, TextBom::Utf16BE}) {
        SCOPED_TRACE(int(bom));
        const QByteArray bytes = BuildKtc(lines, bom);
        const KtcText text = ParseKtc(bytes);
        EXPECT_EQ(text.lines, lines);
        EXPECT_EQ(BuildKtc(text.lines, text.bom), bytes);
    }
}

TEST(KtcFile, LineEnds)
{
    const struct {
        QByteArray bytes;
        QStringList lines;
    } rows[] = {
        {"GID\nGIS\n", {Utf8Text("GID"), Utf8Text("GIS")}},
        {"GID\rGIS", {Utf8Text("GID"), Utf8Text("GIS")}},
        {"GID\r\n\r\nGIS\r\n", {Utf8Text("GID"), Utf8Text(""), Utf8Text("GIS")}},
        {"", {}},
        {"\r\n", {Utf8Text("")}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ParseKtc(row.bytes).lines, row.lines) << row.bytes.toStdString();
}

// Loading takes the file's encoding; saving writes the memo back in it with its mark and
// CR LF line ends, and both remember the file's directory.
TEST(KtcFile, WindowLoadsAndSavesInTheEncodingRead)
{
    QTemporaryDir dir;
    for (TextBom bom : {TextBom::None, TextBom::Utf8, TextBom::Utf16LE, TextBom::Utf16BE}) {
        TextConfigWorld w;
        const QString in = dir.filePath(QStringLiteral("ein.KTC"));
        const QString out = dir.filePath(QStringLiteral("aus.KTC"));
        WriteAll(in, BuildKtc(kLines, bom));
        w.view.openAnswer = in;
        w.logic.LoadClick();
        EXPECT_EQ(w.view.memo, kLines);
        EXPECT_EQ(w.logic.run().LineCount, 4);
        EXPECT_EQ(w.view.maximum, 4);
        EXPECT_EQ(w.state.ProgPara.PKTPath, dir.path() + QLatin1Char('/'));
        EXPECT_EQ(w.log().last(), Utf8Text("Konfigurationsdaten aus Datei %1 geladen").arg(QDir::toNativeSeparators(in)));

        w.view.memo << Utf8Text("GID");
        w.view.saveAnswer = out;
        w.logic.SaveClick();
        EXPECT_EQ(w.view.saveDirectory, dir.path() + QLatin1Char('/'));
        EXPECT_EQ(w.view.proposedName, Utf8Text("KT350Konfig_20240315093012.KTC"));
        EXPECT_EQ(ReadAll(out), BuildKtc(kLines + QStringList{Utf8Text("GID")}, bom));
        EXPECT_EQ(w.log().last(), Utf8Text("Konfigurationsdaten in Datei %1 gespeichert.").arg(QDir::toNativeSeparators(out)));
    }
}

TEST(KtcFile, CancelledDialogsAndFileErrors)
{
    QTemporaryDir dir;
    TextConfigWorld w;
    w.view.memo = QStringList{Utf8Text("GID")};
    w.state.ProgPara.PKTPath = Utf8Text("/start/");

    w.logic.LoadClick(); // cancelled: silent
    EXPECT_EQ(w.view.openDirectory, Utf8Text("/start/"));
    EXPECT_TRUE(w.log().isEmpty());

    w.logic.SaveClick(); // cancelled: an alarm
    EXPECT_EQ(w.log().last(), Utf8Text("Konfigurationsdaten nicht gespeichert!"));
    EXPECT_EQ(w.colourOf(Utf8Text("Konfigurationsdaten nicht gespeichert!")), colors::Red);

    // a file that cannot be read or written: a message, memo and directory unchanged
    w.view.openAnswer = dir.filePath(QStringLiteral("fehlt.KTC"));
    w.logic.LoadClick();
    EXPECT_EQ(w.view.memo, QStringList{Utf8Text("GID")});
    EXPECT_EQ(w.state.ProgPara.PKTPath, Utf8Text("/start/"));
    EXPECT_TRUE(w.log().last().startsWith(Utf8Text("Konfigurationsdatei ")));

    w.view.saveAnswer = dir.filePath(QStringLiteral("kein/Verzeichnis.KTC"));
    w.logic.SaveClick();
    EXPECT_TRUE(w.log().last().startsWith(Utf8Text("Konfigurationsdaten nicht gespeichert! Datei ")));
    EXPECT_EQ(w.state.ProgPara.PKTPath, Utf8Text("/start/"));
}

} // namespace
} // namespace kt350::test
