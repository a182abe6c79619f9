/*
 * Parses INI text into an ordered list of sections, each holding its entries in file order, and
 * writes that list back as text with CR LF line ends. fromBytes picks the encoding and hands the
 * decoded text to fromText, while load and save wrap the conversion with file access and a UiText
 * error message. Keyed lookups go through findSection and findEntry, which scan in order and
 * compare names without regard to case, so the first match wins. Writes go through
 * sectionForWrite, which appends a missing section at the end. The bom_ member is set while
 * parsing and decides the encoding that toBytes uses.
 */
#include "core/IniFile.h"
#include "core/UiText.h"

#include "core/FileErrors.h"
#include "core/Format.h"
#include "core/TextLines.h"
#include "core/WholeFileWrite.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace kt350 {

namespace {

bool SameName(const QString &a, const QString &b)
{
    // Both section and key names are matched with this, so "[General]" and "[general]" are one
    // section.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const QLatin1String kCrLf("\r\n");

} // namespace

IniFile IniFile::fromText(const QString &text, TextBom bom)
{
    IniFile ini;
    ini.bom_ = bom;
    Section *current = nullptr;
    const QStringList lines = SplitTextLines(text);
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        // Only a ";" at the start of the trimmed line marks a comment; a ";" later in a value
        // stays part of it.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // A repeated header returns the existing section, so its later entries are appended
            // there. The pointer is taken afresh at each header because adding a section may move
            // the vector's elements.
            current = &ini.sectionForWrite(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        if (!current)
            continue; // before the first section
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line without "=" is kept whole as a plain entry so toText writes it back; plain
        // entries never match a key. Duplicate keys are both stored, and findEntry returns the
        // first.
        if (eq < 0)
            current->entries.push_back({line, QString(), true});
        else
            current->entries.push_back({line.left(eq).trimmed(), line.mid(eq + 1).trimmed(), false});
    }
    return ini;
}

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    TextBom bom = TextBom::None;
    QString text = DecodeTextFile(bytes, &bom);
    if (bom == TextBom::None && IsUtf8BeyondAscii(bytes)) {
        // written as UTF-8 without a mark (as editors on Linux do): read as such and written
        // back with the mark, which every reader of this file honours
        text = QString::fromUtf8(bytes);
        bom = TextBom::Utf8;
    }
    return fromText(text, bom);
}

bool IniFile::load(const QString &path, QString *error)
{
    *this = IniFile();
    // The document was reset above, so both a missing file and a read failure leave it empty.
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    // errno is cleared here and read right after open and again after readAll, so the reason
    // reported belongs to the failing call.
    errno = 0;
    bool ok = file.open(QIODevice::ReadOnly);
    int err = errno;
    QByteArray bytes;
    if (ok) {
        bytes = file.readAll();
        err = errno;
        ok = file.error() == QFileDevice::NoError;
    }
    if (!ok) {
        if (error)
            *error = UiText("Datei >>%1<< konnte nicht gelesen werden: %2.").arg(path, ReadFailureReason(path, err));
        return false;
    }
    *this = fromBytes(bytes);
    return true;
}

bool IniFile::save(const QString &path, QString *error) const
{
    // WriteWholeFile returns 0 on success; any other value is passed to WriteFailureReason for the
    // message.
    const int err = WriteWholeFile(path, toBytes());
    if (err != 0 && error)
        *error = UiText("Datei >>%1<< konnte nicht geschrieben werden: %2.").arg(path, WriteFailureReason(path, err));
    return err == 0;
}

QString IniFile::toText() const
{
    QString out;
    for (const Section &section : sections_) {
        // Each section ends with an empty line, and an empty document gives an empty text; plain
        // entries are written as their bare line.
        out += QLatin1Char('[') + section.name + QLatin1Char(']') + kCrLf;
        for (const Entry &e : section.entries)
            out += (e.plain ? e.key : e.key + QLatin1Char('=') + e.value) + kCrLf;
        out += kCrLf;
    }
    return out;
}

QByteArray IniFile::toBytes() const
{
    const QString text = toText();
    // The encoding is chosen from the finished text, because whether it fits code page 1252
    // depends on every character in it.
    return EncodeTextFile(text, writtenBom(text));
}

TextBom IniFile::writtenBom(const QString &text) const
{
    // A text beyond code page 1252 (a path such as ".../Messdaten_łódź") is written as UTF-8
    // with its mark rather than with "?" in place of the characters the page lacks. So is a
    // text whose code page bytes form UTF-8 beyond ASCII: read without a mark they would be
    // taken for UTF-8 ("Ã¤" would come back as "ä").
    if (bom_ == TextBom::None && (!FitsCp1252(text) || IsUtf8BeyondAscii(ToCp1252(text))))
        return TextBom::Utf8;
    return bom_;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Section &s : sections_)
        names << s.name;
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    // Plain lines are left out, and a duplicated key is listed once per occurrence.
    if (const Section *s = findSection(section)) {
        for (const Entry &e : s->entries)
            if (!e.plain)
                names << e.key;
    }
    return names;
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    return s && findEntry(*s, key);
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const Section *s = findSection(section);
    const Entry *e = s ? findEntry(*s, key) : nullptr;
    return e ? e->value : def;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    int value = 0;
    return TryStrToInt(readString(section, key), value) ? value : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    // def is passed on as 1 or 0, so a missing or non-integer value returns def; any non-zero
    // integer such as "2" or "-1" is true.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString &section, const QString &key, double def) const
{
    double value = 0;
    // Point settings are used rather than the program's, so a value written by writeFloat reads
    // back the same.
    return TryStrToFloat(readString(section, key), value, PointFormatSettings()) ? value : def;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section &s = sectionForWrite(section);
    for (Entry &e : s.entries) {
        // Only the first matching key is changed; a later duplicate keeps its old value but is
        // never read. The stored key keeps its original spelling.
        if (!e.plain && SameName(e.key, key)) {
            e.value = value;
            return;
        }
    }
    // A new key goes to the end of its section.
    s.entries.push_back({key, value, false});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeFloat(const QString &section, const QString &key, double value)
{
    // Written with point settings so readFloat reads it back; for example 0.1 is written as "0.1".
    writeString(section, key, FloatToStr(value, PointFormatSettings()));
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    for (const Section &s : sections_)
        if (SameName(s.name, name))
            return &s;
    return nullptr;
}

IniFile::Section &IniFile::sectionForWrite(const QString &name)
{
    for (Section &s : sections_)
        if (SameName(s.name, name))
            return s;
    sections_.push_back({name, {}});
    return sections_.back();
}

const IniFile::Entry *IniFile::findEntry(const Section &section, const QString &key)
{
    for (const Entry &e : section.entries)
        if (!e.plain && SameName(e.key, key))
            return &e;
    return nullptr;
}

} // namespace kt350
