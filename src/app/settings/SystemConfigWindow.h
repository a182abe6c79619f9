/*
 * Declares the system configuration child window, which is both a ChildView and, privately, the
 * SystemConfigView that its SystemConfigLogic calls back into. The window owns the logic in logic_
 * and hands it out through logic() and systemLogic(). The logic reaches the widgets through the
 * private overrides: it fetches controls by Sc id, reads output levels, shows status and
 * questions, switches pages and drives the upgrade-step list. Widgets and their control adapters
 * sit in two arrays with one slot per Sc value. The public getters expose the tab widget, both
 * lists, the status line and the two output button groups.
 */
#pragma once

#include "app/frame/ChildView.h"
#include "settings/SystemConfigLogic.h"
#include "settings/SystemConfigView.h"
#include "widgets/StatusLine.h"

#include <array>
#include <memory>

class QButtonGroup;
class QTabWidget;
class QTreeWidget;

namespace kt350 {

class WidgetTimer;

// The system configuration window "KT350 Systemkonfiguration" (form TfSysEinstell, window
// id 6): five pages over the instrument's system settings. It only builds the widgets and their
// control adapters; the behaviour of every control is in SystemConfigLogic.
class SystemConfigWindow final : public ChildView, private SystemConfigView {
    Q_OBJECT
public:
    explicit SystemConfigWindow(const ChildContext &context);
    ~SystemConfigWindow() override;

    ChildLogic &logic() override { return *logic_; }
    SystemConfigLogic &systemLogic() { return *logic_; }

    QTabWidget *pages() const { return pages_; }
    QTreeWidget *errorMemoryList() const { return lvErrMem_; }
    QTreeWidget *upgradeSteps() const { return lvUpdate_; }
    StatusLine *statusLine() const { return status_; }
    // The widget behind a control of the logic (for tests).
    QWidget *widget(Sc which) const { return widgets_[static_cast<size_t>(which)]; }
    // Any group other than OutputGroup::Positive yields the negative group.
    QButtonGroup *outputGroup(OutputGroup group) const { return group == OutputGroup::Positive ? rgOutPos_ : rgOutNeg_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // SystemConfigView
    Control &control(Sc which) override;
    void initTexts() override;
    void setMacEditable(bool editable) override;
    int outputLevel(OutputGroup group) const override;
    void showStatus(const QString &text, bool error) override;
    void showProgramError(const QString &text) override;
    void clearErrorMemory() override;
    void addErrorMemoryLine(const ErrorMemoryLine &line) override;
    bool askYesNo(const QString &text) override;
    BaudAnswer askBaudChange(const QString &text) override;
    int currentPage() const override;
    void setCurrentPage(int page) override;
    void selectUpgradeStep(int line) override;
    void setUpgradeResult(int line, const QString &result) override;
    void clearUpgradeResults() override;
    void setUpgradeButtonDown(bool down) override;

    QWidget *buildCommunicationPage(WidgetTimer *timer);
    QWidget *buildUpgradePage(WidgetTimer *timer);
    QWidget *buildServicePage();
    QWidget *buildAdjustmentPage();
    QWidget *buildErrorMemoryPage();
    // Returns the button group and hands the widget that holds it back through the reference
    // parameter.
    QButtonGroup *outputRadios(const char *name, const char *title, QWidget *&box);
    // keep returns the widget with its own type W, while keepPart returns a plain QWidget; both
    // take the Sc id the widget belongs to.
    template <typename W>
    W *keep(Sc which, W *widget);
    QWidget *keepPart(Sc which, QWidget *widget);

    QTabWidget *pages_ = nullptr;
    QWidget *errorMemoryPage_ = nullptr;
    QTreeWidget *lvErrMem_ = nullptr;
    QTreeWidget *lvUpdate_ = nullptr;
    QButtonGroup *rgOutNeg_ = nullptr;
    QButtonGroup *rgOutPos_ = nullptr;
    StatusLine *status_ = nullptr;
    // Indexed by static_cast<size_t>(Sc), as widget() does; every slot starts as a null pointer.
    std::array<QWidget *, kScCount> widgets_{};
    // Owned control adapters, one unique_ptr slot per Sc value.
    std::array<std::unique_ptr<Control>, kScCount> controls_;
    // logic() and systemLogic() dereference this without a check, so it must be set before either
    // is called.
    std::unique_ptr<SystemConfigLogic> logic_;
};

} // namespace kt350
