// Which arguments start a command without a window, and what the command reads of them.
#include "cli/CliArguments.h"

#include <gtest/gtest.h>

namespace kt350::test {
namespace {

// Splits only at single blanks and drops the empty pieces, so "" gives an empty list and doubled
// blanks never make empty arguments; no quoting is understood, so no argument can hold a blank.
QStringList Args(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The cases show that "-c" takes the next word as the settings file even when that word is a
// command word, and that a first free word which is no command word ("Technik") means no command
// even if a command word follows it.
TEST(CliArguments, OnlyACommandWordAfterTheProgramsOwnSwitchesMakesACommand)
{
    const struct {
        const char *args;
        bool command;
    } cases[] = {
        {"", false},
        {"Technik", false},
        {"-c status", false}, // "status" is the settings file here
        {"-c KT350.INI Technik", false},
        {"status", true},
        {"-c my.ini files", true},
        {"-cmy.ini --per-user download 1 --out x.txt", true},
        {"Technik status", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsCliCommand(Args(c.args)), c.command) << c.args;
}

TEST(CliArguments, ReadsEachCommandsOptionsAndRefusesWhatDoesNotFit)
{
    // r and error are reused across the calls below; the empty port after "status --json" shows
    // that a parse does not keep the "SIM" of the request before.
    CliRequest r;
    QString error;
    ASSERT_TRUE(ParseCliArguments(Args("-c a.ini download WERT0003 --out /tmp/x.xlsx --port SIM --retries 0"), r, error))
        << error.toStdString();
    EXPECT_EQ(r.command, CliRequest::Command::Download);
    EXPECT_EQ(r.target, QStringLiteral("WERT0003"));
    EXPECT_EQ(r.out, QStringLiteral("/tmp/x.xlsx"));
    EXPECT_EQ(r.port, QStringLiteral("SIM"));
    EXPECT_EQ(r.retries, 0);
    ASSERT_TRUE(ParseCliArguments(Args("status --json"), r, error));
    EXPECT_TRUE(r.json);
    EXPECT_TRUE(r.port.isEmpty());

    // Each of these differs from an accepted form: "download 1" lacks the --out that the accepted
    // download carries, "status extra" has a stray word, "status --port" lacks the port's value,
    // and "--retries many" is no number; each refusal must also leave an error text.
    for (const char *wrong : {"download 1", "download --out x.txt", "decode-traffic", "status extra", "status --port",
                              "files --verbose", "download 1 --out x.txt --retries many", "decode-traffic f --json"}) {
        error.clear();
        EXPECT_FALSE(ParseCliArguments(Args(wrong), r, error)) << wrong;
        EXPECT_FALSE(error.isEmpty()) << wrong;
    }
}

} // namespace
} // namespace kt350::test
