/*
 * The live display's widgets: the constructor builds every control, then creates LiveDisplayLogic
 * with this window as its view. User actions (the info switch, F8, interval entry, clearing,
 * resizing the graph, double-clicking the status line) are forwarded to the logic, which in turn
 * calls the view setters below to push texts, colours and graph scenes. The graph switch and F9
 * only flip the stacked page here; the logic is not told. Saving the graph asks the logic for the
 * file name and legend but composes and writes the PNG here.
 */
#include "app/data/LiveDisplayWindow.h"
#include "core/UiText.h"

#include "app/data/LiveGraphImage.h"
#include "app/data/SavedGraph.h"
#include "widgets/StatusLine.h"
#include "app/data/LiveValueRow.h"
#include "app/main/ValuePanel.h"
#include "data/LiveDisplayLayout.h"
#include "widgets/TSlideButton.h"
#include "widgets/WidgetColors.h"
#include "world/ProgramWorld.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kt350 {

namespace {

// The figures page: the positive row takes the upper 4/9, the negative row the lower 4/9.
class ValueRowsPanel : public QWidget {
public:
    // The rows are reparented onto the panel; their geometry is set only in resizeEvent.
    ValueRowsPanel(QWidget *top, QWidget *bottom, QWidget *parent) : QWidget(parent), top_(top), bottom_(bottom)
    {
        top_->setParent(this);
        bottom_->setParent(this);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Both rows get the same height, one pinned to the top edge and one to the bottom; the
        // band between them stays empty.
        const int h = ValueRowHeight(height());
        top_->setGeometry(0, 0, width(), h);
        bottom_->setGeometry(0, height() - h, width(), h);
    }

private:
    QWidget *top_;
    QWidget *bottom_;
};

// Builds an on/off slide switch in which position 1 means "Ein" and position 2 "Aus"; it starts in
// position 2, that is off.
TSlideButton *MakeSwitch(const QString &name, QWidget *parent, WidgetTimer *timer)
{
    auto *s = new TSlideButton(parent, timer);
    s->setObjectName(name);
    s->setTextPos1(UiText("Ein"));
    s->setTextPos2(UiText("Aus"));
    // on: white on green; off: black on silver
    s->setColorPos1(colors::Green);
    s->setColTextPos1(colors::White);
    s->setColorPos2(colors::Silver);
    s->setColTextPos2(colors::Black);
    s->setPosition(swPos2);
    s->setFixedSize(60, 24);
    return s;
}

} // namespace

// The controls must exist before the logic is created, because the logic receives this window as
// its view; the texts are loaded last.
LiveDisplayWindow::LiveDisplayWindow(const ChildContext &context)
{
    setObjectName(QStringLiteral("TfAnzeige"));
    buildControls(context.widgetTimer);
    logic_ = std::make_unique<LiveDisplayLogic>(context.world, *this);
    loadTexts();
}

LiveDisplayWindow::~LiveDisplayWindow() = default;

