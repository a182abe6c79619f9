#include "app/data/StoredFilesWindow.h"

#include <QVBoxLayout>

namespace kt350 {

StoredFilesWindow::StoredFilesWindow(const ChildContext &context)
    : panel_(new StoredFilesPanel(this)), logic_(context.world, *panel_)
{
    setObjectName(QStringLiteral("TfMesswert"));
    setWindowTitle(QStringLiteral("Messwertverarbeitung"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel_);
    panel_->attach(logic_);
}

} // namespace kt350
