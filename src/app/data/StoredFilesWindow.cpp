#include "app/data/StoredFilesWindow.h"

#include "app/main/MainWindow.h"
#include "world/ClientWindows.h"

#include <QVBoxLayout>

namespace kt350 {

namespace {

// The export windows are child windows of the same main window.
ClientWindows *Clients(QWidget *view)
{
    auto *main = qobject_cast<MainWindow *>(view->window());
    return main ? &main->logic().clients() : nullptr;
}

StoredRecordConsumer *Consumer(QWidget *view, int id)
{
    ClientWindows *clients = Clients(view);
    return clients ? dynamic_cast<StoredRecordConsumer *>(clients->logic(WindowId(id))) : nullptr;
}

} // namespace

StoredFilesWindow::StoredFilesWindow(const ChildContext &context)
    : panel_(new StoredFilesPanel(this)), logic_(context.world, *panel_)
{
    setWindowTitle(QStringLiteral("Messwertverarbeitung"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
    panel_->attach(logic_);

    StoredFilesLogic::Hooks hooks;
    hooks.openExportWindow = [this](int id) -> StoredRecordConsumer * {
        if (auto *main = qobject_cast<MainWindow *>(window()))
            main->OpenClient(WindowId(id));
        return Consumer(this, id);
    };
    hooks.exportWindow = [this](int id) { return Consumer(this, id); };
    hooks.closeExportWindow = [this](int id) {
        if (ClientWindows *clients = Clients(this))
            if (ClientFrame *frame = clients->frame(WindowId(id)))
                frame->closeFrame();
    };
    logic_.setHooks(std::move(hooks));
}

} // namespace kt350
