// Texts the program writes to files stay German whatever language the windows speak.

#include "core/LanguageModule.h"
#include "data/StoredFilesTokens.h"
#include "interval/IntervalFiles.h"
#include "interval/StoredRun.h"

#include <gtest/gtest.h>

#include <functional>

namespace kt350::test {
namespace {

// The English module of the build tree, as the program finds it beside itself.
std::unique_ptr<LanguageModule> EnglishModule()
{
    auto module = std::make_unique<LanguageModule>(qEnvironmentVariable("KT350_TEST_BIN_DIR") + QStringLiteral("/kt350"));
    if (!module->ApplyLanguage(1))
        return nullptr;
    return module;
}

TEST(FileTexts, StayGermanWithTheEnglishModule)
{
    const auto everyField = [](int) { return true; };
    const struct {
        const char *what;
        std::function<QStringList()> text;
    } rows[] = {
        {"export column captions, KT350V2", [&] { return OutputColumnCaptions(BuildTokenTable(1), FieldSelectionItems(1), everyField); }},
        {"export column captions, KT350", [&] { return OutputColumnCaptions(BuildTokenTable(0), FieldSelectionItems(0), everyField); }},
        {"interval data heading, KT350V2", [] { return IntervalDataHeading(1, true); }},
        {"interval data heading, KT350", [] { return IntervalDataHeading(0, false); }},
        {"interval start line", [] { return QStringList{IntervalStartText(QStringLiteral("12345"))}; }},
        {"interval interruption line", [] { return QStringList{InterruptionText(45000.25, 45001.5)}; }},
    };
    std::vector<QStringList> german;
    for (const auto &row : rows)
        german.push_back(row.text());

    const auto module = EnglishModule();
    ASSERT_NE(module, nullptr) << "kt350.ENU not found in the build tree";
    // the module is in use: the window's field names are English ...
    EXPECT_EQ(FieldSelectionItems(1, FieldNames::Shown).first(), QStringLiteral("Seq. no."));
    // ... while every file text stays as it was
    for (size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(rows[i].text(), german[i]) << rows[i].what;
    EXPECT_EQ(FieldSelectionItems(1).first(), QStringLiteral("Lfd.Nr."));
}

} // namespace
} // namespace kt350::test
