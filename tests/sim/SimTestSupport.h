#pragma once

#include "link/NetAddress.h"
#include "link/Telegram.h"
#include "sim/InstrumentModel.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace kt350::sim::test {

// Everything the model answered to one telegram, each line checked as the program checks it.
inline std::vector<LineCheck> Exchange(InstrumentModel &model, const QString &command, TDateTime now)
{
    std::vector<LineCheck> out;
    for (const QByteArray &line : model.handleLine(FrameTelegram(command), now)) {
        EXPECT_TRUE(line.endsWith("\r\n")) << line.constData();
        out.push_back(CheckReceivedLine(QString::fromLatin1(line.left(line.size() - 2))));
    }
    return out;
}

// The body of the one valid reply to a command (checksum checked); empty on failure.
inline QString Ask(InstrumentModel &model, const QString &command, TDateTime now)
{
    const auto replies = Exchange(model, command, now);
    if (replies.size() != 1) {
        ADD_FAILURE() << "expected one reply to " << command.toStdString() << ", got " << replies.size();
        return {};
    }
    EXPECT_EQ(replies[0].kind, LineKind::Reply) << command.toStdString();
    return replies[0].body;
}

// Field n as ExtractToken counts it (1 = the command).
inline QString Field(const QString &body, int n)
{
    return TokenAt(body, n);
}

// Number of real fields of a reply body ("TID;1;2;" has 3).
inline int FieldCount(const QString &body)
{
    return int(body.count(QLatin1Char(';')));
}

inline SimOptions Options(DeviceKind kind)
{
    SimOptions o;
    o.kind = kind;
    return o;
}

constexpr TDateTime kStart = 46000.5; // 08.12.2025 12:00

} // namespace kt350::sim::test
