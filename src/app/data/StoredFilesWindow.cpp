/*
 * Puts the stored files panel into a child window, builds StoredFilesLogic over the world and the
 * panel, sets the window caption, and connects the panel to the logic.
 */
#include "app/data/StoredFilesWindow.h"

#include "core/UiText.h"

#include <QVBoxLayout>

namespace kt350 {

StoredFilesWindow::StoredFilesWindow(const ChildContext &context)
    : panel_(new StoredFilesPanel(this)), logic_(context.world, *panel_)
{
    setObjectName(QStringLiteral("TfMesswert"));
    panel_->onInitTexts = [this] { setWindowTitle(UiText("Messwertverarbeitung")); };
    panel_->initTexts();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
    panel_->attach(logic_);
}

} // namespace kt350
