#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kt350 {

// Splits s into fields at every character of `separators`; fields count from 1.
//   n >= 1: token = field n; false (token unchanged) when there is no such field.
//   n == 0: n = number of fields; true.
//   n < 0:  n = |n|; token = field n and everything after it; true when field n exists.
// An empty text or empty separator set gives false.
bool ExtractToken(const QString &s, const QString &separators, QString &token, int &n);

// Convenience: field n (n >= 1) or `fallback` when missing.
QString TokenAt(const QString &s, int n, const QString &separators = QStringLiteral(";"),
                const QString &fallback = QString());

// The fields of a reply body ("TIS;4;0;" without checksum and line end), counted from 1 with the
// command as field 1. The ";" that ends a reply closes its last field and opens none: "TSB;"
// has one field, "TSB;;" two (the second empty).
class ReplyFields {
public:
    explicit ReplyFields(const QString &reply = QString());

    int count() const { return static_cast<int>(fields_.size()); }
    bool has(int n) const { return n >= 1 && n <= count(); }
    // Field n as sent; empty when the reply has no such field.
    QString text(int n) const { return has(n) ? fields_.at(n - 1) : QString(); }
    // Field n as a decimal integer (blanks around it allowed); empty when missing or no integer.
    std::optional<int> integer(int n) const;

private:
    QStringList fields_;
};

// The value of a hexadecimal text; any other character counts as the digit 0, and the value
// wraps like a 32-bit register.
int HexToInt(const QString &s);

// A field in tenths as a decimal text, the separator before the last digit: "235" -> "23.5",
// "5" -> "0.5"; with `padNegative` "-5" -> "-0.5". An empty field stays empty.
QString TenthsText(const QString &field, QChar separator, bool padNegative);

} // namespace kt350
