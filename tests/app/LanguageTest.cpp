// The program in German and in English: every window's texts come from the English module when
// it is chosen, and switching the language in the program settings changes every open window.

#include "app/data/LiveValueRow.h"
#include "app/frame/ChildRegistry.h"
#include "app/main/AboutWindow.h"
#include "app/main/StatusBarWidget.h"
#include "app/main/SysMessageWindow.h"
#include "app/main/ValuePanel.h"
#include "app/service/ProgramSettingsDialog.h"
#include "MainWindowFixture.h"
#include "widgets/TLedCheck.h"
#include "widgets/TSlideButton.h"
#include "widgets/TTextSpin.h"

#include <QAbstractButton>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>

namespace kt350::testing {
namespace {

// The English translation source of the repository: German text -> its English texts ("" while
// a translation is unfinished); a German text that stands for different things has several.
using TranslationSource = std::multimap<QString, QString>;

TranslationSource ReadTranslationSource()
{
    TranslationSource english;
    QFile file(QStringLiteral(KT350_SOURCE_DIR "/translations/kt350_en.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return english;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString text = xml.readElementText();
            english.emplace(source, unfinished ? QString() : text);
        }
    }
    return english;
}

// Every text the operator sees in the open windows, by a path that names the widget: window
// titles, labels, buttons, group boxes, tabs, menus, tool-bar hints, tool tips, column headers,
// list items, the program's own controls and the status bar panels.
using ShownTexts = std::map<QString, QString>;

void Add(ShownTexts &texts, const QString &path, const QString &text)
{
    if (!text.trimmed().isEmpty())
        texts[path] = text;
}

QString PathOf(const QWidget *w)
{
    QStringList parts;
    for (const QObject *o = w; o; o = o->parent()) {
        const QObject *parent = o->parent();
        int index = 0;
        if (parent)
            for (const QObject *sibling : parent->children()) {
                if (sibling == o)
                    break;
                ++index;
            }
        parts.prepend(QStringLiteral("%1#%2(%3)").arg(QString::fromLatin1(o->metaObject()->className()), o->objectName()).arg(index));
    }
    return parts.join(QLatin1Char('/'));
}

void CollectWidget(ShownTexts &texts, QWidget *w)
{
    const QString path = PathOf(w);
    if (w->isWindow() || qobject_cast<QMdiSubWindow *>(w))
        Add(texts, path + QStringLiteral(":title"), w->windowTitle());
    Add(texts, path + QStringLiteral(":hint"), w->toolTip());
    if (auto *label = qobject_cast<QLabel *>(w))
        Add(texts, path, label->text());
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        Add(texts, path, button->text());
    if (auto *group = qobject_cast<QGroupBox *>(w))
        Add(texts, path, group->title());
    if (auto *tabs = qobject_cast<QTabWidget *>(w))
        for (int i = 0; i < tabs->count(); ++i)
            Add(texts, path + QStringLiteral(":tab%1").arg(i), tabs->tabText(i));
    if (auto *tree = qobject_cast<QTreeWidget *>(w))
        for (int c = 0; c < tree->columnCount(); ++c)
            if (!tree->isColumnHidden(c))
                Add(texts, path + QStringLiteral(":column%1").arg(c), tree->headerItem()->text(c));
    if (auto *list = qobject_cast<QListWidget *>(w))
        for (int i = 0; i < list->count(); ++i)
            Add(texts, path + QStringLiteral(":item%1").arg(i), list->item(i)->text());
    if (auto *menuBar = qobject_cast<QMenuBar *>(w))
        for (QAction *menu : menuBar->actions()) {
            Add(texts, path + QStringLiteral(":menu:") + menu->objectName() + menu->menu()->objectName(), menu->text());
            for (QAction *entry : menu->menu()->actions())
                Add(texts, path + QStringLiteral(":entry:") + entry->objectName(), entry->text());
        }
    if (auto *toolBar = qobject_cast<QToolBar *>(w))
        for (QAction *a : toolBar->actions())
            Add(texts, path + QStringLiteral(":button:") + a->objectName(), a->toolTip());
    if (auto *led = qobject_cast<TLedCheck *>(w))
        Add(texts, path, led->shownCaption());
    if (auto *slide = qobject_cast<TSlideButton *>(w)) {
        Add(texts, path + QStringLiteral(":on"), slide->TextPos1());
        Add(texts, path + QStringLiteral(":off"), slide->TextPos2());
    }
    if (auto *spin = qobject_cast<TTextSpin *>(w))
        for (int i = 0; i < spin->PosText().size(); ++i)
            Add(texts, path + QStringLiteral(":spin%1").arg(i), spin->PosText().at(i));
    if (auto *panel = qobject_cast<ValuePanel *>(w))
        Add(texts, path, panel->text());
}

void CollectWindow(ShownTexts &texts, QWidget *window)
{
    CollectWidget(texts, window);
    const auto children = window->findChildren<QWidget *>();
    for (QWidget *child : children)
        if (child->isVisibleTo(window) && !qobject_cast<QMenu *>(child))
            CollectWidget(texts, child);
}

// Texts that read the same in both languages without being translated: names, port names,
// figures with their units, times, signs.
bool LanguageNeutral(const QString &text)
{
    static const QStringList names{QStringLiteral("KT350"), QStringLiteral("KT350V2"), QStringLiteral("SIM"),
                                   QStringLiteral("Deutsch"), QStringLiteral("English"), MakerInfo::company()};
    if (names.contains(text) || MakerInfo::addressLines().contains(text))
        return true;
    static const QRegularExpression neutral(QStringLiteral(
        "^\\s*(COM\\d+|tty\\w+|[^\\p{L}]*(hh:mm:ss|V|mA|mbar|°C|°F|s)?[^\\p{L}]*)$"));
    return neutral.match(text).hasMatch();
}

// Messages (status lines, the status bar's message panel) keep the language they were given in.
bool IsMessage(const QString &path)
{
    return path.contains(QLatin1String("StatusLine")) || path == QLatin1String("statusbar:panel3");
}

class Language : public MainWindowFixture {
protected:
    void SetUp() override
    {
        english_ = ReadTranslationSource();
        ASSERT_FALSE(english_.empty()) << "translation source not found";
    }

