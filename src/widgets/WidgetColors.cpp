/*
 * Converts TColor values to QColor. System colours are looked up by their low byte in
 * kSystemColors and read from the palette's Active group; any other value is split into its red,
 * green and blue channels. DarkenedLed reuses that conversion and masks each channel.
 * ColorFromName does a case-insensitive linear search of kNamedColors.
 */
#include "widgets/WidgetColors.h"

#include <array>

namespace kt350 {

namespace {

struct SystemColorRow {
    int index;
    QPalette::ColorRole role;
};

// The system colours the program uses, mapped onto the palette.
constexpr std::array<SystemColorRow, 9> kSystemColors{{
    {5, QPalette::Base},             // window background
    {8, QPalette::Text},             // window text
    {15, QPalette::Button},          // button face
    {18, QPalette::ButtonText},      // button text
    {16, QPalette::Dark},            // button shadow
    {20, QPalette::Light},           // button highlight
    {13, QPalette::Highlight},       // selection
    {14, QPalette::HighlightedText}, // selected text
    {24, QPalette::ToolTipBase},     // info-tip background
}};

struct NamedColor {
    const char *name;
    TColor color;
};

constexpr std::array<NamedColor, 25> kNamedColors{{
    {"clBlack", colors::Black},         {"clMaroon", colors::Maroon},   {"clGreen", colors::Green},
    {"clOlive", Rgb(128, 128, 0)},      {"clNavy", colors::Navy},       {"clPurple", Rgb(128, 0, 128)},
    {"clTeal", Rgb(0, 128, 128)},       {"clGray", colors::Gray},       {"clSilver", colors::Silver},
    {"clRed", colors::Red},             {"clLime", colors::Lime},       {"clYellow", colors::Yellow},
    {"clBlue", colors::Blue},           {"clFuchsia", colors::Fuchsia}, {"clAqua", Rgb(0, 255, 255)},
    {"clWhite", colors::White},         {"clMoneyGreen", colors::MoneyGreen},
    {"clSkyBlue", colors::SkyBlue},     {"clCream", Rgb(255, 251, 240)}, {"clMedGray", Rgb(160, 160, 164)},
    {"clLtGray", colors::Silver},       {"clDkGray", colors::Gray},     {"clBtnFace", colors::BtnFace},
    {"clWindow", colors::Window},       {"clWindowText", colors::WindowText},
}};

} // namespace

QColor ToQColor(TColor c, const QPalette &palette)
{
    if (IsSystemColor(c)) {
        const int index = static_cast<int>(c & 0xFF);
        for (const auto &row : kSystemColors)
            if (row.index == index)
                return palette.color(QPalette::Active, row.role);
        // A system index missing from the table gives the button colour.
        return palette.color(QPalette::Active, QPalette::Button);
    }
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

TColor DarkenedLed(TColor c, const QPalette &palette)
{
    const QColor q = ToQColor(c, palette);
    // Masking with 96 keeps only the 32 and 64 bits, so each channel becomes 0, 32, 64 or 96. For
    // example 255 becomes 96, 200 becomes 64 and 128 becomes 0.
    return Rgb(q.red() & 96, q.green() & 96, q.blue() & 96);
}

bool ColorFromName(const QString &name, TColor &color)
{
    // Blanks are trimmed and the first match wins; on failure color is left untouched.
    const QString key = name.trimmed();
    for (const auto &row : kNamedColors) {
        if (key.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0) {
            color = row.color;
            return true;
        }
    }
    return false;
}

} // namespace kt350
