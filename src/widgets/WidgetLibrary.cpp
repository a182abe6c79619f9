#include "widgets/WidgetLibrary.h"

namespace kt350 {

FormatSettings ApplyProgramFormatSettings()
{
    const FormatSettings previous = ProgramFormat();
    FormatSettings fs = previous;
    fs.shortDateFormat = QStringLiteral("dd.mm.yy");
    fs.decimalSeparator = QLatin1Char('.');
    SetProgramFormat(fs);
    return previous;
}

WidgetLibrary::WidgetLibrary() : previousFormat_(ApplyProgramFormatSettings()), driver_(timer_)
{
    WidgetTimer::setDefaultInstance(&timer_);
}

WidgetLibrary::~WidgetLibrary()
{
    if (WidgetTimer::defaultInstance() == &timer_)
        WidgetTimer::setDefaultInstance(nullptr);
}

} // namespace kt350
