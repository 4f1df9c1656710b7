// The settings file on disk and the window placement value, including damaged and refused files.
#include "desktop/app/ScrollText.h"
#include "desktop/app/IniFile.h"
#include "desktop/app/SettingsStore.h"
#include "desktop/app/WindowPlacement.h"
#include "core/game/Tongue.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace parzella;

class SettingsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    int run = 0;
    // A fresh folder for every case: Qt caches a file it has read by its size and time stamp.
    QString path() const { return dir.path() + QStringLiteral("/%1/Zerebrix/Parzella/V2.conf").arg(run); }
    void writeFile(const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path()).path());
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    void refusedWriteOf(const QString& file) {
        SettingsStore ini(file);
        QCOMPARE(ini.ReadBool("common", "sound", false), true);
        try {
            ini.WriteString("common", "back", "3");
            QFAIL("the write was not refused");
        } catch (const SettingsWriteError& e) {
            const QString msg = QString::fromUtf8(e.what());
            QVERIFY2(msg.contains(file) && msg.contains(QStringLiteral("back")) && msg.contains(QStringLiteral("\"3\"")),
                     qPrintable(msg));
        }
        QCOMPARE(ini.ReadInteger("common", "back", 0), 0);
    }

private slots:
    void init() {
        QVERIFY(dir.isValid());
        ++run;
    }

    void defaultPathFollowsXdgConfigHome() {
        qputenv("XDG_CONFIG_HOME", "/tmp/somewhere");
        QCOMPARE(SettingsStore::defaultPath(), QStringLiteral("/tmp/somewhere/Zerebrix/Parzella/V2.conf"));
        qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(SettingsStore::defaultPath(), QDir::homePath() + QStringLiteral("/.config/Zerebrix/Parzella/V2.conf"));
    }

    void valuesRoundTripAsTextInSectionCommon() {
        SettingsStore ini(path());
        ini.WriteBool("common", "sound", false);
        ini.WriteInteger("common", "left", -35);
        ini.WriteString("common", "player3", "15,Bob, the builder");
        ini.WriteString("common", "player", "Jürgen Weiß");
        ini.WriteString("common", "player4", "0,");
        QCOMPARE(ini.ReadBool("common", "sound", true), false);
        QCOMPARE(ini.ReadInteger("common", "left", 10), -35);
        QCOMPARE(ini.ReadString("common", "player3", ""), std::string("15,Bob, the builder"));
        QCOMPARE(ini.ReadString("common", "player", ""), std::string("Jürgen Weiß"));
        QCOMPARE(ini.ReadString("common", "player4", "x"), std::string("0,"));
        QFile f(path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("[common]"));
        QVERIFY(text.contains("sound=0"));
        QVERIFY(text.contains("left=-35"));
    }

    void handEditedValuesAreReadAsText_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unquoted commas") << QByteArray("[common]\nplayer0=15,Bob\n") << "player0" << "15,Bob";
        QTest::newRow("placement") << QByteArray("[common]\nMainForm=200,0,1,5,6,7,8\n") << "MainForm"
                                   << "200,0,1,5,6,7,8";
        QTest::newRow("quoted") << QByteArray("[common]\nplayer=\"a,b\"\n") << "player" << "a,b";
        QTest::newRow("missing") << QByteArray("[common]\n") << "player" << "<default>";
        QTest::newRow("other section") << QByteArray("[other]\nplayer=x\n") << "player" << "<default>";
        QTest::newRow("byte array type") << QByteArray("[common]\nplayer=@ByteArray(abc)\n") << "player"
                                         << "<default>";
    }
    void handEditedValuesAreReadAsText() {
        QFETCH(QByteArray, file);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        writeFile(file);
        SettingsStore ini(path());
        QCOMPARE(QString::fromStdString(ini.ReadString("common", key.toStdString(), "<default>")), expected);
    }

    void numbersAndSwitches_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("integer");
        QTest::addColumn<bool>("flag");
        // ReadInteger with default 10, ReadBool with default true.
        QTest::newRow("0") << QByteArray("0") << 0 << false;
        QTest::newRow("1") << QByteArray("1") << 1 << true;
        QTest::newRow("2") << QByteArray("2") << 2 << true;
        QTest::newRow("negative") << QByteArray("-7") << -7 << true;
        QTest::newRow("word") << QByteArray("yes") << 10 << true;
        QTest::newRow("empty") << QByteArray("") << 10 << true;
        QTest::newRow("too large") << QByteArray("99999999999") << 10 << true;
        QTest::newRow("int32 max") << QByteArray("2147483647") << 2147483647 << true;
        QTest::newRow("trailing junk") << QByteArray("12abc") << 10 << true;
        QTest::newRow("float") << QByteArray("1.5") << 10 << true;
    }
    void numbersAndSwitches() {
        QFETCH(QByteArray, text);
        QFETCH(int, integer);
        QFETCH(bool, flag);
        // A file of its own per case: Qt caches a file it has read by its size and time stamp.
        const QString p = dir.path() + QStringLiteral("/numbers-") + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".conf");
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[common]\nv=" + text + "\n");
        f.close();
        SettingsStore ini(p);
        QCOMPARE(ini.ReadInteger("common", "v", 10), integer);
        QCOMPARE(ini.ReadBool("common", "v", true), flag);
    }

    void damagedFilesAreReadAsFarAsTheyCanAndKeptWhole_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("player"); // "player", default "Mr. Brain"
        QTest::addColumn<bool>("sound");     // "sound", default on
        QTest::addColumn<int>("back");       // "back", default 0
        QByteArray random(4096, '\0');
        QRandomGenerator gen(1234);
        for (auto& b : random)
            b = static_cast<char>(gen.bounded(256));
        QTest::newRow("random bytes") << random << "Mr. Brain" << true << 0;
        QTest::newRow("invalid utf-8") << QByteArray("[common]\nplayer=\xff\xfe(\nsound=0\nback=5\n")
                                       << QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD(") << false << 5;
        QTest::newRow("line without =") << QByteArray("[common]\nsound=0\njunk\nback=3\n") << "Mr. Brain" << false << 3;
        QTest::newRow("unclosed section") << QByteArray("[common\nsound=0\n[common]\nback=2\n") << "Mr. Brain" << true << 2;
        QTest::newRow("unterminated quote") << QByteArray("[common]\nback=7\nplayer=\"abc\nsound=0\n")
                                            << "abc\nsound=0" << true << 7;
        QTest::newRow("quote open at the end") << QByteArray("[common]\nback=7\nplayer=\"abc") << "abc" << true << 7;
        QTest::newRow("NUL bytes") << QByteArray("[common]\nback=4\n\0\0\0\nsound=0\n", 27) << "Mr. Brain" << false << 4;
    }
    void damagedFilesAreReadAsFarAsTheyCanAndKeptWhole() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, player);
        QFETCH(bool, sound);
        QFETCH(int, back);
        writeFile(bytes);
        SettingsStore ini(path());
        QCOMPARE(QString::fromStdString(ini.ReadString("common", "player", "Mr. Brain")), player);
        QCOMPARE(ini.ReadBool("common", "sound", true), sound);
        QCOMPARE(ini.ReadInteger("common", "back", 0), back);
        // The first write keeps the damaged bytes beside the file, and what could be read stays.
        ini.WriteInteger("common", "left", 12);
        QFile kept(path() + QStringLiteral(".damaged"));
        QVERIFY2(kept.open(QIODevice::ReadOnly), "no damaged copy");
        QCOMPARE(kept.readAll(), bytes);
        QCOMPARE(ini.ReadInteger("common", "left", 10), 12);
        QCOMPARE(QString::fromStdString(ini.ReadString("common", "player", "Mr. Brain")), player);
        QCOMPARE(ini.ReadBool("common", "sound", true), sound);
        QCOMPARE(ini.ReadInteger("common", "back", 0), back);
        // The new file is whole again: a second write keeps no further copy.
        QVERIFY(QFile::remove(kept.fileName()));
        ini.WriteInteger("common", "top", 13);
        QVERIFY(!kept.exists());
    }

    void aFileBeyondTheCapIsReadToTheCapAndKeptWhole() {
        // The values before the cap are read; the line the cap cuts is not; the whole file is kept.
        QByteArray bytes = "[common]\nback=5\nplayer0=15,Bob\nplayer=";
        bytes += QByteArray(static_cast<qsizetype>(SettingsStore::MaxFileBytes), 'N');
        bytes += "\nsound=0\n";
        writeFile(bytes);
        SettingsStore ini(path());
        QCOMPARE(ini.ReadInteger("common", "back", 0), 5);
        QCOMPARE(ini.ReadString("common", "player0", ""), std::string("15,Bob"));
        QCOMPARE(ini.ReadString("common", "player", "Mr. Brain"), std::string("Mr. Brain"));
        QCOMPARE(ini.ReadBool("common", "sound", true), true);
        ini.WriteInteger("common", "back", 6);
        QFile kept(path() + QStringLiteral(".damaged"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.size(), bytes.size());
        QVERIFY(kept.readAll() == bytes);
        QVERIFY(QFileInfo(path()).size() < 100);
        QCOMPARE(ini.ReadString("common", "player0", ""), std::string("15,Bob"));
        QCOMPARE(ini.ReadInteger("common", "back", 0), 6);
    }

    void pathsThatAreNoRegularFileReadAsMissingAndRefuseWrites_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to /dev/zero") << "zero";
        QTest::newRow("directory") << "dir";
        QTest::newRow("link loop") << "loop";
        QTest::newRow("link to a FIFO") << "fifolink";
    }
    void pathsThatAreNoRegularFileReadAsMissingAndRefuseWrites() {
        QFETCH(QString, kind);
        QDir().mkpath(QFileInfo(path()).path());
        const QByteArray p = QFile::encodeName(path());
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(p.constData(), 0600), 0);
        } else if (kind == QLatin1String("fifolink")) {
            const QByteArray fifo = p + ".fifo";
            QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
            QCOMPARE(::symlink(fifo.constData(), p.constData()), 0);
        } else if (kind == QLatin1String("zero")) {
            // As root, a private copy of the device: a store that wrongly replaced the file behind the
            // link would otherwise replace the machine's own /dev/zero.
            QByteArray zero = "/dev/zero";
            if (geteuid() == 0) {
                zero = p + ".zero";
                QCOMPARE(::mknod(zero.constData(), S_IFCHR | 0666, makedev(1, 5)), 0);
            }
            QCOMPARE(::symlink(zero.constData(), p.constData()), 0);
        } else if (kind == QLatin1String("dir")) {
            QVERIFY(QDir().mkpath(path()));
        } else {
            QCOMPARE(::symlink(p.constData(), p.constData()), 0);
        }
        struct stat before {};
        QCOMPARE(::lstat(p.constData(), &before), 0);
        SettingsStore ini(path());
        // A blocking open of a FIFO would never return: the test would hang here.
        QCOMPARE(ini.ReadInteger("common", "back", 7), 7);
        QCOMPARE(ini.ReadString("common", "player", "Mr. Brain"), std::string("Mr. Brain"));
        for (int write = 0; write < 2; ++write) {
            try {
                if (write == 0)
                    ini.WriteString("common", "player", "Ann");
                else
                    ini.WriteStrings("common", {{"player", "Ann"}, {"player0", "5,Ann"}});
                QFAIL("the write was not refused");
            } catch (const SettingsWriteError& e) {
                const QString msg = QString::fromUtf8(e.what());
                QVERIFY2(msg.contains(path()) && msg.contains(QStringLiteral("player")) && msg.contains(QStringLiteral("Ann")),
                         qPrintable(msg));
            }
        }
        ini.DeleteValue("common", "MainFormColor"); // nothing to delete: no error
        struct stat after {};
        QCOMPARE(::lstat(p.constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
    }

    void aLinkToARegularFileIsFollowedAndStaysALink() {
        QDir().mkpath(QFileInfo(path()).path());
        const QString real = dir.path() + QStringLiteral("/real-%1.conf").arg(run);
        {
            QFile f(real);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[common]\nback=3\n");
        }
        QVERIFY(QFile::link(real, path()));
        SettingsStore ini(path());
        QCOMPARE(ini.ReadInteger("common", "back", 0), 3);
        ini.WriteInteger("common", "back", 9);
        QVERIFY(QFileInfo(path()).isSymLink());
        QCOMPARE(SettingsStore(real).ReadInteger("common", "back", 0), 9);
    }

    void filesReadTheSameAsQtsOwnSettings_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "Ann";
        QTest::newRow("commas") << "15,Bob, the builder";
        QTest::newRow("empty") << "";
        QTest::newRow("umlauts") << QString::fromUtf8("Jürgen Weiß");
        QTest::newRow("outside the BMP") << QString::fromUtf8("G-clef \xF0\x9D\x84\x9E");
        QTest::newRow("leading and trailing blanks") << "  padded  ";
        QTest::newRow("quotes and backslashes") << "say \"hi\" \\o/";
        QTest::newRow("semicolon and equals") << "a;b=c";
        QTest::newRow("at sign") << "@String(x)";
        QTest::newRow("double at") << "@@";
        QTest::newRow("control characters") << QString::fromUtf8("tab\there\nline\x01" "1\x7f");
        QTest::newRow("NUL then digit") << QString(QChar(0)) + QStringLiteral("7");
        QTest::newRow("placement") << "200,0,1,30,40,574,490";
    }
    void filesReadTheSameAsQtsOwnSettings() {
        // Files written by earlier versions of the game came from QSettings; they read the same, and
        // files written now read the same in QSettings.
        QFETCH(QString, value);
        const QString byQt = path() + QStringLiteral(".qt");
        {
            QSettings qt(byQt, QSettings::IniFormat);
            qt.setValue(QStringLiteral("common/player"), value);
        }
        QCOMPARE(QString::fromStdString(SettingsStore(byQt).ReadString("common", "player", "<none>")), value);
        SettingsStore ours(path());
        ours.WriteString("common", "player", value.toStdString());
        QSettings qt(path(), QSettings::IniFormat);
        QCOMPARE(qt.status(), QSettings::NoError);
        const QVariant back = qt.value(QStringLiteral("common/player"));
        const QString text = back.typeId() == QMetaType::QStringList ? back.toStringList().join(QLatin1Char(',')) : back.toString();
        QCOMPARE(text, value);
        QCOMPARE(QString::fromStdString(ours.ReadString("common", "player", "<none>")), value);
    }

    void refusedWritesNameTheFileAndValue() {
        writeFile("[common]\nsound=1\n");
        const QString folder = QFileInfo(path()).path();
        if (geteuid() != 0) {
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            refusedWriteOf(path());
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            return;
        }
        // Root writes through permissions: the folder is made read-only by a bind mount in a mount
        // namespace of a child copy of this test, which then runs the same check.
        if (qEnvironmentVariableIsSet("PARZELLA_TEST_READ_ONLY")) {
            refusedWriteOf(qEnvironmentVariable("PARZELLA_TEST_READ_ONLY"));
            return;
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PARZELLA_TEST_READ_ONLY"), path());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QStringLiteral("unshare"),
                    {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,ro,bind \"$1\" \"$1\" && exec \"$2\" refusedWritesNameTheFileAndValue"),
                     QStringLiteral("sh"), folder, QCoreApplication::applicationFilePath()});
        QVERIFY2(child.waitForFinished(60000), "the read-only child did not finish");
        const QByteArray out = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.constData());
        QVERIFY2(out.contains("PASS   : SettingsTest::refusedWritesNameTheFileAndValue()"), out.constData());
    }

    void settingsFolderThatIsAFileRefusesWrites() {
        // The folder where the file should live is a regular file: no write can succeed.
        QFile blocker(dir.path() + QStringLiteral("/blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString p = dir.path() + QStringLiteral("/blocked/Parzella/V2.conf");
        SettingsStore ini(p);
        QCOMPARE(ini.ReadInteger("common", "back", 7), 7);
        try {
            ini.WriteInteger("common", "back", 3);
            QFAIL("the write was not refused");
        } catch (const SettingsWriteError& e) {
            const QString msg = QString::fromUtf8(e.what());
            QVERIFY2(msg.contains(p), qPrintable(msg));
            QVERIFY2(msg.contains(QStringLiteral("back")), qPrintable(msg));
            QVERIFY2(msg.contains(QStringLiteral("3")), qPrintable(msg));
        }
    }

    void refusedWritesSayWhyInTheChosenLanguage_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("message"); // %1 the file
        const QString writeDe = QString::fromUtf8(
            "Der Wert \"common/player\" = \"Ann\" lässt sich nicht in die Einstellungsdatei %1 schreiben");
        const QString writeEn =
            QStringLiteral("Cannot write the value \"common/player\" = \"Ann\" to the settings file %1");
        const QString keptDe =
            QString::fromUtf8(" (die beschädigte Datei ließ sich nicht als %1.damaged aufbewahren)");
        const QString keptEn = QStringLiteral(" (the damaged file could not be kept as %1.damaged)");
        QTest::newRow("FIFO, German")
            << "fifo" << true << writeDe + QString::fromUtf8(" (keine reguläre Datei)");
        QTest::newRow("FIFO, English")
            << "fifo" << false << writeEn + QStringLiteral(" (not a regular file)");
        // The system's own words stay as the system gives them; ours around them follow the language.
        QTest::newRow("directory, German")
            << "dir" << true
            << writeDe + QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(EISDIR)) +
                   QStringLiteral(")");
        QTest::newRow("damaged copy blocked, German") << "damaged" << true << writeDe + keptDe;
        QTest::newRow("damaged copy blocked, English") << "damaged" << false << writeEn + keptEn;
        QTest::newRow("delete, damaged copy blocked, German")
            << "delete" << true
            << QString::fromUtf8(
                   "Der Wert \"common/sound\" lässt sich nicht aus der Einstellungsdatei %1 löschen") +
                   keptDe;
    }
    void refusedWritesSayWhyInTheChosenLanguage() {
        QFETCH(QString, kind);
        QFETCH(bool, german);
        QFETCH(QString, message);
        QDir().mkpath(QFileInfo(path()).path());
        if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
        } else if (kind == QLatin1String("dir")) {
            QVERIFY(QDir().mkpath(path()));
        } else {
            // A damaged file whose old bytes cannot be kept: a folder stands where the copy goes.
            writeFile("[common]\nsound=0\njunk\nback=3\n");
            QVERIFY(QDir().mkpath(path() + QStringLiteral(".damaged")));
        }
        const std::int32_t before = Tongue;
        Tongue = german ? 1 : 2;
        QString msg;
        try {
            SettingsStore ini(path());
            if (kind == QLatin1String("delete"))
                ini.DeleteValue("common", "sound");
            else
                ini.WriteString("common", "player", "Ann");
        } catch (const SettingsWriteError& e) {
            msg = QString::fromUtf8(e.what());
        }
        Tongue = before;
        QCOMPARE(msg, message.arg(path()));
    }

    void writesReplaceTheFileWhole() {
        // Each write puts a complete new file in place of the old one (a new inode), so a crash
        // during a write leaves the old file or the new one, never a torn one.
        SettingsStore ini(path());
        ini.WriteString("common", "player0", "15,Bob");
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(path()).constData(), &before), 0);
        ini.WriteString("common", "player1", "12,Ann");
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(path()).constData(), &after), 0);
        QVERIFY(before.st_ino != after.st_ino);
        QCOMPARE(ini.ReadString("common", "player0", ""), std::string("15,Bob"));
        QVERIFY(!QFileInfo::exists(path() + QStringLiteral(".damaged")));
    }

    void aDamagedFileKeepsItsBestScores() {
        // A stray line breaks the file's format; the list in it must survive the next write.
        const QByteArray damaged = "[common]\nplayer0=15,Bob\nplayer1=12,Ann\n\x01\x02=[\nsound=0\n";
        writeFile(damaged);
        SettingsStore ini(path());
        QCOMPARE(ini.ReadString("common", "player0", ""), std::string("15,Bob"));
        ini.WriteInteger("common", "back", 3);
        QCOMPARE(ini.ReadString("common", "player0", ""), std::string("15,Bob"));
        QCOMPARE(ini.ReadString("common", "player1", ""), std::string("12,Ann"));
    }

    void aLastLineCutAfterABackslashKeepsTheNextWrite() {
        // The file ends in a backslash without a line end; written back as it stood, that backslash
        // would carry the next value onto its line and the value would be lost.
        writeFile("[common]\nplayer0=15,Bob\ntop=5\\");
        SettingsStore ini(path());
        ini.WriteInteger("common", "back", 3);
        QCOMPARE(ini.ReadInteger("common", "back", 0), 3);
        QCOMPARE(ini.ReadInteger("common", "top", 0), 5);
        QCOMPARE(ini.ReadString("common", "player0", ""), std::string("15,Bob"));
    }

    void aLockLeftEmptyByAKilledCopyIsTakenOverByTheNextWrite() {
        // A copy killed between making the lock file and writing its name into it leaves the lock
        // empty: nobody can tell whose it is. Seconds later it is stale: the next write takes the
        // lock over and, holding it, clears away the killed copy's half-written file too.
        QDir().mkpath(QFileInfo(path()).path());
        writeFile("[common]\nplayer0=15,Bob\n");
        const QString lock = path() + QStringLiteral(".lock");
        const QString leftOver = QFileInfo(path()).path() + QStringLiteral("/.V2.conf.Ab12Cd");
        for (const QString& f : {lock, leftOver}) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-6), QFileDevice::FileModificationTime));
        }
        SettingsStore(path()).WriteInteger("common", "left", 1);
        QCOMPARE(QDir(QFileInfo(path()).path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("V2.conf")});
        SettingsStore ini(path());
        QCOMPARE(ini.ReadInteger("common", "left", 0), 1);
        QCOMPARE(ini.ReadString("common", "player0", ""), std::string("15,Bob"));
    }

    void aKillDuringAWriteLeavesTheOldListOrTheNewOneWhole() {
        // A writer saves the list (one value set per round) over and over; it is killed at random
        // moments. After every kill the file parses cleanly and all eleven list values and "back"
        // come from one and the same round.
        QDir().mkpath(QFileInfo(path()).path());
        QRandomGenerator gen(20261216);
        QSet<QString> rounds;
        // Three hundred kills; the sanitizer build, where each writer takes about a second to start,
        // sets fewer through PARZELLA_KILLS.
        const int kills = qEnvironmentVariableIsSet("PARZELLA_KILLS") ? qEnvironmentVariableIntValue("PARZELLA_KILLS") : 300;
        QVERIFY(kills > 0);
        for (int kill = 0; kill < kills; ++kill) {
            QProcess writer;
            writer.start(QStringLiteral(PARZELLA_LIST_WRITER), {path()});
            QVERIFY(writer.waitForStarted(30000));
            // Once this writer has finished a round, it is killed at a random moment of the next ones.
            QVERIFY(writer.waitForReadyRead(30000));
            QThread::usleep(gen.bounded(0, 20000));
            writer.kill();
            QVERIFY(writer.waitForFinished(30000));
            QFile f(path());
            if (!f.exists())
                continue;
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            const IniFile file = IniFile::parse(bytes);
            QVERIFY2(!file.damaged(), bytes.left(200).constData());
            const auto player = file.value(QStringLiteral("common"), QStringLiteral("player"));
            QVERIFY2(player && player->startsWith(QStringLiteral("run ")), bytes.left(200).constData());
            const QString n = player->mid(4);
            // "back" is written after the list: it names this round or the one before.
            const auto back = file.value(QStringLiteral("common"), QStringLiteral("back"));
            if (back)
                QVERIFY2(*back == n || back->toInt() + 1 == n.toInt(), bytes.left(200).constData());
            for (int i = 0; i < 10; ++i)
                QCOMPARE(file.value(QStringLiteral("common"), QStringLiteral("player%1").arg(i)),
                         std::optional<QString>(n + QStringLiteral(",run ") + n));
            rounds.insert(n);
        }
        QVERIFY2(rounds.size() >= 20, qPrintable(QStringLiteral("only %1 rounds written: the kills did not land in writes").arg(rounds.size())));
        QVERIFY(!QFileInfo::exists(path() + QStringLiteral(".damaged")));
        // The next write clears away what killed writes left behind.
        SettingsStore(path()).WriteInteger("common", "left", 1);
        QCOMPARE(QDir(QFileInfo(path()).path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("V2.conf")});
    }

    void deleteRemovesOnlyExistingValues() {
        SettingsStore ini(path());
        ini.WriteString("common", "MainFormColor", "x");
        ini.DeleteValue("common", "MainFormColor");
        ini.DeleteValue("common", "MainFormFont");
        QCOMPARE(ini.ReadString("common", "MainFormColor", "gone"), std::string("gone"));
    }

    void placementFields_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("seven fields") << "200,0,1,30,40,574,490" << true << QPoint(30, 40);
        QTest::newRow("negative") << "200,2,1,-300,-5,0,0" << true << QPoint(-300, -5);
        QTest::newRow("six fields") << "200,0,1,30,40,574" << false << QPoint();
        QTest::newRow("eight fields") << "200,0,1,30,40,574,490,1" << false << QPoint();
        QTest::newRow("tag 201") << "201,0,1,30,40,574,490" << false << QPoint();
        QTest::newRow("non-number") << "200,0,1,abc,40,574,490" << false << QPoint();
        QTest::newRow("empty field") << "200,0,1,,40,574,490" << false << QPoint();
        QTest::newRow("trailing comma adds no field") << "200,0,1,30,40,574,490," << true << QPoint(30, 40);
        QTest::newRow("empty") << "" << false << QPoint();
        QTest::newRow("huge") << "200,0,1,99999999999,40,574,490" << false << QPoint();
    }
    void placementFields() {
        QFETCH(QString, text);
        QFETCH(bool, usable);
        QFETCH(QPoint, pos);
        const auto got = WindowPlacement::storedPosition(text.toStdString());
        QCOMPARE(got.has_value(), usable);
        if (usable)
            QCOMPARE(*got, pos);
    }

    void placementIsKeptInsideTheDesktop_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QPoint>("expected");
        const QSize s(530, 440);
        QTest::newRow("inside") << QRect(QPoint(100, 50), s) << QPoint(100, 50);
        QTest::newRow("far right") << QRect(QPoint(5000, 50), s) << QPoint(1024 - 530, 50);
        QTest::newRow("below") << QRect(QPoint(10, 900), s) << QPoint(10, 768 - 440);
        QTest::newRow("left and above") << QRect(QPoint(-400, -20), s) << QPoint(0, 0);
        QTest::newRow("bigger than the desktop") << QRect(0, 0, 2000, 1000) << QPoint(0, 0);
    }
    void placementIsKeptInsideTheDesktop() {
        QFETCH(QRect, rect);
        QFETCH(QPoint, expected);
        QCOMPARE(WindowPlacement::clampIntoDesktop(rect, QRect(0, 0, 1024, 768)), expected);
    }

    void storedPlaceOpensInsideTheDesktop_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("expected");
        // A window of 530 x 440 on a desktop of 1024 x 768.
        QTest::newRow("stored place") << "200,0,1,30,40,574,490" << QPoint(30, 40);
        QTest::newRow("unusable: centred") << "201,0,1,30,40,574,490" << QPoint(247, 164);
        QTest::newRow("left edge at the top of the range") << "200,0,1,2147483647,2147483647,0,0" << QPoint(494, 328);
        QTest::newRow("left edge just below 2^31") << "200,0,1,2147483200,40,0,0" << QPoint(494, 40);
        QTest::newRow("left edge at the bottom of the range") << "200,0,1,-2147483648,-2147483648,0,0" << QPoint(0, 0);
    }
    void storedPlaceOpensInsideTheDesktop() {
        QFETCH(QString, text);
        QFETCH(QPoint, expected);
        const QRect desktop(0, 0, 1024, 768);
        QCOMPARE(WindowPlacement::framePosition(text.toStdString(), QSize(530, 440), {desktop}, {desktop}), expected);
    }

    void placementTextHasSevenFieldsWithTag() {
        QCOMPARE(QString::fromStdString(WindowPlacement::placementText(0, 1, QRect(12, 34, 530, 440))),
                 QStringLiteral("200,0,1,12,34,542,474"));
        QCOMPARE(WindowPlacement::centred(QSize(530, 440), QRect(0, 0, 1024, 768)), QPoint(247, 164));
        QCOMPARE(WindowPlacement::centred(QSize(531, 441), QRect(0, 0, 1024, 768)), QPoint(246, 163));
    }

    void bannerMovesRightToLeft() {
        // A pass starts just beyond the right edge and ends when the text has left on the left.
        QCOMPARE(ScrollText::textLeft(0, 800, 520), 520);
        QCOMPARE(ScrollText::textLeft(1500, 800, 520), -800);
        QCOMPARE(ScrollText::textLeft(750, 800, 520), -140);
        QCOMPARE(ScrollText::textLeft(1, 800, 520), 519); // 1319.12 rounds to 1319
    }

    // At step 0 the line stands past the right edge whatever its width, so the banner draws it only
    // from the next step on (its first frame lays out no text); every later step shows it.
    void bannerIsBlankOnlyWhileItsLineStandsPastTheRightEdge() {
        for (const int width : {1, 800, 5000})
            for (const int inner : {1, 520})
                QCOMPARE(ScrollText::textLeft(0, width, inner), inner);
        ScrollText banner;
        banner.resize(520, 15);
        banner.setLine(QStringLiteral("Klicke hier um die Zerebrix Homepage zu besuchen."));
        const auto litPixels = [&banner](int step) {
            banner.setStep(step);
            const QImage shown = banner.grab().toImage().convertToFormat(QImage::Format_RGB32);
            int lit = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    lit += qGray(shown.pixel(x, y)) > 64;
            return lit;
        };
        QCOMPARE(litPixels(0), 0);
        for (const int step : {50, 750, 1400})
            QVERIFY2(litPixels(step) > 0, qPrintable(QString::number(step)));
        QCOMPARE(litPixels(ScrollText::Steps), 0); // gone on the left at the end of the pass
    }
};

QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
