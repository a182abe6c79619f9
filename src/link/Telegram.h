#pragma once

#include <QByteArray>
#include <QString>

#include "link/Fields.h"

namespace kt350 {

// Sum of the byte values (0..255) of the text in the wire's code page; 0 for an empty text.
int TelegramChecksum(const QByteArray &bytes);
int TelegramChecksum(const QString &text);

// The command text a window hands in, completed with the ";" terminator when it lacks one.
QString TerminateCommand(const QString &text);

// The complete telegram as it goes on the wire: command text, ";", five (or more) checksum
// digits, CR LF, in the wire's code page. "GID" and "GID;" both give "GID;00271\r\n".
QByteArray FrameTelegram(const QString &commandText);

// The outcome of checking one received line (without CR LF).
enum class LineKind {
    Ignored,            // 4 characters or fewer
    DeviceMessage,      // fourth character is not ";" or the line begins with "TIM"
    ChecksumNotNumeric, // the last five characters are not a number
    ChecksumError,      // the number does not match the body's sum
    Reply               // a valid reply; body holds the line without its checksum
};

struct LineCheck {
    LineKind kind = LineKind::Ignored;
    QString body;        // Reply and ChecksumError: the first n-5 characters (ending with ";")
    QString checksumText;// the last five characters (all kinds but Ignored/DeviceMessage)
    int received = 0;    // the received checksum, when numeric
    int computed = 0;    // the body's checksum, when numeric
};

LineCheck CheckReceivedLine(const QString &line);

// "KT350: " followed by characters 5 to 84 of a device text message.
QString DeviceMessageText(const QString &line);

} // namespace kt350
