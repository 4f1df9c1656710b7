#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace parzella {

// The text of an INI settings file, read and written in the layout Qt's QSettings uses, so files
// written by earlier versions of the game read the same and files written now read in them.
// Lines that cannot be read are left out and mark the file as damaged; everything else is kept as it
// stood, values of other sections and unknown keys included.
class IniFile {
public:
    struct Entry {
        QString section;
        QString key;
        QByteArray raw; // the value as it stands in the file, escapes and quotes included
    };

    // `complete` is false when only the start of a longer file could be read: then the last line,
    // which may be cut short, is left out and the file counts as damaged.
    static IniFile parse(QByteArrayView bytes, bool complete = true);

    bool damaged() const { return damaged_; }
    const std::vector<Entry>& entries() const { return entries_; }

    // The value as one text (an unquoted list joined back with commas); nothing when the value is
    // missing or holds another type than text.
    std::optional<QString> value(const QString& section, const QString& key) const;
    void set(const QString& section, const QString& key, const QString& value);
    bool remove(const QString& section, const QString& key);

    QByteArray serialize() const;

    static QByteArray escapedValue(const QString& value);
    static std::optional<QString> unescapedValue(QByteArrayView raw);

private:
    std::vector<Entry> entries_;
    bool damaged_ = false;
};

} // namespace parzella
