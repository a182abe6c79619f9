/*
 * Turns received bytes into lines for the model and routes every model output through the fault
 * injector into the pacer, from which takeOutput releases what is due. tick drives the model's
 * spontaneous output and, when a message period is set, the periodic text messages.
 */
#include "sim/SimInstrument.h"

namespace kt350::sim {

SimInstrument::SimInstrument(const SimOptions &options, TDateTime start)
    : options_(options)
    , model_(options, start)
    , faults_(options)
    , pacer_(options.replyDelayMs, options.paceBaudRate)
{
    // The first text message is due one period after start; with no period set, nextMessage_ is
    // never read.
    if (options.messageEverySeconds > 0)
        nextMessage_ = start + options.messageEverySeconds * kSecond;
}

void SimInstrument::receive(const QByteArray &bytes, TDateTime now)
{
    for (const char ch : bytes) {
        // A CR LF pair ends one line; the second terminator finds partial_ empty and sends
        // nothing.
        if (ch == '\r' || ch == '\n') {
            if (!partial_.isEmpty())
                send(model_.handleLine(partial_, now), now);
            partial_.clear();
        } else if (static_cast<unsigned char>(ch) >= 32) {
            // The unsigned cast keeps bytes of 128 and above. Characters past kMaxLine are dropped
            // until the next terminator, so an overlong line reaches the model cut to 255
            // characters.
            if (partial_.size() < kMaxLine)
                partial_ += ch;
        }
    }
}

void SimInstrument::tick(TDateTime now)
{
    if (options_.messageEverySeconds > 0) {
        // The loop catches up: if now has moved several periods at once, one message is posted for
        // each missed period.
        while (now >= nextMessage_) {
            model_.postTextMessage(QStringLiteral("Meldung %1 des simulierten KT350").arg(++messageCount_));
            nextMessage_ += options_.messageEverySeconds * kSecond;
        }
    }
    send(model_.tick(now), now);
}

QByteArray SimInstrument::takeOutput(TDateTime now)
{
    return pacer_.take(now);
}

void SimInstrument::send(const InstrumentModel::Lines &lines, TDateTime now)
{
    for (const QByteArray &line : lines)
        if (const auto out = faults_.apply(line))
            pacer_.push(*out, now);
}

} // namespace kt350::sim
