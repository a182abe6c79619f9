#pragma once

#include "core/Color.h"
#include "settings/SystemConfigView.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kt350 {

// The instrument's error memory as the system configuration window reads and shows it.

// Entry number of an empty slot of the memory.
constexpr int kEmptyErrorEntry = 0xFFFF;
// At most this many entries are read, the newest first.
constexpr int kErrorEntriesRead = 129;

// The text of an event code, e.g. "Akku entladen!", "Unbekannt" for codes not listed.
QString ErrorEventName(int code);
// The event as the list shows it: "%s (%d)".
QString ErrorEventText(int code);
// An operating time in seconds as "hh:mm:ss" (hours with at least two digits).
QString OperatingTimeText(qint64 seconds);

// Decodes a "TIE" reply: field 3 entry number, 4 date, 5 time, 6 status, 7 event, 8 direction,
// 9 operating seconds. None for an empty slot (65535) and for an entry a numeric field of which
// is missing or no integer (or, for the operating time, negative).
std::optional<ErrorMemoryLine> DecodeErrorEntry(const QString &reply);

// The entry numbers a read asks for when the memory reports `count` entries: count down to
// count - 128, not below 0 (the first is the count itself, read as an empty slot by an
// instrument that numbers from 0).
struct ErrorReadRange {
    int next = -1;
    int low = 0;
};
ErrorReadRange ErrorReadRangeFor(int count);

// One line of the export to the message log with its colour.
struct ExportLine {
    QString text;
    TColor colour;
};
// The caption of the list's columns as exported: "Nr.; Richtung; Datum & Zeit; ...".
QString ErrorExportHeader();
// An entry as exported: red when a fault came (direction not 0), green when it went.
ExportLine ErrorExportLine(const ErrorMemoryLine &line);

} // namespace kt350
