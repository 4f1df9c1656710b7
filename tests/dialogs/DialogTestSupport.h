#pragma once
// What the widget tests of the dialogs share: a stand-in for the main window and a way to act on a
// dialog while its exec() runs.
#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace parzella::testing {

// A plain window of the main window's client size at a known place, with an icon.
class MainStandIn : public QWidget {
public:
    explicit MainStandIn(QPoint at = QPoint(140, 90)) {
        setWindowTitle(QStringLiteral("main"));
        QPixmap icon(32, 32);
        icon.fill(QColor(200, 30, 30));
        setWindowIcon(QIcon(icon));
        setFixedSize(520, 406);
        move(at);
        show();
        (void)QTest::qWaitForWindowExposed(this);
    }
};

// Runs exec() of the dialog and, once it is shown and active, the action; a dialog still open after
// five seconds is closed so a failing test cannot hang. Returns exec()'s result.
inline int execWith(QDialog& dlg, const std::function<void()>& action) {
    QTimer::singleShot(0, &dlg, [&] {
        (void)QTest::qWaitForWindowActive(&dlg, 2000);
        action();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &dlg, [&] { dlg.done(-99); });
    guard.start(5000);
    const int result = dlg.exec();
    guard.stop();
    QTest::qWait(0);
    return result;
}

// A key as the player presses it: it goes to the control that has the focus.
inline void pressKey(QDialog& dlg, Qt::Key key) {
    QWidget* target = dlg.focusWidget() ? dlg.focusWidget() : &dlg;
    QTest::keyClick(target, key);
}

} // namespace parzella::testing
