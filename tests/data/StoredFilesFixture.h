#pragma once

#include "core/Clock.h"
#include "core/ProgramState.h"
#include "data/StoredFilesLogic.h"
#include "data/TextExportLogic.h"
#include "link/Telegram.h"
#include "support/FakeFrames.h"
#include "support/FakeSerialPort.h"
#include "world/ProgramWorld.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <deque>
#include <vector>

namespace kt350::test {

struct FakeStoredFilesView : StoredFilesView {
    std::vector<DirectoryEntry> entries;
    std::vector<int> selection; // indices into entries
    bool dateShown = false;
    int resets = 0;
    bool buttonsEnabled = false;
    bool focusedLast = false;
    QStringList items;
    std::vector<bool> checks;
    QString status;
    bool statusError = false;
    std::deque<RetryAnswer> retryAnswers;
    int retryQuestions = 0;
    bool confirmAnswer = true;
    QStringList questions;

    void resetList(bool date) override { entries.clear(); selection.clear(); dateShown = date; ++resets; }
    void addEntry(const DirectoryEntry &e) override { entries.push_back(e); }
    std::vector<DirectoryEntry> selectedEntries() const override
    {
        std::vector<DirectoryEntry> out;
        for (int i : selection)
            out.push_back(entries[std::size_t(i)]);
        return out;
    }
    void focusLastEntry() override { focusedLast = true; }
    void setFileButtonsEnabled(bool on) override { buttonsEnabled = on; }
    void setFieldItems(const QStringList &i) override { items = i; checks.assign(std::size_t(i.size()), false); }
    void setFieldChecked(int i, bool on) override { checks[std::size_t(i)] = on; }
    bool isFieldChecked(int i) const override { return i >= 0 && i < int(checks.size()) && checks[std::size_t(i)]; }
    void setStatusText(const QString &t, bool e) override { status = t; statusError = e; }
    bool confirm(const QString &t, bool) override { questions << t; return confirmAnswer; }
    RetryAnswer askRetry(const QString &) override
    {
        ++retryQuestions;
        if (retryAnswers.empty())
            return RetryAnswer::Other;
        const RetryAnswer a = retryAnswers.front();
        retryAnswers.pop_front();
        return a;
    }
};

struct FakeTextExportView : TextExportView {
    QStringList shown;
    int batches = 0;
    bool progressVisible = false;
    int progress = -1;
    QString status;
    bool statusError = false;
    QString saveName; // what the save dialog answers
    bool saveIncomplete = false; // the answer to the question before an incomplete export is saved
    QStringList questions;
    QString statusAtQuestion;
    int saveDialogs = 0;

    void appendLines(const QStringList &l) override { shown << l; ++batches; }
    void clearLines() override { shown.clear(); }
    void setProgressVisible(bool v) override { progressVisible = v; }
    void setProgress(int p) override { progress = p; }
    void setStatusText(const QString &t, bool e) override { status = t; statusError = e; }
    QString askSaveFileName(const QString &, const QString &) override { ++saveDialogs; return saveName; }
    bool confirmSaveIncomplete(const QString &t) override
    {
        questions << t;
        statusAtQuestion = status;
        return saveIncomplete;
    }
};

struct SentOrder {
    QString text;
    int tag;
};

// The stored-files logic with a text export window, on a manual clock. Orders stay in the
// queue (no dispatcher works it); replies are handed in as the dispatcher would.
struct StoredFilesWorld {
    ManualClock clock;
    FakeSerialPort port;
    ProgramWorld world{port, clock};
    ProgramState &state = world.state;
    SysMessageLog &messages = world.messages;
    FakeStoredFilesView view;
    FakeTextExportView textView;
    TextExportLogic text{world, textView};
    StoredFilesLogic logic{world, view};
    // Both windows are lent to the world's window set: the stored-files window is open, the
    // text export opens when the read starts.
    FakeFrames frames{world.windows};

    // The orders enqueued so far (command text without ";" terminator, tag), all of window 4.
    std::vector<SentOrder> sentOrders() const
    {
        std::vector<SentOrder> out;
        for (const TOrder &o : state.OrderQueue) {
            EXPECT_EQ(o.Sender, WinStoredFiles);
            QString text = QString::fromLatin1(o.TXData);
            text.chop(5 + 2 + 1); // checksum, CR LF, terminator
            out.push_back({text, o.TXTag});
        }
        return out;
    }
    void clearSent() { state.OrderQueue.clear(); }

    StoredFilesWorld()
    {
        state.DeviceType = DeviceKT350V2;
        state.DevSerialNo = QStringLiteral("4711");
        state.ProgVersion = QStringLiteral("1.2.3.4");
        frames.Lend(WinStoredFiles, logic);
        frames.Lend(WinTextExport, text);
        world.windows.Open(WinStoredFiles);
        logic.InitFormVC();
    }

    bool textOpen() const { return frames.frame(WinTextExport) != nullptr; }
    void reply(const QString &body, int status = 10) { logic.HandleReply(status, body, 0); }
    QString lastSent() const
    {
        const auto sent = sentOrders();
        return sent.empty() ? QString() : sent.back().text;
    }
    // Ticks every 30 ms for the given time.
    void runMs(int ms)
    {
        for (int t = 0; t < ms; t += 30) {
            clock.advanceMs(30);
            logic.Tick();
        }
    }
    bool logged(const QString &needle) const
    {
        for (const auto &line : messages.lines())
            if (line.text.contains(needle))
                return true;
        return false;
    }
    // A loaded directory with the given entries (name, count), the first one selected.
    void loadDirectory(const std::vector<std::pair<QString, int>> &files)
    {
        logic.LoadDirectory();
        int n = 0;
        for (const auto &[name, count] : files)
            reply(QStringLiteral("TDF;%1;%2;%3;%4;12.12.26 10:00:00;0;").arg(++n).arg(name).arg(count).arg(count * 60));
        reply(QStringLiteral("TDF;0;"));
        runMs(30);
        view.selection = {0};
    }
};

} // namespace kt350::test
