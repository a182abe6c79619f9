/*
 * Builds the device status area above the child windows: labelled value panels in a grid, three
 * mode buttons, a record button with its "Speichern" LED, and a climate block. It gives
 * DeviceStatus setters for texts, colours, visibility and enabled state. Panels and labels come
 * from one table whose order fixes the grid layout. connectTo routes clicks and double clicks to a
 * DeviceStatus. The interval LED belongs to the main window's tool bar and is only steered from
 * here. InitFormVC resets the texts and widths after a language change.
 */
#include "app/main/StatusArea.h"
#include "core/UiText.h"

#include "app/main/ValuePanel.h"
#include "status/DeviceStatus.h"
#include "widgets/TArrowBtn.h"
#include "widgets/TLedCheck.h"

#include <QAction>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace kt350 {

namespace {

// The panels of the area: which one, its control name, the label before it.
struct PanelRow {
    StatusPanel panel;
    const char *name;
    // Untranslated UiText key, also the key of the label in labels_, so labels are found by their
    // German text.
    const char *labelKey;
};

// Rows before TempValue fill the grid; TempValue, HumiValue and Druck are placed by hand further
// down.
const PanelRow kPanels[] = {
    {StatusPanel::SerNr, "panSerNr", UiTextKey("Seriennr.:")},
    {StatusPanel::Geraetetyp, "panGeraetetyp", UiTextKey("Gerätetyp:")},
    {StatusPanel::Laufzeit, "panLaufzeit", UiTextKey("Betriebszeit:")},
    {StatusPanel::Status, "panStatus", UiTextKey("Status:")},
    {StatusPanel::Stoerung, "panStoerung", UiTextKey("Störung:")},
    {StatusPanel::Akku, "panAkku", UiTextKey("Akku:")},
    {StatusPanel::TempValue, "panTempValue", UiTextKey("Temperatur")},
    {StatusPanel::HumiValue, "panHumiValue", UiTextKey("Feuchte")},
    {StatusPanel::Druck, "panDruck", UiTextKey("Luftdruck")},
};

} // namespace

StatusArea::StatusArea(WidgetTimer *timer, TLedCheck *intervalLed, QAction *intervalLedAction, QWidget *parent)
    : QWidget(parent)
    , ledIntervall_(intervalLed)
    , ledIntervallAction_(intervalLedAction)
{
    setObjectName(QStringLiteral("panDevice"));
    for (const PanelRow &row : kPanels) {
        panels_[row.panel] = new ValuePanel(QString::fromLatin1(row.name), this);
        // Each row gets a panel keyed by its StatusPanel and a label keyed by its label key.
        labels_[QString::fromUtf8(row.labelKey)] = new QLabel(this);
    }
    // at() throws for a key that is not in kPanels.
    auto label = [this](const char *key) { return labels_.at(QString::fromUtf8(key)); };

    auto *grid = new QGridLayout;
    int r = 0;
    for (const PanelRow &row : kPanels) {
        if (row.panel == StatusPanel::TempValue)
            break;
        // Three rows per column pair: SerNr (0,0), Geraetetyp (1,0), Laufzeit (2,0), Status (0,2),
        // Stoerung (1,2), Akku (2,2). Each panel sits one column to the right of its label.
        grid->addWidget(label(row.labelKey), r % 3, (r / 3) * 2);
        grid->addWidget(panels_[row.panel], r % 3, (r / 3) * 2 + 1);
        ++r;
    }
    // The panel columns 1 and 3 take the spare width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    btnNullen_ = new QPushButton(this);
    btnNullen_->setObjectName(QStringLiteral("btnNullen"));
    // The tag is what ModeButtonClicked receives, and what modeButton searches for.
    btnNullen_->setProperty("tag", 8);
    btnStandBy_ = new QPushButton(this);
    btnStandBy_->setObjectName(QStringLiteral("btnStandBy"));
    btnStandBy_->setProperty("tag", 2);
    btnMessen_ = new QPushButton(this);
    btnMessen_->setObjectName(QStringLiteral("btnMessen"));
    btnMessen_->setProperty("tag", 4);
    btnRecord_ = new TArrowBtn(this, timer);
    btnRecord_->setObjectName(QStringLiteral("btnRecord"));
    lblSpeicher_ = new TLedCheck(this, timer);
    lblSpeicher_->setObjectName(QStringLiteral("lblSpeicher"));
    lblSpeicher_->setLedCol(colors::Red);
    // the controls come with a font of their own; here the caption reads like the labels
    lblSpeicher_->setFont(label("Seriennr.:")->font());

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnNullen_, btnStandBy_, btnMessen_})
        buttons->addWidget(b);
    buttons->addSpacing(12);
    buttons->addWidget(btnRecord_);
    buttons->addWidget(lblSpeicher_);
    buttons->addStretch();

    panTemp_ = new QWidget(this);
    panTemp_->setObjectName(QStringLiteral("panTemp"));
    auto *climate = new QGridLayout(panTemp_);
    climate->setContentsMargins(0, 0, 0, 0);
    climate->addWidget(label("Temperatur"), 0, 0);
    climate->addWidget(panels_[StatusPanel::TempValue], 0, 1);
    climate->addWidget(label("Feuchte"), 1, 0);
    climate->addWidget(panels_[StatusPanel::HumiValue], 1, 1);
    druckBox_ = new QWidget(this);
    auto *druck = new QHBoxLayout(druckBox_);
    druck->setContentsMargins(0, 0, 0, 0);
    druck->addWidget(label("Luftdruck"));
    druck->addWidget(panels_[StatusPanel::Druck]);

    auto *right = new QVBoxLayout;
    right->addWidget(panTemp_);
    right->addWidget(druckBox_);
    right->addStretch();

    auto *top = new QHBoxLayout;
    top->addLayout(grid, 3);
    top->addLayout(right, 1);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(buttons);

    // Starting state: climate and pressure hidden, device buttons disabled, recording shown as
    // off, grey value text, texts set.
    panTemp_->setVisible(false);
    druckBox_->setVisible(false);
    setDeviceButtonsEnabled(false);
    setRecordingDisplay(false);
    setValueFontColor(Rgb(128, 128, 128));
    InitFormVC();
}

