#pragma once
#include <QImage>
#include <QWidget>

namespace parzella {

// The playing field's surface on the screen: it only shows the canvas that the painter draws into.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    PaintBox(const QImage& canvas, QWidget* parent);

signals:
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
    void leftClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    const QImage& canvas_;
};

} // namespace parzella
