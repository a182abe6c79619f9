/*
 * Builds the stored files panel and implements the StoredFilesView on it for StoredFilesLogic. The
 * left group holds the directory list with its load and delete buttons, the right side holds the
 * field checklist with the text and spreadsheet export buttons, and a status line runs beneath
 * both. attach stores the logic and routes every button, the list's context menu and the status
 * line's double click to it; the logic drives the panel back through resetList, addEntry, the
 * field and status setters and the questions. The list is exactly as wide as its columns, and
 * fitList widens the enclosing MDI window when the list no longer fits.
 */
#include "app/data/StoredFilesWidgets.h"

#include "core/UiText.h"
#include "widgets/StatusLine.h"

#include "data/StoredFilesLogic.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kt350 {

StatusLine *NewDataStatusLine(QWidget *parent)
{
    auto *line = new StatusLine(parent);
    line->setFrameShape(QFrame::Panel);
    line->setFrameShadow(QFrame::Sunken);
    // The height is one line of the current font plus 6 pixels, which leaves room for the sunken
    // frame around the text.
    line->setMinimumHeight(line->fontMetrics().height() + 6);
    line->setTextInteractionFlags(Qt::NoTextInteraction);
    return line;
}

StoredFilesPanel::StoredFilesPanel(QWidget *parent) : QWidget(parent)
{
    dirGroup_ = new QGroupBox(this);
    list_ = new QTreeWidget(dirGroup_);
    list_->setRootIsDecorated(false);
    // Extended selection lets several files be marked at once; selectedEntries returns every
    // selected row.
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setAllColumnsShowFocus(true);
    list_->setUniformRowHeights(true);
    // The operator can sort by clicking a header; resetList starts each new listing sorted
    // ascending by name.
    list_->setSortingEnabled(true);
    // A right click only emits customContextMenuRequested, which attach routes to showPopup.
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Grid lines between the cells; selected rows keep the palette's selection colours.
    list_->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
                                        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
    btnLoad_ = new QPushButton(dirGroup_);
    btnDeleteAll_ = new QPushButton(dirGroup_);
    btnDelete_ = new QPushButton(dirGroup_);
    // Two rows, so that the buttons keep their texts also beside the narrow list without the
    // date column.
    auto *deleteButtons = new QHBoxLayout;
    deleteButtons->addWidget(btnDelete_);
    deleteButtons->addWidget(btnDeleteAll_);
    auto *dirLayout = new QVBoxLayout(dirGroup_);
    dirLayout->addWidget(list_, 1);
    dirLayout->addWidget(btnLoad_);
    dirLayout->addLayout(deleteButtons);

    auto *right = new QWidget(this);
    fieldGroup_ = new QGroupBox(right);
    fields_ = new QListWidget(fieldGroup_);
    auto *fieldLayout = new QVBoxLayout(fieldGroup_);
    fieldLayout->addWidget(fields_);
    btnText_ = new QPushButton(right);
    btnSheet_ = new QPushButton(right);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(fieldGroup_, 1);
    rightLayout->addWidget(btnText_);
    rightLayout->addWidget(btnSheet_);

    auto *top = new QHBoxLayout;
    top->addWidget(dirGroup_, 0);
    top->addSpacing(4);
    top->addWidget(right, 1);
    status_ = NewDataStatusLine(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(top, 1);
    layout->addWidget(status_);
    // resetList(false) gives the empty list its layout with the date hidden, and its width, before
    // any logic is attached.
    resetList(false);
    initTexts();
}

void StoredFilesPanel::initTexts()
{
    if (onInitTexts)
        onInitTexts();
    dirGroup_->setTitle(UiText("Messwertverzeichnis"));
    btnLoad_->setText(UiText("Messwertverzeichnis laden"));
    btnDeleteAll_->setText(UiText("&Alle Dateien löschen"));
    btnDelete_->setText(UiText("Datei löschen"));
    fieldGroup_->setTitle(UiText("Exportierte Felder"));
    btnText_->setText(UiText("in Textdatei"));
    btnSheet_->setText(UiText("nach EXCEL"));
    // Only the captions are renewed here, taken from the layout with the date shown, so the widths
    // and the hidden state set by resetList stay as they are.
    for (int c = ColName; c <= ColDate; ++c)
        list_->headerItem()->setText(c, UiText(DirectoryColumnLayout(c, true).caption));
}

void StoredFilesPanel::attach(StoredFilesLogic &logic)
{
    logic_ = &logic;
    // The lambdas read logic_ at click time; logic_ stays null until attach runs.
    connect(btnLoad_, &QPushButton::clicked, this, [this] { logic_->LoadDirectory(); });
    connect(btnDelete_, &QPushButton::clicked, this, [this] { logic_->DeleteSelected(); });
    connect(btnDeleteAll_, &QPushButton::clicked, this, [this] { logic_->DeleteAll(); });
    connect(btnText_, &QPushButton::clicked, this, [this] { logic_->StartExport(StoredFilesLogic::ExportKind::Text); });
    connect(btnSheet_, &QPushButton::clicked, this, [this] { logic_->StartExport(StoredFilesLogic::ExportKind::Sheet); });
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) { showPopup(pos); });
    connect(status_, &StatusLine::doubleClicked, this, [this] { logic_->statusLine().DoubleClicked(); });
}

