/*
 * Puts the text export panel into a child window, builds TextExportLogic over the world and the
 * panel, and closes the window directly when its close button is pressed.
 */
#include "app/data/TextExportWindow.h"
#include "core/UiText.h"

#include <QVBoxLayout>

namespace kt350 {

TextExportWindow::TextExportWindow(const ChildContext &context)
    : panel_(new TextExportPanel(this)), logic_(context.world, *panel_)
{
    setObjectName(QStringLiteral("TfExptext"));
    panel_->onInitTexts = [this] { setWindowTitle(UiText("Messwerte in Text-Format exportieren")); };
    panel_->initTexts();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
    panel_->attach(logic_);
    panel_->onClose = [this] { closeWindow(); };
}

} // namespace kt350
