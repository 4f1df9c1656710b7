/*
 * Catches what an event handler throws before it passes through Qt's event loop, picks a message
 * by the exception's type and hands it to errorSink, a replaceable function that opens a message
 * box by default.
 */
#include "Application.h"

#include "dialogs/IniStore.h"

#include <QMessageBox>
#include <new>

namespace parzella {

namespace {
void showBox(const QString& message) {
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Parzella"), message);
}
} // namespace

void (*Application::errorSink)(const QString& message) = showBox;

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showError(e);
    } catch (...) {
        showUnknownError();
    }
    // Reached only after an exception: the event counts as not handled.
    return false;
}

// A SettingsWriteError is shown in its own words; other exceptions get a general sentence around
// theirs.
void Application::showError(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e))
        errorSink(QStringLiteral("Parzella ran out of memory; the last action was not completed."));
    else if (dynamic_cast<const SettingsWriteError*>(&e))
        errorSink(QString::fromUtf8(e.what()));
    else
        errorSink(QStringLiteral("Parzella met an unexpected error; the last action was not completed: %1")
                      .arg(QString::fromUtf8(e.what())));
}

void Application::showUnknownError() {
    errorSink(QStringLiteral("Parzella met an unexpected error; the last action was not completed."));
}

} // namespace parzella
