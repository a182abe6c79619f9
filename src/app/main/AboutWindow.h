#pragma once

#include <QDialog>

class QLabel;

namespace kt350 {

// The program's maker, shown in the main window's caption and in the about window.
struct MakerInfo {
    static QString company() { return QStringLiteral("KT350-Softwareteam"); }
    static QStringList addressLines()
    {
        return {QStringLiteral("Musterstraße 1"), QStringLiteral("12345 Musterstadt"), QStringLiteral("Deutschland"),
                QStringLiteral("Tel.: +49 0000 000000"), QStringLiteral("Fax: +49 0000 000001"),
                QStringLiteral("E-Mail: service@kt350.invalid"), QStringLiteral("Web: www.kt350.invalid")};
    }
};

// The about window "Über KT350" (form TFormAbout): product, version and maker; a stay-on-top
// modal dialog.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(const QString &version, QWidget *parent = nullptr);
    QString versionText() const;

private:
    QLabel *version_ = nullptr;
};

} // namespace kt350
