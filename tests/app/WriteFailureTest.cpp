// Whatever a write of the settings throws ends in the one error box, with a clear message, and the
// command that wrote goes on as after a refused write.
#include "desktop/app/Application.h"
#include "desktop/app/MainForm.h"
#include "desktop/dialogs/HighscoreDlg.h"
#include "core/records/IniStore.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <new>

using namespace parzella;

namespace {

QStringList messages;
void recordError(const QString& m) { messages << m; }

// A store whose writes throw the given kind of failure.
struct FailingStore : MemoryIniStore {
    QString kind;
    void WriteString(const std::string&, const std::string&, const std::string&) override {
        if (kind == QLatin1String("refused")) throw SettingsWriteError("Cannot write the value \"common/player\"");
        if (kind == QLatin1String("memory")) throw std::bad_alloc();
        if (kind == QLatin1String("other")) throw std::runtime_error("disk on fire");
        throw 42;
    }
};

} // namespace

class WriteFailureTest : public QObject {
    Q_OBJECT
private slots:
    void everyFailureIsShownAndTheCommandGoesOn_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused write") << "refused" << "Cannot write the value \"common/player\"";
        QTest::newRow("out of memory") << "memory" << "Parzella ran out of memory; the last action was not completed.";
        QTest::newRow("other error") << "other"
                                     << "Parzella met an unexpected error; the last action was not completed: disk on fire";
        QTest::newRow("not an exception class") << "int" << "Parzella met an unexpected error; the last action was not completed.";
    }
    void everyFailureIsShownAndTheCommandGoesOn() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        FailingStore ini;
        ini.kind = kind;
        TMainForm w(ini, 42);
        w.game().FirstActivation = false;
        messages.clear();
        Application::errorSink = recordError;
        // OK in the best-scores list writes the list; the write fails.
        QTimer::singleShot(0, this, [&] { w.HighscoreDlg->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click(); });
        w.HighScoreBtnClick();
        QCOMPARE(messages, QStringList{message});
        QVERIFY(w.Timer.isActive()); // the clock runs again, as after a refused write
    }
};

int main(int argc, char** argv) {
    qputenv("SDL_AUDIODRIVER", "dummy");
    Application app(argc, argv);
    WriteFailureTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "WriteFailureTest.moc"
