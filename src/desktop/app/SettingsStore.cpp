#include "SettingsStore.h"

#include "IniFile.h"
#include "core/text/Texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <memory>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace parzella {

namespace {

QString settingsKey(const std::string& section, const std::string& key) {
    return QString::fromStdString(section) + QLatin1Char('/') + QString::fromStdString(key);
}

QString shortened(const std::string& value) {
    QString v = QString::fromStdString(value);
    if (v.size() > 80)
        v = v.left(77) + QStringLiteral("...");
    return v;
}

QString say(text::Id id) {
    return QString::fromUtf8(text::get(id));
}

QString writeFailure(const QString& path, const QString& key, const std::string& value) {
    return say(text::Id::CannotWrite).arg(key, shortened(value), path);
}

#ifdef Q_OS_WIN
constexpr bool nativeRegistry = true;
#else
constexpr bool nativeRegistry = false;

QString errorText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The refusal with its reason after it, both in the language chosen now.
SettingsWriteError refusal(const QString& failure, const QString& why) {
    return SettingsWriteError(say(text::Id::WriteFailedBecause).arg(failure, why).toStdString());
}

// The file as far as it may be read. A path that is not a regular file (a FIFO, a device, a folder,
// a link loop) reads as missing, without ever waiting on it.
struct FileRead {
    bool exists = false;   // a regular file is there
    bool blocked = false;  // something that is not a regular file is in the way
    int error = 0;         // why it is blocked or could not be read
    QByteArray bytes;
    bool complete = true;  // false when the file is longer than the cap
    mode_t mode = 0600;
};

FileRead readSettingsFile(const QString& path) {
    FileRead r;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            r.blocked = true;
            r.error = errno;
        }
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.blocked = true;
        r.error = S_ISDIR(st.st_mode) ? EISDIR : 0;
        ::close(fd);
        return r;
    }
    r.exists = true;
    r.mode = st.st_mode & 07777;
    const qint64 cap = SettingsStore::MaxFileBytes;
    r.bytes.resize(static_cast<qsizetype>(std::min<qint64>(st.st_size, cap) + 1));
    qsizetype got = 0;
    while (got < r.bytes.size()) {
        const ssize_t n = ::read(fd, r.bytes.data() + got, static_cast<size_t>(r.bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
        if (got == r.bytes.size() && got <= cap) // the file grew while being read
            r.bytes.resize(std::min<qsizetype>(got * 2, cap + 1));
    }
    r.complete = got <= cap;
    r.bytes.truncate(std::min<qsizetype>(got, cap));
    ::close(fd);
    return r;
}

// Where a write goes: the file itself, or the file a link points to, so a linked settings file
// stays linked.
QString writeTarget(const QString& path) {
    QFileInfo info(path);
    if (!info.isSymLink()) return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

// Keeps the old file under a second name: a hard link costs nothing and keeps every byte, however
// long; a copy where the file system has no links.
bool keepDamaged(const QString& target, const QString& kept) {
    const QByteArray from = QFile::encodeName(target), to = QFile::encodeName(kept);
    ::unlink(to.constData());
    if (::link(from.constData(), to.constData()) == 0) return true;
    return QFile::copy(target, kept);
}

// Reads the file, lets `change` alter it and puts the result in its place in one rename. Returns
// silently when `change` alters nothing; throws SettingsWriteError with `failure` otherwise.
template <typename Change>
void rewrite(const QString& path, const QString& failure, bool locked, Change change) {
    const QString target = writeTarget(path);
    const FileRead old = readSettingsFile(target);
    if (old.blocked)
        throw refusal(failure, old.error ? errorText(old.error) : say(text::Id::NotARegularFile));
    IniFile file = IniFile::parse(old.bytes, old.complete);
    if (!change(file)) return;
    const QByteArray bytes = file.serialize();

    const QString dir = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(dir)) throw SettingsWriteError(failure.toStdString());
    if (locked) {
        // Every copy writes under the lock, so a new file of a write found now was left by a copy
        // that was killed or crashed while writing.
        const QString pattern = QStringLiteral(".") + QFileInfo(target).fileName() + QStringLiteral(".??????");
        for (const QString& stale : QDir(dir).entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
            QFile::remove(dir + QLatin1Char('/') + stale);
    }
    QByteArray temp = QFile::encodeName(dir + QStringLiteral("/.") + QFileInfo(target).fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) throw refusal(failure, errorText(errno));
    const bool written = writeAll(fd, bytes) && ::fchmod(fd, old.exists ? old.mode : 0600) == 0 && ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    auto giveUp = [&](const QString& why) {
        ::unlink(temp.constData());
        throw refusal(failure, why);
    };
    if (!written) giveUp(errorText(err));
    if (old.exists && file.damaged() && !keepDamaged(target, target + QStringLiteral(".damaged")))
        giveUp(say(text::Id::DamagedNotKept).arg(target));
    if (::rename(temp.constData(), QFile::encodeName(target).constData()) != 0) giveUp(errorText(errno));
    const int dirFd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}
#endif

// The registry on Windows: Qt's native store, checked after each write.
std::unique_ptr<QSettings> openRegistry(const QString& path) {
    return std::make_unique<QSettings>(path, QSettings::NativeFormat);
}

void checkRegistryWrite(QSettings& store, const QString& failure) {
    store.sync();
    if (store.status() != QSettings::NoError) throw SettingsWriteError(failure.toStdString());
}

} // namespace

SettingsStore::SettingsStore() : path_(defaultPath()) {}

SettingsStore::SettingsStore(QString iniPath) : path_(std::move(iniPath)) {}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::defaultPath() {
    if (nativeRegistry)
        return QStringLiteral("HKEY_CURRENT_USER\\Software\\Zerebrix\\Parzella\\V2");
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Zerebrix/Parzella/V2.conf");
}

std::optional<std::string> SettingsStore::readValue(const std::string& section, const std::string& key) {
    if (nativeRegistry) {
        const QVariant v = openRegistry(path_)->value(settingsKey(section, key));
        if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(',')).toStdString();
        if (v.typeId() == QMetaType::QString) return v.toString().toStdString();
        return std::nullopt;
    }
#ifndef Q_OS_WIN
    const FileRead r = readSettingsFile(path_);
    if (!r.exists) return std::nullopt;
    const auto v = IniFile::parse(r.bytes, r.complete).value(QString::fromStdString(section), QString::fromStdString(key));
    if (!v) return std::nullopt;
    return v->toStdString();
#else
    return std::nullopt;
#endif
}

