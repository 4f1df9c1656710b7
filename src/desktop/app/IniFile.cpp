#include "IniFile.h"

#include <QStringDecoder>
#include <QStringList>

namespace parzella {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One logical line from `pos`: a quoted value may run over line ends, a backslash joins the next line,
// and a semicolon outside quotes starts a comment. Returns false at the end of the data.
bool readLine(QByteArrayView data, qsizetype& pos, qsizetype& lineStart, qsizetype& lineLen, qsizetype& equalsPos) {
    const qsizetype n = data.size();
    bool inQuotes = false;
    equalsPos = -1;
    lineStart = pos;
    while (lineStart < n && isSpace(data[lineStart]))
        ++lineStart;
    qsizetype i = lineStart;
    while (i < n) {
        const char ch = data[i++];
        if (ch == '=') {
            if (!inQuotes && equalsPos == -1) equalsPos = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == lineStart + 1) {
                ++lineStart;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < n) {
                const char c1 = data[i++];
                if (i < n) {
                    const char c2 = data[i];
                    if ((c1 == '\n' && c2 == '\r') || (c1 == '\r' && c2 == '\n')) ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (ch == ';') {
            if (i == lineStart + 1) {
                while (i < n && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < n && isSpace(data[i]))
                    ++i;
                lineStart = i;
            } else if (!inQuotes) {
                --i;
                break;
            }
        }
    }
    pos = i;
    lineLen = i - lineStart;
    return lineLen > 0;
}

bool isUtf8(QByteArrayView bytes) {
    QStringDecoder check(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(check(bytes));
    return !check.hasError();
}

// Whether a value leaves a quote open at its end; written back as it stands it would swallow the
// lines after it.
bool opensAQuote(QByteArrayView raw) {
    bool inQuotes = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\')
            ++i;
        else if (raw[i] == '"')
            inQuotes = !inQuotes;
    }
    return inQuotes;
}

QString unescapedKey(QByteArrayView key) {
    QString result;
    const qsizetype n = key.size();
    for (qsizetype i = 0; i < n;) {
        const char ch = key[i];
        if (ch == '\\') {
            result += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch == '%' && i + 1 < n) {
            qsizetype first = i + 1;
            int digits = 2;
            if (key[first] == 'U') {
                ++first;
                digits = 4;
            }
            if (first + digits <= n) {
                int v = 0;
                bool ok = true;
                for (int d = 0; d < digits && ok; ++d) {
                    const int h = hexValue(key[first + d]);
                    ok = h >= 0;
                    v = v * 16 + h;
                }
                if (ok) {
                    result += QChar(static_cast<char16_t>(v));
                    i = first + digits;
                    continue;
                }
            }
        }
        result += QLatin1Char(ch);
        ++i;
    }
    return result;
}

// Letters, digits and "_-." stand as they are; everything else, "/" included, as %XX or %UXXXX,
// which every reader of the format takes back.
QByteArray escapedKey(const QString& key) {
    QByteArray out;
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
                   c == u'-' || c == u'.') {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            out += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        } else {
            out += "%U" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
        }
    }
    return out;
}

void chopTrailingSpaces(QString& s, qsizetype limit) {
    qsizetype n = s.size();
    while (n > limit && (s.at(n - 1) == u' ' || s.at(n - 1) == u'\t'))
        --n;
    s.truncate(n);
}

// The value's text and, when it holds unquoted commas, its parts.
bool unescapedList(QByteArrayView str, QString& text, QStringList& list) {
    bool isList = false, inQuotes = false, quoted = false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const qsizetype n = str.size();
    qsizetype i = 0;
    qsizetype chopLimit = 0;
    auto skipSpaces = [&] {
        while (i < n && (str[i] == ' ' || str[i] == '\t'))
            ++i;
        chopLimit = text.size();
    };
    skipSpaces();
    while (i < n) {
        const char ch = str[i];
        if (ch == '\\') {
            ++i;
            if (i >= n) break;
            const char e = str[i++];
            static constexpr char codes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                                {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                                {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool done = false;
            for (const auto& c : codes)
                if (e == c[0]) {
                    text += QLatin1Char(c[1]);
                    done = true;
                    break;
                }
            if (done) continue;
            if (e == 'x') {
                if (i < n && hexValue(str[i]) >= 0) {
                    char16_t v = 0;
                    while (i < n && hexValue(str[i]) >= 0)
                        v = static_cast<char16_t>(v * 16 + hexValue(str[i++]));
                    text += QChar(v);
                    continue;
                }
            } else if (e >= '0' && e <= '7') {
                char16_t v = static_cast<char16_t>(e - '0');
                while (i < n && str[i] >= '0' && str[i] <= '7')
                    v = static_cast<char16_t>(v * 8 + (str[i++] - '0'));
                text += QChar(v);
                continue;
            } else if (e == '\n' || e == '\r') {
                if (i < n && (str[i] == '\n' || str[i] == '\r') && str[i] != e) ++i;
            }
            chopLimit = text.size();
        } else if (ch == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) skipSpaces();
        } else if (ch == ',' && !inQuotes) {
            if (!quoted) chopTrailingSpaces(text, chopLimit);
            isList = true;
            list.append(text);
            text.clear();
            quoted = false;
            ++i;
            skipSpaces();
        } else {
            qsizetype j = i + 1;
            while (j < n && str[j] != '\\' && str[j] != '"' && str[j] != ',')
                ++j;
            text += utf8(str.sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted) chopTrailingSpaces(text, chopLimit);
    if (isList) list.append(text);
    return isList;
}

// A backslash that escapes nothing: only the file's very end leaves one at a line's end.
bool endsInALoneBackslash(QByteArrayView raw) {
    qsizetype n = 0;
    while (n < raw.size() && raw[raw.size() - 1 - n] == '\\')
        ++n;
    return n % 2 == 1;
}

// A text as Qt stores it: "@@..." is a text beginning with @, "@String(...)" a text, any other
// "@Type(...)" a value of another type.
std::optional<QString> textOf(const QString& s) {
    if (!s.startsWith(u'@')) return s;
    if (s.endsWith(u')')) {
        if (s.startsWith(QLatin1String("@String("))) return s.sliced(8).chopped(1);
        for (const char* type : {"@ByteArray(", "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
            if (s.startsWith(QLatin1String(type))) return std::nullopt;
        if (s == QLatin1String("@Invalid()")) return std::nullopt;
    }
    if (s.startsWith(QLatin1String("@@"))) return s.sliced(1);
    return s;
}

} // namespace

IniFile IniFile::parse(QByteArrayView bytes, bool complete) {
    IniFile file;
    if (!complete) {
        // The last line may be cut short: leave it out.
        const qsizetype lastEnd = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
        bytes = bytes.first(lastEnd < 0 ? 0 : lastEnd + 1);
        file.damaged_ = true;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
    if (bytes.contains('\0')) file.damaged_ = true;
    if (!isUtf8(bytes)) file.damaged_ = true;
    QString section = QStringLiteral("General");
    qsizetype pos = 0, start = 0, len = 0, eq = 0;
    while (readLine(bytes, pos, start, len, eq)) {
        const QByteArrayView line = bytes.sliced(start, len);
        if (line.startsWith('[')) {
            const qsizetype close = line.indexOf(']');
            if (close < 0) {
                file.damaged_ = true;
                continue;
            }
            section = unescapedKey(line.sliced(1, close - 1).trimmed());
            if (section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
                section = QStringLiteral("General");
            else if (section.compare(QLatin1String("%general"), Qt::CaseInsensitive) == 0)
                section = QStringLiteral("General");
            continue;
        }
        if (eq < 0) {
            file.damaged_ = true;
            continue;
        }
        const QString key = unescapedKey(bytes.sliced(start, eq - start).trimmed());
        if (key.isEmpty()) {
            file.damaged_ = true;
            continue;
        }
        QByteArray raw = bytes.sliced(eq + 1, start + len - eq - 1).trimmed().toByteArray();
        if (raw.contains('\n') || raw.contains('\r') || raw.contains('\0') || opensAQuote(raw) || !isUtf8(raw) ||
            endsInALoneBackslash(raw)) {
            // A quote left open runs over the following lines or to the end, and NUL bytes or bytes
            // that are not UTF-8 stand in no file the game writes: such a value is damaged, read as
            // far as it goes and written back in the file's own form, so the new file is whole. So
            // is a last line cut after a backslash: written back as it stands, the backslash would
            // join the next value to it.
            // The value is read as it stands and written back on one line.
            file.damaged_ = true;
            const auto text = unescapedValue(raw);
            if (!text) continue;
            raw = escapedValue(*text);
        }
        bool replaced = false;
        for (auto& e : file.entries_)
            if (e.section == section && e.key == key) {
                e.raw = raw; // a later line wins
                replaced = true;
            }
        if (!replaced) file.entries_.push_back({section, key, raw});
    }
    return file;
}

std::optional<QString> IniFile::unescapedValue(QByteArrayView raw) {
    QString text;
    QStringList list;
    if (!unescapedList(raw, text, list)) return textOf(text);
    QStringList parts;
    for (const QString& part : list) {
        auto t = textOf(part);
        if (!t) return std::nullopt;
        parts.append(*t);
    }
    return parts.join(QLatin1Char(','));
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    for (const auto& e : entries_)
        if (e.section == section && e.key == key) return unescapedValue(e.raw);
    return std::nullopt;
}

void IniFile::set(const QString& section, const QString& key, const QString& value) {
    const QByteArray raw = escapedValue(value);
    for (auto& e : entries_)
        if (e.section == section && e.key == key) {
            e.raw = raw;
            return;
        }
    entries_.push_back({section, key, raw});
}

bool IniFile::remove(const QString& section, const QString& key) {
    return std::erase_if(entries_, [&](const Entry& e) { return e.section == section && e.key == key; }) > 0;
}

QByteArray IniFile::serialize() const {
    QByteArray out;
    QStringList sections;
    for (const auto& e : entries_)
        if (!sections.contains(e.section)) sections.append(e.section);
    for (const QString& s : sections) {
        if (!out.isEmpty()) out += '\n';
        out += '[' + (s == QLatin1String("General") ? QByteArray("General") : escapedKey(s)) + "]\n";
        for (const auto& e : entries_)
            if (e.section == s) out += escapedKey(e.key) + '=' + e.raw + '\n';
    }
    return out;
}

QByteArray IniFile::escapedValue(const QString& value) {
    // A text beginning with @ is marked as text, as Qt does, so it is never read as another type.
    const QString str = value.startsWith(u'@') ? QLatin1Char('@') + value : value;
    QByteArray result;
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    for (qsizetype k = 0; k < str.size(); ++k) {
        const char16_t ch = str.at(k).unicode();
        if (ch == u';' || ch == u',' || ch == u'=') needsQuotes = true;
        if (escapeNextIfDigit && ch < 0x80 && hexValue(static_cast<char>(ch)) >= 0) {
            result += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
        case u'\0': result += "\\0"; escapeNextIfDigit = true; break;
        case u'\a': result += "\\a"; break;
        case u'\b': result += "\\b"; break;
        case u'\f': result += "\\f"; break;
        case u'\n': result += "\\n"; break;
        case u'\r': result += "\\r"; break;
        case u'\t': result += "\\t"; break;
        case u'\v': result += "\\v"; break;
        case u'"':
        case u'\\':
            result += '\\';
            result += static_cast<char>(ch);
            break;
        default:
            if (ch <= 0x1F) {
                result += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfDigit = true;
            } else if (QChar::isHighSurrogate(ch) && k + 1 < str.size() && str.at(k + 1).isLowSurrogate()) {
                result += str.sliced(k, 2).toUtf8();
                ++k;
            } else if (QChar::isSurrogate(ch)) {
                // A lone half of a pair has no UTF-8 form: keep it as a number.
                result += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfDigit = true;
            } else {
                result += QString(QChar(ch)).toUtf8();
            }
        }
    }
    if (needsQuotes || (!result.isEmpty() && (result.front() == ' ' || result.back() == ' '))) {
        result.prepend('"');
        result.append('"');
    }
    return result;
}

} // namespace parzella