void StatusArea::InitFormVC()
{
    for (auto &[key, label] : labels_)
        label->setText(UiText(key.toUtf8().constData()));
    btnNullen_->setText(UiText("Nullabgleich"));
    btnStandBy_->setText(UiText("Bereitschaft"));
    btnMessen_->setText(UiText("Messen"));
    lblSpeicher_->setCaption(UiText("Speichern"));
    // the three mode buttons alike, wide enough for the longest text with room at both ends
    const QFontMetrics fm(btnNullen_->font());
    int width = 0;
    for (QPushButton *b : {btnNullen_, btnStandBy_, btnMessen_})
        width = std::max(width, fm.horizontalAdvance(b->text().remove(QLatin1Char('&'))));
    // Padding on both sides: with an average character width of 7, ModeButtonPadding gives 7*3/2+4
    // = 14, so 28 is added.
    width += 2 * ModeButtonPadding(fm);
    for (QPushButton *b : {btnNullen_, btnStandBy_, btnMessen_})
        b->setMinimumWidth(std::max(width, b->sizeHint().width()));
}

int StatusArea::ModeButtonPadding(const QFontMetrics &fm)
{
    return fm.averageCharWidth() * 3 / 2 + 4;
}

void StatusArea::connectTo(DeviceStatus &status)
{
    for (QPushButton *b : {btnNullen_, btnStandBy_, btnMessen_})
        connect(b, &QPushButton::clicked, this, [&status, b] { status.ModeButtonClicked(b->property("tag").toInt()); });
    connect(btnRecord_, &TArrowBtn::onClick, this, [&status] { status.RecordButtonClicked(); });
    for (auto &[which, panel] : panels_) {
        // A copy of the key is captured, so each lambda keeps its own panel.
        const StatusPanel p = which;
        connect(panel, &ValuePanel::doubleClicked, this, [&status, p] { status.PanelDoubleClicked(p); });
    }
}

void StatusArea::setPressureVisible(bool visible)
{
    druckBox_->setVisible(visible);
}

QPushButton *StatusArea::modeButton(int tag) const
{
    for (QPushButton *b : {btnNullen_, btnStandBy_, btnMessen_})
        if (b->property("tag").toInt() == tag)
            return b;
    return nullptr;
}

void StatusArea::setPanelText(StatusPanel panel, const QString &text)
{
    // at() throws for a panel missing from kPanels.
    panels_.at(panel)->setText(text);
}

void StatusArea::setPanelColors(StatusPanel panel, TColor background, TColor font)
{
    panels_.at(panel)->setColours(background, font);
}

void StatusArea::setValueFontColor(TColor font)
{
    // Only the six grid panels; the climate and pressure panels keep their colours.
    for (StatusPanel p : {StatusPanel::SerNr, StatusPanel::Laufzeit, StatusPanel::Akku, StatusPanel::Status,
                          StatusPanel::Stoerung, StatusPanel::Geraetetyp})
        panels_.at(p)->setFontColour(font);
}

void StatusArea::setClimateVisible(bool visible)
{
    // Kept apart from panTemp_->isVisible(), which is also false while the area itself is hidden.
    climateShown_ = visible;
    panTemp_->setVisible(visible);
}

bool StatusArea::climateVisible() const
{
    return climateShown_;
}

void StatusArea::setDeviceButtonsEnabled(bool enabled)
{
    // The record button is switched together with the mode buttons.
    for (QWidget *w : std::initializer_list<QWidget *>{btnNullen_, btnStandBy_, btnMessen_, btnRecord_})
        w->setEnabled(enabled);
}

void StatusArea::setRecordingDisplay(bool on)
{
    lblSpeicher_->setChecked(on);
    // Recording: a black square; not recording: a red circle.
    const TColor c = on ? colors::Black : colors::Red;
    btnRecord_->setColorUp(c);
    btnRecord_->setColorDown(c);
    btnRecord_->setShape(on ? taSquare : taCircle);
}

void StatusArea::setIntervalLed(bool visible, bool blink, TColor colour)
{
    // Without an LED the call does nothing.
    if (!ledIntervall_)
        return;
    // Shown and hidden through its tool-bar action when there is one, as a widget in a QToolBar
    // requires.
    if (ledIntervallAction_)
        ledIntervallAction_->setVisible(visible);
    else
        ledIntervall_->setVisible(visible);
    ledIntervall_->setLedBlink(blink);
    ledIntervall_->setLedCol(colour);
}

} // namespace kt350
