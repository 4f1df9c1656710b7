#pragma once
#include "dialogs/IniStore.h"

#include <QByteArray>
#include <QString>

class QSettings;

namespace parzella {

// The settings store on disk: an INI file on Linux, the registry on Windows. Every operation opens
// the store afresh; every write is synced at once and checked, so a refused write is never silent.
class SettingsStore : public IniStore {
public:
    // The default location: $XDG_CONFIG_HOME/Zerebrix/Parzella/V2.conf (~/.config when unset).
    SettingsStore();
    explicit SettingsStore(QString iniPath);

    static QString defaultPath();
    const QString& path() const { return path_; }

    std::optional<std::string> readValue(const std::string& section, const std::string& key) override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    void DeleteValue(const std::string& section, const std::string& key) override;

private:
    QByteArray previousContents() const;
    void checkWrite(const QSettings& store, const QByteArray& before, const QString& failure) const;

    QString path_;
};

} // namespace parzella
