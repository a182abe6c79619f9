#pragma once

#include <QLabel>

namespace kt350 {

// The one panel (at least 200 pixels, to the end of the bar) of the live display's status bar: normal texts black on the
// button face, errors red on white; a double click asks to clear it.
class LiveStatusLine : public QLabel {
    Q_OBJECT
public:
    explicit LiveStatusLine(QWidget *parent = nullptr);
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
