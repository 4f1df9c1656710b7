// Feeds arbitrary settings files through every reader of the game: the values of the window, the
// window's place and the list of best scores. Nothing may crash, hang or read out of bounds.
#include "app/SettingsStore.h"
#include "app/WindowPlacement.h"
#include "dialogs/HighscoreList.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

using namespace parzella;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    static unsigned long run = 0;
    // A new file each time: the settings layer caches a file it has read by size and time stamp.
    const QString path = dir.path() + QStringLiteral("/%1.conf").arg(++run);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    SettingsStore ini(path);
    volatile bool sound = ini.ReadBool("common", "sound", true);
    volatile std::int32_t back = ini.ReadInteger("common", "back", 0);
    volatile std::int32_t left = ini.ReadInteger("common", "left", 10);
    volatile std::int32_t top = ini.ReadInteger("common", "top", 10);
    (void)sound, (void)back, (void)left, (void)top;
    const auto placement = WindowPlacement::storedPosition(ini.ReadString("common", "MainForm", ""));
    (void)placement;
    HighscoreList list;
    list.load(ini);
    QFile::remove(path);
    return 0;
}
