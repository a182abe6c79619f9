// The tables of the service counters window, as data.

#include "service/ServiceCountersTables.h"

#include "core/UiText.h"

namespace kt350 {

namespace {

const CounterRow kCounters[] = {
    {CounterControl::eSerNr, CounterControl::btnSetSerNr, UiTextKey("Serien Nr. KT350"), "GHS", "SHS", CounterCheck::AtLeastSixCharacters,
     UiTextKey("Serien-Nr. zu klein!"), kCounterFieldMaxLength},
    // the operating hours take any text the instrument understands (hours or h:m:s)
    {CounterControl::eBSZ, CounterControl::btnSetBSZ, UiTextKey("Betriebsstundenzähler"), "GHO", "SHO", CounterCheck::NotEmpty,
     UiTextKey("Stundenzahl ungültig!"), 0},
    {CounterControl::eFahrten, CounterControl::btnSetCounter, UiTextKey("Verschlussfahrtenzähler"), "GHC", "SHC", CounterCheck::Integer,
     UiTextKey("Anzahl ungültig!"), kCounterFieldMaxLength},
    {CounterControl::ePreAmpNr, CounterControl::btnSetPreAmpNr, UiTextKey("Vorverstärkernummer"), "GHP", "SHP", CounterCheck::PositiveInteger,
     UiTextKey("Nummer ungültig!"), kCounterFieldMaxLength},
};

const AdjustRow kAdjust[] = {
    {CounterControl::eCountAuf, UiTextKey("Verschluss Auf"), UiTextKey("Zähler PWM Verschluss Auf ungültig"), false},
    {CounterControl::eCountZu, UiTextKey(" Zu"), UiTextKey("Zähler PWM Verschluss Zu ungültig"), false},
    {CounterControl::eFan, UiTextKey("PWM Lüfter"), UiTextKey("Zähler PWM Lüfter ungültig"), false},
    {CounterControl::eBatt, UiTextKey("Offset Akku"), UiTextKey("Zähler OffsetAkku ungültig"), false},
    {CounterControl::eMac, UiTextKey("MAC-Adresse"), UiTextKey("Zähler MAC-Adresse ungültig"), false},
    {CounterControl::eCalibDate, UiTextKey("Nächste Kalibr."), UiTextKey("Zähler nächstes Kalibrierdatum ungültig"), false},
    {CounterControl::eLastCalibDate, UiTextKey("Letzte Kalibr."), "", true},
    {CounterControl::eBarometer, UiTextKey("Barometer"), "", true},
    {CounterControl::eAnaOutNeg, UiTextKey("Negativ"), "", true},
    {CounterControl::eAnaOutPos, UiTextKey("Positiv"), "", true},
};

const CalibrationRow kCalibration[] = {
    {CounterControl::eCalNegLow, 0, 0, UiTextKey("Kalibrierwert Negativ Low ungueltig")},
    {CounterControl::eCalNegHigh, 0, 1, UiTextKey("Kalibrierwert Negativ High ungueltig")},
    {CounterControl::eCalPosLow, 1, 0, UiTextKey("Kalibrierwert Positiv Low ungueltig")},
    {CounterControl::eCalPosHigh, 1, 1, UiTextKey("Kalibrierwert Positiv High ungueltig")},
};

const MemoryRow kMemory[] = {
    {CounterControl::eEAdr, CounterControl::eERead, CounterControl::eEWrite, CounterControl::btnERead, CounterControl::btnEWrite, UiTextKey("EEPROM"), QLatin1Char('E'),
     "EEPROM write %5d - 0x%s:   %2d - 0x%s", "EEPROM READ  %5d - 0x%s:  %3d - 0x%s"},
    {CounterControl::eRAdr, CounterControl::eRRead, CounterControl::eRWrite, CounterControl::btnRRead, CounterControl::btnRWrite, UiTextKey("RAM"), QLatin1Char('R'),
     "RAM    write %5d - 0x%s:   %2d - 0x%s", "RAM    READ  %5d - 0x%s:  %3d - 0x%s"},
};

} // namespace

std::span<const CounterRow> CounterRows() { return kCounters; }
std::span<const AdjustRow> AdjustRows() { return kAdjust; }
std::span<const CalibrationRow> CalibrationRows() { return kCalibration; }
std::span<const MemoryRow> MemoryRows() { return kMemory; }

QString ReplyCommandOf(const char *readCommand)
{
    return QLatin1Char('T') + QString::fromLatin1(readCommand).mid(1);
}

} // namespace kt350
