/*
 * Implements the label used as the single status panel. showText sets the window and text colours
 * from the error flag before it sets the text. StatusBarWithLine builds the bar, creates the line
 * and connects the line's double click to the caller's callback.
 */
#include "widgets/StatusLine.h"

#include <QApplication>
#include <QStatusBar>

namespace kt350 {

StatusLine::StatusLine(QWidget *parent) : QLabel(parent)
{
    // Without an auto-filled background, the Window colour set in showText would not be painted.
    setAutoFillBackground(true);
    setTextFormat(Qt::PlainText);
    setMinimumWidth(kMinimumWidth);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The line starts empty, with the normal look.
    showText(QString(), false);
}

void StatusLine::showText(const QString &text, bool error)
{
    error_ = error;
    QPalette p = palette();
    p.setColor(QPalette::Window, error ? QColor(Qt::white) : QApplication::palette(this).color(QPalette::Button));
    p.setColor(QPalette::WindowText, error ? QColor(Qt::red) : QColor(Qt::black));
    setPalette(p);
    setText(text);
}

QSize StatusLine::minimumSizeHint() const
{
    // The width stays at kMinimumWidth whatever the text, so a long text cannot widen the window.
    return {kMinimumWidth, QLabel::minimumSizeHint().height()};
}

void StatusLine::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The signal is emitted before the label's own handling.
    emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

QStatusBar *StatusBarWithLine(StatusLine *&line, std::function<void()> doubleClicked)
{
    auto *bar = new QStatusBar;
    bar->setObjectName(QStringLiteral("stb1"));
    bar->setSizeGripEnabled(false);
    line = new StatusLine;
    line->setObjectName(QStringLiteral("stb1Panel"));
    line->setIndent(2);
    QObject::connect(line, &StatusLine::doubleClicked, bar, std::move(doubleClicked));
    // Stretch 1 lets the line take all the width of the bar.
    bar->addWidget(line, 1);
    return bar;
}

} // namespace kt350
