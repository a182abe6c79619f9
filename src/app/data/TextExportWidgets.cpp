#include "app/data/TextExportWidgets.h"

#include "app/data/StoredFilesWidgets.h"
#include "data/TextExportLogic.h"
#include "widgets/StatusLine.h"

#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt350 {

TextExportPanel::TextExportPanel(QWidget *parent) : QWidget(parent)
{
    auto *group = new QGroupBox(QStringLiteral("Eingelesene Messwerte"), this);
    memMeasure_ = new QPlainTextEdit(group);
    memMeasure_->setReadOnly(true);
    memMeasure_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memMeasure_->setUndoRedoEnabled(false);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    memMeasure_->setFont(font);
    memMeasure_->setToolTip(
        QStringLiteral("Hier werden die Messwerte angezeigt\nDas Fenster lässt sich in der Größe verändern"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(memMeasure_);

    pb1_ = new QProgressBar(this);
    pb1_->setRange(0, 100);
    pb1_->setVisible(false);
    btnSave_ = new QPushButton(QStringLiteral("&Speichern"), this);
    btnSave_->setToolTip(QStringLiteral("Eingelesene Messwerte in Datei speichern"));
    btnClear_ = new QPushButton(QStringLiteral("&Löschen"), this);
    btnClear_->setToolTip(QStringLiteral("Löscht die Messwerte im Anzeigefeld"));
    btnCancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnClose_ = new QPushButton(QStringLiteral("S&chließen"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(pb1_, 1);
    buttons->addWidget(btnSave_);
    buttons->addWidget(btnClear_);
    buttons->addWidget(btnCancel_);
    buttons->addWidget(btnClose_);

    status_ = NewDataStatusLine(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    layout->addWidget(status_);
}

void TextExportPanel::attach(TextExportLogic &logic)
{
    logic_ = &logic;
    connect(btnSave_, &QPushButton::clicked, this, [this] { logic_->Save(); });
    connect(btnClear_, &QPushButton::clicked, this, [this] { logic_->Clear(); });
    connect(btnCancel_, &QPushButton::clicked, this, [this] { logic_->CancelClicked(); });
    connect(btnClose_, &QPushButton::clicked, this, [this] {
        if (onClose)
            onClose();
    });
    connect(status_, &StatusLine::doubleClicked, this, [this] { logic_->CLS(); });
}

void TextExportPanel::appendLines(const QStringList &lines)
{
    memMeasure_->appendPlainText(lines.join(QLatin1Char('\n')));
}

void TextExportPanel::clearLines()
{
    memMeasure_->clear();
}

void TextExportPanel::setProgressVisible(bool visible)
{
    pb1_->setVisible(visible);
}

void TextExportPanel::setProgress(int percent)
{
    pb1_->setValue(percent);
}

void TextExportPanel::setStatusText(const QString &text, bool error)
{
    status_->showText(QLatin1Char(' ') + text, error);
}

QString TextExportPanel::askSaveFileName(const QString &folder, const QString &proposedName)
{
    if (saveDialogOverride)
        return saveDialogOverride(folder, proposedName);
    QFileDialog dialog(this, QStringLiteral("Speichern der Messwertdaten"), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("CSV"));
    dialog.setNameFilters({QStringLiteral("Datenendateien (*.CSV *.csv)"), QStringLiteral("Textdateien (*.TXT *.txt)"),
                           QStringLiteral("Alle Dateien (*)")});
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace kt350