void SettingsStore::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    WriteStrings(section, {{key, value}});
}

void SettingsStore::WriteStrings(const std::string& section, const Values& values) {
    if (values.empty()) return;
    const QString failure = writeFailure(path_, settingsKey(section, values.front().first), values.front().second);
    if (nativeRegistry) {
        auto store = openRegistry(path_);
        for (const auto& [key, value] : values)
            store->setValue(settingsKey(section, key), QString::fromStdString(value));
        checkRegistryWrite(*store, failure);
        return;
    }
#ifndef Q_OS_WIN
    IniUpdate update(*this);
    rewrite(path_, failure, lock_ != nullptr, [&](IniFile& file) {
        for (const auto& [key, value] : values)
            file.set(QString::fromStdString(section), QString::fromStdString(key), QString::fromStdString(value));
        return true;
    });
#endif
}

void SettingsStore::DeleteValue(const std::string& section, const std::string& key) {
    const QString k = settingsKey(section, key);
    const QString failure = say(text::Id::CannotDelete).arg(k, path_);
    if (nativeRegistry) {
        auto store = openRegistry(path_);
        if (!store->contains(k)) return;
        store->remove(k);
        checkRegistryWrite(*store, failure);
        return;
    }
#ifndef Q_OS_WIN
    IniUpdate update(*this);
    // Nothing to delete in a file that is missing or cannot be read: nothing is written then.
    const FileRead r = readSettingsFile(writeTarget(path_));
    if (!r.exists) return;
    rewrite(path_, failure, lock_ != nullptr, [&](IniFile& file) {
        return file.remove(QString::fromStdString(section), QString::fromStdString(key));
    });
#endif
}

void SettingsStore::beginUpdate() {
    if (nativeRegistry || updateDepth_++ > 0) return;
    const QString dir = QFileInfo(path_).absolutePath();
    QDir().mkpath(dir);
    lock_ = std::make_unique<QLockFile>(path_ + QStringLiteral(".lock"));
    // A copy holds the lock for one read and write, milliseconds. A lock that names a copy no longer
    // running is taken over at once; one older than five seconds is taken over too: a copy killed
    // between making the lock and writing its name into it leaves one that names nobody.
    lock_->setStaleLockTime(5000);
    // A copy that holds the lock longer than this is stuck; the write goes ahead rather than being lost.
    if (!lock_->tryLock(10000)) lock_.reset();
}

void SettingsStore::endUpdate() {
    if (nativeRegistry || --updateDepth_ > 0) return;
    lock_.reset();
}

} // namespace parzella
