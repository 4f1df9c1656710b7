// The floor for the whole-program benchmarks: the least a Qt Widgets program of the game's size costs.
// One empty window of the main window's client size, nothing else.
//
//   parzella_floor [X,Y,W,H]
//
// With a region it also does the least a game can do for an input: on each click (at the button's
// release, as a tool button acts) and each key press it paints that region anew, in another colour.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "desktop/app/StartMarks.h"

namespace {

class Floor : public QWidget {
public:
    explicit Floor(QRect region) : region_(region) {}

protected:
    void paintEvent(QPaintEvent*) override {
        if (!painted_) parzella::startMark("first paint begins");
        painted_ = true;
        if (region_.isEmpty()) return;
        QPainter(this).fillRect(region_, odd_ ? Qt::darkBlue : Qt::darkGreen);
    }
    void mouseReleaseEvent(QMouseEvent*) override { answer(); }
    void keyPressEvent(QKeyEvent*) override { answer(); }

private:
    void answer() {
        if (region_.isEmpty()) return;
        odd_ = !odd_;
        repaint(region_);
    }
    QRect region_;
    bool painted_ = false;
    bool odd_ = false;
};

} // namespace

int main(int argc, char** argv) {
    parzella::startMark("main() entered (the program loaded and linked)");
    QApplication app(argc, argv);
    parzella::startMark("application made (display connected, platform loaded)");
    QRect region;
    if (argc > 1) {
        const QStringList parts = QString::fromLocal8Bit(argv[1]).split(QLatin1Char(','));
        if (parts.size() == 4)
            region = QRect(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
    }
    Floor w(region);
    w.setWindowTitle(QStringLiteral("Parzella floor"));
    w.resize(520, 406);
    w.show();
    parzella::startMark("show() returned");
    return QApplication::exec();
}
