#pragma once

#include <QByteArray>
#include <QString>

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

// Splits s into fields at every character of `separators`; fields count from 1.
//   n >= 1: token = field n; false (token unchanged) when there is no such field.
//   n == 0: n = number of fields; true.
//   n < 0:  n = |n|; token = field n and everything after it; true when field n exists.
// An empty text or empty separator set gives false.
bool ExtractToken(const QString &s, const QString &separators, QString &token, int &n);

// Convenience: field n (n >= 1) or `fallback` when missing.
QString TokenAt(const QString &s, int n, const QString &separators = QStringLiteral(";"),
                const QString &fallback = QString());

bool IsValidIPv4(const QString &s);
bool IsValidMAC(const QString &s);
int HexToInt(const QString &s);

// Looks the host up; on success address = first IPv4 address in dotted form, host = the
// canonical name, result = the four bytes with the first byte lowest. Otherwise address
// is emptied and the result is 0.
int ResolveHost(QString &address, QString &host);

// Replaces s by the program's version "major.minor.release.build" when s is empty after
// trimming or names the running program; false (s unchanged) for any other file, since
// only the program itself carries a version here.
bool GetFileVersion(QString &s);

} // namespace kt350
