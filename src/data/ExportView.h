#pragma once

#include <QString>

namespace kt350 {

// What every export window's logic needs of its window: the progress bar and the status line.
class ExportView {
public:
    virtual ~ExportView() = default;
    // Loads the window's texts in the program language in use.
    virtual void initTexts() {}
    virtual void setProgressVisible(bool visible) = 0;
    virtual void setProgress(int percent) = 0;
    virtual void setStatusText(const QString &text, bool error) = 0;
};

} // namespace kt350
