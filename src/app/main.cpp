#include "Application.h"
#include "MainForm.h"
#include "SettingsStore.h"

#include <QGuiApplication>

using namespace parzella;

int main(int argc, char** argv) {
    Application app(argc, argv);
    // The game reads no command line of its own.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.parzella.Parzella"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/parzella-256.png")));

    SettingsStore ini;
    int rc = 0;
    {
        TMainForm MainForm(ini, SeededRandom::clockSeed());
        // The opening effect's pause may be shortened for timing runs.
        bool ok = false;
        int pause = qEnvironmentVariableIntValue("PARZELLA_EXPLODE_PAUSE_MS", &ok);
        MainForm.showAtStoredPlace(ok ? pause : 6);
        rc = Application::exec();
        try {
            MainForm.FormDestroy();
        } catch (const std::exception& e) {
            Application::showError(e);
        }
    }
    return rc;
}