void LiveDisplayWindow::buildControls(WidgetTimer *timer)
{
    auto *top = new QHBoxLayout;
    btnInfo_ = MakeSwitch(QStringLiteral("btnInfo"), this, timer);
    btnGraph_ = MakeSwitch(QStringLiteral("btnGraph"), this, timer);
    lblInfo_ = new QLabel(this);
    lblGraph_ = new QLabel(this);
    lblStatus_ = new QLabel(this);
    panStatus_ = new ValuePanel(QStringLiteral("panStatus"), this);
    // Keeps the state panel wide enough to read when the window narrows.
    panStatus_->setMinimumWidth(110);
    top->addWidget(btnInfo_);
    top->addWidget(lblInfo_);
    top->addSpacing(8);
    top->addWidget(btnGraph_);
    top->addWidget(lblGraph_);
    top->addStretch(1);
    // the state on a line of its own, so that the switches keep their captions in a narrow window
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(lblStatus_);
    statusRow->addWidget(panStatus_, 1);

    // Two pages: the figures (tsMesswert_) and the graph (tsGraph_), chosen by the graph switch.
    pgMesswert_ = new QStackedWidget(this);
    pgMesswert_->setObjectName(QStringLiteral("pgMesswert"));
    // Created without a parent; ValueRowsPanel takes ownership of both rows.
    panMitteOben_ = new LiveValueRow(QStringLiteral("Pos"));
    panMitteOben_->setObjectName(QStringLiteral("panMitteOben"));
    panMitteUnten_ = new LiveValueRow(QStringLiteral("Neg"));
    panMitteUnten_->setObjectName(QStringLiteral("panMitteUnten"));
    for (LiveValueRow *row : {panMitteOben_, panMitteUnten_})
        row->setFrameStyle(QFrame::Panel | QFrame::Raised);
    tsMesswert_ = new ValueRowsPanel(panMitteOben_, panMitteUnten_, pgMesswert_);
    tsMesswert_->setObjectName(QStringLiteral("tsMesswert"));

    tsGraph_ = new QWidget(pgMesswert_);
    tsGraph_->setObjectName(QStringLiteral("tsGraph"));
    imgGraph_ = new LiveGraphImage(tsGraph_);
    imgGraph_->setObjectName(QStringLiteral("imgGraph"));
    // minimum, mean and maximum in the colours of their curves; the positive channel moves to a
    // second line when the window is narrow
    lblStats_ = new QLabel(tsGraph_);
    lblStats_->setObjectName(QStringLiteral("lblStats"));
    lblStats_->setTextFormat(Qt::RichText);
    lblStats_->setWordWrap(true);
    lblStats_->setContentsMargins(4, 0, 4, 0);
    QFont small = font();
    // Example: a 9-point window font gives 7.65 points for the statistics, while 6 points and
    // below stay at 6.
    small.setPointSizeF(std::max(6.0, font().pointSizeF() * 0.85));
    lblStats_->setFont(small);
    auto *graphPage = new QVBoxLayout(tsGraph_);
    graphPage->setContentsMargins(0, 0, 0, 0);
    graphPage->setSpacing(2);
    graphPage->addWidget(imgGraph_, 1);
    graphPage->addWidget(lblStats_);
    // The figures page is added first and is therefore the page shown at start, which matches the
    // graph switch starting off.
    pgMesswert_->addWidget(tsMesswert_);
    pgMesswert_->addWidget(tsGraph_);

    auto *bottom = new QHBoxLayout;
    lblIntervall_ = new QLabel(this);
    eIntervall_ = new QLineEdit(this);
    eIntervall_->setObjectName(QStringLiteral("eIntervall"));
    eIntervall_->setFixedWidth(70);
    eIntervall_->setAlignment(Qt::AlignRight);
    lblIntervallUnit_ = new QLabel(this);
    btnClearGraph_ = new QPushButton(this);
    btnClearGraph_->setObjectName(QStringLiteral("btnClearGraph"));
    btnClose_ = new QPushButton(this);
    btnClose_->setObjectName(QStringLiteral("btnClose"));
    bottom->addWidget(lblIntervall_);
    bottom->addWidget(eIntervall_);
    bottom->addWidget(lblIntervallUnit_);
    bottom->addSpacing(12);
    bottom->addWidget(btnClearGraph_);
    bottom->addStretch(1);
    bottom->addWidget(btnClose_);

    stb1_ = new StatusLine(this);
    stb1_->setObjectName(QStringLiteral("stb1"));
    stb1_->setFrameShape(QFrame::Panel);
    stb1_->setFrameShadow(QFrame::Sunken);
    stb1_->setContentsMargins(2, 0, 2, 0);
    auto *statusBar = new QHBoxLayout;
    statusBar->addWidget(stb1_, 1);

    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(4, 4, 4, 2);
    main->setSpacing(4);
    // From top to bottom: switches, state line, the stretching page area, interval and buttons,
    // status bar.
    main->addLayout(top);
    main->addLayout(statusRow);
    main->addWidget(pgMesswert_, 1);
    main->addLayout(bottom);
    main->addLayout(statusBar);

    connect(btnInfo_, &TSlideButton::KeyChange, this, &LiveDisplayWindow::infoChanged);
    connect(btnGraph_, &TSlideButton::KeyChange, this, &LiveDisplayWindow::graphChanged);
    auto *f8 = new QShortcut(QKeySequence(Qt::Key_F8), this, this, &LiveDisplayWindow::toggleInfo);
    auto *f9 = new QShortcut(QKeySequence(Qt::Key_F9), this, this, &LiveDisplayWindow::toggleGraph);
    // The shortcuts work only while focus is inside this window, so F8 and F9 in other windows are
    // not taken.
    f8->setContext(Qt::WidgetWithChildrenShortcut);
    f9->setContext(Qt::WidgetWithChildrenShortcut);
    // The logic learns the graph's new size on every resize of the image widget.
    connect(imgGraph_, &LiveGraphImage::resized, this, [this](int w, int h) { logic_->GraphResized(w, h); });
    connect(imgGraph_, &LiveGraphImage::saveRequested, this, &LiveDisplayWindow::askSaveGraph);
    // The interval goes to the logic only when Enter is pressed, not while the user is typing.
    connect(eIntervall_, &QLineEdit::returnPressed, this, [this] { logic_->IntervalEntered(eIntervall_->text()); });
    connect(btnClearGraph_, &QPushButton::clicked, this, [this] { logic_->ClearGraph(); });
    connect(btnClose_, &QPushButton::clicked, this, &LiveDisplayWindow::closeWindow);
    // Double clicks go to the logic's status line, which decides what to show next.
    connect(stb1_, &StatusLine::doubleClicked, this, [this] { logic_->statusLine().DoubleClicked(); });
}

