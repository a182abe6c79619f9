#pragma once

#include <QString>
#include <QStringList>

namespace kt350 {

// What the text export logic needs of its window.
class TextExportView {
public:
    virtual ~TextExportView() = default;
    // The text area: append lines (one batch), or empty it.
    virtual void appendLines(const QStringList &lines) = 0;
    virtual void clearLines() = 0;
    virtual void setProgressVisible(bool visible) = 0;
    virtual void setProgress(int percent) = 0;
    virtual void setStatusText(const QString &text, bool error) = 0;
    // The save dialog; an empty name when the operator cancelled it.
    virtual QString askSaveFileName(const QString &folder, const QString &proposedName) = 0;
};

} // namespace kt350
