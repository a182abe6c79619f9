// The tables of the service counters window, as data.

#include "service/ServiceCountersTables.h"

#include "core/UiText.h"

namespace kt350 {

namespace {

// Each row pairs a field and its set button with a read command and a set command. ReplyCommandOf
// derives the reply from the read command. The check decides what the set button accepts. The last
// member caps the edit's text: kCounterFieldMaxLength for most rows, but 0 for the operating
// hours.
const CounterRow kCounters[] = {
    {Svc::eSerNr, Svc::btnSetSerNr, UiTextKey("Serien Nr. KT350"), "GHS", "SHS", CounterCheck::AtLeastSixCharacters,
     UiTextKey("Serien-Nr. zu klein!"), kCounterFieldMaxLength},
    // the operating hours take any text the instrument understands (hours or h:m:s)
    {Svc::eBSZ, Svc::btnSetBSZ, UiTextKey("Betriebsstundenzähler"), "GHO", "SHO", CounterCheck::NotEmpty,
     UiTextKey("Stundenzahl ungültig!"), 0},
    {Svc::eFahrten, Svc::btnSetCounter, UiTextKey("Verschlussfahrtenzähler"), "GHC", "SHC", CounterCheck::Integer,
     UiTextKey("Anzahl ungültig!"), kCounterFieldMaxLength},
    {Svc::ePreAmpNr, Svc::btnSetPreAmpNr, UiTextKey("Vorverstärkernummer"), "GHP", "SHP", CounterCheck::PositiveInteger,
     UiTextKey("Nummer ungültig!"), kCounterFieldMaxLength},
};

// The rows keep the order of the THA reply, so the position of a reply field picks its row by
// index. The last four rows are second generation only and have an empty message; as the header
// notes, they are sent only when every field holds an integer.
const AdjustRow kAdjust[] = {
    {Svc::eCountAuf, UiTextKey("Verschluss Auf"), UiTextKey("Zähler PWM Verschluss Auf ungültig"), false},
    {Svc::eCountZu, UiTextKey(" Zu"), UiTextKey("Zähler PWM Verschluss Zu ungültig"), false},
    {Svc::eFan, UiTextKey("PWM Lüfter"), UiTextKey("Zähler PWM Lüfter ungültig"), false},
    {Svc::eBatt, UiTextKey("Offset Akku"), UiTextKey("Zähler OffsetAkku ungültig"), false},
    {Svc::eMac, UiTextKey("MAC-Adresse"), UiTextKey("Zähler MAC-Adresse ungültig"), false},
    {Svc::eCalibDate, UiTextKey("Nächste Kalibr."), UiTextKey("Zähler nächstes Kalibrierdatum ungültig"), false},
    {Svc::eLastCalibDate, UiTextKey("Letzte Kalibr."), "", true},
    {Svc::eBarometer, UiTextKey("Barometer"), "", true},
    {Svc::eAnaOutNeg, UiTextKey("Negativ"), "", true},
    {Svc::eAnaOutPos, UiTextKey("Positiv"), "", true},
};

// Polarity and range together pick the value: 0 and 1 stand for negative and positive, and for low
// and high. The four rows cover each pair exactly once.
const CalibrationRow kCalibration[] = {
    {Svc::eCalNegLow, 0, 0, UiTextKey("Kalibrierwert Negativ Low ungueltig")},
    {Svc::eCalNegHigh, 0, 1, UiTextKey("Kalibrierwert Negativ High ungueltig")},
    {Svc::eCalPosLow, 1, 0, UiTextKey("Kalibrierwert Positiv Low ungueltig")},
    {Svc::eCalPosHigh, 1, 1, UiTextKey("Kalibrierwert Positiv High ungueltig")},
};

// The letter builds the group's GHx, SHx and THx commands. Both log formats take four values in
// the order MemoryLogLine passes them: the address in decimal, its four hex digits, the value in
// decimal and its two hex digits.
const MemoryRow kMemory[] = {
    {Svc::eEAdr, Svc::eERead, Svc::eEWrite, Svc::btnERead, Svc::btnEWrite, UiTextKey("EEPROM"), QLatin1Char('E'),
     "EEPROM write %5d - 0x%s:   %2d - 0x%s", "EEPROM READ  %5d - 0x%s:  %3d - 0x%s"},
    {Svc::eRAdr, Svc::eRRead, Svc::eRWrite, Svc::btnRRead, Svc::btnRWrite, UiTextKey("RAM"), QLatin1Char('R'),
     "RAM    write %5d - 0x%s:   %2d - 0x%s", "RAM    READ  %5d - 0x%s:  %3d - 0x%s"},
};

} // namespace

// Each span views a static array of this file, so callers may keep it for the whole program run.
std::span<const CounterRow> CounterRows() { return kCounters; }
std::span<const AdjustRow> AdjustRows() { return kAdjust; }
std::span<const CalibrationRow> CalibrationRows() { return kCalibration; }
std::span<const MemoryRow> MemoryRows() { return kMemory; }

QString ReplyCommandOf(const char *readCommand)
{
    // Only the first character is replaced by 'T'; the rest stays as it is, so "GHO" gives "THO"
    // and "GHP" gives "THP".
    return QLatin1Char('T') + QString::fromLatin1(readCommand).mid(1);
}

} // namespace kt350
