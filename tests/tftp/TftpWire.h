#pragma once

// Datagrams as a client writes and expects them, put together byte by byte here (not with the
// server's own encoder, so that a fault there shows).

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <ostream>

// Texts readable in the test output.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace kt350::test {

inline QByteArray Word(int v)
{
    QByteArray b;
    b.append(char((v >> 8) & 0xFF));
    b.append(char(v & 0xFF));
    return b;
}

// Strings each followed by NUL.
inline QByteArray Strings(std::initializer_list<QByteArray> parts)
{
    QByteArray b;
    for (const QByteArray &p : parts)
        b += p + '\0';
    return b;
}

inline QByteArray Rrq(std::initializer_list<QByteArray> nameModeOptions) { return Word(1) + Strings(nameModeOptions); }
inline QByteArray Wrq(std::initializer_list<QByteArray> nameModeOptions) { return Word(2) + Strings(nameModeOptions); }
inline QByteArray Data(int block, const QByteArray &payload) { return Word(3) + Word(block) + payload; }
inline QByteArray Ack(int block) { return Word(4) + Word(block); }
inline QByteArray Error(int code, const QByteArray &message = "x") { return Word(5) + Word(code) + message + '\0'; }
inline QByteArray Oack(std::initializer_list<QByteArray> options) { return Word(6) + Strings(options); }

// Deterministic file contents; every byte value occurs, NUL, CR and LF included.
inline QByteArray Pattern(qsizetype size, int seed = 0)
{
    QByteArray b(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed * 13 + 3) & 0xFF);
    return b;
}

} // namespace kt350::test
