#pragma once
#include <QApplication>
#include <exception>

namespace parzella {

// The one place where an error that leaves an event handler is caught: it is shown in a message box
// and the program goes on.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Every error ends here: a refused write with its own message, anything else with a plain one.
    static void showError(const std::exception& e);
    // SIGTERM and SIGHUP (the session ending, a compositor going away) leave the event loops like a
    // quit, so the program ends through its normal path and writes its settings.
    static void quitOnTerminate();
    // Whether such a signal has come: the dialogs it closed must not start anything new.
    static bool terminating() { return terminating_; }
    static void showUnknownError();
    // Tests replace the box with a recorder.
    static void (*errorSink)(const QString& message);

private:
    static inline bool terminating_ = false;
};

} // namespace parzella
