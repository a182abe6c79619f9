#pragma once

#include "app/frame/ChildView.h"
#include "widgets/StatusLine.h"
#include "settings/DeviceSettingsLogic.h"
#include "settings/DeviceSettingsView.h"

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QTabWidget;
class QTreeWidget;

namespace kt350 {

// The device settings window "KT350-Einstellungen" (form TfEinstell, window id 3): four pages of controls over the
// instrument's user settings. It only builds the widgets and their control adapters; the
// behaviour of every control is in DeviceSettingsLogic.
class DeviceSettingsWindow final : public ChildView, private DeviceSettingsView {
    Q_OBJECT
public:
    explicit DeviceSettingsWindow(const ChildContext &context);
    ~DeviceSettingsWindow() override;

    ChildLogic &logic() override { return *logic_; }
    DeviceSettingsLogic &settingsLogic() { return *logic_; }

    QTabWidget *pages() const { return pages_; }
    QTreeWidget *sysInfoList() const { return lvSysInfo_; }
    QLabel *statusLine() const { return status_; }
    // The widget behind a control of the logic (for tests).
    QWidget *widget(Dc which) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // DeviceSettingsView
    Control &control(Dc which) override;
    void initTexts() override;
    void setTempUnitGroupVisible(bool visible) override;
    void showStatus(const QString &text, bool error) override;
    void showProgramError(const QString &text) override;
    void clearSysInfo() override;
    void addSysInfoLine(const QString &name, const QString &value) override;
    void focusSysInfoList() override;
    int currentPage() const override;
    void setCurrentPage(int page) override;

    QWidget *buildGeneralPage(WidgetTimer *timer);
    QWidget *buildRecordPage(WidgetTimer *timer);
    QWidget *buildAnaloguePage();
    QWidget *buildSysInfoPage();
    template <typename W>
    W *keep(Dc which, W *widget);

    QTabWidget *pages_ = nullptr;
    QGroupBox *gbTempUnit_ = nullptr;
    QTreeWidget *lvSysInfo_ = nullptr;
    StatusLine *status_ = nullptr;
    std::array<QWidget *, kDcCount> widgets_{};
    std::array<std::unique_ptr<Control>, kDcCount> controls_;
    std::unique_ptr<DeviceSettingsLogic> logic_;
};

} // namespace kt350
