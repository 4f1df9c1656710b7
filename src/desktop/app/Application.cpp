/*
 * Wraps event delivery so that an exception leaving a handler ends in errorSink, and turns SIGTERM
 * and SIGHUP into an ordinary exit from the event loop. The signal handler only writes a byte to a
 * socket pair; a notifier reads it in the loop, sets terminating_ and calls exit.
 */
#include "Application.h"

#include "core/text/ErrorMessage.h"
#include "core/text/Texts.h"

#include <QMessageBox>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace parzella {

namespace {
QString say(text::Id id) {
    return QString::fromUtf8(text::get(id));
}

void showBox(const QString& message) {
    QMessageBox::critical(QApplication::activeWindow(), say(text::Id::DialogTitle), message);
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
    // Reached only after an exception: the event is reported as not handled.
    return false;
}

namespace {
int signalPipe[2] = {-1, -1};

void onTerminate(int) {
    // Only async-signal-safe work here: the event loop reads the byte.
    const char b = 1;
    [[maybe_unused]] const auto n = ::write(signalPipe[1], &b, 1);
}
} // namespace

void Application::quitOnTerminate() {
    // A descriptor already set means an earlier call did the work. If no pair can be made, the
    // signals keep their previous handling.
    if (signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    // The application object must exist by now, as it becomes the notifier's parent.
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char b = 0;
        [[maybe_unused]] const auto n = ::read(signalPipe[0], &b, 1);
        terminating_ = true;
        QCoreApplication::exit(0);
    });
    struct sigaction sa {};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
}

void Application::showError(const std::exception& e) {
    errorSink(QString::fromStdString(text::errorMessage(e)));
}

void Application::showUnknownError() {
    errorSink(say(text::Id::UnexpectedError));
}

} // namespace parzella
