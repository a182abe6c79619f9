/*
 * Shows a modal, always-on-top about dialog: a drawn round emblem at the left, the product name, a
 * description, the version text passed in and the maker's lines from MakerInfo, then a close
 * button that accepts the dialog. At the end every label gets one shared text colour.
 */
#include "app/main/AboutWindow.h"
#include "core/UiText.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt350 {

namespace {

// A small drawn emblem: two ion symbols in a circle.
QPixmap makerLogo(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(116, 131, 150));
    p.setPen(Qt::NoPen);
    // The circle is inset by 2 pixels on each side, so its antialiased edge stays inside the
    // pixmap.
    p.drawEllipse(pm.rect().adjusted(2, 2, -2, -2));
    // Pen width and font scale with size: 96 gives a 6 pixel pen and a 32 pixel font.
    p.setPen(QPen(Qt::white, size / 16.0));
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(size / 3);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("+ −"));
    return pm;
}

} // namespace

AboutWindow::AboutWindow(const QString &version, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TFormAbout"));
    setWindowTitle(UiText("Über KT350.EXE"));
    setModal(true);
    auto *grid = new QGridLayout(this);
    auto *logo = new QLabel(this);
    logo->setPixmap(makerLogo(96));
    grid->addWidget(logo, 0, 0, 4, 1, Qt::AlignTop);

    auto *product = new QLabel(QStringLiteral("KT350"), this);
    QFont big = product->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    big.setBold(true);
    product->setFont(big);
    grid->addWidget(product, 0, 1);
    grid->addWidget(new QLabel(UiText("zum Bedienen, Einstellen und Messdatenverarbeitung"), this), 1, 1);
    auto *versionRow = new QHBoxLayout;
    versionRow->addWidget(new QLabel(UiText("Version"), this));
    version_ = new QLabel(version, this);
    version_->setObjectName(QStringLiteral("lblVersion"));
    versionRow->addWidget(version_);
    versionRow->addStretch();
    grid->addLayout(versionRow, 2, 1);

    auto *maker = new QVBoxLayout;
    maker->addWidget(new QLabel(MakerInfo::company(), this));
    for (const QString &line : MakerInfo::addressLines())
        maker->addWidget(new QLabel(line, this));
    grid->addLayout(maker, 3, 1);

    auto *close = new QPushButton(UiText("S&chließen"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(close, 4, 1, Qt::AlignRight);

    // Runs after every label has been made, so labels added later keep the default colour; the
    // logo label is included, but its pixmap is not affected.
    for (QLabel *label : findChildren<QLabel *>()) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor(116, 131, 150));
        label->setPalette(pal);
    }
}

QString AboutWindow::versionText() const
{
    // The label's text, which is the version given to the constructor.
    return version_->text();
}

} // namespace kt350
