// Feeds arbitrary settings files through every reader of the game: the values of the window, the
// window's place (kept inside a desktop at a window size taken from the input) and the list of best
// scores, with a score inserted into what was read. Nothing may crash, hang, overflow or read out of
// bounds; a file written back reads the same values as the one read.
#include "desktop/app/IniFile.h"
#include "desktop/app/SettingsStore.h"
#include "desktop/app/WindowPlacement.h"
#include "core/records/HighscoreList.h"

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
    // Window and desktop sizes from the input's first bytes.
    auto byte = [&](std::size_t i) { return i < size ? static_cast<int>(data[i]) : 0; };
    const QSize window(1 + byte(0) * 16, 1 + byte(1) * 16);
    const QRect desktop(-byte(2) * 64, -byte(3) * 64, 1 + byte(4) * 64, 1 + byte(5) * 64);
    const QPoint pos = WindowPlacement::framePosition(ini.ReadString("common", "MainForm", ""), window, {desktop}, {desktop});
    if (window.width() <= desktop.width() && (pos.x() < desktop.left() || pos.x() + window.width() > desktop.left() + desktop.width()))
        __builtin_trap();

    HighscoreList list;
    list.load(ini);
    const std::int32_t score = static_cast<std::int32_t>(static_cast<std::uint32_t>(byte(6)) << 24 | static_cast<std::uint32_t>(byte(7)) << 8);
    MemoryIniStore memory;
    if (list.offer(score)) {
        if (list.FNewRank < 0 || list.FNewRank >= HighscoreList::Size) __builtin_trap();
        list.takeName("typed");
    }
    list.refresh(ini);
    list.save(memory);
    HighscoreList again;
    again.load(memory);
    if (again.FNames != list.FNames || again.FScores != list.FScores) __builtin_trap();
    for (const auto& name : list.FNames)
        if (name.size() > 3 * HighscoreList::MaxNameLength) __builtin_trap();

    // Written back, the file reads the same values and is whole.
    const IniFile file = IniFile::parse(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const IniFile rewritten = IniFile::parse(file.serialize());
    if (rewritten.damaged()) __builtin_trap();
    for (const auto& e : file.entries())
        if (rewritten.value(e.section, e.key) != file.value(e.section, e.key)) __builtin_trap();
    QFile::remove(path);
    return 0;
}
