/*
 * One value row: a frame whose three child labels are placed by ValueRowLayout whenever the row is
 * resized or its caption or unit changes. Each label's font is then set to the size FitFontSize
 * chooses for the label's width. The figure is fitted to ValueFitText rather than to the shown
 * value, so setValue changes only the text, and the font stays steady as figures change.
 */
#include "app/data/LiveValueRow.h"

#include "data/LiveDisplayLayout.h"
#include "widgets/WidgetColors.h"

#include <QFontMetrics>
#include <QLabel>

namespace kt350 {

namespace {
// Caption and unit may shrink to 6 points, below the usual fitting floor used for the figure.
constexpr int kSmallCaptionFloor = 6;
}

LiveValueRow::LiveValueRow(const QString &objectPrefix, QWidget *parent)
    : QFrame(parent)
    , caption_(new QLabel(this))
    , value_(new QLabel(this))
    , unit_(new QLabel(this))
{
    caption_->setObjectName(QStringLiteral("lbl") + objectPrefix);
    value_->setObjectName(QStringLiteral("lbl") + objectPrefix + QStringLiteral("Mw"));
    unit_->setObjectName(QStringLiteral("lbl") + objectPrefix + QStringLiteral("Unit"));
    caption_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    value_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    unit_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont bold = value_->font();
    bold.setBold(true);
    value_->setFont(bold);
    setMinimumHeight(20);
}

void LiveValueRow::setCaption(const QString &text)
{
    caption_->setText(text);
    layoutRow();
}

void LiveValueRow::setUnit(const QString &text)
{
    unit_->setText(text);
    layoutRow();
}

// No relayout is needed, as the figure's font depends only on ValueFitText and the label width.
void LiveValueRow::setValue(const QString &text) { value_->setText(text); }

void LiveValueRow::setFontColour(TColor colour)
{
    // Caption, figure and unit always take the same colour.
    for (QLabel *l : {caption_, value_, unit_}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, ToQColor(colour, pal));
        l->setPalette(pal);
    }
}

void LiveValueRow::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layoutRow();
}

void LiveValueRow::fitFont(QLabel *label, const QString &text, int floor)
{
    QFont f = label->font();
    // FitFontSize measures by calling back with a trial size; the callback changes f as it goes,
    // which is why the chosen size is set on f again afterwards.
    const int size = FitFontSize(
        [&](int s) {
            f.setPointSize(s);
            return QFontMetrics(f, label).horizontalAdvance(text);
        },
        label->width(), floor);
    // The size is kept at least 1, since a point size must be positive.
    f.setPointSize(std::max(1, size));
    label->setFont(f);
}

void LiveValueRow::layoutRow()
{
    const ValueRowRects r = ValueRowLayout(width(), height());
    // When the layout reports the row as not laid out, the labels keep their earlier geometry and
    // fonts.
    if (!r.laidOut)
        return;
    caption_->setGeometry(r.caption);
    value_->setGeometry(r.value);
    unit_->setGeometry(r.unit);
    // Caption and unit may go below the usual smallest size: in a narrow window the unit would
    // otherwise lose its "³".
    fitFont(caption_, caption_->text(), kSmallCaptionFloor);
    fitFont(value_, ValueFitText(), kFontFitFloor);
    fitFont(unit_, unit_->text(), kSmallCaptionFloor);
}

} // namespace kt350
