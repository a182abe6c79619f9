#include "app/main/SysMessageWindow.h"
#include "core/UiText.h"

#include "widgets/WidgetColors.h"
#include "app/main/WindowLayout.h"
#include "core/Format.h"
#include "core/ParaBinding.h"
#include "core/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QTextBlockFormat>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kt350 {

SysMessageWindow::SysMessageWindow(ProgramState &state, SysMessageLog &log, QWidget *parent)
    // A window of the main window (a dialog window that is not modal): a window shown without the
    // keyboard is put below the active one by some window managers, hidden behind the main
    // window; as the main window's own it stays above that one. No minimize button: such a
    // window manager minimizes the main window with it; closed, it comes back with the next
    // red message or from the menu.
    : QWidget(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , state_(state)
    , log_(log)
{
    // Popping up for a message must not take the keyboard from the field the operator types in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("TfSysMeld"));
    mem1_ = new QTextEdit(this);
    mem1_->setObjectName(QStringLiteral("mem1"));
    mem1_->setReadOnly(true);
    // The list runs for weeks: the lines added and taken away must leave no undo history
    // behind, which would grow with every message.
    mem1_->setUndoRedoEnabled(false);
    // A line wider than the window wraps (anywhere, also inside a long path) instead of
    // scrolling the list sideways, which would hide every time stamp; the continuation lines
    // are indented by the width of a time stamp, so the stamps stay a column of their own.
    mem1_->setLineWrapMode(QTextEdit::WidgetWidth);
    mem1_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    mem1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mem1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mem1_->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
    btnSave_ = new QPushButton(this);
    btnSave_->setObjectName(QStringLiteral("btnSave"));
    btnClear_ = new QPushButton(this);
    btnClear_->setObjectName(QStringLiteral("btnClear"));
    btnClose_ = new QPushButton(this);
    btnClose_->setObjectName(QStringLiteral("btnClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSave_);
    buttons->addWidget(btnClear_);
    buttons->addStretch();
    buttons->addWidget(btnClose_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mem1_);
    layout->addLayout(buttons);
    connect(btnSave_, &QPushButton::clicked, this, &SysMessageWindow::Save);
    connect(btnClear_, &QPushButton::clicked, this, [this] { log_.Clear(); });
    connect(btnClose_, &QPushButton::clicked, this, &QWidget::close);
    askSaveFile_ = [](QWidget *p, const QString &proposed) {
        return QFileDialog::getSaveFileName(p, QString(), proposed);
    };
    InitFormVC();
    log_.setView(this);
    for (const auto &line : log_.lines())
        appendLine(line.text, line.colour);
}

void SysMessageWindow::InitFormVC()
{
    setWindowTitle(UiText("KT350 Systemmeldungen"));
    btnSave_->setText(UiText("Sp&eichern"));
    btnClear_->setText(UiText("Liste lös&chen"));
    btnClose_->setText(UiText("S&chließen"));
}

void SysMessageWindow::appendLine(const QString &line, TColor colour)
{
    QTextCursor cursor(mem1_->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat format;
    format.setForeground(ToQColor(colour, palette()));
    QTextBlockFormat block;
    const qreal stamp = QFontMetricsF(mem1_->font()).horizontalAdvance(SysMessageLog::TimeStamp(0));
    block.setLeftMargin(stamp);
    block.setTextIndent(-stamp);
    // counted, not read off the document: an empty first line leaves the document empty
    if (lines_ > 0)
        cursor.insertBlock(block);
    else
        cursor.setBlockFormat(block);
    cursor.insertText(line, format);
    ++lines_;
}

void SysMessageWindow::removeOldestLine()
{
    if (lines_ <= 1) {
        clearLines();
        return;
    }
    --lines_;
    QTextCursor cursor(mem1_->document()->firstBlock());
    cursor.select(QTextCursor::BlockUnderCursor);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void SysMessageWindow::clearLines()
{
    mem1_->clear();
    lines_ = 0;
}

void SysMessageWindow::scrollToBottom()
{
    mem1_->verticalScrollBar()->setValue(mem1_->verticalScrollBar()->maximum());
}

bool SysMessageWindow::isShown() const
{
    return isVisible();
}

void SysMessageWindow::bringToFront()
{
    // Shown without taking the keyboard (WA_ShowWithoutActivating): the operator goes on typing
    // where he was.
    if (!isVisible())
        placeFromSettings();
    if (isMinimized())
        showNormal();
    show();
    // Above the program's windows, but never above a modal dialog: the operator must see it.
    raise();
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this)
        modal->raise();
    state_.WindowOpen[WinSysMessages] = true;
}

int SysMessageWindow::lineCount() const
{
    return lines_;
}

void SysMessageWindow::OpenWindow() { bringToFront(); }

void SysMessageWindow::placeFromSettings()
{
    // the client area in screen coordinates, as StoreWindowLayout takes it
    const QScreen *scr = screen();
    const QSize size = scr ? scr->geometry().size() : QSize(1920, 1080);
    // The stored top is the client area's: the title bar above it stays on the screen.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    RestoreWindowLayout(*this, CheckedChildLayout(state_.ProgPara.Client[WinSysMessages], ClientDefaults()[WinSysMessages],
                                                  size.width(), size.height(), titleBar));
}

void SysMessageWindow::storeGeometry()
{
    StoreWindowLayout(*this, state_.ProgPara.Client[WinSysMessages]);
}

void SysMessageWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    InitFormVC();
    scrollToBottom();
}

void SysMessageWindow::closeEvent(QCloseEvent *event)
{
    if (isVisible())
        storeGeometry();
    state_.WindowOpen[WinSysMessages] = false;
    event->accept();
}

void SysMessageWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SysMessageWindow::Save()
{
    log_.SaveAsRtf(state_.ProgPara.PDebugPath,
                   [this](const QString &proposed) { return askSaveFile_ ? askSaveFile_(this, proposed) : QString(); });
}

} // namespace kt350