    // The program looks for its language modules in the build tree, where the build puts them.
    void startProgram(const QString &generalKeys, bool newSettingsFile = true)
    {
        if (newSettingsFile)
            writeSettings(generalKeys);
        createWorld(quickInstrument());
        MainWindow::Options options = windowOptions({QStringLiteral("-c"), iniPath()});
        options.programPath = qEnvironmentVariable("KT350_TEST_BIN_DIR") + QStringLiteral("/kt350");
        window = std::make_unique<MainWindow>(*world, options);
        window->show();
        ASSERT_TRUE(waitFor([&] { return state().DeviceOnline && state().DeviceType == 1; }));
        window->OpenClient(WinSysMessages);
        for (const ChildRegistration &row : ChildWindowTable())
            window->OpenClient(row.id);
        window->programSettings().show();
        about_ = std::make_unique<AboutWindow>(state().ProgVersion); // a window of its own: the test owns it
        about_->show();
        // the windows have asked the instrument for their contents
        ASSERT_TRUE(waitFor([&] { return world->state.QueueDrained(); }));
        QCoreApplication::processEvents();
    }

    // The operator chooses a language in the program settings (index 0 German, 1 English).
    void chooseLanguage(int index)
    {
        auto *spin = window->programSettings().findChild<TTextSpin *>(QStringLiteral("tsProgLang"));
        ASSERT_NE(spin, nullptr);
        while (spin->Position() != index)
            QTest::keyClick(spin, spin->Position() < index ? Qt::Key_Up : Qt::Key_Down);
        QCoreApplication::processEvents();
        // the About window is made anew each time it opens
        about_ = std::make_unique<AboutWindow>(state().ProgVersion); // a window of its own: the test owns it
        about_->show();
    }

    // With KT350_SCREENSHOTS=<folder>, every window is saved there as <tag>-<window>.png, to
    // look at the layout in both languages.
    void saveScreenshots(const QString &tag)
    {
        const QString folder = qEnvironmentVariable("KT350_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        auto save = [&](QWidget *w, const QString &name) {
            w->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, tag, name));
            // every page of a window with pages
            for (QTabWidget *pages : w->findChildren<QTabWidget *>()) {
                const int shown = pages->currentIndex();
                for (int i = 0; i < pages->count(); ++i) {
                    if (i == shown)
                        continue;
                    pages->setCurrentIndex(i);
                    w->grab().save(QStringLiteral("%1/%2-%3-page%4.png").arg(folder, tag, name).arg(i));
                }
                pages->setCurrentIndex(shown);
            }
        };
        save(window.get(), QStringLiteral("main"));
        save(&window->sysMeld(), QStringLiteral("messages"));
        save(&window->programSettings(), QStringLiteral("settings"));
        save(about_.get(), QStringLiteral("about"));
        for (QMdiSubWindow *frame : window->mdiArea().subWindowList())
            save(frame, frame->objectName());
    }

