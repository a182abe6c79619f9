/*
 * Tests StatusLineModel through a fixture that records every call to its display callback and, on
 * a logging window, to its log writer. The first test walks a table of cases: each Show must reach
 * the display exactly once with its text and error flag, and text() and isError() must match. Only
 * non-empty texts on a logging window are logged, errors red and not quiet, other texts black and
 * quiet. The second test checks that a double click clears the text and the error without a log
 * entry.
 */
#include "core/StatusLineModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace kt350::test {
namespace {

struct Shown {
    QString text;
    bool error;
};
struct Logged {
    QString text;
    TColor colour;
    bool quiet;
};

// One status line with its rendered texts and, for a logging window, the message log.
struct Line {
    std::vector<Shown> shown;
    std::vector<Logged> logged;
    // Declared after the vectors, so they are constructed before the model whose callbacks write
    // into them.
    StatusLineModel model;

    // An empty LogWriter models a window without a message log.
    explicit Line(bool logging)
        : model([this](const QString &text, bool error) { shown.push_back({text, error}); },
                logging ? StatusLineModel::LogWriter([this](const QString &text, TColor colour, bool quiet) {
                    logged.push_back({text, colour, quiet});
                })
                        : StatusLineModel::LogWriter())
    {
    }
};

TEST(StatusLineModel, ShowsEveryTextAndLogsNonEmptyOnesOnlyWhereTheWindowLogs)
{
    const struct {
        bool logging;
        const char *text;
        bool error;
        bool logged;
        // Colour and quiet are only checked when logged is true, so unlogged rows hold zero and
        // false.
        TColor colour;
        bool quiet;
    } cases[] = {
        {true, "Daten gespeichert.", false, true, colors::Black, true},
        {true, "Keine gültige Zahl", true, true, colors::Red, false}, // an error pops the log up
        {true, "", false, false, 0, false},                          // clearing is never logged
        {true, "", true, false, 0, false},
        {false, "Keine gültige Zahl", true, false, 0, false},
        {false, "Daten gespeichert.", false, false, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.logging ? " logging" : " not logging"));
        Line line(c.logging);
        const QString text = QString::fromUtf8(c.text);
        line.model.Show(text, c.error);
        ASSERT_EQ(line.shown.size(), 1u);
        EXPECT_EQ(line.shown[0].text, text);
        EXPECT_EQ(line.shown[0].error, c.error);
        EXPECT_EQ(line.model.text(), text);
        EXPECT_EQ(line.model.isError(), c.error);
        // ASSERT stops the case before logged[0] is read from an empty vector.
        ASSERT_EQ(line.logged.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_EQ(line.logged[0].text, text);
            EXPECT_EQ(line.logged[0].colour, c.colour);
            EXPECT_EQ(line.logged[0].quiet, c.quiet);
        }
    }
}

TEST(StatusLineModel, DoubleClickClearsTheLineAndItsErrorWithoutLogging)
{
    Line line(true);
    line.model.Show(QStringLiteral("Keine Datei zum Auslesen ausgewählt"), true);
    line.model.DoubleClicked();
    // One display call for the error, one for the clear.
    ASSERT_EQ(line.shown.size(), 2u);
    EXPECT_TRUE(line.shown[1].text.isEmpty());
    EXPECT_FALSE(line.shown[1].error);
    EXPECT_TRUE(line.model.text().isEmpty());
    EXPECT_FALSE(line.model.isError());
    EXPECT_EQ(line.logged.size(), 1u); // only the error itself
}

} // namespace
} // namespace kt350::test
