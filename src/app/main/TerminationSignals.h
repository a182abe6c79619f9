#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace kt350 {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the user-interface thread, so that the
// program can close the way the operator's close does (settings saved, logs closed).
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal, QObject *parent = nullptr);
    ~TerminationSignals() override;

private:
    void readSignal();
    std::function<void(int)> onSignal_;
    QSocketNotifier *notifier_ = nullptr;
};

} // namespace kt350