void LiveDisplayWindow::loadTexts()
{
    setWindowTitle(UiText("Aktuelle Messwertanzeige"));
    lblInfo_->setText(UiText("Messwerte anzeigen"));
    lblGraph_->setText(UiText("Graphischer Verlauf"));
    btnInfo_->setToolTip(UiText("Messwerte anzeigen (F8)"));
    btnGraph_->setToolTip(UiText("Graphischer Verlauf (F9)"));
    lblStatus_->setText(UiText("Status:"));
    panMitteOben_->setCaption(UiText("Positiv:"));
    panMitteOben_->setUnit(UiText("Ionen/cm³"));
    panMitteUnten_->setCaption(UiText("Negativ:"));
    panMitteUnten_->setUnit(UiText("Ionen/cm³"));
    lblIntervall_->setText(UiText("Intervall"));
    lblIntervallUnit_->setText(QStringLiteral("s"));
    btnClearGraph_->setText(UiText("Graph leeren"));
    btnClose_->setText(UiText("S&chließen"));
    // The switch captions set in MakeSwitch are set again, so a later call of loadTexts renews
    // them too.
    for (TSlideButton *s : {btnInfo_, btnGraph_}) {
        s->setTextPos1(UiText("Ein"));
        s->setTextPos2(UiText("Aus"));
    }
    imgGraph_->setToolTip(QString());
}

// Flips the switch and then reports the new position itself, taking the same path as a click.
void LiveDisplayWindow::toggleInfo()
{
    btnInfo_->setPosition(btnInfo_->Position() == swPos1 ? swPos2 : swPos1);
    infoChanged();
}

void LiveDisplayWindow::toggleGraph()
{
    btnGraph_->setPosition(btnGraph_->Position() == swPos1 ? swPos2 : swPos1);
    graphChanged();
}