void StoredFilesPanel::showPopup(const QPoint &pos)
{
    // The delete caption and the enabled states come from the logic at the moment of the right
    // click, so they match the current selection.
    const StoredFilesLogic::PopupState state = logic_->popupState();
    QMenu menu(this);
    QAction *del = menu.addAction(state.deleteCaption, this, [this] { logic_->DeleteSelected(); });
    del->setEnabled(state.deleteEnabled);
    menu.addAction(UiText("Messwerte in Textdatei"), this,
                   [this] { logic_->StartExport(StoredFilesLogic::ExportKind::Text); })
        ->setEnabled(state.exportEnabled);
    menu.addAction(UiText("Messwerte nach EXCEL"), this,
                   [this] { logic_->StartExport(StoredFilesLogic::ExportKind::Sheet); })
        ->setEnabled(state.exportEnabled);
    // pos is in the viewport's coordinates, as the tree view reports it; exec blocks until the
    // menu closes, and a chosen action's lambda runs before it returns.
    menu.exec(list_->viewport()->mapToGlobal(pos));
}

void StoredFilesPanel::resetList(bool dateShown)
{
    list_->clear();
    // clear() removes only the rows, so the column count and the header are set again for every
    // new listing.
    list_->setColumnCount(4);
    QStringList captions;
    for (int c = ColName; c <= ColDate; ++c) {
        const DirectoryColumnInfo column = DirectoryColumnLayout(c, dateShown);
        captions << UiText(column.caption);
        // Widths go back to the layout's defaults, so a column that addEntry widened in the last
        // listing shrinks again.
        list_->setColumnWidth(c, column.width);
        list_->headerItem()->setTextAlignment(c, column.rightAligned ? Qt::AlignRight | Qt::AlignVCenter
                                                                     : Qt::AlignLeft | Qt::AlignVCenter);
    }
    list_->setHeaderLabels(captions);
    list_->setColumnHidden(ColDate, !dateShown);
    // Without stretching, the last column keeps its set width, which fitList relies on when it
    // sums the column widths.
    list_->header()->setStretchLastSection(false);
    list_->sortByColumn(ColName, Qt::AscendingOrder);
    // The list is exactly as wide as its columns; the group box follows it.
    fitList();
}

void StoredFilesPanel::fitList()
{
    // Example: with shown columns of 120, 60 and 70 pixels and the date hidden, listWidth = 20 +
    // 122 + 62 + 72 + 2 = 278, and the group box gets 302.
    int listWidth = 20;
    for (int c = ColName; c <= ColDate; ++c)
        listWidth += list_->isColumnHidden(c) ? 2 : list_->columnWidth(c) + 2;
    list_->setFixedWidth(listWidth);
    dirGroup_->setFixedWidth(listWidth + 24);
    // The window grows when the list no longer fits beside the field selection.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(w)) {
            // Activating the layout first makes its minimum size reflect the new fixed widths
            // before they are read.
            layout()->activate();
            // The frame's width minus the panel's width is what the frame adds around the panel.
            // Example: frame 600, panel 580, panel minimum 640 gives needed 660, so the frame
            // grows to 660; it is never shrunk here.
            const int needed = frame->width() - width() + layout()->totalMinimumSize().width();
            if (frame->width() < needed)
                frame->resize(needed, frame->height());
            break;
        }
    }
}

