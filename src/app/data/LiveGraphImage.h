#pragma once

#include <QImage>
#include <QWidget>

namespace kt350 {

// The graph image of the live display: shows the bitmap drawn off-screen, reports its size
// and offers "Grafik speichern…" in its context menu.
class LiveGraphImage : public QWidget {
    Q_OBJECT
public:
    explicit LiveGraphImage(QWidget *parent = nullptr);
    void setImage(const QImage &image);
    const QImage &image() const { return image_; }

signals:
    void resized(int width, int height);
    void saveRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QImage image_;
};

} // namespace kt350
