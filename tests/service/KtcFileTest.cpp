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

// A file whose lines cannot be telegrams is refused with their numbers; a file that is no
// text, or whose transfer takes minutes, is loaded only when the operator says so. Loading a
// list clears the last transfer's progress.
TEST(KtcFile, DoubtfulFilesAreRefusedOrConfirmedBeforeLoading)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.KTC"));
    const QString longLine(kMaxConfigLine + 1, QLatin1Char('A'));
    const QString fitting(kMaxConfigLine, QLatin1Char('A'));
    QStringList manyLines;
    for (int i = 0; i < 7000; ++i) // 3.5 minutes at one line per tick
        manyLines << QStringLiteral("GID");
    const struct {
        const char *what;
        QByteArray file;
        bool answer;
        const char *question; // empty: none asked
        bool loaded;
        const char *refusal;  // the log's last line when refused without a question
    } cases[] = {
        {"overlong lines", BuildKtc({QStringLiteral("GID"), longLine, fitting, QStringLiteral("  ") + longLine}, TextBom::None),
         true, "", false, "Konfigurationsdatei %1 nicht geladen: Zeilen länger als 118 Zeichen (Zeile 2, 4)"},
        {"one line of megabytes", QByteArray(3 << 20, 'S'), true, "", false,
         "Konfigurationsdatei %1 nicht geladen: Zeilen länger als 118 Zeichen (Zeile 1)"},
        {"no text, refused", QByteArray("GID\r\n\x01\x02\x00\x7f\r\n", 11), false,
         "Die Datei %1 ist keine Textdatei.\nTrotzdem laden?", false, ""},
        {"no text, confirmed", QByteArray("GID\r\n\x01\x02\x00\x7f\r\n", 11), true,
         "Die Datei %1 ist keine Textdatei.\nTrotzdem laden?", true, ""},
        {"long transfer, refused", BuildKtc(manyLines, TextBom::None), false,
         "Die Übertragung der 7000 Zeilen dauert mindestens 4 Minuten.\nTrotzdem laden?", false, ""},
        {"long transfer, confirmed", BuildKtc(manyLines, TextBom::None), true,
         "Die Übertragung der 7000 Zeilen dauert mindestens 4 Minuten.\nTrotzdem laden?", true, ""},
        {"ordinary", BuildKtc({QStringLiteral("GID"), fitting}, TextBom::None), false, "", true, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TextConfigWorld w;
        WriteAll(path, c.file);
        const QString name = QDir::toNativeSeparators(path);
        w.view.memo = QStringList{Utf8Text("SSA;0;1")};
        w.view.lineText = Utf8Text("1 von 1");
        w.view.position = 1;
        w.view.openAnswer = path;
        w.view.confirmAnswer = c.answer;
        w.logic.LoadClick();
        const QStringList asked = *c.question ? QStringList{Utf8Text(c.question).arg(name)} : QStringList{};
        EXPECT_EQ(w.view.questions, asked);
        EXPECT_EQ(w.view.memo != QStringList{Utf8Text("SSA;0;1")}, c.loaded);
        if (*c.refusal) {
            EXPECT_EQ(w.log().last(), Utf8Text(c.refusal).arg(name));
            EXPECT_EQ(w.colourOf(Utf8Text(c.refusal).arg(name)), colors::Red);
        }
        if (c.loaded) {
            EXPECT_EQ(w.view.lineText, QString()) << "the last transfer's progress is cleared";
            EXPECT_EQ(w.view.position, 0);
        }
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
