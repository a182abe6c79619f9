#pragma once

#include <QLabel>

namespace kt350 {

// The one-panel status line of a child window: normal texts black on the button face, error
// texts red on white; a double click is announced (the windows clear the line on it).
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget *parent = nullptr);

    void showText(const QString &text, bool error);
    bool isError() const { return error_; }

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool error_ = false;
};

} // namespace kt350
