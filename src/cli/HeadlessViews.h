#pragma once

#include "data/SpreadsheetExportView.h"
#include "data/StoredFilesView.h"
#include "data/TextExportView.h"
#include "status/DeviceStatusView.h"
#include "world/ClientWindows.h"

#include <QString>

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace kt350 {

// The windows of the command line: the logic classes of the program's windows run over these
// views, which keep what a window would show and answer its questions as a script wants.

// The device status area: the panel texts.
class HeadlessStatusView final : public DeviceStatusView {
public:
    void setPanelText(StatusPanel panel, const QString &text) override { panels[panel] = text; }
    void setPanelColors(StatusPanel, TColor, TColor) override {}
    void setValueFontColor(TColor) override {}
    void setClimateVisible(bool visible) override { climate = visible; }
    bool climateVisible() const override { return climate; }
    void setDeviceButtonsEnabled(bool) override {}
    void setRecordingDisplay(bool on) override { recording = on; }
    void setIntervalLed(bool, bool, TColor) override {}

    // The text of a panel without the blanks around it; empty when never shown.
    QString text(StatusPanel panel) const;

    std::map<StatusPanel, QString> panels;
    bool climate = false;
    bool recording = false;
};

// The stored-files window: the directory as a list, one entry selected by the command, the
// fields checked as the settings file says. A silent instrument is asked again `retries` times.
class HeadlessFilesView final : public StoredFilesView {
public:
    using StatusSink = std::function<void(const QString &text, bool error)>;

    void resetList(bool dateShown) override;
    void addEntry(const DirectoryEntry &e) override { entries.push_back(e); }
    std::vector<DirectoryEntry> selectedEntries() const override;
    void focusLastEntry() override {}
    void setFileButtonsEnabled(bool) override {}
    void setFieldItems(const QStringList &) override {}
    void setFieldChecked(int item, bool checked) override;
    bool isFieldChecked(int item) const override;
    void setStatusText(const QString &text, bool error) override;
    bool confirm(const QString &, bool) override { return false; } // the command line deletes nothing
    RetryAnswer askRetry(const QString &text) override;

    std::vector<DirectoryEntry> entries;
    bool dateShown = false;
    int selected = -1;
    int retries = 0;
    int retriesAsked = 0;
    StatusSink status;

private:
    std::array<bool, 32> checked_{};
};

// The export windows: no text area, no dialogs; a finished spreadsheet is not opened.
class HeadlessTextView final : public TextExportView {
public:
    void appendLines(const QStringList &) override {}
    void clearLines() override {}
    void setProgressVisible(bool) override {}
    void setProgress(int) override {}
    void setStatusText(const QString &, bool) override {}
    QString askSaveFileName(const QString &, const QString &) override { return {}; }
    bool confirmSaveIncomplete(const QString &) override { return false; }
};

class HeadlessSheetView final : public SpreadsheetExportView {
public:
    void setProgressVisible(bool) override {}
    void setProgress(int) override {}
    void setStatusText(const QString &, bool) override {}
    void setRecordNumber(int) override {}
    void setRecordTotal(int) override {}
    void setChartTitle(const QString &title) override { title_ = title; }
    QString chartTitle() const override { return title_; }
    void focusChartTitle() override {}
    bool openWorkbook(const QString &) override { return true; }
    void showMessage(const QString &) override {}
    SaveAnswer askSave(const QString &) override { return SaveAnswer::No; }
    QString askSaveFileName(const QString &, const QString &) override { return {}; }

private:
    QString title_;
};

// An open window of the command line: the logic belongs to the command.
class HeadlessFrame final : public ClientFrame {
public:
    HeadlessFrame(ClientWindows &windows, ChildLogic &logic) : windows_(windows), logic_(logic) {}
    ChildLogic &logic() override { return logic_; }
    void showFrame() override {}
    void showNormalFrame() override {}
    void raiseFrame() override {}
    bool isMinimizedFrame() const override { return false; }
    void closeFrame() override;

private:
    ClientWindows &windows_;
    ChildLogic &logic_;
};

} // namespace kt350
