/*
 * Implements a field that steps through parsed items. setPosText parses each string into items_,
 * and position_ is an index that clampPosition keeps within both LimitDown..LimitUp and
 * 0..Count-1. All user input goes through userStep: arrow-button presses, up/down keys and the
 * repeat timer. userStep wraps or stops at the ends, counts steps_ and emits onChanging. endPress
 * stops the repeat, clears the held state and emits onChanged once if any step happened. Code-side
 * setters go through clampPosition or selectFirst and emit nothing.
 */
#include "widgets/TTextSpin.h"

#include "widgets/WidgetColors.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kt350 {

namespace {

// The items a new TTextSpin shows until setPosText replaces them.
const QStringList &ExampleItems()
{
    static const QStringList items{
        QStringLiteral("1 usec | 23 | 1e-6"),      QStringLiteral("10 usec | 100 | 1e-5"),
        QStringLiteral("100 usec | 56 | 1e-4"),    QStringLiteral("1 msec | 345 | 0.001"),
        QStringLiteral("10 msec | clGreen | 0.01"), QStringLiteral("100 msec | clRed | 0.1"),
    };
    return items;
}

} // namespace

TTextSpin::TTextSpin(QWidget *parent, WidgetTimer *timer) : TRahmen(parent, timer)
{
    setBevWidth(1);
    setBordWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    setPosText(ExampleItems());
    if (WidgetTimer *t = widgetTimer())
        repeat_ = t->addIntervalClient(this, [this] {
            // A press sets the first interval to 500 ms; each tick then switches to RepSpeed
            // modulo 2001. RepSpeed 150 repeats every 150 ms, and 2500 gives 499 ms.
            repeat_.setInterval(repSpeed_ % 2001);
            userStep(heldDirection_);
        });
}

void TTextSpin::setPosText(const QStringList &items)
{
    posText_ = items;
    items_.clear();
    items_.reserve(static_cast<size_t>(items.size()));
    for (const QString &item : items)
        items_.push_back(ParseSpinItem(item));
    // The old index is kept if it is still allowed. With an empty list it becomes 0, and current()
    // then returns nullptr.
    position_ = clampPosition(position_);
    // sizeHint depends on the widest item, so the layout must be asked again.
    updateGeometry();
    update();
}

int TTextSpin::clampPosition(int p) const
{
    // The limits are applied first and the list bounds last, so the result is always a list index
    // (or 0 for an empty list), even when the limits lie outside the list.
    p = ClampInt(p, limitDown_, limitUp_);
    return ClampInt(p, 0, std::max(0, Count() - 1));
}

const SpinItem *TTextSpin::current() const
{
    return position_ >= 0 && position_ < Count() ? &items_[static_cast<size_t>(position_)] : nullptr;
}

void TTextSpin::setPosition(int v)
{
    const int p = clampPosition(v);
    if (p != position_) {
        position_ = p;
        update();
    }
}

void TTextSpin::setLimitUp(int v)
{
    limitUp_ = v;
    // Re-applying the current position pulls it inside the new limit. It repaints only if it
    // moved, and emits nothing.
    setPosition(position_);
}

void TTextSpin::setLimitDown(int v)
{
    limitDown_ = v;
    setPosition(position_);
}

template <typename Pred>
void TTextSpin::selectFirst(Pred pred)
{
    // The first matching item wins among duplicates. With no match the position stays unchanged.
    for (int i = 0; i < Count(); ++i) {
        if (pred(items_[static_cast<size_t>(i)])) {
            setPosition(i);
            return;
        }
    }
}

QString TTextSpin::PosString() const { return current() ? current()->text : QString(); }
// These getters fall back to 0, Black or an empty string when the list is empty.
int TTextSpin::PosInteger() const { return current() ? SpinItemInteger(*current()) : 0; }
TColor TTextSpin::PosColor() const { return current() ? SpinItemColor(*current()) : colors::Black; }
double TTextSpin::PosFloat() const { return current() ? SpinItemFloat(*current()) : 0.0; }

void TTextSpin::setPosString(const QString &v)
{
    selectFirst([&](const SpinItem &item) { return item.text == v; });
}

void TTextSpin::setPosInteger(int v)
{
    selectFirst([&](const SpinItem &item) { return SpinItemInteger(item) == v; });
}

void TTextSpin::setPosColor(TColor v)
{
    selectFirst([&](const SpinItem &item) { return SpinItemColor(item) == v; });
}

void TTextSpin::setPosFloat(double v)
{
    // items are written with few digits, so compare with a relative tolerance
    selectFirst([&](const SpinItem &item) {
        const double f = SpinItemFloat(item);
        // Relative tolerance for magnitudes above 1, absolute 1e-12 below that.
        return std::abs(f - v) <= 1e-12 * std::max({1.0, std::abs(f), std::abs(v)});
    });
}

void TTextSpin::userStep(int direction)
{
    const int n = Count();
    if (n == 0 || direction == 0)
        return;
    // With 6 items, a +1 step at 5 gives 6, which wraps to 0; with Limiter set the step does
    // nothing.
    int p = position_ + direction;
    if (p >= n) {
        if (limiter_)
            return;
        p = 0;
    } else if (p < 0) {
        if (limiter_)
            return;
        p = n - 1;
    }
    // The limits can undo a wrap. With LimitUp 3 at position 3, +1 gives 4, which clamps back to
    // 3, so nothing happens even without Limiter.
    p = clampPosition(p);
    if (p == position_)
        return;
    position_ = p;
    // Only real moves are counted, so onChanged is raised only if the position actually changed at
    // some point.
    ++steps_;
    update();
    emit onChanging();
}

