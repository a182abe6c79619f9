#pragma once

#include "data/MeasurementDirectory.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kt350 {

// Answer of the question asked when the instrument stays silent during a read. `Later`: the
// question is on the screen and its answer comes through StoredFileReader::AnswerRetry, so that
// the program goes on polling and receiving while the operator thinks.
enum class RetryAnswer { Abort, Retry, Other, Later };

// What the stored-files logic needs of its window. The window implements it over its widgets;
// tests implement it with plain members.
class StoredFilesView {
public:
    virtual ~StoredFilesView() = default;

    // Directory list: remove all entries and lay the columns out (date column shown or not).
    // Loads the window's texts in the program language in use.
    virtual void initTexts() {}
    virtual void resetList(bool dateShown) = 0;
    virtual void addEntry(const DirectoryEntry &entry) = 0;
    // The selected entries, in list order.
    virtual std::vector<DirectoryEntry> selectedEntries() const = 0;
    // Focus to the list, select its last entry and scroll it into view.
    virtual void focusLastEntry() = 0;
    // "&Alle Dateien löschen", "nach EXCEL", "in Textdatei", "Datei löschen".
    virtual void setFileButtonsEnabled(bool enabled) = 0;

    // Field selection "Exportierte Felder".
    virtual void setFieldItems(const QStringList &items) = 0;
    virtual void setFieldChecked(int item, bool checked) = 0;
    virtual bool isFieldChecked(int item) const = 0;

    // The window's status line (error: red on white, else black on button face).
    virtual void setStatusText(const QString &text, bool error) = 0;

    // Yes/No confirmation (warning icon when `warning`), modal; the Abort/Retry error question,
    // answered at once or `Later` (one question at a time).
    virtual bool confirm(const QString &text, bool warning) = 0;
    virtual RetryAnswer askRetry(const QString &text) = 0;
};

} // namespace kt350
