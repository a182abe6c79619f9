#pragma once

#include "core/Cp1252.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kt350 {

// An INI document held in memory.
//
// Reading: section lines "[name]", key lines "key=value"; blanks around names and values are
// ignored, empty lines and lines beginning with ";" are skipped, lines before the first section
// are skipped. Section and key names compare without regard to letter case; of two equal keys
// in one section the first counts, and a section that appears twice is merged into its first
// appearance. Entries the caller never touches are kept.
//
// Line ends CR LF, LF and CR alone are read alike.
//
// Writing: the sections in the order they were first present or set, each followed by its
// key=value lines and one empty line; CR LF line ends. Comments are not written back.
//
// Encoding: code page 1252, unless the file began with a byte-order mark; that encoding is then
// used again for writing. A file without a mark whose bytes are valid UTF-8 and not plain ASCII
// is read as UTF-8 and written back as UTF-8 with its mark; so is a code page 1252 document
// holding a character the page lacks.
class IniFile {
public:
    IniFile() = default;

    // Parses a whole document.
    static IniFile fromText(const QString &text, TextBom bom = TextBom::None);
    static IniFile fromBytes(const QByteArray &bytes);

    // Reads the file at `path`. A missing file gives an empty document and true. A file that
    // exists but cannot be read gives false, an empty document and a message in `error`.
    bool load(const QString &path, QString *error = nullptr);
    // Writes the document to `path`: atomically into a new file beside it that then replaces
    // the old one (keeping its owner, group and mode), or, where the folder takes no new files,
    // in place (WriteWholeFile). On failure the result is false and `error` holds a message.
    bool save(const QString &path, QString *error = nullptr) const;

    QString toText() const;
    QByteArray toBytes() const;

    // The encoding the document was read in (TextBom::Utf8 also for UTF-8 without a mark).
    TextBom bom() const { return bom_; }
    void setBom(TextBom bom) { bom_ = bom; }

    QStringList sections() const;
    QStringList keys(const QString &section) const;
    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;

    // The value of the key when present (even if empty), else `def`.
    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    // Decimal, or hexadecimal after "0x", "0X" or "$"; `def` when missing or not an integer.
    int readInteger(const QString &section, const QString &key, int def) const;
    // An integer, non-zero = true; `def` when missing or not an integer.
    bool readBool(const QString &section, const QString &key, bool def) const;
    // A float with "." as decimal separator; `def` when missing or not a number.
    double readFloat(const QString &section, const QString &key, double def) const;

    // Sets the first key of that name in the section, adding section and key when missing.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value); // "1" / "0"
    // General format, at most 15 significant digits, "." as decimal separator.
    void writeFloat(const QString &section, const QString &key, double value);

private:
    struct Entry {
        QString key;
        QString value;
        bool plain = false; // a line without "=": kept and written back as it was
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };

    const Section *findSection(const QString &name) const;
    Section &sectionForWrite(const QString &name);
    static const Entry *findEntry(const Section &section, const QString &key);
    TextBom writtenBom(const QString &text) const;

    std::vector<Section> sections_;
    TextBom bom_ = TextBom::None;
};

} // namespace kt350
