/*
 * Keeps text values under a section and a key, in the registry on Windows and in an INI file
 * elsewhere. Each read, write or delete opens its own QSettings on path_, so this class holds no
 * values between calls. The two changing calls fetch the file's old bytes, sync to force the
 * change out, and let checkWrite turn a failure into an exception.
 */
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace parzella {

namespace {

QString settingsKey(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

#ifdef Q_OS_WIN
constexpr bool nativeRegistry = true;
#else
constexpr bool nativeRegistry = false;
#endif

std::unique_ptr<QSettings> openStore(const QString& path) {
    if (nativeRegistry)
        return std::make_unique<QSettings>(path, QSettings::NativeFormat);
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

QString shortened(const std::string& value) {
    QString v = QString::fromStdString(value);
    // 77 characters and three dots make 80, so a cut text is no longer than the longest uncut one.
    if (v.size() > 80)
        v = v.left(77) + QStringLiteral("...");
    return v;
}

} // namespace

SettingsStore::SettingsStore() : path_(defaultPath()) {}

SettingsStore::SettingsStore(QString iniPath) : path_(std::move(iniPath)) {}

QString SettingsStore::defaultPath() {
    if (nativeRegistry)
        return QStringLiteral("HKEY_CURRENT_USER\\Software\\Zerebrix\\Parzella\\V2");
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative path counts as unset, so the file's place does not depend on the working
    // directory.
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Zerebrix/Parzella/V2.conf");
}

std::optional<std::string> SettingsStore::readValue(const std::string& section, const std::string& key) {
    auto store = openStore(path_);
    const QVariant v = store->value(settingsKey(section, key));
    // A missing key gives nullopt, which the caller can tell from a stored empty text.
    if (!v.isValid())
        return std::nullopt;
    // An unquoted value with commas comes back as a list: it is still one text.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(',')).toStdString();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toStdString();
    return std::nullopt; // a value of another type has no reading as text
}

void SettingsStore::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    // Has to come before the sync below, which may rewrite the file and so destroy the only copy
    // of a damaged one.
    const QByteArray before = previousContents();
    auto store = openStore(path_);
    store->setValue(settingsKey(section, key), QString::fromStdString(value));
    // setValue alone may leave the change in memory; syncing now lets status() report how the
    // write went.
    store->sync();
    checkWrite(*store, before,
               QStringLiteral("Cannot write the value \"%1\" = \"%2\" to the settings file %3")
                   .arg(settingsKey(section, key), shortened(value), path_));
}

QByteArray SettingsStore::previousContents() const {
    if (nativeRegistry)
        return {};
    QFile f(path_);
    // A file that is missing or cannot be opened also gives empty bytes, so checkWrite then has
    // nothing to keep.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void SettingsStore::checkWrite(const QSettings& store, const QByteArray& before, const QString& failure) const {
    switch (store.status()) {
    case QSettings::NoError:
        return;
    case QSettings::FormatError: {
        // The file was damaged; it has just been written anew from what could be read. Keep the old
        // bytes beside it so nothing the player had is lost.
        QFile keep(path_ + QStringLiteral(".damaged"));
        // A short write counts as not kept, because the copy would be incomplete. Truncate
        // replaces an earlier copy, so only the latest damaged file remains.
        if (!before.isEmpty() && keep.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
            keep.write(before) == before.size())
            return;
        // No old bytes were read, so there is no copy to make and the change counts as done.
        if (before.isEmpty())
            return;
        throw SettingsWriteError((failure + QStringLiteral(" (the damaged file could not be kept as %1)"))
                                     .arg(keep.fileName())
                                     .toStdString());
    }
    case QSettings::AccessError:
        break;
    }
    throw SettingsWriteError(failure.toStdString());
}

void SettingsStore::DeleteValue(const std::string& section, const std::string& key) {
    auto store = openStore(path_);
    const QString k = settingsKey(section, key);
    // An absent key counts as already deleted: nothing is written, and no status is checked.
    if (!store->contains(k))
        return;
    const QByteArray before = previousContents();
    store->remove(k);
    store->sync();
    checkWrite(*store, before, QStringLiteral("Cannot delete the value \"%1\" from the settings file %2").arg(k, path_));
}

} // namespace parzella
