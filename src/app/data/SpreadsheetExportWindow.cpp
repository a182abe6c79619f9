/*
 * Puts the spreadsheet export panel into a child window, builds the logic over the world and the
 * panel, and makes the close button stop the read before the window closes.
 */
#include "app/data/SpreadsheetExportWindow.h"

#include "core/UiText.h"

#include <QVBoxLayout>

namespace kt350 {

SpreadsheetExportWindow::SpreadsheetExportWindow(const ChildContext &context)
    : panel_(new SpreadsheetExportPanel(this)), logic_(context.world, *panel_)
{
    setObjectName(QStringLiteral("TFormEXCEL"));
    panel_->onInitTexts = [this] { setWindowTitle(UiText("Messwerte nach EXCEL")); };
    panel_->initTexts();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
    panel_->attach(logic_);
    // "S&chließen" stops the read first.
    panel_->onClose = [this] {
        logic_.CancelClicked();
        closeWindow();
    };
}

} // namespace kt350
