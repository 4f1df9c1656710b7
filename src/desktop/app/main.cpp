#include "Application.h"
#include "CommandLine.h"
#include "MainForm.h"
#include "SettingsStore.h"
#include "StartAhead.h"
#include "StartMarks.h"
#include "desktop/dialogs/Pictures.h"

#include <QGuiApplication>

using namespace parzella;

int main(int argc, char** argv) {
    startMark("main() entered (the program loaded and linked)");
    // Before Qt starts: --help and --version need no display, and a wrong argument is named
    // instead of being ignored. Qt's own options go on to Qt.
    if (const auto rc = commandLineExit(argc, argv, stdout, stderr)) return *rc;
    // The X11 window class, which docks match with the desktop entry's StartupWMClass; without it
    // the class follows the name the program was started by.
    QCoreApplication::setApplicationName(QStringLiteral("parzella"));
    Application app(argc, argv);
    startMark("application made (display connected, platform loaded)");
    Application::quitOnTerminate();
    // The session bus and the fonts, made ready on a second thread while the window is built and
    // shown; waited for before the application ends.
    const std::future<void> ahead = startWorkAhead();
    QGuiApplication::setDesktopFileName(QStringLiteral("org.parzella.Parzella"));
    // The sizes window managers show; every size given here is sent to the X server with each
    // window, so the large ones stay with the desktop entry's icons.
    QIcon icon;
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(readPicture(QStringLiteral(":/icons/parzella-%1.png").arg(size))));
    QApplication::setWindowIcon(icon);
    startMark("icons read");

    SettingsStore ini;
    int rc = 0;
    {
        TMainForm MainForm(ini, SeededRandom::clockSeed());
#ifdef PARZELLA_TEST_HOOKS
        // Test builds only: a first level of a few seconds, so a test sees the clock end a level.
        if (const int ticks = qEnvironmentVariableIntValue("PARZELLA_TEST_FIRST_LEVEL_TICKS"); ticks > 0)
            MainForm.game().m.FTimeLeft = MainForm.game().m.FTimeTotal = ticks;
#endif
        // The opening effect's pause may be shortened for timing runs.
        bool ok = false;
        int pause = qEnvironmentVariableIntValue("PARZELLA_EXPLODE_PAUSE_MS", &ok);
        MainForm.showAtStoredPlace(ok ? pause : 6);
        startMark("show() returned");
        rc = Application::exec();
        try {
            MainForm.FormDestroy();
        } catch (const std::exception& e) {
            Application::showError(e);
        } catch (...) {
            Application::showUnknownError();
        }
    }
    return rc;
}
