/*
 * Pins IniFile's reading and writing rules: names match without regard to case and with blanks
 * trimmed, the first of repeated keys wins, a repeated section adds to the first, and lines before
 * any section or without "=" give no key. The typed readers return the default for anything they
 * cannot read. Writing keeps the section order, ends lines with CR LF and each section with a
 * blank line, and drops comments and lines before the first section. The encoding follows the byte
 * order mark that was read, or else code page 1252 unless the text needs UTF-8; load treats a
 * missing file as empty, but a directory or a missing folder is an error.
 */
#include "core/IniFile.h"
#include "core/Utf8Text.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kt350;

namespace {

// The sample mixes CR LF and LF, has text before any section, a padded section header, the same
// key twice in different case, a commented key, a value holding "=", an empty value, a line
// without "=", and the first section repeated in capitals.
const char *const kSample = "junk before any section\r\n"
                            "nokey=ignored\r\n"
                            "; a comment\r\n"
                            "  [ General ]  \r\n"
                            "  SerialPort  =  COM3  \r\n"
                            "serialport=COM9\r\n"
                            "\r\n"
                            ";Debug=1\r\n"
                            "Expr=a=b\r\n"
                            "Empty=\r\n"
                            "lonely line\r\n"
                            "[Other]\n"
                            "x=1\n"
                            "[GENERAL]\r\n"
                            "Late=2\r\n";

TEST(IniFile, ReadingRules)
{
    const IniFile ini = IniFile::fromText(Utf8Text(kSample));
    // Sections keep the spelling of their first appearance, and "[GENERAL]" adds no section of its
    // own.
    EXPECT_EQ(ini.sections(), QStringList({Utf8Text("General"), Utf8Text("Other")}));

    struct Case {
        const char *section, *key, *expected;
    } cases[] = {
        {"general", "SERIALPORT", "COM3"}, // case-insensitive names, blanks dropped, first key wins
        {"General", "Expr", "a=b"},        // split at the first "="
        {"General", "Empty", ""},          // present but empty: not the default
        {"General", "Late", "2"},          // a repeated section adds to the first one
        {"Other", "x", "1"},               // LF-only line ends
        {"General", "Debug", "<def>"},     // commented out
        {"General", "nokey", "<def>"},     // line before the first section
        {"General", "lonely line", "<def>"},
        {"Missing", "x", "<def>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ini.readString(Utf8Text(c.section), Utf8Text(c.key), Utf8Text("<def>")), Utf8Text(c.expected)) << c.section << "/" << c.key;
    // An empty value still counts as a key; a commented one does not.
    EXPECT_TRUE(ini.hasKey(Utf8Text("GENERAL"), Utf8Text("empty")));
    EXPECT_FALSE(ini.hasKey(Utf8Text("General"), Utf8Text("Debug")));
}

TEST(IniFile, WritesSectionsInOrderWithCrLfAndDropsComments)
{
    IniFile ini = IniFile::fromText(Utf8Text(kSample));
    // The first key that matches regardless of case gets the value and keeps its spelling
    // "SerialPort"; the second stays as it was.
    ini.writeString(Utf8Text("GENERAL"), Utf8Text("serialPORT"), Utf8Text("COM4")); // replaces the first of the two
    // A new section goes after the existing ones, while "other" writes into the existing "[Other]"
    // under its first spelling.
    ini.writeString(Utf8Text("New"), Utf8Text("k"), Utf8Text("v"));
    ini.writeString(Utf8Text("other"), Utf8Text("y"), Utf8Text("2"));
    ini.writeBool(Utf8Text("New"), Utf8Text("b"), true);
    ini.writeInteger(Utf8Text("New"), Utf8Text("i"), -17);
    ini.writeFloat(Utf8Text("New"), Utf8Text("f"), 0.25);
    // The text before the first section and the comments are gone, "lonely line" is kept, "Late"
    // has moved into the first General section, the blanks around key and value are dropped, and
    // writeBool writes true as 1.
    const QString expected = Utf8Text("[General]\r\n"
                               "SerialPort=COM4\r\n"
                               "serialport=COM9\r\n"
                               "Expr=a=b\r\n"
                               "Empty=\r\n"
                               "lonely line\r\n"
                               "Late=2\r\n"
                               "\r\n"
                               "[Other]\r\n"
                               "x=1\r\n"
                               "y=2\r\n"
                               "\r\n"
                               "[New]\r\n"
                               "k=v\r\n"
                               "b=1\r\n"
                               "i=-17\r\n"
                               "f=0.25\r\n"
                               "\r\n");
    EXPECT_EQ(ini.toText(), expected);
    // What is written reads back the same.
    EXPECT_EQ(IniFile::fromText(ini.toText()).toText(), expected);
}

TEST(IniFile, TypedReaders)
{
    // Integers take "0x", "0X" or "$" hex; a word, an empty value, a missing key, a value beyond
    // 32 bits and a decimal all give the default 7.
    const IniFile ini = IniFile::fromText(Utf8Text("[S]\nhex=0x1F\nHEX2=0X10\ndollar=$ff\nneg=-12\nword=true\nzero=0\n"
                                            "blank=\nf1=0.5\nf2=1,5\nf3=-2.5E3\nbig=99999999999\n"));
    struct IntCase {
        const char *key;
        int expected;
    } ints[] = {{"hex", 31}, {"hex2", 16}, {"dollar", 255}, {"neg", -12}, {"word", 7},
                {"zero", 0}, {"blank", 7}, {"missing", 7}, {"big", 7}, {"f1", 7}};
    for (const auto &c : ints)
        EXPECT_EQ(ini.readInteger(Utf8Text("S"), Utf8Text(c.key), 7), c.expected) << c.key;

    // Any nonzero integer reads as true, 0 as false, and "true", being no number, returns the
    // default either way.
    struct BoolCase {
        const char *key;
        bool def, expected;
    } bools[] = {{"hex", false, true}, {"zero", true, false}, {"word", false, false},
                 {"word", true, true}, {"missing", true, true}, {"neg", false, true}};
    for (const auto &c : bools)
        EXPECT_EQ(ini.readBool(Utf8Text("S"), Utf8Text(c.key), c.def), c.expected) << c.key << " def " << c.def;

    // A comma decimal is not read and gives the default 9, while an exponent and a plain integer
    // are.
    struct FloatCase {
        const char *key;
        double expected;
    } floats[] = {{"f1", 0.5}, {"f2", 9.0}, {"f3", -2500.0}, {"word", 9.0}, {"neg", -12.0}, {"blank", 9.0}};
    for (const auto &c : floats)
        EXPECT_DOUBLE_EQ(ini.readFloat(Utf8Text("S"), Utf8Text(c.key), 9.0), c.expected) << c.key;
}

TEST(IniFile, EncodingFollowsTheByteOrderMark)
{
    const QString text = Utf8Text("[FileAndPath]\r\nExcelDat=Vorlage_ä€.xlsx\r\n\r\n");
    struct Case {
        TextBom bom;
        QByteArray head;
    } cases[] = {
        {TextBom::None, QByteArray()},
        {TextBom::Utf8, QByteArray("\xEF\xBB\xBF")},
        {TextBom::Utf16LE, QByteArray("\xFF\xFE")},
        {TextBom::Utf16BE, QByteArray("\xFE\xFF")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("enc.ini"));
    for (const auto &c : cases) {
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(EncodeTextFile(text, c.bom));
        }
        IniFile ini;
        ASSERT_TRUE(ini.load(path));
        EXPECT_EQ(ini.bom(), c.bom);
        EXPECT_EQ(ini.readString(Utf8Text("FileAndPath"), Utf8Text("ExcelDat")), Utf8Text("Vorlage_ä€.xlsx"));
        ini.writeString(Utf8Text("FileAndPath"), Utf8Text("MeasuresPath"), Utf8Text("Maß"));
        ASSERT_TRUE(ini.save(path));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith(c.head));
        // chopped(2) takes off the final blank line, so the expected text is the original section,
        // the new key, then the section's closing blank line.
        EXPECT_EQ(DecodeTextFile(bytes), text.chopped(2) + Utf8Text("MeasuresPath=Maß\r\n\r\n"));
    }
    // Without a mark the file is code page 1252: one byte per character.
    EXPECT_TRUE(EncodeTextFile(text, TextBom::None).contains("Vorlage_\xE4\x80.xlsx"));
}

TEST(IniFile, LineEndsCrLfLfAndCrAloneReadAlike)
{
    // Four kinds of line end, including LF followed by CR; the blank lines that "||" and LF CR
    // produce must make no entries.
    for (const char *end : {"\r\n", "\n", "\r", "\n\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        // Blanks around "=" in "Debug = 1" are trimmed.
        const QString text = Utf8Text("; Kommentar|[General]|TimeCycle=5|Debug = 1||[Other]|x=y|").replace(QLatin1Char('|'), Utf8Text(end));
        const IniFile ini = IniFile::fromBytes(text.toLatin1());
        EXPECT_EQ(ini.sections(), QStringList({Utf8Text("General"), Utf8Text("Other")}));
        EXPECT_EQ(ini.readString(Utf8Text("General"), Utf8Text("TimeCycle")), Utf8Text("5"));
        EXPECT_EQ(ini.readString(Utf8Text("General"), Utf8Text("Debug")), Utf8Text("1"));
        EXPECT_EQ(ini.readString(Utf8Text("Other"), Utf8Text("x")), Utf8Text("y"));
    }
}

// Code page 1252 for a document that fits it; UTF-8 with a mark for one that does not, instead
// of "?" for the missing characters; UTF-8 without a mark is read as UTF-8.
TEST(IniFile, TextBeyondCodePage1252IsWrittenAsUtf8WithMark)
{
    struct Case {
        const char *value;  // UTF-8
        QByteArray written; // the value's bytes in the file
        bool mark;          // the file begins with the UTF-8 mark
    } cases[] = {
        {"Messdaten", "Messdaten", false},
        {"Meßdaten_ä€", "Me\xDF" "daten_\xE4\x80", false},
        {"/home/op/Messdaten_łódź", "/home/op/Messdaten_\xC5\x82\xC3\xB3" "d\xC5\xBA", true},
        {"Ionen_\xF0\x9F\x98\x80", "Ionen_\xF0\x9F\x98\x80", true}, // beyond the 16-bit plane
        // fits the code page, but its bytes there (C3 A4) would read as the UTF-8 of "ä"
        {"Messdaten_Ã¤", "Messdaten_\xC3\x83\xC2\xA4", true},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KT350.INI"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        IniFile ini;
        ini.writeString(Utf8Text("FileAndPath"), Utf8Text("MeasuresPath"), Utf8Text(c.value));
        QString error;
        ASSERT_TRUE(ini.save(path, &error)) << error.toStdString();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), c.mark);
        EXPECT_TRUE(bytes.contains("MeasuresPath=" + c.written + "\r\n")) << bytes.toStdString();
        IniFile back;
        ASSERT_TRUE(back.load(path));
        // Whichever form was written, loading gives the value back exactly.
        EXPECT_EQ(back.readString(Utf8Text("FileAndPath"), Utf8Text("MeasuresPath")), Utf8Text(c.value));
    }

    // without a mark: valid UTF-8 beyond ASCII is UTF-8, anything else code page 1252
    struct Read {
        QByteArray bytes;
        const char *value;
        TextBom bom;
    } reads[] = {
        {"[A]\nk=Me\xC3\x9F" "daten_\xC3\xA4\n", "Meßdaten_ä", TextBom::Utf8},
        {"[A]\nk=Me\xDF" "daten_\xE4\n", "Meßdaten_ä", TextBom::None},
        {"[A]\nk=\xC3\n", "Ã", TextBom::None}, // a lone lead byte is no UTF-8
        {"[A]\nk=plain\n", "plain", TextBom::None},
    };
    for (const auto &r : reads) {
        SCOPED_TRACE(r.value);
        const IniFile ini = IniFile::fromBytes(r.bytes);
        EXPECT_EQ(ini.readString(Utf8Text("A"), Utf8Text("k")), Utf8Text(r.value));
        EXPECT_EQ(ini.bom(), r.bom);
    }
    // a file read as UTF-8 is written back with the mark, so that it reads the same everywhere
    EXPECT_TRUE(IniFile::fromBytes(reads[0].bytes).toBytes().startsWith("\xEF\xBB\xBF[A]\r\nk=Me\xC3\x9F"));
}

TEST(IniFile, MissingFileIsEmptyAndDirectoryIsAReadError)
{
    QTemporaryDir dir;
    // ini is filled first, and after loading a missing file it is empty with no error: load
    // replaces the content instead of adding to it.
    IniFile ini = IniFile::fromText(Utf8Text("[A]\nx=1\n"));
    QString error;
    EXPECT_TRUE(ini.load(dir.filePath(QStringLiteral("none.ini")), &error));
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_TRUE(error.isEmpty());

    // A directory given as the file fails, and the message names the path.
    EXPECT_FALSE(ini.load(dir.path(), &error));
    EXPECT_EQ(error, Utf8Text("Datei >>%1<< konnte nicht gelesen werden: der Name gehört einem Verzeichnis.").arg(dir.path()));

    // The message names the missing folder that directly holds the file, "no/such/dir", not the
    // first missing one.
    EXPECT_FALSE(ini.save(dir.filePath(QStringLiteral("no/such/dir/x.ini")), &error));
    EXPECT_EQ(error, Utf8Text("Datei >>%1<< konnte nicht geschrieben werden: das Verzeichnis %2 existiert nicht.")
                         .arg(dir.filePath(QStringLiteral("no/such/dir/x.ini")), dir.filePath(QStringLiteral("no/such/dir"))));
}

} // namespace
