/*
 * Builds the text configuration window: a memo for the configuration lines, six buttons, a
 * progress bar and a text label beside it. The TextConfigLogic is created in the constructor
 * before any signal is connected, and each button click goes to one of its handlers. The logic
 * drives the widgets back through the view methods below. The settingLines_ flag keeps lines
 * written by setMemoLines from reaching the logic as edits. The file choosers and the question box
 * fall back to real dialogs only when no replacement is set.
 */
#include "app/service/TextConfigWindow.h"

#include "core/UiText.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt350 {

TextConfigWindow::TextConfigWindow(const ChildContext &context)
{
    setObjectName(QStringLiteral("Tftc"));
    lblKonfdaten_ = new QLabel(this);
    lblKonfdaten_->setObjectName(QStringLiteral("lblKonfdaten"));
    memK_ = new QPlainTextEdit(this);
    memK_->setObjectName(QStringLiteral("memK"));
    memK_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memK_->setLineWrapMode(QPlainTextEdit::NoWrap);
    lblKonfdaten_->setBuddy(memK_);

    auto button = [this](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    btnLoad_ = button("btnLoad");
    btnStart_ = button("btnStart");
    btnSave_ = button("btnSave");
    btnClear_ = button("btnClear");
    btnCancel_ = button("btnCancel");
    btnClose_ = button("btnClose");
    // Cancel is shown only while a transfer holds the lock; see setTransferLocked.
    btnCancel_->hide();

    pb1_ = new QProgressBar(this);
    pb1_->setObjectName(QStringLiteral("pb1"));
    pb1_->setTextVisible(false);
    // A 0..0 range would make the bar a busy indicator. Raising the maximum leaves it at 0..1 with
    // value 0, an empty bar.
    pb1_->setRange(0, 0);
    pb1_->setMaximum(1);
    pb1_->setValue(0);
    panSatzNr_ = new QLabel(this);
    panSatzNr_->setObjectName(QStringLiteral("panSatzNr"));
    panSatzNr_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panSatzNr_->setAlignment(Qt::AlignCenter);
    panSatzNr_->setMinimumWidth(110);

    auto *buttons = new QGridLayout;
    buttons->addWidget(btnLoad_, 0, 0);
    buttons->addWidget(btnSave_, 0, 1);
    buttons->addWidget(btnClear_, 0, 2);
    buttons->addWidget(btnStart_, 1, 0);
    buttons->addWidget(btnCancel_, 1, 1);
    buttons->addWidget(btnClose_, 1, 2);
    auto *progress = new QHBoxLayout;
    progress->addWidget(pb1_, 1);
    progress->addWidget(panSatzNr_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblKonfdaten_);
    layout->addWidget(memK_, 1);
    layout->addLayout(progress);
    layout->addLayout(buttons);

    // The logic must exist before the connections, whose lambdas call it; the texts are set last.
    logic_ = std::make_unique<TextConfigLogic>(context.world, *this);
    connect(btnLoad_, &QPushButton::clicked, this, [this] { logic_->LoadClick(); });
    connect(btnSave_, &QPushButton::clicked, this, [this] { logic_->SaveClick(); });
    connect(btnClear_, &QPushButton::clicked, this, [this] { logic_->ClearClick(); });
    connect(btnStart_, &QPushButton::clicked, this, [this] { logic_->StartClick(); });
    connect(btnCancel_, &QPushButton::clicked, this, [this] { logic_->CancelClick(); });
    connect(btnClose_, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(memK_, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingLines_)
            logic_->MemoChanged();
    });
    initTexts();
}

TextConfigWindow::~TextConfigWindow() = default;

void TextConfigWindow::setChoosers(OpenChooser open, SaveChooser save)
{
    openChooser_ = std::move(open);
    saveChooser_ = std::move(save);
}

QStringList TextConfigWindow::memoLines() const
{
    // one entry per line of the memo, so that a file's lines come back unchanged; an empty
    // memo has none
    const QString text = memK_->toPlainText();
    // Splitting alone would give one empty entry for an empty memo. A memo ending in a line break
    // keeps an empty last entry: "a", break, "b", break gives three entries.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TextConfigWindow::setMemoLines(const QStringList &lines)
{
    // The flag is raised around setPlainText so the textChanged signal it emits does not call
    // MemoChanged.
    settingLines_ = true;
    memK_->setPlainText(lines.join(QLatin1Char('\n')));
    settingLines_ = false;
}

void TextConfigWindow::setTransferLocked(bool locked)
{
    // While locked, the memo is read-only, Load and Clear are disabled and Cancel is shown. Save
    // and Start are not touched here.
    memK_->setReadOnly(locked);
    btnLoad_->setEnabled(!locked);
    btnClear_->setEnabled(!locked);
    btnCancel_->setVisible(locked);
}

void TextConfigWindow::setStartEnabled(bool enabled)
{
    btnStart_->setEnabled(enabled);
}

void TextConfigWindow::setProgress(int position, int maximum)
{
    // The maximum is at least 1 so the bar never falls back to busy mode, and the value is capped
    // at it. Position 7 of 5 shows 5 of 5, and a maximum of 0 becomes 1.
    pb1_->setMaximum(std::max(maximum, 1));
    pb1_->setValue(std::min(position, std::max(maximum, 1)));
}

void TextConfigWindow::setLineText(const QString &text)
{
    panSatzNr_->setText(text);
}

void TextConfigWindow::initTexts()
{
    setWindowTitle(UiText("Konfiguration über Textdateien"));
    lblKonfdaten_->setText(UiText("Konfigurationsdaten"));
    memK_->setToolTip(UiText("Die Konfigurationsdaten werden hier angezeigt"));
    btnLoad_->setText(UiText("Datei laden"));
    btnStart_->setText(UiText("Übertragen"));
    btnSave_->setText(UiText("&Speichern"));
    btnClear_->setText(UiText("Liste lös&chen"));
    btnClose_->setText(UiText("S&chließen"));
    btnCancel_->setText(UiText("Abbrechen"));
}

bool TextConfigWindow::confirm(const QString &question)
{
    // A set override answers instead of the message box.
    if (confirmOverride)
        return confirmOverride(question);
    return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

QString TextConfigWindow::chooseOpenFile(const QString &directory)
{
    if (openChooser_)
        return openChooser_(directory);
    // The dialog title reuses the Load button's caption. Cancelling or selecting nothing returns
    // an empty string.
    QFileDialog dialog(this, btnLoad_->text(), directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("KTC"));
    dialog.setNameFilters({UiText("KT350 KonfigDateien (*.KTC *.ktc)"), UiText("Text Dateien (*.txt *.TXT)"), UiText("Alle Dateien (*)")});
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first() : QString();
}

QString TextConfigWindow::chooseSaveFile(const QString &directory, const QString &proposedName)
{
    if (saveChooser_)
        return saveChooser_(directory, proposedName);
    QFileDialog dialog(this, UiText("Speichern", "title of the save dialog"), directory);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("KTC"));
    dialog.selectFile(proposedName);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first() : QString();
}

void TextConfigWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape closes the window; other keys go on to QWidget's handling.
    if (event->key() == Qt::Key_Escape) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kt350
