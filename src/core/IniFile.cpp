#include "core/IniFile.h"

#include "core/FileErrors.h"
#include "core/Format.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace kt350 {

namespace {

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const QLatin1String kCrLf("\r\n");

} // namespace

IniFile IniFile::fromText(const QString &text, TextBom bom)
{
    IniFile ini;
    ini.bom_ = bom;
    Section *current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed(); // also drops the CR of a CR LF line end
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &ini.sectionForWrite(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        if (!current)
            continue; // before the first section
        const qsizetype eq = line.indexOf(QLatin1Char('='));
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
    const QString text = DecodeTextFile(bytes, &bom);
    return fromText(text, bom);
}

bool IniFile::load(const QString &path, QString *error)
{
    *this = IniFile();
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Datei >>%1<< konnte nicht gelesen werden!").arg(path);
        return false;
    }
    *this = fromBytes(file.readAll());
    return true;
}

bool IniFile::save(const QString &path, QString *error) const
{
    QSaveFile file(path);
    const QByteArray bytes = toBytes();
    // Unbuffered, so that a failing write (disk full) is seen here and the commit is refused;
    // with a buffer the error would surface only in the flush inside commit(), which renames
    // the truncated temporary file over the old one all the same.
    errno = 0;
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    int err = errno;
    if (ok) {
        ok = file.write(bytes) == bytes.size();
        err = errno;
    }
    if (ok) {
        ok = file.commit();
        err = errno;
    }
    if (!ok) {
        file.cancelWriting();
        if (error)
            *error = QStringLiteral("Datei >>%1<< konnte nicht geschrieben werden: %2.")
                         .arg(path, WriteFailureReason(path, err));
    }
    return ok;
}

QString IniFile::toText() const
{
    QString out;
    for (const Section &section : sections_) {
        out += QLatin1Char('[') + section.name + QLatin1Char(']') + kCrLf;
        for (const Entry &e : section.entries)
            out += (e.plain ? e.key : e.key + QLatin1Char('=') + e.value) + kCrLf;
        out += kCrLf;
    }
    return out;
}

QByteArray IniFile::toBytes() const
{
    return EncodeTextFile(toText(), bom_);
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
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString &section, const QString &key, double def) const
{
    double value = 0;
    return TryStrToFloat(readString(section, key), value, PointFormatSettings()) ? value : def;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section &s = sectionForWrite(section);
    for (Entry &e : s.entries) {
        if (!e.plain && SameName(e.key, key)) {
            e.value = value;
            return;
        }
    }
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
