#include "Application.h"

#include <QMessageBox>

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
    }
    return false;
}

void Application::showError(const std::exception& e) { errorSink(QString::fromUtf8(e.what())); }

} // namespace parzella
