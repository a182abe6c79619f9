#pragma once

#include "service/ProgramSettingsLogic.h"

#include <QDialog>

#include <functional>
#include <map>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;

namespace kt350 {

class StatusLine;

struct ProgramState;
class ProgramSettings;
class TTextSpin;
class WidgetTimer;

// The modal program settings dialog "Programmeinstellungen" (form TfSyspara): a thin view over
// ProgramSettingsLogic.
// It exists for the program's whole run, since the settings binding refers to its controls.
class ProgramSettingsDialog : public QDialog, public ProgramSettingsView {
    Q_OBJECT
public:
    ProgramSettingsDialog(ProgramState &state, ProgramSettings &settings, ProgramSettingsLogic::ApplyLanguageFn applyLanguage,
                  WidgetTimer *timer = nullptr, QWidget *parent = nullptr);
    ~ProgramSettingsDialog() override;

    ProgramSettingsLogic &logic() { return *logic_; }

    // Choosers and the warning box can be replaced (tests); by default real dialogs are shown.
    std::function<QString(const QString &start)> directoryChooser;
    std::function<QString(const QString &startDirectory)> templateChooser;
    std::function<void(const QString &text)> warning;

    QWidget *widget(const QString &name) const;
    QListWidget *portList() const { return lbComPort_; }
    QMenu *portMenu() const { return pMenu1_; }
    const QString &statusText() const { return logic_->statusText(); }

    // ProgramSettingsView
    Control *control(const QString &name) override;
    void initTexts() override;
    void setStatus(const QString &text, bool error) override;
    void selectText(const QString &controlName) override;
    void showFirstPage() override;
    void focusNextControl() override;
    QString chooseDirectory(const QString &start) override;
    QString chooseTemplateFile(const QString &startDirectory) override;
    void showPortList(const QStringList &lines, int selected) override;
    void hidePortList() override;
    bool portListVisible() const override;
    void warnNoSerialPort() override;
    void closeDialog(bool accepted) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void build(WidgetTimer *timer);
    // The key filter and the checks on leaving of the number and path fields.
    void wireFields();
    QWidget *buildGeneralPage(WidgetTimer *timer);
    QWidget *buildPathPage();
    template <typename W>
    W *named(W *widget, const char *name);
    void registerControl(const QString &name, std::unique_ptr<Control> control);
    void chooseFromPortList();

    std::map<QString, QWidget *> widgets_;
    std::map<QString, std::unique_ptr<Control>> controls_;
    std::map<QString, QString> texts_; // widget name -> German caption
    QTabWidget *pages_ = nullptr;
    QListWidget *lbComPort_ = nullptr;
    QMenu *pMenu1_ = nullptr;
    StatusLine *status_ = nullptr;
    bool inExit_ = false;
    QList<QWidget *> enterInputs_; // the controls in which Enter moves on
    std::unique_ptr<ProgramSettingsLogic> logic_;
};

} // namespace kt350
