// Whatever a write of the settings throws ends in the one error box, with a clear message, and the
// command that wrote goes on as after a refused write.
#include "desktop/app/Application.h"
#include "desktop/app/MainForm.h"
#include "desktop/dialogs/HighscoreDlg.h"
#include "core/game/Tongue.h"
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
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("message");
        // A refused write says what the store said; the others speak the chosen language.
        QTest::newRow("refused write") << "refused" << true << "Cannot write the value \"common/player\"";
        QTest::newRow("out of memory") << "memory" << false
                                       << "Parzella ran out of memory; the last action was not completed.";
        QTest::newRow("out of memory, German")
            << "memory" << true << "Parzella hat keinen Speicher mehr; der letzte Schritt wurde nicht ausgeführt.";
        QTest::newRow("other error") << "other" << false
                                     << "Parzella met an unexpected error; the last action was not completed: disk on fire";
        QTest::newRow("other error, German")
            << "other" << true
            << "Parzella ist auf einen unerwarteten Fehler gestoßen; der letzte Schritt wurde nicht ausgeführt: disk on fire";
        QTest::newRow("not an exception class") << "int" << false
                                                << "Parzella met an unexpected error; the last action was not completed.";
        QTest::newRow("not an exception class, German")
            << "int" << true
            << "Parzella ist auf einen unerwarteten Fehler gestoßen; der letzte Schritt wurde nicht ausgeführt.";
    }
    void everyFailureIsShownAndTheCommandGoesOn() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(bool, german);
        FailingStore ini;
        ini.kind = kind;
        TMainForm w(ini, 42);
        w.game().FirstActivation = false;
        Tongue = german ? 1 : 2;
        messages.clear();
        Application::errorSink = recordError;
        // OK in the best-scores list writes the list; the write fails.
        QTimer::singleShot(0, this, [&] { w.dialogs().HighscoreDlg->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click(); });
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
