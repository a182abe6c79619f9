// The tables of the service counters window, as data.

#include "service/ServiceCountersTables.h"

#include "core/UiText.h"

namespace kt350 {

namespace {

const CounterRow kCounters[] = {
    {Sc::eSerNr, Sc::btnSetSerNr, UiTextKey("Serien Nr. KT350"), "GHS", "SHS", CounterCheck::AtLeastSixCharacters,
     UiTextKey("Serien-Nr. zu klein!"), kCounterFieldMaxLength},
    // the operating hours take any text the instrument understands (hours or h:m:s)
    {Sc::eBSZ, Sc::btnSetBSZ, UiTextKey("Betriebsstundenzähler"), "GHO", "SHO", CounterCheck::NotEmpty,
     UiTextKey("Stundenzahl ungültig!"), 0},
    {Sc::eFahrten, Sc::btnSetCounter, UiTextKey("Verschlussfahrtenzähler"), "GHC", "SHC", CounterCheck::Integer,
     UiTextKey("Anzahl ungültig!"), kCounterFieldMaxLength},
    {Sc::ePreAmpNr, Sc::btnSetPreAmpNr, UiTextKey("Vorverstärkernummer"), "GHP", "SHP", CounterCheck::PositiveInteger,
     UiTextKey("Nummer ungültig!"), kCounterFieldMaxLength},
};

const AdjustRow kAdjust[] = {
    {Sc::eCountAuf, UiTextKey("Verschluss Auf"), UiTextKey("Zähler PWM Verschluss Auf ungültig"), false},
    {Sc::eCountZu, UiTextKey(" Zu"), UiTextKey("Zähler PWM Verschluss Zu ungültig"), false},
    {Sc::eFan, UiTextKey("PWM Lüfter"), UiTextKey("Zähler PWM Lüfter ungültig"), false},
    {Sc::eBatt, UiTextKey("Offset Akku"), UiTextKey("Zähler OffsetAkku ungültig"), false},
    {Sc::eMac, UiTextKey("MAC-Adresse"), UiTextKey("Zähler MAC-Adresse ungültig"), false},
    {Sc::eCalibDate, UiTextKey("Nächste Kalibr."), UiTextKey("Zähler nächstes Kalibrierdatum ungültig"), false},
    {Sc::eLastCalibDate, UiTextKey("Letzte Kalibr."), "", true},
    {Sc::eBarometer, UiTextKey("Barometer"), "", true},
    {Sc::eAnaOutNeg, UiTextKey("Negativ"), "", true},
    {Sc::eAnaOutPos, UiTextKey("Positiv"), "", true},
};

const CalibrationRow kCalibration[] = {
    {Sc::eCalNegLow, 0, 0, UiTextKey("Kalibrierwert Negativ Low ungueltig")},
    {Sc::eCalNegHigh, 0, 1, UiTextKey("Kalibrierwert Negativ High ungueltig")},
    {Sc::eCalPosLow, 1, 0, UiTextKey("Kalibrierwert Positiv Low ungueltig")},
    {Sc::eCalPosHigh, 1, 1, UiTextKey("Kalibrierwert Positiv High ungueltig")},
};

const MemoryRow kMemory[] = {
    {Sc::eEAdr, Sc::eERead, Sc::eEWrite, Sc::btnERead, Sc::btnEWrite, UiTextKey("EEPROM"), QLatin1Char('E'),
     "EEPROM write %5d - 0x%s:   %2d - 0x%s", "EEPROM READ  %5d - 0x%s:  %3d - 0x%s"},
    {Sc::eRAdr, Sc::eRRead, Sc::eRWrite, Sc::btnRRead, Sc::btnRWrite, UiTextKey("RAM"), QLatin1Char('R'),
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
