#pragma once

#include <QTimeEdit>

namespace kt350 {

// A time field with its hours, minutes and seconds in sections that takes a time typed as it
// is shown: a typed ":" ends the section and moves on to the next, and the sections after it
// start again from zero, so "1:30" is 01:30:00 and "0:0:15" is 00:00:15. A ":" right after a
// section filled itself up (two digits move on by themselves) is the same ":" and moves no
// further: "00:00:15" is 00:00:15. Digits alone fill the sections in turn ("000015").
class TypedTimeEdit : public QTimeEdit {
public:
    explicit TypedTimeEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    // The sections after `section` (an index) become zero, and the one after it is selected.
    void closeSection(int section);

    bool movedOnByDigit_ = false; // the last key was a digit that filled its section
};

} // namespace kt350
