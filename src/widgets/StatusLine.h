#pragma once

#include <QLabel>

#include <functional>

class QStatusBar;

namespace kt350 {

// The one-panel status line of a child window: normal texts black on the button face, error
// texts red on white; a double click is announced (the windows clear the line on it). The
// panel is at least kMinimumWidth pixels wide and takes all the width its window gives it; a
// long text never widens the window (it is cut at the panel's end).
class StatusLine : public QLabel {
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 200;

    explicit StatusLine(QWidget *parent = nullptr);

    void showText(const QString &text, bool error);
    bool isError() const { return error_; }

    QSize minimumSizeHint() const override;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool error_ = false;
};

// The status bar "stb1" of a child window holding its one status line "stb1Panel", which is
// returned in `line`; a double click on the line calls `doubleClicked`.
QStatusBar *StatusBarWithLine(StatusLine *&line, std::function<void()> doubleClicked);

} // namespace kt350
