/*
 * Builds the text export panel in the export shell: a read-only, monospaced text area for the
 * records read, with save and clear buttons before the shell's cancel and close buttons. attach
 * connects save and clear to TextExportLogic. The view methods append and clear lines and ask for
 * the file name and for the confirmation to save an incomplete read, each of the last two going to
 * its override instead when one is set.
 */
#include "app/data/TextExportWidgets.h"

#include "data/TextExportLogic.h"
#include "core/UiText.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt350 {

TextExportPanel::TextExportPanel(QWidget *parent) : ExportPanel(parent)
{
    auto *group = group_ = new QGroupBox(this);
    memMeasure_ = new QPlainTextEdit(group);
    memMeasure_->setReadOnly(true);
    // Without wrapping each record keeps to one line; with undo off, appended text builds no undo
    // history.
    memMeasure_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memMeasure_->setUndoRedoEnabled(false);
    // Courier New is tried first; if font matching yields a proportional font instead, the
    // system's fixed-pitch font is used, so the columns of the records line up.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    memMeasure_->setFont(font);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(memMeasure_);

    setContent(group);
    btnSave_ = new QPushButton(this);
    btnClear_ = new QPushButton(this);
    addButton(btnSave_);
    addButton(btnClear_);
    // the operator tabs from the text through the buttons from left to right
    setTabOrder(memMeasure_, btnSave_);
    setTabOrder(btnSave_, btnClear_);
    setTabOrder(btnClear_, cancelButton());
    setTabOrder(cancelButton(), closeButton());
    initTexts();
}

void TextExportPanel::initTexts()
{
    ExportPanel::initTexts();
    group_->setTitle(UiText("Eingelesene Messwerte"));
    memMeasure_->setToolTip(UiText("Hier werden die Messwerte angezeigt\nDas Fenster lässt sich in der Größe verändern"));
    btnSave_->setText(UiText("&Speichern"));
    btnSave_->setToolTip(UiText("Eingelesene Messwerte in Datei speichern"));
    btnClear_->setText(UiText("&Löschen"));
    btnClear_->setToolTip(UiText("Löscht die Messwerte im Anzeigefeld"));
}

void TextExportPanel::attach(TextExportLogic &logic)
{
    attachShell(logic);
    // The lambdas keep a reference to logic, so it must outlive the buttons; in TextExportWindow
    // both are parts of the same window.
    connect(btnSave_, &QPushButton::clicked, this, [&logic] { logic.Save(); });
    connect(btnClear_, &QPushButton::clicked, this, [&logic] { logic.Clear(); });
}

void TextExportPanel::appendLines(const QStringList &lines)
{
    // All lines of one batch go in with a single append.
    memMeasure_->appendPlainText(lines.join(QLatin1Char('\n')));
}

void TextExportPanel::clearLines()
{
    memMeasure_->clear();
}

QString TextExportPanel::askSaveFileName(const QString &folder, const QString &proposedName)
{
    if (saveDialogOverride)
        return saveDialogOverride(folder, proposedName);
    QFileDialog dialog(this, UiText("Speichern der Messwertdaten"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // "CSV" is added only when the typed name has no suffix of its own.
    dialog.setDefaultSuffix(QStringLiteral("CSV"));
    dialog.setNameFilters({UiText("Datenendateien (*.CSV *.csv)"), UiText("Textdateien (*.TXT *.txt)"),
                           UiText("Alle Dateien (*)")});
    dialog.selectFile(proposedName);
    // An empty string tells the caller the operator cancelled; when several files are selected
    // only the first is used.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool TextExportPanel::confirmSaveIncomplete(const QString &text)
{
    if (confirmOverride)
        return confirmOverride(text);
    // Only Yes returns true; No or a box closed without an answer returns false.
    return QMessageBox::warning(this, window()->windowTitle(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

} // namespace kt350
