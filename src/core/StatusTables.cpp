/*
 * Builds the fixed state, fault and measuring-range tables and maps a status word to the table row
 * to show. Texts are translated when a table is built, so after a language change LoadStatusTexts
 * builds fresh defaults and takes only their texts.
 */
#include "core/StatusTables.h"

#include "core/UiText.h"

namespace kt350 {

std::array<TStatus, 6> DefaultStateTable()
{
    using namespace colors;
    // State values are 0, 1, 2, 4, 8 and 16. Row 0 has value 0, so it is contained in every word.
    return {{
        {0, QString(), BtnFace, Black, Yellow},
        {1, UiText("Aufwärmphase"), Window, Navy, Yellow},
        {2, UiText("Bereitschaft"), BtnFace, Black, Yellow},
        {4, UiText("Messen"), Yellow, Navy, Lime},
        {8, UiText("Nullabgleich"), Navy, White, Fuchsia},
        {16, UiText("Systemtest"), Window, Red, Yellow},
    }};
}

std::array<TStatus, 17> DefaultFaultTable()
{
    static const char *const texts[16] = {
        UiTextKey("RS232-Fehler"),
        UiTextKey("Speicherkartenfehler"),
        UiTextKey("Netzwerkfehler"),
        UiTextKey("WEB-/FTP-Serverfehler"),
        UiTextKey("Displayfehler"),
        UiTextKey("Geräteeinstellungen ungültig"),
        UiTextKey("Lüfter-Wert ungültig"),
        UiTextKey("Einstellwert Verschluss \"zu\" ungültig"),
        UiTextKey("Einstellwert Verschluss \"auf\" ungültig"),
        UiTextKey("RTC-Initialisierungsfehler"),
        UiTextKey("RTC-Speicherfehler"),
        UiTextKey("Peripheriesteuerfehler"),
        UiTextKey("Steuerungsfehler"),
        UiTextKey("Akku entladen!"),
        UiTextKey("Lüfter dreht nicht"),
        UiTextKey("Justagedatenfehler"),
    };
    std::array<TStatus, 17> table;
    // Row 0, value 0, stands for no fault.
    table[0] = {0, QString(), colors::BtnFace, colors::Black, 0};
    // Row n stands for bit n − 1: row 1 has value 1 and row 16 has value 32768. Every fault row is
    // white on red.
    for (int row = 1; row <= 16; ++row)
        table[row] = {1 << (row - 1), UiText(texts[row - 1]), colors::Red, colors::White, 0};
    return table;
}

void LoadStatusTexts(std::array<TStatus, 6> &states, std::array<TStatus, 17> &faults)
{
    const std::array<TStatus, 6> stateTexts = DefaultStateTable();
    const std::array<TStatus, 17> faultTexts = DefaultFaultTable();
    // Copies texts by row index, so the given arrays must keep the default row order.
    for (size_t row = 0; row < states.size(); ++row)
        states[row].text = stateTexts[row].text;
    for (size_t row = 0; row < faults.size(); ++row)
        faults[row].text = faultTexts[row].text;
}

std::array<TMessbereich, 8> DefaultRangeTable()
{
    // fromLatin1 is enough because the range labels are plain ASCII.
    auto labels = [](std::initializer_list<const char *> l) {
        QStringList out;
        for (const char *s : l)
            out << QString::fromLatin1(s);
        return out;
    };
    // The 10M range lists 2M to 8M in fifths; the 40M range lists three labels, every other range
    // four.
    return {{
        {40000000, QStringLiteral("40M"), labels({"10M", "20M", "30M"})},
        {10000000, QStringLiteral("10M"), labels({"2M", "4M", "6M", "8M"})},
        {2500000, QStringLiteral("2.5M"), labels({"500k", "1M", "1.5M", "2M"})},
        {500000, QStringLiteral("500k"), labels({"100k", "200k", "300k", "400k"})},
        {100000, QStringLiteral("100k"), labels({"20k", "40k", "60k", "80k"})},
        {25000, QStringLiteral("25k"), labels({"5k", "10k", "15k", "20k"})},
        {5000, QStringLiteral("5k"), labels({"1k", "2k", "3k", "4k"})},
        {1000, QStringLiteral("1k"), labels({"200", "400", "600", "800"})},
    }};
}

int StateRowForWord(const std::array<TStatus, 6> &table, int word)
{
    // Walking from the top gives the highest contained state. For word 6 (2|4), row 5 (16) and row
    // 4 (8) fail, and row 3 (4, "Messen") is returned.
    for (int row = 5; row >= 0; --row)
        if ((word & table[row].val) == table[row].val)
            return row;
    return 0;
}

int FaultRowForWord(int word)
{
    // Only the low 16 bits count. Word 0x0005 gives bit 2 and so row 3; word 0x10000 gives row 0.
    const int w = word & 0xFFFF;
    for (int bit = 15; bit >= 0; --bit)
        if (w & (1 << bit))
            return bit + 1;
    return 0;
}

} // namespace kt350
