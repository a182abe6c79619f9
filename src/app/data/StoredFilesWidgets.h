#pragma once

#include "data/StoredFilesView.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <functional>

class QGroupBox;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace kt350 {

class StatusLine;

class StoredFilesLogic;

// The status line of the data windows, as a sunken panel.
StatusLine *NewDataStatusLine(QWidget *parent);

// The controls of the stored measurement files window and the StoredFilesView over them.
class StoredFilesPanel : public QWidget, public StoredFilesView {
public:
    explicit StoredFilesPanel(QWidget *parent = nullptr);

    void attach(StoredFilesLogic &logic);

    // StoredFilesView
    void initTexts() override;
    void resetList(bool dateShown) override;
    void addEntry(const DirectoryEntry &entry) override;
    std::vector<DirectoryEntry> selectedEntries() const override;
    void focusLastEntry() override;
    void setFileButtonsEnabled(bool enabled) override;
    void setFieldItems(const QStringList &items) override;
    void setFieldChecked(int item, bool checked) override;
    bool isFieldChecked(int item) const override;
    void setStatusText(const QString &text, bool error) override;
    bool confirm(const QString &text, bool warning) override;
    // Shows the question and answers `Later` (the box's button goes to the read loop).
    RetryAnswer askRetry(const QString &text) override;

    // Sets the texts that lie outside the panel (the window's caption) with the panel's own.
    std::function<void()> onInitTexts;

    // Test seams: answer the modal questions without a dialog.
    std::function<bool(const QString &, bool)> confirmOverride;
    std::function<RetryAnswer(const QString &)> retryOverride;

    QTreeWidget *list() const { return list_; }
    QListWidget *fields() const { return fields_; }
    QPushButton *loadButton() const { return btnLoad_; }
    QPushButton *textButton() const { return btnText_; }
    QPushButton *sheetButton() const { return btnSheet_; }
    QPushButton *deleteButton() const { return btnDelete_; }
    QPushButton *deleteAllButton() const { return btnDeleteAll_; }
    StatusLine *statusLine() const { return status_; }

private:
    void showPopup(const QPoint &pos);
    // Makes the list exactly as wide as its columns and the window wide enough for it.
    void fitList();

    StoredFilesLogic *logic_ = nullptr;
    QPointer<QMessageBox> retryBox_; // the reply-deadline question while it is on the screen
    QGroupBox *dirGroup_;
    QGroupBox *fieldGroup_;
    QTreeWidget *list_;
    QListWidget *fields_;
    QPushButton *btnLoad_;
    QPushButton *btnDeleteAll_;
    QPushButton *btnDelete_;
    QPushButton *btnText_;
    QPushButton *btnSheet_;
    StatusLine *status_;
};

} // namespace kt350
