#pragma once
#include "core/records/IniStore.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QLockFile;

namespace parzella {

// The settings store on disk: an INI file on Linux, the registry on Windows. Every operation opens
// the store afresh. A write reads the file, changes it and puts a complete new file in its place in
// one step, so a crash or a kill leaves the old file or the new one, never a mix. A refused write is
// never silent: it throws SettingsWriteError naming the file and the value.
//
// The file is read only when it is a regular file (links to one are followed), and only its first
// MaxFileBytes: anything else reads as a missing file. A file that cannot be read whole (bad lines,
// bytes that are not UTF-8, NUL bytes, too long) is damaged; its first write keeps its old bytes
// beside it as "<file>.damaged".
class SettingsStore : public IniStore {
public:
    static constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;

    // The default location: $XDG_CONFIG_HOME/Zerebrix/Parzella/V2.conf (~/.config when unset).
    SettingsStore();
    explicit SettingsStore(QString iniPath);
    ~SettingsStore() override;

    static QString defaultPath();
    const QString& path() const { return path_; }

    std::optional<std::string> readValue(const std::string& section, const std::string& key) override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    void WriteStrings(const std::string& section, const Values& values) override;
    void DeleteValue(const std::string& section, const std::string& key) override;

    // A lock file beside the settings ("<file>.lock") keeps two running copies from interleaving.
    void beginUpdate() override;
    void endUpdate() override;

private:
    QString path_;
    int updateDepth_ = 0;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace parzella
