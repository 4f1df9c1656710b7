// The main window with real widgets on the offscreen platform: its layout, what it reads and writes
// in the settings, the language, the background, the keys and the right button, pause, the sound
// switch and the error box.
#include "../PixelRounding.h"
#include "desktop/app/MainForm.h"
#include "desktop/app/Application.h"
#include "desktop/app/PaintBox.h"
#include "desktop/app/ScrollText.h"
#include "desktop/dialogs/HighscoreDlg.h"
#include "core/records/IniStore.h"
#include "desktop/dialogs/LinkLabel.h"
#include "desktop/dialogs/TongueDlg.h"
#include "core/game/Tongue.h"
#include "desktop/view/SoundPlayer.h"
#include "desktop/view/Speaker.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <memory>

using namespace parzella;

namespace {

// Keeps the order of writes and deletes as well as the values.
class LoggingStore : public MemoryIniStore {
public:
    std::vector<std::string> log;
    void WriteString(const std::string& s, const std::string& k, const std::string& v) override {
        MemoryIniStore::WriteString(s, k, v);
        log.push_back("write " + k);
    }
    void DeleteValue(const std::string& s, const std::string& k) override {
        MemoryIniStore::DeleteValue(s, k);
        log.push_back("delete " + k);
    }
};

QString value(MemoryIniStore& ini, const char* key) {
    return QString::fromStdString(ini.ReadString("common", key, "<none>"));
}

// Whether board cell (c, r) shows its piece of background pattern `pattern`: the patterns lie side by
// side, 60 pixels apart, and the field is tiled with them from its top left corner, so the cell at
// field pixel (20c, 20r + 20) takes the square at (20(c mod 3), 20((r + 1) mod 3)) of its pattern.
bool isBackground(const TMainForm& w, int pattern, int c, int r) {
    static const QImage sheet = QImage(QStringLiteral(":/art/backgrounds.png")).convertToFormat(QImage::Format_RGB32);
    const QImage& canvas = const_cast<TMainForm&>(w).painter().canvas();
    const QImage want = sheet.copy(60 * pattern + 20 * (c % 3), 20 * ((r + 1) % 3), 20, 20);
    return canvas.copy(20 * c, 20 * r + 20, 20, 20).convertToFormat(QImage::Format_RGB32) == want;
}

QStringList messages;
void recordError(const QString& m) {
    messages << m;
}

} // namespace

class MainFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainForm> make(MemoryIniStore& ini) {
        auto w = std::make_unique<TMainForm>(ini, 42);
        w->game().FirstActivation = false; // no greeting in these tests
        return w;
    }

