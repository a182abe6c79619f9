#pragma once

#include "core/Clock.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kt350::sim {

// One received telegram split into its command and the fields after it.
struct Request {
    QString command;    // "GSA"
    QStringList fields; // {"0"} for "GSA;0;"
    TDateTime now = 0;

    QString field(int i) const { return i < fields.size() ? fields[i] : QString(); }
};

// Splits a telegram body ("GSA;0;") into command and fields; false for anything that
// is not three upper-case letters followed by ";".
bool ParseRequest(const QString &body, Request &request);

// "CMD;f1;f2;" - every field is followed by ";".
QString ReplyBody(const QString &command, const QStringList &fields);

// Strict decimal integer with optional sign and surrounding blanks.
std::optional<qint64> ParseInteger(const QString &text);

QString FormatDate(TDateTime t); // dd.mm.yyyy
QString FormatTime(TDateTime t); // hh:nn:ss
// Day count of a "dd.mm.yyyy" date and a "hh:nn:ss" time; nullopt when invalid.
std::optional<TDateTime> ParseDate(const QString &text);
std::optional<TDateTime> ParseTimeOfDay(const QString &text);
// Hours (any count of digits), minutes and optional seconds separated by ":".
std::optional<qint64> ParseHms(const QString &text, qint64 maxHours);
QString FormatHms(qint64 seconds, int hourDigits);

// A well-mixed 64-bit hash, the source of every simulated variation.
std::uint64_t Mix(std::uint64_t x);
// Uniform value in [0, 1) from a hash of the arguments.
double Noise(std::uint64_t seed, std::uint64_t a, std::uint64_t b = 0);

} // namespace kt350::sim
