#pragma once

#include "data/ExportView.h"

#include <QString>
#include <QStringList>

namespace kt350 {

// What the text export logic needs of its window, besides the export shell's progress bar and
// status line.
class TextExportView : public virtual ExportView {
public:
    // The text area: append lines (one batch), or empty it.
    virtual void appendLines(const QStringList &lines) = 0;
    virtual void clearLines() = 0;
    // The save dialog; an empty name when the operator cancelled it.
    virtual QString askSaveFileName(const QString &folder, const QString &proposedName) = 0;
    // Yes/No question before an incomplete export is saved; true to save it.
    virtual bool confirmSaveIncomplete(const QString &text) = 0;
};

} // namespace kt350
