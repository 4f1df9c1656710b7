#pragma once
#include <QColor>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

namespace parzella {

// The banner: one line of text moving right to left in an endless loop of 1500 steps, one step per
// 100 ms. A pass starts with the text just beyond the right edge and ends when it has left on the left.
class ScrollText : public QWidget {
    Q_OBJECT
public:
    explicit ScrollText(QWidget* parent = nullptr);

    // Replaces the line; the text is measured again and the pass goes on from its current step.
    void setLine(const QString& text);
    QString line() const { return text_; }

    // True starts the movement at step 0; false stops it and resets the step.
    void setScroll(bool on);
    bool scrolling() const { return timer_.isActive(); }

    int step() const { return step_; }
    void setStep(int step) { step_ = step; }
    static constexpr int Steps = 1500;

    // The text's left edge for the current step.
    int textLeft() const;
    static int textLeft(int step, int textWidth, int innerWidth);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void advance();
    void renderLine() const;

    QString text_;
    mutable QPixmap line_;
    mutable int textWidth_ = 0;
    int step_ = 0;
    QTimer timer_;
};

} // namespace parzella
