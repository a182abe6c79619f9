#pragma once

#include <QString>

class QWidget;

namespace kt350 {

// The message boxes and questions the program asks. The program shows real dialogs; tests
// answer them with a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void showMessage(QWidget *parent, const QString &text) = 0;
    virtual bool askYesNo(QWidget *parent, const QString &text) = 0;
    virtual bool askOkCancel(QWidget *parent, const QString &text) = 0;
};

class MessageBoxDialogs final : public Dialogs {
public:
    void showMessage(QWidget *parent, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &text) override;
    bool askOkCancel(QWidget *parent, const QString &text) override;
};

} // namespace kt350
