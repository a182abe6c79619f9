#pragma once

#include "core/Cp1252.h"
#include "core/ProgramState.h"
#include "link/StatusPanels.h"
#include "link/SysMessageLog.h"
#include "service/TextConfigLogic.h"
#include "support/FakeSerialPort.h"
#include "world/ProgramWorld.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace kt350::test {

// The text configuration window's widgets as plain members.
struct FakeTextConfigView final : TextConfigView {
    QStringList memo;
    bool locked = false;
    bool startEnabled = true;
    int position = 0;
    int maximum = 0;
    QString lineText;
    int textInits = 0;
    QString openAnswer; // what the open dialog returns (empty: cancelled)
    QString saveAnswer;
    QString openDirectory;
    QString saveDirectory;
    QString proposedName;
    QStringList questions;     // what the operator was asked before loading
    bool confirmAnswer = true; // and answered

    mutable int memoReads = 0; // how often the logic read the memo
    QStringList memoLines() const override
    {
        ++memoReads;
        return memo;
    }
    void setMemoLines(const QStringList &lines) override { memo = lines; }
    void setTransferLocked(bool l) override { locked = l; }
    void setStartEnabled(bool e) override { startEnabled = e; }
    void setProgress(int p, int m) override
    {
        position = p;
        maximum = m;
    }
    void setLineText(const QString &t) override { lineText = t; }
    void initTexts() override { ++textInits; }
    bool confirm(const QString &question) override
    {
        questions << question;
        return confirmAnswer;
    }
    QString chooseOpenFile(const QString &dir) override
    {
        openDirectory = dir;
        return openAnswer;
    }
    QString chooseSaveFile(const QString &dir, const QString &proposed) override
    {
        saveDirectory = dir;
        proposedName = proposed;
        return saveAnswer;
    }
};

// One text configuration window with its program state; the test plays the dispatcher.
struct TextConfigWorld {
    ManualClock clock{EncodeDateTime(2024, 3, 15, 9, 30, 12)};
    FakeSerialPort port;
    ProgramWorld world{port, clock};
    ProgramState &state = world.state;
    SysMessageLog &messages = world.messages;
    FakeTextConfigView view;
    TextConfigLogic logic{world, view};

    TextConfigWorld()
    {
        state.WindowOpen[WinTextConfig] = true;
        state.DeviceOnline = true;
    }

    // The command texts of the queued orders, without checksum and line end.
    QStringList queued() const
    {
        QStringList out;
        for (const TOrder &o : state.OrderQueue) {
            QString body = FromCp1252(o.TXData);
            body.chop(7); // five checksum digits, CR LF
            if (body.endsWith(QLatin1Char(';')))
                body.chop(1);
            out << body;
        }
        return out;
    }
    // The message log's texts without their time stamps and prefixes.
    QStringList log() const
    {
        QStringList out;
        for (const auto &line : messages.lines()) {
            const qsizetype colon = line.text.indexOf(QStringLiteral(": "), 20);
            out << (colon < 0 ? line.text : line.text.mid(colon + 2));
        }
        return out;
    }
    TColor colourOf(const QString &text) const
    {
        for (const auto &line : messages.lines())
            if (line.text.endsWith(text))
                return line.colour;
        return 0xFFFFFFFFu;
    }
};

} // namespace kt350::test
