#pragma once

#include <QString>
#include <QStringList>

namespace kt350 {

// What the text configuration logic needs of its window. The window implements it over its
// widgets; tests implement it with plain members.
class TextConfigView {
public:
    virtual ~TextConfigView() = default;

    // The memo: one entry per line.
    virtual QStringList memoLines() const = 0;
    virtual void setMemoLines(const QStringList &lines) = 0;
    // While a transfer runs the list is locked: memo read-only, "Datei laden" and
    // "Liste löschen" disabled, "Abbrechen" shown.
    virtual void setTransferLocked(bool locked) = 0;
    virtual void setStartEnabled(bool enabled) = 0;
    virtual void setProgress(int position, int maximum) = 0;
    // panSatzNr
    virtual void setLineText(const QString &text) = 0;
    // Captions and hints from the texts of the current language.
    virtual void initTexts() = 0;

    // A yes/no question before loading a doubtful file; true: go on.
    virtual bool confirm(const QString &question) = 0;
    // File dialogs; an empty result means cancelled.
    virtual QString chooseOpenFile(const QString &directory) = 0;
    virtual QString chooseSaveFile(const QString &directory, const QString &proposedName) = 0;
};

} // namespace kt350
