/*
 * Lets a typed ":" close the current time section. closeSection commits the digits typed so far,
 * zeroes every later section and selects the next one. keyPressEvent records in movedOnByDigit_
 * whether the last digit advanced the section by itself. If it did, a following ":" closes that
 * earlier section instead. Focus-in clears the flag.
 */
#include "widgets/TypedTimeEdit.h"

#include <QKeyEvent>

namespace kt350 {

namespace {

// The time with the given section set to zero.
QTime Zeroed(const QTime &time, QDateTimeEdit::Section section)
{
    switch (section) {
    case QDateTimeEdit::MinuteSection:
        return QTime(time.hour(), 0, time.second());
    case QDateTimeEdit::SecondSection:
        return QTime(time.hour(), time.minute(), 0);
    case QDateTimeEdit::MSecSection:
        // Rebuilding from hours, minutes and seconds drops the milliseconds.
        return QTime(time.hour(), time.minute(), time.second());
    default:
        return time;
    }
}

} // namespace

TypedTimeEdit::TypedTimeEdit(QWidget *parent) : QTimeEdit(parent) {}

void TypedTimeEdit::closeSection(int section)
{
    interpretText(); // the digits typed into the section so far
    QTime time = this->time();
    // Closing the hours of 01:45:20 gives 01:00:00.
    for (int i = section + 1; i < sectionCount(); ++i)
        time = Zeroed(time, sectionAt(i));
    setTime(time);
    if (section + 1 < sectionCount()) {
        setCurrentSectionIndex(section + 1);
        setSelectedSection(sectionAt(section + 1));
    }
}

void TypedTimeEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // Shift and keypad modifiers are allowed, since ":" often needs Shift.
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (plain && text == QLatin1String(":") && !isReadOnly()) {
        const int section = currentSectionIndex();
        // after a section filled itself up the ":" closes that one, not the next
        closeSection(movedOnByDigit_ ? section - 1 : section);
        movedOnByDigit_ = false;
        event->accept();
        return;
    }
    const int before = currentSectionIndex();
    QTimeEdit::keyPressEvent(event);
    // Taken after the base class handled the key: true only when a single plain digit moved the
    // current section forward.
    movedOnByDigit_ = plain && text.size() == 1 && text.at(0).isDigit() && currentSectionIndex() > before;
}

void TypedTimeEdit::focusInEvent(QFocusEvent *event)
{
    movedOnByDigit_ = false;
    QTimeEdit::focusInEvent(event);
}

} // namespace kt350
