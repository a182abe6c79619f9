#pragma once

#include "app/frame/ChildView.h"
#include "service/ManualModeLogic.h"
#include "service/ManualModeView.h"

#include <array>
#include <memory>

class QLabel;
class QTabWidget;
class QTableWidget;

namespace kt350 {

class StatusLine;
class TLedCheck;

// The manual mode window "Manueller Modus" (form TfEinstellung, window id 10): four pages of
// controls over the instrument's outputs, offsets, ranges, fan and shutter, and the amplifier
// balance. It only builds the widgets and their control adapters; the behaviour is in
// ManualModeLogic.
class ManualModeWindow final : public ChildView, private ManualModeView {
    Q_OBJECT
public:
    explicit ManualModeWindow(const ChildContext &context);
    ~ManualModeWindow() override;

    ChildLogic &logic() override { return *logic_; }
    ManualModeLogic &manualLogic() { return *logic_; }

    QTabWidget *pages() const { return pages_; }
    QTableWidget *grid() const { return stg1_; }
    QLabel *statusLine() const;
    TLedCheck *led(ManualLed which) const;
    // The widget behind a control of the logic (for tests).
    QWidget *widget(Mc which) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ManualModeView
    Control &control(Mc which) override;
    void initTexts() override;
    void showStatus(const QString &text, bool error) override;
    void setLed(ManualLed led, bool lit, TColor colour) override;
    void setGridCell(int row, int column, const QString &text) override;
    QString gridCell(int row, int column) const override;

    QWidget *buildOutputPage();
    QWidget *buildOffsetPage();
    QWidget *buildBalancePage(WidgetTimer *timer);
    QWidget *buildRemotePage(WidgetTimer *timer);
    template <typename W>
    W *keep(Mc which, W *widget);

    QTabWidget *pages_ = nullptr;
    QTableWidget *stg1_ = nullptr;
    StatusLine *status_ = nullptr;
    std::array<TLedCheck *, 3> leds_{};
    std::array<QWidget *, kMcCount> widgets_{};
    std::array<std::unique_ptr<Control>, kMcCount> controls_;
    std::unique_ptr<ManualModeLogic> logic_;
};

} // namespace kt350
