#pragma once

#include "core/Clock.h"

#include <QByteArray>

#include <deque>
#include <optional>

namespace kt350::sim {

// Holds outgoing bytes until they are due: each line leaves a fixed delay after it was
// made, and with a baud rate the bytes follow one another at the line rate (8N2: 11 bits
// per byte), so a long reply trickles out as it would on a real serial line.
class OutputPacer {
public:
    OutputPacer(int delayMs, int baudRate);

    void push(const QByteArray &line, TDateTime now);
    // All bytes due by `now`, in order.
    QByteArray take(TDateTime now);
    // When the next byte becomes due; nothing when all has been taken.
    std::optional<TDateTime> nextDue() const;
    void clear();

private:
    struct Chunk {
        QByteArray bytes;
        TDateTime start = 0;
        qsizetype sent = 0;
    };

    TDateTime delay_;
    TDateTime byteTime_; // 0: no pacing
    TDateTime busyUntil_ = 0;
    std::deque<Chunk> chunks_;
};

} // namespace kt350::sim
