// Writes the best-scores list over and over, as OK in the best-scores dialog does, until it is
// killed. Round n writes "run n" as the player and as all ten names, and n as "back", so a reader
// can tell whether every value it finds comes from the same write. It reports each finished round on
// its output.
#include "desktop/app/SettingsStore.h"
#include "core/records/HighscoreList.h"

#include <QCoreApplication>
#include <cstdio>

using namespace parzella;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s settings-file\n", argv[0]);
        return 2;
    }
    SettingsStore ini(QString::fromLocal8Bit(argv[1]));
    // Each writer goes on from the round the last one finished.
    for (int n = ini.ReadInteger("common", "back", 0) + 1;; ++n) {
        const std::string name = "run " + std::to_string(n);
        HighscoreList list;
        list.FPlayer = name;
        for (std::size_t i = 0; i < HighscoreList::Size; ++i) {
            list.FNames[i] = name;
            list.FScores[i] = n;
        }
        IniUpdate update(ini);
        list.save(ini);
        ini.WriteInteger("common", "back", n);
        std::printf("round %d\n", n);
        std::fflush(stdout);
    }
}
