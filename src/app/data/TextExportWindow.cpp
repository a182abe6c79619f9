#include "app/data/TextExportWindow.h"

#include "app/main/MainWindow.h"
#include "data/StoredFilesLogic.h"
#include "world/ClientWindows.h"

#include <QVBoxLayout>

namespace kt350 {

TextExportWindow::TextExportWindow(const ChildContext &context)
    : panel_(new TextExportPanel(this)), logic_(context.world, *panel_)
{
    setWindowTitle(QStringLiteral("Messwerte in Text-Format exportieren"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
    panel_->attach(logic_);
    panel_->onClose = [this] { closeWindow(); };
    // "Abbrechen" stops the read of the stored-files window.
    logic_.setAbortHandler([this] {
        auto *main = qobject_cast<MainWindow *>(window());
        if (!main)
            return;
        if (auto *files = dynamic_cast<StoredFilesLogic *>(main->logic().clients().logic(WinStoredFiles)))
            files->RequestAbort();
    });
}

} // namespace kt350
