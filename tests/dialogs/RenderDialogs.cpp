// Draws every dialog in both languages into PNG files, to look at them: dialogs_render [folder].
// Under a real display (QT_QPA_PLATFORM=xcb) it shows them as a player would see them.
#include "desktop/dialogs/EndGameDlg.h"
#include "desktop/dialogs/FreewareDlg.h"
#include "desktop/dialogs/GameOverDlg.h"
#include "desktop/dialogs/GiveUpDlg.h"
#include "desktop/dialogs/HighscoreDlg.h"
#include "desktop/dialogs/HintDlg.h"
#include "core/records/IniStore.h"
#include "desktop/dialogs/NextLevelDlg.h"
#include "desktop/dialogs/TongueDlg.h"
#include "core/game/Tongue.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace parzella;

namespace {

// Set once in main before the first render; save only reads it, so the pictures of one run land in
// one directory.
QString folder;

// The language suffix is looked up at the moment of drawing, so the two passes over one dialog
// write two files. A failed write is reported on stderr and the run goes on with the next dialog.
void save(QWidget& dlg, const QString& name) {
    const QString file = QDir(folder).filePath(name + (germanTongue() ? "-de.png" : "-en.png"));
    if (!dlg.grab().save(file))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    else
        std::printf("%s\n", qPrintable(file));
}

// Opens the dialog modally through `open`, draws it once it is on the screen, and closes it.
void render(QDialog& dlg, const QString& name, const std::function<void()>& open) {
    // The timer is armed before open() because open() blocks in the dialog's event loop, and that
    // loop delivers the shot. Armed afterwards, nothing would end the dialog.
    QTimer::singleShot(300, &dlg, [&] {
        save(dlg, name);
        dlg.done(1);
    });
    open();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/dialogs");
    QDir().mkpath(folder);

    // The dialogs below are stack objects with this window as parent. Declared after it, they are
    // destroyed first and leave its child list; the other way round the parent would delete them
    // itself.
    QWidget main;
    main.setWindowTitle(QStringLiteral("Parzella"));
    main.setWindowIcon(QIcon(QStringLiteral(":/icons/parzella-32.png")));
    main.setFixedSize(520, 406);
    main.show();

    MemoryIniStore ini;
    ini.values["common/player"] = "Jürgen Groß";
    ini.values["common/player0"] = "1234,Anna";
    ini.values["common/player1"] = "987,Smith, John";
    ini.values["common/player2"] = "650,WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";

    THighscoreDlg highscore(&main, ini);
    TTongueDlg tongue(&main);
    TFreewareDlg freeware(&main);
    TGameOverDlg gameOver(&main);
    TGiveUpDlg giveUp(&main);
    TNextLevelDlg nextLevel(&main);
    TEndGameDlg endGame(&main);
    THintDlg hint(&main);

    for (int t : {1, 0}) {
        Tongue = t;
        render(tongue, "tongue", [&] { tongue.exec(); });
        render(freeware, "freeware", [&] { freeware.exec(); });
        render(gameOver, "gameover", [&] { gameOver.exec(); });
        render(giveUp, "giveup", [&] { giveUp.exec(); });
        render(nextLevel, "nextlevel", [&] { nextLevel.exec(); });
        render(endGame, "endgame", [&] { endGame.exec(); });
        render(hint, "hint", [&] { hint.exec(); });
        render(highscore, "highscore-list", [&] { highscore.ShowModal(0, 0); });
        // The score is 699 in the first pass and 700 in the second, both between the stored 987
        // and 650.
        render(highscore, "highscore-new", [&] { highscore.ShowModal(700 - t, 1); });
    }
    return 0;
}
