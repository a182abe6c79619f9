// The value panels of the status area change their text with every status reply: only a text
// wider than any before may ask the window for a new layout.
#include "app/main/ValuePanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kt350;

namespace {

// Counts the LayoutRequest events that reach the object it filters. Returning false lets each
// event go on to its target, so the window still lays itself out.
class LayoutRequests : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

TEST(ValuePanel, ANewTextRepaintsAndOnlyAWiderOneAsksForALayout)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *panel = new ValuePanel(QStringLiteral("panTemp"));
    layout->addWidget(panel);
    panel->setText(QStringLiteral("20.1 °C"));
    window.show();
    QApplication::processEvents();
    // Taken once the window is shown and its first layout is done, before the filter is installed.
    // The final checks compare against it.
    const QSize hint = panel->sizeHint();

    LayoutRequests requests;
    window.installEventFilter(&requests);
    struct Step {
        const char *text;
        bool widerThanAllBefore;
    };
    // Only the long sentence is wider than every text before it. The empty text and the shorter
    // readings around it must repaint without a layout request.
    for (const Step &step : {Step{"20.2 °C", false}, Step{"9.9 °C", false}, Step{"", false},
                             Step{"Sensor ausgefallen, bitte prüfen", true}, Step{"20.3 °C", false}}) {
        const int before = requests.count;
        panel->setText(QString::fromUtf8(step.text));
        QApplication::processEvents();
        EXPECT_EQ(panel->text(), QString::fromUtf8(step.text));
        EXPECT_EQ(requests.count > before, step.widerThanAllBefore) << step.text;
    }
    // After the long text, the hint stays wider than at the start even though the last text is
    // short, and the height never changes.
    EXPECT_GT(panel->sizeHint().width(), hint.width());
    EXPECT_EQ(panel->sizeHint().height(), hint.height());
}

TEST(ValuePanel, ColoursAreThoseOfItsTextAndBackground)
{
    ValuePanel panel(QStringLiteral("panStatus"));
    panel.resize(120, 24);
    panel.setText(QStringLiteral("Messen"));
    panel.setColours(colors::Yellow, colors::Red);
    QPixmap shot(panel.size());
    panel.render(&shot);
    const QImage image = shot.toImage();
    // Yellow counts exact background pixels. Red is matched by a range rather than exactly, so
    // pixels close to the red text colour count too.
    int yellow = 0, red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            yellow += c == QColor(Qt::yellow);
            red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(yellow, image.width() * image.height() / 2);
    EXPECT_GT(red, 10) << "the text is drawn in its colour";
}

} // namespace
