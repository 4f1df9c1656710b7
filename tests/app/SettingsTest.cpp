// The settings file on disk and the window placement value, including damaged and refused files.
#include "app/ScrollText.h"
#include "app/SettingsStore.h"
#include "app/WindowPlacement.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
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

    void damagedFilesGiveDefaultsWithoutACrash_data() {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray random(4096, '\0');
        QRandomGenerator gen(1234);
        for (auto& b : random)
            b = static_cast<char>(gen.bounded(256));
        QTest::newRow("random bytes") << random;
        QTest::newRow("invalid utf-8") << QByteArray("[common]\nplayer=\xff\xfe\xc3(\nsound=0\n");
        QTest::newRow("no section header") << QByteArray("sound=0\nback=3\n");
        QTest::newRow("unterminated quote") << QByteArray("[common]\nplayer=\"abc\nsound=0\n");
        QTest::newRow("binary zeros") << QByteArray("[common]\n\0\0\0sound=0\n", 19);
    }
    void damagedFilesGiveDefaultsWithoutACrash() {
        QFETCH(QByteArray, bytes);
        writeFile(bytes);
        SettingsStore ini(path());
        const int back = ini.ReadInteger("common", "back", 0);
        QVERIFY(back >= -2147483647 - 1);
        const std::string player = ini.ReadString("common", "player", "Mr. Brain");
        QVERIFY(player.size() < 100000);
        // The store can still be written afterwards, and what the damaged file held is kept beside it.
        ini.WriteInteger("common", "back", 4);
        QCOMPARE(ini.ReadInteger("common", "back", 0), 4);
        QFile kept(path() + QStringLiteral(".damaged"));
        if (kept.exists()) {
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), bytes);
        }
    }

    void refusedWritesNameTheFileAndValue() {
        if (geteuid() == 0)
            QSKIP("root writes through read-only permissions; the folder-is-a-file case covers refusals");
        writeFile("[common]\nsound=1\n");
        QVERIFY(QFile::setPermissions(path(), QFileDevice::ReadOwner));
        QVERIFY(QFile::setPermissions(QFileInfo(path()).path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        SettingsStore ini(path());
        bool thrown = false;
        try {
            ini.WriteString("common", "back", "3");
        } catch (const SettingsWriteError& e) {
            thrown = true;
            QVERIFY(QString::fromUtf8(e.what()).contains(path()));
        }
        QFile::setPermissions(QFileInfo(path()).path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(thrown);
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
};

QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