// Position 1 means on.
void LiveDisplayWindow::infoChanged() { logic_->InfoSwitchChanged(btnInfo_->Position() == swPos1); }

// Only the visible page changes; the logic is not informed.
void LiveDisplayWindow::graphChanged()
{
    pgMesswert_->setCurrentWidget(btnGraph_->Position() == swPos1 ? tsGraph_ : tsMesswert_);
}

void LiveDisplayWindow::askSaveGraph()
{
    // The logic proposes the file name; an empty result means the dialog was cancelled, and
    // nothing is saved.
    const QString name = QFileDialog::getSaveFileName(this, UiText("Grafik speichern"), logic_->ProposedGraphFile(),
                                                      UiText("PNG-Bilder (*.png)"));
    if (!name.isEmpty())
        saveGraph(name);
}

bool LiveDisplayWindow::saveGraph(const QString &fileName)
{
    // With no graph drawn yet, nothing is written and the attempt is reported as an error;
    // otherwise ComposeSavedGraph adds the legend above the plot and the statistics below it
    // before saving.
    const bool ok = !imgGraph_->image().isNull()
                    && ComposeSavedGraph(imgGraph_->image(), logic_->SavedGraphLegend(), font()).save(fileName, "PNG");
    if (ok)
        logic_->statusLine().Show(UiText("Grafik gespeichert: ") + QDir::toNativeSeparators(fileName), false);
    else
        logic_->statusLine().Show(UiText("Grafik konnte nicht gespeichert werden: ") + QDir::toNativeSeparators(fileName), true);
    return ok;
}

void LiveDisplayWindow::setStatusPanel(const PanelLook &look)
{
    panStatus_->setText(look.text);
    panStatus_->setColours(look.background, look.font);
}

void LiveDisplayWindow::setValueColours(TColor positive, TColor negative)
{
    panMitteOben_->setFontColour(positive);
    panMitteUnten_->setFontColour(negative);
}

void LiveDisplayWindow::setNegativeText(const QString &text) { panMitteUnten_->setValue(text); }

void LiveDisplayWindow::setPositiveText(const QString &text) { panMitteOben_->setValue(text); }

void LiveDisplayWindow::setStatusText(const QString &text, bool error)
{
    stb1_->showText(text, error);
    // The tooltip shows the whole text when the status line is too narrow for it.
    stb1_->setToolTip(text);
}

void LiveDisplayWindow::setIntervalText(const QString &text)
{
    eIntervall_->setText(text);
    QPalette pal = eIntervall_->palette();
    // Each new interval text also resets the field's background to the window colour.
    pal.setColor(QPalette::Base, ToQColor(colors::Window, pal));
    eIntervall_->setPalette(pal);
}

void LiveDisplayWindow::setInfoSwitch(bool on) { btnInfo_->setPosition(on ? swPos1 : swPos2); }

// The scene is rendered in the window font's family; the image widget repaints with the new
// bitmap.
void LiveDisplayWindow::drawGraph(const GraphScene &scene) { imgGraph_->setImage(RenderGraph(scene, font())); }

void LiveDisplayWindow::setStatistics(const QString &negative, const QString &positive)
{
    // Escaping protects against markup in the values, and turning spaces into &nbsp; stops a
    // channel's text from breaking inside itself. The only breakable point is the plain space in
    // the separator, so a narrow label moves the positive part whole onto a second line.
    const auto part = [](const QString &text, const char *colour) {
        return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(QLatin1String(colour), text.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
    };
    lblStats_->setText(part(negative, "#0000a0") + QStringLiteral("&nbsp;&nbsp;&nbsp; ") + part(positive, "#a00000"));
}

const GraphTextMeasure &LiveDisplayWindow::graphTextMeasure(int fontSize)
{
    // Each call replaces the measure, so the returned reference is valid only until the next call.
    measure_.emplace(GraphFont(font(), fontSize));
    return *measure_;
}

} // namespace kt350
