/*
 * Builds the widget timer service and copies the workstation format settings with a fixed short
 * date format and a dot as decimal separator; the timer serves as the default instance while the
 * library lives.
 */
#include "widgets/WidgetLibrary.h"

namespace kt350 {

FormatSettings ProgramFormatSettings(const FormatSettings &workstation)
{
    FormatSettings fs = workstation;
    fs.shortDateFormat = QStringLiteral("dd.mm.yy");
    fs.decimalSeparator = QLatin1Char('.');
    return fs;
}

WidgetLibrary::WidgetLibrary() : format_(ProgramFormatSettings(ProgramFormat())), driver_(timer_)
{
    WidgetTimer::setDefaultInstance(&timer_);
}

WidgetLibrary::~WidgetLibrary()
{
    // Clears the default only if it still points at this timer, so a timer installed as default
    // later stays in place.
    if (WidgetTimer::defaultInstance() == &timer_)
        WidgetTimer::setDefaultInstance(nullptr);
}

} // namespace kt350
