#pragma once
#include <QImage>
#include <QWidget>
#include <functional>

namespace parzella {

// The playing field's surface on the screen: it only shows the canvas that the painter draws into.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    PaintBox(const QImage& canvas, QWidget* parent);

    // Runs once, as the field is first painted, before the canvas is shown: the canvas need not be
    // drawn before the window appears. While it runs, drawingFirstCanvas() is true.
    void setBeforeFirstPaint(std::function<void()> prepare) { beforeFirstPaint_ = std::move(prepare); }
    bool drawingFirstCanvas() const { return drawingFirstCanvas_; }

    // The field pixel a mouse event on the field lies in, exact also on fractionally scaled screens.
    QPoint fieldPixel(const QMouseEvent* e) const;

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
    std::function<void()> beforeFirstPaint_;
    bool drawingFirstCanvas_ = false;
};

} // namespace parzella
