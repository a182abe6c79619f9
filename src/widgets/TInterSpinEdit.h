#pragma once

#include "core/Clock.h"
#include "widgets/IntervalText.h"
#include "widgets/TSpinButton.h"

#include <QLineEdit>

namespace kt350 {

// An edit for a time of day ("hh:mm:ss") or a duration ("hhhh:mm") with spin buttons.
//
// The field under the caret (hours, minutes, seconds) is selected on click and on entering;
// Left and Right select the previous or next field; Up and Down (keys or spin buttons) step
// the selected field by Increment. Only digits, ":" and control characters may be typed: a
// time is typed as it is shown ("00:00:15", "1:30"). A text without ":" of more than two digits
// is ambiguous (core/InputRules, TimeTextError): leaving keeps it as typed for the window to
// refuse, it is never read as hours. Leaving
// the edit (the focus moving to another control, not to a context menu or another window)
// carries overflowing fields (01:75:00 becomes 02:15:00), clamps to MinValue..MaxValue (when
// they differ), rewrites the text and raises OnExit. Only that range bounds the value: a time
// of day beyond 24 hours stays as it is (the hours wrap at 24 on the up/down steps alone).
// With EditorEnabled false the text is read-only to the operator's own input (typing, paste,
// cut, delete and undo through keys or the context menu, dropping, the middle-button paste):
// only the up/down steps change it.
class TInterSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TInterSpinEdit(QWidget *parent, WidgetTimer *timer);

    TDateTime Value() const;
    void setValue(TDateTime v);
    QString StringValue() const { return text(); }
    // Parses hours, minutes and optional seconds and rewrites the text in the mode's format.
    void setStringValue(const QString &v);
    bool DurationTyp() const { return durationTyp_; }
    void setDurationTyp(bool v);
    TDateTime MinValue() const { return minValue_; }
    void setMinValue(TDateTime v) { minValue_ = v; }
    TDateTime MaxValue() const { return maxValue_; }
    void setMaxValue(TDateTime v) { maxValue_ = v; }
    int Increment() const { return increment_; }
    void setIncrement(int v) { increment_ = v; }
    bool EditorEnabled() const { return editorEnabled_; }
    void setEditorEnabled(bool v) { editorEnabled_ = v; }

    TSpinButton *spinButton() const { return button_; }
    // The field the next up/down step applies to (1 hours, 2 minutes, 3 seconds).
    int currentField() const;
    void selectField(int field);
    void UpClick();
    void DownClick();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void OnChange();
    void OnClick();
    void OnExit();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int fieldCount() const { return durationTyp_ ? 2 : 3; }
    void step(bool up);
    TDateTime clamped(TDateTime v) const;
    void normalize();
    bool acceptsKey(QKeyEvent *event) const;
    void placeButton();

    bool durationTyp_ = false;
    TDateTime minValue_ = 0.0;
    TDateTime maxValue_ = 0.0;
    int increment_ = 1;
    bool editorEnabled_ = true;
    bool inputLocked_ = false; // the line edit is read-only for one input event (EditorEnabled false)
    TSpinButton *button_;
};

} // namespace kt350
