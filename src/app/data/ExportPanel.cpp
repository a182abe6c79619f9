/*
 * Builds the shell shared by the export windows: a vertical layout holding the button row and the
 * status line, into which a subclass inserts its content above and its own buttons before
 * "Abbrechen". "S&chließen" is wired in the constructor to onClose. "Abbrechen" and a double click
 * on the status line reach the logic only after attachShell.
 */
#include "app/data/ExportPanel.h"

#include "app/data/StoredFilesWidgets.h"
#include "core/UiText.h"
#include "data/ExportWindowLogic.h"
#include "widgets/StatusLine.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt350 {

ExportPanel::ExportPanel(QWidget *parent) : QWidget(parent)
{
    pb1_ = new QProgressBar(this);
    pb1_->setRange(0, 100);
    // Hidden until the logic asks for it through setProgressVisible.
    pb1_->setVisible(false);
    btnCancel_ = new QPushButton(this);
    btnClose_ = new QPushButton(this);
    buttons_ = new QHBoxLayout;
    // Stretch 1 lets the progress bar take the row's free width, pushing the buttons to the right.
    buttons_->addWidget(pb1_, 1);
    buttons_->addWidget(btnCancel_);
    buttons_->addWidget(btnClose_);

    status_ = NewDataStatusLine(this);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(4, 4, 4, 0);
    layout_->addLayout(buttons_);
    layout_->addWidget(status_);
    connect(btnClose_, &QPushButton::clicked, this, [this] {
        if (onClose)
            onClose();
    });
}

void ExportPanel::initTexts()
{
    if (onInitTexts)
        onInitTexts();
    btnCancel_->setText(UiText("Abbrechen"));
    btnClose_->setText(UiText("S&chließen"));
}

void ExportPanel::setContent(QWidget *content)
{
    // Index 0 puts the content above the button row; each call inserts at the top, so a second
    // call would go above the first.
    layout_->insertWidget(0, content, 1);
}

void ExportPanel::addButton(QPushButton *button)
{
    // Inserting at Cancel's current index keeps earlier added buttons in order: A then B gives A,
    // B, Abbrechen, S&chließen.
    buttons_->insertWidget(buttons_->indexOf(btnCancel_), button);
}

void ExportPanel::attachShell(ExportWindowLogic &logic)
{
    // The logic is captured by reference, so it must live as long as the panel's connections.
    connect(btnCancel_, &QPushButton::clicked, this, [&logic] { logic.CancelClicked(); });
    connect(status_, &StatusLine::doubleClicked, this, [&logic] { logic.CLS(); });
}

void ExportPanel::setProgressVisible(bool visible)
{
    pb1_->setVisible(visible);
}

void ExportPanel::setProgress(int percent)
{
    pb1_->setValue(percent);
}

void ExportPanel::setStatusText(const QString &text, bool error)
{
    // A leading space keeps the text off the status line's edge.
    status_->showText(QLatin1Char(' ') + text, error);
}

} // namespace kt350
