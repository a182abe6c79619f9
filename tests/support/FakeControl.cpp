#include "support/FakeControl.h"

#include <utility>

namespace kt350::test {

FakeControl::FakeControl(ControlKind k, QString n)
    : controlKind(k)
    , name(std::move(n))
{
}

QString FakeControl::text() const
{
    return controlKind == ControlKind::TextSpin ? selectedText() : textValue;
}

void FakeControl::setText(const QString &t)
{
    if (controlKind == ControlKind::TextSpin)
        selectText(t);
    else
        textValue = t;
}

bool FakeControl::checked() const
{
    return controlKind == ControlKind::CheckBox && checkedValue;
}

bool FakeControl::setChecked(bool c)
{
    if (controlKind != ControlKind::CheckBox)
        return false;
    checkedValue = c;
    return true;
}

QStringList FakeControl::items() const
{
    return controlKind == ControlKind::TextSpin ? itemList : QStringList();
}

bool FakeControl::setItems(const QStringList &list)
{
    if (controlKind != ControlKind::TextSpin)
        return false;
    itemList = list;
    if (pos >= itemList.size())
        pos = itemList.isEmpty() ? -1 : 0;
    return true;
}

int FakeControl::position() const
{
    return controlKind == ControlKind::TextSpin ? pos : -1;
}

bool FakeControl::setPosition(int p)
{
    if (controlKind != ControlKind::TextSpin || p < 0 || p >= itemList.size())
        return false;
    pos = p;
    return true;
}

QString FakeControl::selectedText() const
{
    if (controlKind != ControlKind::TextSpin || pos < 0 || pos >= itemList.size())
        return {};
    return itemList.at(pos);
}

bool FakeControl::selectText(const QString &t)
{
    if (controlKind != ControlKind::TextSpin)
        return false;
    const int found = static_cast<int>(itemList.indexOf(t));
    if (found < 0)
        return false;
    pos = found;
    return true;
}

TDateTime FakeControl::intervalValue() const
{
    return controlKind == ControlKind::IntervalSpinEdit ? interval : 0;
}

bool FakeControl::setIntervalValue(TDateTime v)
{
    if (controlKind != ControlKind::IntervalSpinEdit)
        return false;
    interval = v;
    return true;
}

TDateTime FakeControl::date() const
{
    return controlKind == ControlKind::DatePicker ? dateValue : 0;
}

bool FakeControl::setDate(TDateTime d)
{
    if (controlKind != ControlKind::DatePicker)
        return false;
    dateValue = d;
    return true;
}

} // namespace kt350::test