void TTextSpin::endPress()
{
    repeat_.stop();
    heldDirection_ = 0;
    keyPress_ = false;
    update();
    if (steps_ > 0) {
        steps_ = 0;
        emit onChanged();
    }
}

QRect TTextSpin::upButtonRect() const
{
    const QRect c = contentRect();
    // The buttons are squares at the right edge, each half the content height (at least 4 px). The
    // lower one takes whatever height remains.
    const int side = std::max(4, c.height() / 2);
    return {c.right() - side + 1, c.top(), side, side};
}

QRect TTextSpin::downButtonRect() const
{
    const QRect up = upButtonRect();
    const QRect c = contentRect();
    return {up.left(), up.bottom() + 1, up.width(), c.bottom() - up.bottom()};
}

QSize TTextSpin::sizeHint() const
{
    const QFontMetrics fm(font());
    int text = fm.horizontalAdvance(QStringLiteral("0000"));
    for (const SpinItem &item : items_)
        text = std::max(text, fm.horizontalAdvance(item.text));
    const int h = fm.height() * 13 / 10 + 4;
    // Text plus 8 px padding, plus the button column (h/2) and a 2 px gap. The height is 1.3 lines
    // plus 4 px.
    return {2 * frameWidth() + text + 8 + h / 2 + 2, 2 * frameWidth() + h};
}

void TTextSpin::paintContent(QPainter &p, const QRect &content)
{
    const QPalette &pal = palette();
    const QRect up = upButtonRect();
    const QRect down = downButtonRect();
    QRect field = content;
    // Ending 2 px left of the buttons leaves a one-pixel gap.
    field.setRight(up.left() - 2);
    const QRect inner = DrawBevel(p, field, bvLowered, 1, FrameSides{}, pal);
    p.fillRect(inner, qcolor(isEnabled() ? colTxtBack_ : colDisabled_));
    if (const SpinItem *item = current()) {
        QFont f = font();
        if (FontAutom())
            f = FitFontToHeight(f, static_cast<int>(inner.height() / 1.1));
        p.setFont(f);
        p.setPen(qcolor(isEnabled() ? fontColor_ : colors::Silver)); // readable on the grey of ColDisabled
        // Indexed by textAdjust_, so this table's order must match the TTextStyle enumerators.
        static constexpr Qt::Alignment aligns[] = {Qt::AlignHCenter, Qt::AlignLeft, Qt::AlignRight};
        p.drawText(inner.adjusted(2, 0, -2, 0), static_cast<int>(aligns[textAdjust_] | Qt::AlignVCenter), item->text);
    }
    const QColor arrow = isEnabled() ? pal.color(QPalette::ButtonText) : qcolor(DisabledLedColor);
    const auto drawButton = [&](const QRect &r, TOrientType dir, bool held) {
        p.fillRect(r, qcolor(colors::BtnFace));
        const QRect face = DrawBevel(p, r, held ? bvLowered : bvRaised, 1, FrameSides{}, pal);
        DrawTriangle(p, held ? face.translated(1, 1) : face, dir, arrow, solidArrow_);
    };
    // Only a mouse press sets heldDirection_, so stepping by keys leaves both buttons raised.
    drawButton(up, orTop, heldDirection_ > 0);
    drawButton(down, orBottom, heldDirection_ < 0);
}

void TTextSpin::mousePressEvent(QMouseEvent *event)
{
    // A second button, or a press while one is already held, goes to the base class.
    if (event->button() != Qt::LeftButton || heldDirection_ != 0) {
        TRahmen::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    const int direction = upButtonRect().contains(pos) ? 1 : (downButtonRect().contains(pos) ? -1 : 0);
    // A press on the text field is dropped.
    if (direction == 0)
        return;
    mouseHeld_ = true;
    heldDirection_ = direction;
    steps_ = 0;
    userStep(direction);
    // With RepSpeed below 50 the repeat never starts.
    if (repSpeed_ >= 50)
        repeat_.setInterval(500);
    update();
}

void TTextSpin::mouseReleaseEvent(QMouseEvent *event)
{
    // While a key press is in progress, the key release ends it, not the mouse.
    if (event->button() != Qt::LeftButton || !mouseHeld_ || keyPress_) {
        TRahmen::mouseReleaseEvent(event);
        return;
    }
    mouseHeld_ = false;
    endPress();
}

// The base class's release hook also ends any press in progress.
void TTextSpin::buttonReleased(bool) { endPress(); }

void TTextSpin::keyPressEvent(QKeyEvent *event)
{
    const int direction = event->key() == Qt::Key_Up ? 1 : (event->key() == Qt::Key_Down ? -1 : 0);
    // While the mouse holds an arrow button, arrow keys pass through to the base class.
    if (direction == 0 || (mouseHeld_ && !keyPress_)) {
        TRahmen::keyPressEvent(event);
        return;
    }
    if (!keyPress_) {
        keyPress_ = true;
        // Only the first press resets steps_, so auto-repeated presses add up to a single
        // onChanged.
        steps_ = 0;
    }
    userStep(direction); // auto-repeated keys step again
    event->accept();
}

void TTextSpin::keyReleaseEvent(QKeyEvent *event)
{
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (!arrow) {
        TRahmen::keyReleaseEvent(event);
        return;
    }
    // Auto-repeat release events are skipped; only the real release ends the press.
    if (!event->isAutoRepeat() && keyPress_)
        endPress();
    event->accept();
}

void TTextSpin::focusOutEvent(QFocusEvent *event)
{
    // After focus is lost the key release would never arrive here, so the press ends now.
    if (keyPress_)
        endPress();
    TRahmen::focusOutEvent(event);
}

QSize TTextSpin::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    return {std::max(12, hint.width() / 2), std::max(12, hint.height() * 2 / 3)};
}

} // namespace kt350
