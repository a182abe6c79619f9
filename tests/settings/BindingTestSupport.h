/*
 * Test doubles and printers for binding tests. RecordingHost stands in for the window that owns a
 * binding engine and keeps every order, message, program error, duration marking and system-info
 * line it receives in public fields, in call order, so a test can inspect them afterwards.
 * QueueDrained simply reports the drained flag a test sets. ColourName and Describe turn a
 * FakeControl into one short line of value, visibility and background colour, so expectations
 * compare strings such as "7 silver" rather than control state.
 */
#pragma once

#include "core/Control.h"
#include "core/Format.h"
#include "settings/BindingEngine.h"
#include "support/FakeControl.h"
#include "core/Utf8Text.h"

#include <QString>
#include <QStringList>

#include <ostream>
#include <utility>
#include <vector>

// Readable QStrings in test failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace kt350::test {

// A window that owns a binding engine, as seen by the engine.
struct RecordingHost : BindingHost {
    // Each order as text and tag, in the order the engine sent them; sentTexts returns the same
    // texts without the tags.
    std::vector<std::pair<QString, int>> sent;
    // A test sets this false to make the host report a queue that still holds orders.
    bool drained = true;
    struct Message {
        QString text;
        TColor colour;
        bool quiet;
    };
    std::vector<Message> messages;
    QStringList programErrors;
    QStringList durations; // "index valid colour"
    std::vector<std::pair<QString, QString>> infoLines;
    int infoClears = 0;

    void SendOrder(const QString &text, int tag) override { sent.emplace_back(text, tag); }
    bool QueueDrained() const override { return drained; }
    void AddSysMessage(const QString &text, TColor colour, bool quiet) override { messages.push_back({text, colour, quiet}); }
    void ShowProgramError(const QString &text) override { programErrors << text; }
    void DurationShown(int index, bool valid, TColor colour) override
    {
        // One string per marking: index 3 with valid true gives a string starting "3 1 ", because
        // the bool is promoted to int by arg.
        durations << QStringLiteral("%1 %2 %3").arg(index).arg(valid).arg(colour);
    }
    void SysInfoCleared() override
    {
        // Only lines added after the latest clear are kept, while infoClears still counts every
        // clear.
        ++infoClears;
        infoLines.clear();
    }
    void SysInfoLineAdded(const QString &name, const QString &value) override { infoLines.emplace_back(name, value); }

    QStringList sentTexts() const
    {
        QStringList out;
        for (const auto &s : sent)
            out << s.first;
        return out;
    }
};

// The colour of a control by its marking name.
inline QString ColourName(TColor c)
{
    // Colours the tests name get a word; any other value prints as its hexadecimal number, so a
    // failure still shows what it was.
    switch (c) {
    case colors::Silver:
        return QStringLiteral("silver");
    case colors::Red:
        return QStringLiteral("red");
    case colors::Window:
        return QStringLiteral("window");
    case colors::BtnFace:
        return QStringLiteral("face");
    default:
        return QString::number(c, 16);
    }
}

// What a fake control shows, in one line: its value and its marking.
inline QString Describe(const FakeControl &c)
{
    QString value;
    // How the value is read depends on the kind: a spin shows its position, a check box on or off,
    // an interval edit its string value, a date picker its date, and any other control its quoted
    // text.
    switch (c.controlKind) {
    case ControlKind::TextSpin:
        value = QString::number(c.position());
        break;
    case ControlKind::CheckBox:
        value = c.checked() ? QStringLiteral("on") : QStringLiteral("off");
        break;
    case ControlKind::IntervalSpinEdit:
        value = c.stringValue();
        break;
    case ControlKind::DatePicker:
        // A fixed day.month.year pattern, so a date shows as e.g. "24.12.2026".
        value = FormatDateTime(QStringLiteral("dd.mm.yyyy"), c.date(), PointFormatSettings());
        break;
    default:
        value = QLatin1Char('"') + c.text() + QLatin1Char('"');
        break;
    }
    // Visibility goes between value and colour, e.g. "7 hidden silver".
    if (!c.visible())
        value += QStringLiteral(" hidden");
    // Example: a spin at position 7 on a silver background reads "7 silver"; an edit holding abc
    // on the window colour reads "\"abc\" window".
    return value + QLatin1Char(' ') + ColourName(c.textBackground());
}

} // namespace kt350::test
