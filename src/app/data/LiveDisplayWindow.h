#pragma once

#include "app/data/GraphPainter.h"
#include "app/frame/ChildView.h"
#include "data/LiveDisplayLogic.h"
#include "data/LiveDisplayView.h"

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace kt350 {

class LiveGraphImage;
class StatusLine;
class LiveValueRow;
class TSlideButton;
class ValuePanel;

// The live measured-value display "Aktuelle Messwertanzeige" (form TfAnzeige, window id 5): two slide switches (F8 figures on/off, F9 figures or
// graph), the state panel mirrored from the main window, the two value rows, the graph, the
// poll interval and a status bar. Behaviour is in LiveDisplayLogic; this class only renders.
class LiveDisplayWindow : public ChildView, public LiveDisplayView {
    Q_OBJECT
public:
    explicit LiveDisplayWindow(const ChildContext &context);
    ~LiveDisplayWindow() override;

    ChildLogic &logic() override { return *logic_; }
    LiveDisplayLogic &liveLogic() { return *logic_; }

    // Saves the graph as it is shown as PNG; reports the outcome in the status bar.
    bool saveGraph(const QString &fileName);

    // LiveDisplayView
    void setStatusPanel(const PanelLook &look) override;
    void setValueColours(TColor positive, TColor negative) override;
    void setNegativeText(const QString &text) override;
    void setPositiveText(const QString &text) override;
    void setStatusText(const QString &text, bool error) override;
    void setIntervalText(const QString &text) override;
    void setInfoSwitch(bool on) override;
    void drawGraph(const GraphScene &scene) override;
    void setStatistics(const QString &negative, const QString &positive) override;
    const GraphTextMeasure &graphTextMeasure(int fontSize) override;

    void loadTexts() override;

private:
    void buildControls(WidgetTimer *timer);
    void toggleInfo();
    void toggleGraph();
    void infoChanged();
    void graphChanged();
    void askSaveGraph();

    TSlideButton *btnInfo_ = nullptr;
    TSlideButton *btnGraph_ = nullptr;
    QLabel *lblInfo_ = nullptr;
    QLabel *lblGraph_ = nullptr;
    QLabel *lblStatus_ = nullptr;
    ValuePanel *panStatus_ = nullptr;
    QStackedWidget *pgMesswert_ = nullptr;
    QWidget *tsMesswert_ = nullptr;
    QWidget *tsGraph_ = nullptr;
    LiveValueRow *panMitteOben_ = nullptr;
    LiveValueRow *panMitteUnten_ = nullptr;
    LiveGraphImage *imgGraph_ = nullptr;
    QLabel *lblStats_ = nullptr;
    QLabel *lblIntervall_ = nullptr;
    QLineEdit *eIntervall_ = nullptr;
    QLabel *lblIntervallUnit_ = nullptr;
    QPushButton *btnClearGraph_ = nullptr;
    QPushButton *btnClose_ = nullptr;
    StatusLine *stb1_ = nullptr;
    std::optional<FontGraphMeasure> measure_;
    std::unique_ptr<LiveDisplayLogic> logic_;
};

} // namespace kt350