    ShownTexts shownTexts()
    {
        QCoreApplication::processEvents();
        ShownTexts texts;
        CollectWindow(texts, window.get());
        CollectWindow(texts, &window->sysMeld());
        CollectWindow(texts, &window->programSettings());
        CollectWindow(texts, about_.get());
        for (int i = 0; i < kPanelCount; ++i)
            Add(texts, QStringLiteral("statusbar:panel%1").arg(i), world->panels.panel(i).Text);
        return texts;
    }

    // A German source text of the program whose English reads differently.
    bool hasOtherEnglish(const QString &text) const
    {
        // a status line shows its text after a blank
        for (const QString &german : {text, text.trimmed()}) {
            const auto [from, to] = english_.equal_range(german);
            if (std::any_of(from, to, [&](const auto &entry) { return entry.second != german; }))
                return true;
        }
        return false;
    }
    bool translated(const QString &text) const
    {
        const auto [from, to] = english_.equal_range(text);
        return from != to && std::all_of(from, to, [](const auto &entry) { return !entry.second.isEmpty(); });
    }
    bool isEnglishOf(const QString &english, const QString &german) const
    {
        const auto [from, to] = english_.equal_range(german);
        return std::any_of(from, to, [&](const auto &entry) { return entry.second == english; });
    }
    bool isEnglishText(const QString &text) const
    {
        for (const auto &[german, english] : english_)
            if (english == text)
                return true;
        return false;
    }

    TranslationSource english_;
    std::unique_ptr<AboutWindow> about_;
};

TEST_F(Language, EveryWindowShowsTheEnglishModulesTexts)
{
    // a first run writes the complete settings file, in which English is then chosen: the
    // module is loaded at the next start
    startProgram(QString());
    window->CloseWithoutQuestion();
    ASSERT_TRUE(chooseLanguageInSettingsFile(1));
    startProgram(QString(), false);
    const ShownTexts english = shownTexts();
    saveScreenshots(QStringLiteral("en-start"));
    ASSERT_EQ(window->action(QStringLiteral("tbKonfig"))->text(), QStringLiteral("Program settings"))
        << "the English module kt350.ENU of the build tree was not loaded";
    chooseLanguage(0);
    const ShownTexts german = shownTexts();

    for (const auto &[path, text] : english) {
        // a German text of the translation source: left untranslated there, or never looked up
        if (hasOtherEnglish(text)) {
            ADD_FAILURE() << path.toStdString() << ": \"" << text.toStdString() << "\" is German in English";
            continue;
        }
        // a text the translation source does not know, the same in both languages
        const auto g = german.find(path);
        if (g != german.end() && g->second == text && !IsMessage(path) && !translated(text) && !isEnglishText(text)
            && !LanguageNeutral(text.section(QLatin1Char('|'), 0, 0)))
            ADD_FAILURE() << path.toStdString() << ": \"" << text.toStdString() << "\" is missing from the translation source";
    }
}

TEST_F(Language, SwitchingToEnglishAndBackChangesEveryOpenWindow)
{
    startProgram(QString());
    const ShownTexts german = shownTexts();
    saveScreenshots(QStringLiteral("de"));
    chooseLanguage(1);
    const ShownTexts english = shownTexts();
    saveScreenshots(QStringLiteral("en"));
    chooseLanguage(0);
    const ShownTexts germanAgain = shownTexts();

    int changed = 0;
    for (const auto &[path, text] : german) {
        const auto e = english.find(path);
        ASSERT_NE(e, english.end()) << path.toStdString() << ": \"" << text.toStdString() << "\" vanished in English";
        // messages keep the language they were given in
        if (hasOtherEnglish(text) && !IsMessage(path)) {
            EXPECT_TRUE(isEnglishOf(e->second, text)) << path.toStdString() << ": \"" << e->second.toStdString()
                                                      << "\" is no English of \"" << text.toStdString() << '"';
            ++changed;
        }
        const auto g = germanAgain.find(path);
        ASSERT_NE(g, germanAgain.end()) << path.toStdString() << " vanished back in German";
        if (!IsMessage(path)) {
            EXPECT_EQ(g->second, text) << path.toStdString() << " did not come back to German";
        }
    }
    EXPECT_GT(changed, 0) << "no German text of the translation source was shown";
}

} // namespace
} // namespace kt350::testing