void StoredFilesPanel::addEntry(const DirectoryEntry &entry)
{
    // The strings must be in the order ColName, ColCount, ColSize, ColDate, the same order
    // selectedEntries reads them back in.
    auto *item = new QTreeWidgetItem(QStringList{entry.name, entry.count, entry.size, entry.date});
    // Alignment comes from the layout with the date shown, so a row is aligned the same whether or
    // not its date column is visible.
    for (int c = ColName; c <= ColDate; ++c)
        item->setTextAlignment(c, DirectoryColumnLayout(c, true).rightAligned ? Qt::AlignRight | Qt::AlignVCenter
                                                                              : Qt::AlignLeft | Qt::AlignVCenter);
    list_->addTopLevelItem(item);
    // The name column (and a shown date column) grow with their longest text.
    bool grown = false;
    for (int c : {int(ColName), int(ColDate)}) {
        if (list_->isColumnHidden(c))
            continue;
        // A column wants at least its default width, or its text's pixel width plus 14; a name 150
        // pixels wide wants 164 against a default of 120.
        const int wanted = std::max(DirectoryColumnLayout(c, true).width,
                                    list_->fontMetrics().horizontalAdvance(item->text(c)) + 14);
        // Columns only grow here, so fitList runs only for an entry that widened a column, not for
        // every entry.
        if (wanted > list_->columnWidth(c)) {
            list_->setColumnWidth(c, wanted);
            grown = true;
        }
    }
    if (grown)
        fitList();
}

std::vector<DirectoryEntry> StoredFilesPanel::selectedEntries() const
{
    std::vector<DirectoryEntry> out;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list_->topLevelItem(i);
        if (item->isSelected())
            out.push_back({item->text(ColName), item->text(ColCount), item->text(ColSize), item->text(ColDate)});
    }
    return out;
}

void StoredFilesPanel::focusLastEntry()
{
    const int n = list_->topLevelItemCount();
    // With an empty list nothing is focused and the selection stays as it is.
    if (n == 0)
        return;
    list_->setFocus();
    // Clearing first leaves the last row as the only selected row.
    list_->clearSelection();
    QTreeWidgetItem *last = list_->topLevelItem(n - 1);
    list_->setCurrentItem(last);
    last->setSelected(true);
    list_->scrollToItem(last);
}

void StoredFilesPanel::setFileButtonsEnabled(bool enabled)
{
    for (QPushButton *b : {btnDeleteAll_, btnSheet_, btnText_, btnDelete_})
        b->setEnabled(enabled);
}

void StoredFilesPanel::setFieldItems(const QStringList &items)
{
    fields_->clear();
    for (const QString &text : items) {
        auto *item = new QListWidgetItem(text, fields_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
}

void StoredFilesPanel::setFieldChecked(int item, bool checked)
{
    // An index out of range is ignored, because item() returns null for it.
    if (QListWidgetItem *i = fields_->item(item))
        i->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool StoredFilesPanel::isFieldChecked(int item) const
{
    const QListWidgetItem *i = fields_->item(item);
    // An index out of range reads as unchecked.
    return i && i->checkState() == Qt::Checked;
}

void StoredFilesPanel::setStatusText(const QString &text, bool error)
{
    status_->showText(QLatin1Char(' ') + text, error);
}

bool StoredFilesPanel::confirm(const QString &text, bool warning)
{
    if (confirmOverride)
        return confirmOverride(text, warning);
    // warning only changes the icon; both boxes offer Yes and No, and any result but Yes,
    // including a closed box, returns false.
    const auto answer = warning ? QMessageBox::warning(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No)
                                : QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes;
}

RetryAnswer StoredFilesPanel::askRetry(const QString &text)
{
    if (retryOverride)
        return retryOverride(text);
    // The question is asked at a tick of the device link: a box run in a loop of its own here
    // would stop all polling until the operator answers. It is shown and answers later.
    if (retryBox_)
        return RetryAnswer::Later;
    auto *box = new QMessageBox(QMessageBox::Critical, windowTitle(), text, QMessageBox::Abort | QMessageBox::Retry, this);
    // The box deletes itself when closed, which makes the QPointer retryBox_ null again, so the
    // next askRetry can show a new box.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Application modality blocks input to the other windows but not the event loop, so the device
    // link keeps ticking while the box is shown.
    box->setWindowModality(Qt::ApplicationModal);
    retryBox_ = box;
    connect(box, &QMessageBox::finished, this, [this, box] {
        const QMessageBox::StandardButton button = box->standardButton(box->clickedButton());
        // A box closed without Abort or Retry being pressed maps to Other.
        const RetryAnswer answer = button == QMessageBox::Abort   ? RetryAnswer::Abort
                                   : button == QMessageBox::Retry ? RetryAnswer::Retry
                                                                  : RetryAnswer::Other;
        // Without an attached logic the answer is dropped.
        if (logic_)
            logic_->reader().AnswerRetry(answer);
    });
    box->show();
    return RetryAnswer::Later;
}

} // namespace kt350
