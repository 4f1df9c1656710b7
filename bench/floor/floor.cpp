// The floor for the whole-program benchmarks: the least a Qt Widgets program of the game's size costs.
// One empty window of the main window's client size, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Parzella floor"));
    w.resize(520, 406);
    w.show();
    return QApplication::exec();
}