private slots:
    void init() { Tongue = 1; }

    void layoutAsDesigned() {
        MemoryIniStore ini;
        auto w = make(ini);
        QCOMPARE(w->windowTitle(), QStringLiteral("Parzella V2.4 - Freeware"));
        QCOMPARE(w->size(), QSize(520, 406));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        struct Bounds {
            QWidget* w;
            QRect r;
        };
        const Bounds table[] = {
            {w->box, {0, 31, 520, 360}},           {w->Pausentext, {140, 162, 209, 77}},
            {w->leftBtn, {436, 152, 33, 33}},      {w->rightBtn, {471, 152, 34, 33}},
            {w->vertbtn, {471, 187, 34, 34}},      {w->horizBtn, {436, 187, 33, 34}},
            {w->BlastBtn, {436, 223, 33, 35}},     {w->GiveUpBtn, {471, 223, 34, 35}},
            {w->tamorinScroll, {0, 391, 520, 15}}, {w->Panel1, {0, 0, 520, 31}},
            {w->NewBtn, {4, 3, 25, 25}},           {w->PauseBtn, {32, 3, 25, 25}},
            {w->ExitBtn, {152, 3, 25, 25}},        {w->HighScoreBtn, {116, 3, 25, 25}},
            {w->RulesBtn, {463, 3, 25, 25}},       {w->InfoBtn, {491, 3, 25, 25}},
            {w->ScoreLabel, {188, 10, 201, 13}},   {w->soundbtn, {60, 3, 25, 25}},
            {w->BackBtn, {88, 3, 25, 25}},         {w->TongueBtn, {435, 3, 25, 25}},
        };
        for (const auto& b : table)
            QCOMPARE(b.w->geometry(), b.r);
        QVERIFY(w->Pausentext->isHidden());
        // The banner's click goes through a hidden link in its place, made at the first click.
        LinkLabel* link = w->homepageLink();
        QVERIFY(link->isHidden());
        QCOMPARE(link->geometry(), QRect(375, 326, 61, 18));
        QCOMPARE(link->target(), QStringLiteral(PARZELLA_HOMEPAGE));
        QCOMPARE(w->homepageLink(), link);
        // Later controls lie over earlier ones: the pause label and the buttons over the field.
        const QObjectList kids = w->children();
        QVERIFY(kids.indexOf(w->box) < kids.indexOf(w->Pausentext));
        QVERIFY(kids.indexOf(w->Pausentext) < kids.indexOf(w->leftBtn));
        QCOMPARE(w->ScoreLabel->text(), QStringLiteral("  Punkte: 0     Stufe: 1"));
        QCOMPARE(w->game().m.FTimeTotal, 1850);
        QCOMPARE(w->game().m.FState, gsRunning);
        QVERIFY(w->tamorinScroll->scrolling());
        QVERIFY(!w->Timer.isActive()); // the clock starts at the first activation
        QCOMPARE(w->Timer.interval(), 100);
    }

    void settingsReadAtStart_data() {
        QTest::addColumn<QString>("sound");
        QTest::addColumn<QString>("back");
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<int>("pattern");
        QTest::newRow("nothing stored") << QString() << QString() << true << 0;
        QTest::newRow("sound off") << "0"
                                   << "3" << false << 3;
        QTest::newRow("sound 2") << "2"
                                 << "11" << true << 11;
        QTest::newRow("sound word") << "abc"
                                    << "13" << true << 1;
        QTest::newRow("negative back") << "1"
                                       << "-1" << true << 11;
        QTest::newRow("back -12") << "1"
                                  << "-12" << true << 0;
        QTest::newRow("huge back") << "1"
                                   << "99999999999" << true << 0;
        QTest::newRow("back word") << "1"
                                   << "x" << true << 0;
        QTest::newRow("back int32 min") << "1"
                                        << "-2147483648" << true << 4;
    }
    void settingsReadAtStart() {
        QFETCH(QString, sound);
        QFETCH(QString, back);
        QFETCH(bool, soundOn);
        QFETCH(int, pattern);
        MemoryIniStore ini;
        if (!sound.isNull()) ini.values["common/sound"] = sound.toStdString();
        if (!back.isNull()) ini.values["common/back"] = back.toStdString();
        auto w = make(ini);
        QCOMPARE(w->soundbtn->isChecked(), soundOn);
        QCOMPARE(w->game().m.FBackIndex, pattern);
        QCOMPARE(w->game().m.FBackOffset, 60 * pattern);
    }

    void settingsWrittenAtTheEndInOrder() {
        LoggingStore ini;
        ini.WriteString("common", "MainFormColor", "1");
        ini.WriteString("common", "MainFormFont", "2");
        auto w = make(ini);
        w->soundbtn->setChecked(false);
        w->BackBtnClick();
        w->move(33, 44);
        ini.log.clear();
        w->FormDestroy();
        const std::vector<std::string> order = {
            "write MainForm", "delete MainFormColor", "delete MainFormFont", "write left",
            "write top",      "write back",           "write sound"};
        QCOMPARE(ini.log, order);
        QCOMPARE(value(ini, "sound"), QStringLiteral("0"));
        QCOMPARE(value(ini, "back"), QStringLiteral("1"));
        QCOMPARE(value(ini, "left"), QString::number(w->x()));
        QCOMPARE(value(ini, "top"), QString::number(w->y()));
        const QStringList fields = value(ini, "MainForm").split(QLatin1Char(','));
        QCOMPARE(fields.size(), 7);
        QCOMPARE(fields[0], QStringLiteral("200"));
        QCOMPARE(fields[3].toInt(), w->frameGeometry().x());
        QCOMPARE(fields[4].toInt(), w->frameGeometry().y());
    }

    void refusedWriteAtTheEndSkipsTheRest() {
        MemoryIniStore ini;
        auto w = make(ini);
        ini.refuseWrites = true;
        bool thrown = false;
        try {
            w->FormDestroy();
        } catch (const SettingsWriteError& e) {
            thrown = true;
            QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("MainForm")));
        }
        QVERIFY(thrown);
        QVERIFY(ini.values.empty());
    }

    void languageSwitchesHintsBannerAndScoreLine() {
        MemoryIniStore ini;
        auto w = make(ini);
        // Before the language is first applied: the short hints, none on the language button.
        QCOMPARE(w->NewBtn->toolTip(), QStringLiteral("Neues Spiel beginnen"));
        QCOMPARE(w->soundbtn->toolTip(), QStringLiteral("Geräusche"));
        QVERIFY(w->TongueBtn->toolTip().isEmpty());
        const QString bannerAtStart = w->tamorinScroll->line();
        QVERIFY(bannerAtStart.endsWith(QStringLiteral("warten auf Dich.")));

        w->ApplyLanguage();
        QCOMPARE(w->NewBtn->toolTip(), QStringLiteral("Ich probier's nochmal."));
        QCOMPARE(w->TongueBtn->toolTip(), QStringLiteral("I don't speak german."));

        Tongue = 0;
        w->tamorinScroll->setStep(321);
        w->ApplyLanguage();
        w->ShowScore();
        const QStringList english = {"I try it again.",
                                     "I need a break.",
                                     "I dont like the sound always.",
                                     "I prefer another background pattern.",
                                     "Who are the best?",
                                     "I have enough!",
                                     "What's to do here?",
                                     "Who did these ZEREBRIX GAME?",
                                     "Ich spreche nicht englisch.",
                                     "rotate left (F5)",
                                     "rotate right (F6)",
                                     "flip horizontal (F7)",
                                     "flip vertikal (F8)",
                                     "eliminate figure (F9)",
                                     "give up level (F10)"};
        const auto buttons = w->hintButtons();
        QCOMPARE(buttons.size(), english.size());
        for (int i = 0; i < buttons.size(); ++i) {
            QCOMPARE(buttons[i]->toolTip(), english[i]);
            // A screen reader hears what the button does, not the hint.
            QVERIFY(!buttons[i]->accessibleName().isEmpty());
            QVERIFY2(buttons[i]->accessibleName() != english[i], qPrintable(english[i]));
        }
        QCOMPARE(w->NewBtn->accessibleName(), QStringLiteral("New game"));
        QCOMPARE(w->soundbtn->accessibleName(), QStringLiteral("Sound"));
        QVERIFY(w->tamorinScroll->line().startsWith(
            QStringLiteral("Click here do visit the Tamorin Homepage.     ")));
        QCOMPARE(w->tamorinScroll->step(), 321); // the banner goes on from where it was
        QCOMPARE(w->ScoreLabel->text(), QStringLiteral("  Score: 0     Level: 1"));
        QCOMPARE(w->Pausentext->text(), QStringLiteral("Game paused! Left click to go on."));
    }

    // A button whose picture is missing shows a face in its place, in the chosen language; a button
    // with its picture shows no text.
    void buttonsWithoutPictureShowTheirFaceInTheLanguage() {
        MemoryIniStore ini;
        auto w = make(ini);
        for (auto* b : w->hintButtons())
            QVERIFY2(b->text().isEmpty(), qPrintable(b->accessibleName()));
        w->NewBtn->setIcon(QIcon());
        w->GiveUpBtn->setIcon(QIcon());
        w->ApplyLanguage();
        QCOMPARE(w->NewBtn->text(), QStringLiteral("Neu"));
        QCOMPARE(w->GiveUpBtn->text(), QStringLiteral("F10"));
        QVERIFY(w->PauseBtn->text().isEmpty());
        Tongue = 0;
        w->ApplyLanguage();
        QCOMPARE(w->NewBtn->text(), QStringLiteral("New"));
        Tongue = 1;
        w->ApplyLanguage();
        QCOMPARE(w->NewBtn->text(), QStringLiteral("Neu"));
    }

    // Every start is in German, whatever language the last window was left in.
    void creationResetsTheLanguageToGerman() {
        Tongue = 0;
        MemoryIniStore ini;
        auto w = make(ini);
        QCOMPARE(Tongue, 1);
        QCOMPARE(w->ScoreLabel->text(), QStringLiteral("  Punkte: 0     Stufe: 1"));
        QVERIFY(w->tamorinScroll->line().endsWith(QStringLiteral("warten auf Dich.")));
    }

    void languageDialogSwitchesAndTheClockRunsOn() {
        MemoryIniStore ini;
        auto w = make(ini);
        QTimer::singleShot(
            0, this, [&] { w->dialogs().TongueDlg->findChild<QPushButton*>(QStringLiteral("EnglishBtn"))->click(); });
        w->TongueBtnClick();
        QCOMPARE(Tongue, 0);
        QCOMPARE(w->ScoreLabel->text(), QStringLiteral("  Score: 0     Level: 1"));
        QCOMPARE(w->NewBtn->toolTip(), QStringLiteral("I try it again."));
        QVERIFY(w->Timer.isActive());
    }

    void backgroundCyclesThroughTwelvePatterns() {
        MemoryIniStore ini;
        auto w = make(ini);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        for (int i = 1; i <= 12; ++i) {
            w->BackBtnClick();
            QCOMPARE(w->game().m.FBackIndex, i % 12);
            QVERIFY(!isBackground(*w, i % 12, 1, 1)); // the open board stays
            QVERIFY(w->leftBtn->isVisible());
        }
        // While paused the board stays hidden; after the game is over it still works.
        w->game().PauseBtnClick();
        w->BackBtnClick();
        QVERIFY(isBackground(*w, 1, 5, 5));
        QVERIFY(isBackground(*w, 1, 20, 15));
        w->game().PausentextClick();
        w->game().m.FBoard.fill(cellRemoved);
        w->game().m.FState = gsOver;
        w->BackBtnClick();
        QCOMPARE(w->game().m.FBackIndex, 2);
        QVERIFY(isBackground(*w, 2, 7, 3));
    }

    void pauseHidesTheBoardAndAClickResumes() {
        MemoryIniStore ini;
        auto w = make(ini);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const TPiece piece = w->game().m.FPiece;
        QTest::mouseClick(w->PauseBtn, Qt::LeftButton);
        QCOMPARE(w->game().m.FState, gsPaused);
        QVERIFY(w->Pausentext->isVisible());
        QVERIFY(isBackground(*w, 0, 10, 8));
        // The game buttons stay where they are, painted over: a click on one of them neither gives
        // up nor resumes.
        QVERIFY(w->GiveUpBtn->isVisible());
        QCOMPARE(w->GiveUpBtn->geometry(), QRect(471, 223, 34, 35));
        QTest::mouseClick(w->GiveUpBtn, Qt::LeftButton);
        QTest::mouseClick(w->leftBtn, Qt::LeftButton);
        QCOMPARE(w->game().m.FState, gsPaused);
        QCOMPARE(w->game().m.FPiece, piece);
        QVERIFY(w->Pausentext->isVisible());
        // A left click on the field resumes but does not place.
        QTest::mouseClick(w->box, Qt::LeftButton, {}, QPoint(210, 190));
        QCOMPARE(w->game().m.FState, gsRunning);
        QCOMPARE(w->game().m.FScore, 0);
        QCOMPARE(w->game().m.FPiece, piece);
        QVERIFY(!isBackground(*w, 0, 10, 8));
        QVERIFY(w->Pausentext->isHidden());
        QVERIFY(w->GiveUpBtn->isVisible());
        QVERIFY(w->Timer.isActive());
    }

    // The loudspeaker stands 3 pixels from the button's right edge, centred from top to bottom, on
    // and off.
    void soundPictureSitsAtTheRightWithAMarginOf3_data() {
        QTest::addColumn<bool>("on");
        QTest::newRow("sound on") << true;
        QTest::newRow("sound off") << false;
    }
    void soundPictureSitsAtTheRightWithAMarginOf3() {
        QFETCH(bool, on);
        MemoryIniStore ini;
        auto w = make(ini);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->soundbtn->setChecked(on);
        const QIcon icon = w->soundbtn->icon();
        QVERIFY(!icon.isNull());
        QCOMPARE(w->soundbtn->iconSize(), QSize(16, 16));
        const QImage shown = w->soundbtn->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        w->soundbtn->setIcon(QIcon());
        QImage expected = w->soundbtn->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        w->soundbtn->setIcon(icon);
        QVERIFY(shown != expected); // the picture shows at all
        {
            QPainter p(&expected);
            p.drawPixmap(25 - 3 - 16, (25 - 16) / 2, icon.pixmap(QSize(16, 16), expected.devicePixelRatio()));
        }
        // The picture's edges have partial alpha, blended on the button's face: processors round
        // that by a level. A picture moved by a pixel differs far more.
        const QString differs = test::beyondRounding(shown, expected);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }

    void keysAndRightButtonTurnThePiece() {
        MemoryIniStore ini;
        auto w = make(ini);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->game().m.FPiece = PieceTable[5];
        QTest::keyClick(w.get(), Qt::Key_F6);
        QCOMPARE(w->game().m.FPiece, turnedClockwise(PieceTable[5]));
        QTest::keyClick(w->box, Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(w->game().m.FPiece, PieceTable[5]);
        QTest::keyClick(w.get(), Qt::Key_F4);
        QTest::keyClick(w.get(), Qt::Key_F11);
        QCOMPARE(w->game().m.FPiece, PieceTable[5]);
        QTest::mouseClick(w->box, Qt::RightButton, Qt::ControlModifier, QPoint(100, 100));
        QCOMPARE(w->game().m.FPiece, mirroredLeftRight(PieceTable[5]));
        QTest::mouseClick(w->box, Qt::RightButton, Qt::ControlModifier | Qt::AltModifier, QPoint(100, 100));
        QCOMPARE(w->game().m.FPiece, mirroredTopBottom(mirroredLeftRight(PieceTable[5])));
        QCOMPARE(w->game().m.FScore, 0); // the right button never places
        // A middle press on the board places like the left button.
        w->game().m.FPiece = PieceTable[1];
        QTest::mousePress(w->box, Qt::MiddleButton, {}, QPoint(45, 65));
        QCOMPARE(w->game().m.FBoard.at(2, 2), cellCovered);
        QCOMPARE(w->game().m.FScore, 1);
    }

    // The cues go to the sound side only while the switch is on. SDL's dummy driver is a device
    // that is always there, so a cue that was sent is always counted as played.
    void soundSwitchSilencesTheCues() {
        MemoryIniStore ini;
        auto w = make(ini);
        Speaker* speaker = w->speaker();
        QVERIFY(speaker);
        w->soundbtn->setChecked(false);
        w->game().rightBtnClick();
        QVERIFY(speaker->waitIdle(std::chrono::seconds(20)));
        QCOMPARE(speaker->report().cuesPlayed + speaker->report().cuesSilent, 0);
        QCOMPARE(speaker->report().opens, 0);
        w->soundbtn->click();
        QVERIFY(w->soundbtn->isChecked());
        w->game().rightBtnClick();
        QVERIFY(speaker->waitIdle(std::chrono::seconds(20)));
        QCOMPARE(speaker->report().cuesPlayed, 1);
        int turnBytes = 0;
        speaker->inspect([&](SoundPlayer& p) { turnBytes = static_cast<int>(p.cueBytes(sndTurn)); });
        QVERIFY(turnBytes > 0);
    }

    // When the greeting closes with sound on, the device is readied before the first cue; with sound
    // off nothing is loaded until the switch goes on, and then the device is readied at once.
    void soundIsPreparedWhenTheGreetingClosesOnlyWhileSoundIsOn() {
        struct Case {
            const char* name;
            bool soundOn;
        };
        for (const Case c : {Case{"sound on", true}, Case{"sound off, then on", false}}) {
            MemoryIniStore ini;
            auto w = make(ini);
            w->soundbtn->setChecked(c.soundOn);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.get()));
            QTimer::singleShot(0, this, [] {
                if (QWidget* greeting = QApplication::activeModalWidget()) greeting->close();
            });
            w->showFreewareDlg();
            QVERIFY2(w->speaker()->waitIdle(std::chrono::seconds(20)), c.name);
            QCOMPARE(w->speaker()->report().prepared, c.soundOn);
            if (!c.soundOn) {
                QCOMPARE(w->speaker()->report().opens, 0);
                w->soundbtn->click(); // on: the device is readied at once
            }
            QTRY_VERIFY_WITH_TIMEOUT(w->speaker()->report().prepared, 20000);
            QVERIFY2(w->speaker()->report().device, c.name);
            QCOMPARE(w->speaker()->report().opens, 1);
            w->game().rightBtnClick(); // the first cue finds the device open
            QVERIFY(w->speaker()->waitIdle(std::chrono::seconds(20)));
            QCOMPARE(w->speaker()->report().opens, 1);
            QCOMPARE(w->speaker()->report().cuesPlayed, 1);
        }
    }

    void refusedWriteInAHandlerShowsTheErrorBoxAndGoesOn() {
        MemoryIniStore ini;
        auto w = make(ini);
        messages.clear();
        Application::errorSink = recordError;
        ini.refuseWrites = true;
        // OK in the best-scores list writes eleven values; the first one is refused.
        QTimer::singleShot(
            0, this, [&] { w->dialogs().HighscoreDlg->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click(); });
        w->HighScoreBtnClick();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(QStringLiteral("player")), qPrintable(messages[0]));
        QVERIFY(w->Timer.isActive()); // the command went on after the box
    }
};

int main(int argc, char** argv) {
    qputenv("SDL_AUDIODRIVER", "dummy");
    Application app(argc, argv);
    MainFormTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "MainFormTest.moc"
