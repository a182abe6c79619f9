/*
 * Shows the program's messages and questions as Qt message boxes, each titled "KT350" and modal to
 * the given parent.
 */
#include "app/main/Dialogs.h"

#include <QMessageBox>

namespace kt350 {

void MessageBoxDialogs::showMessage(QWidget *parent, const QString &text)
{
    QMessageBox::information(parent, QStringLiteral("KT350"), text);
}

bool MessageBoxDialogs::askYesNo(QWidget *parent, const QString &text)
{
    // No is the default button, so Enter answers false.
    return QMessageBox::question(parent, QStringLiteral("KT350"), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

bool MessageBoxDialogs::askOkCancel(QWidget *parent, const QString &text)
{
    // Cancel is the default; only Ok returns true.
    return QMessageBox::warning(parent, QStringLiteral("KT350"), text, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel)
        == QMessageBox::Ok;
}

} // namespace kt350
