#pragma once

#include "app/frame/ChildView.h"
#include "service/ServiceCountersLogic.h"
#include "service/ServiceCountersView.h"

#include <array>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QTabWidget;

namespace kt350 {

class StatusLine;

// The service counters window "KT350 Serien-Nr. und Zählerstände" (form TfHidden, window id 7):
// the page of counters and the memory monitor. It only builds the widgets and their control
// adapters; the behaviour of every control is in ServiceCountersLogic.
class ServiceCountersWindow final : public ChildView, private ServiceCountersView {
    Q_OBJECT
public:
    explicit ServiceCountersWindow(const ChildContext &context);
    ~ServiceCountersWindow() override;

    ChildLogic &logic() override { return *logic_; }
    ServiceCountersLogic &countersLogic() { return *logic_; }

    QTabWidget *pages() const { return pages_; }
    QLabel *statusLine() const;
    QLabel *logHeading() const { return logHeading_; }
    QPlainTextEdit *log() const { return mem1_; }
    // The widget behind a control of the logic (for tests).
    QWidget *widget(Svc which) const { return widgets_[static_cast<size_t>(which)]; }
    // The control adapter the logic works with (for tests: the colour as the logic set it).
    const Control &controlOf(Svc which) const { return *controls_[static_cast<size_t>(which)]; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ServiceCountersView
    Control &control(Svc which) override { return *controls_[static_cast<size_t>(which)]; }
    void initTexts() override;
    void showStatus(const QString &text, bool error) override;
    void setMemoryPageVisible(bool visible) override;
    void appendLogLine(const QString &line) override;
    void clearLog() override;

    QWidget *buildCountersPage();
    QWidget *buildMemoryPage();
    template <typename W>
    W *keep(Svc which, W *widget);

    QTabWidget *pages_ = nullptr;
    QWidget *memoryPage_ = nullptr;
    QLabel *logHeading_ = nullptr;
    QPlainTextEdit *mem1_ = nullptr;
    StatusLine *status_ = nullptr;
    std::array<QWidget *, kSvcCount> widgets_{};
    std::array<std::unique_ptr<Control>, kSvcCount> controls_;
    std::unique_ptr<ServiceCountersLogic> logic_;
};

} // namespace kt350
