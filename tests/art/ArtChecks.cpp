/*
 * Reads resource lists, wave files and directory trees into plain values, and measures how quietly
 * a sound starts and ends and how well a picture repeats. The functions are free and share no
 * state, so they can be called in any order. Bytes from readFile go into parseWave, whose samples
 * feed the loudness and step measures. A picture goes through one of the two seam functions, and
 * joins judges the result.
 */
#include "ArtChecks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace art {

QString resourcesDir() {
    return QStringLiteral(RESOURCES_DIR);
}

// A file that cannot be opened gives the same empty array as an empty one; parseWave turns it down
// as shorter than 44 bytes.
QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

ResourceList readResourceList(const QString& qrcPath) {
    ResourceList list;
    QXmlStreamReader xml(readFile(qrcPath));
    QString prefix;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("qresource")) prefix = xml.attributes().value("prefix").toString();
        if (xml.name() == QLatin1String("file")) {
            if (prefix != QLatin1String("/")) list.prefixOk = false;
            list.files << xml.readElementText();
        }
    }
    // An error drops the names read before it and resets prefixOk to true, so callers must check
    // for an empty list as well.
    if (xml.hasError()) return {};
    list.files.sort();
    return list;
}

QStringList filesBelow(const QString& dir) {
    QStringList out;
    const QDir root(dir);
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << root.relativeFilePath(it.next());
    out.sort();
    return out;
}

namespace {

// Goes from the highest byte down: 44 AC 00 00 gives 0xAC44, 44100. The cast to unsigned keeps a
// byte above 127 from being sign-extended over the others. The caller makes sure that four bytes
// are there.
std::uint32_t le32(const QByteArray& b, int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

std::uint16_t le16(const QByteArray& b, int at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1])
                                                                             << 8);
}

} // namespace

std::optional<Wave> parseWave(const QByteArray& file) {
    if (file.size() < 44 || file.mid(0, 4) != "RIFF" || file.mid(8, 4) != "WAVE" ||
        file.mid(12, 4) != "fmt " || file.mid(36, 4) != "data")
        return std::nullopt;
    Wave w;
    w.riffSize = le32(file, 4);
    w.fmtSize = le32(file, 16);
    w.format = le16(file, 20);
    w.channels = le16(file, 22);
    w.rate = le32(file, 24);
    w.byteRate = le32(file, 28);
    w.blockAlign = le16(file, 32);
    w.bits = le16(file, 34);
    w.dataSize = le32(file, 40);
    // Compared in 64 bits, so a huge size stays positive. Bytes after the data are allowed and
    // left out of the samples.
    if (static_cast<qint64>(w.dataSize) > file.size() - 44) return std::nullopt;
    w.samples.assign(file.begin() + 44, file.begin() + 44 + static_cast<qsizetype>(w.dataSize));
    return w;
}

int peakDeviation(const std::vector<std::uint8_t>& s) {
    int peak = 0;
    for (std::uint8_t v : s)
        peak = std::max(peak, std::abs(int(v) - 128));
    return peak;
}

int largestStepAtStart(const std::vector<std::uint8_t>& s, std::size_t n) {
    int step = 0;
    for (std::size_t i = 1; i < std::min(n, s.size()); ++i)
        step = std::max(step, std::abs(int(s[i]) - int(s[i - 1])));
    return step;
}

// Steps are absolute, so reading the samples backwards leaves their sizes unchanged.
int largestStepAtEnd(const std::vector<std::uint8_t>& s, std::size_t n) {
    const std::vector<std::uint8_t> reversed(s.rbegin(), s.rend());
    return largestStepAtStart(reversed, n);
}

bool startsAndEndsQuietly(const std::vector<std::uint8_t>& s) {
    constexpr std::size_t EdgeSamples = 8;
    constexpr int LargestEdgeStep = 16;
    // The empty check must come first, as front and back need a sample.
    return !s.empty() && std::abs(int(s.front()) - 128) <= 1 && std::abs(int(s.back()) - 128) <= 1 &&
           largestStepAtStart(s, EdgeSamples) <= LargestEdgeStep &&
           largestStepAtEnd(s, EdgeSamples) <= LargestEdgeStep;
}

namespace {

int colourDistance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Mean colour distance between column (or row) i and column (row) j of a square image.
double lineDistance(const QImage& img, int i, int j, bool columns) {
    double sum = 0;
    const int n = columns ? img.height() : img.width();
    for (int k = 0; k < n; ++k)
        sum += columns ? colourDistance(img.pixel(i, k), img.pixel(j, k))
                       : colourDistance(img.pixel(k, i), img.pixel(k, j));
    return sum / n;
}

Seam seam(const QImage& img, bool columns) {
    const int n = columns ? img.width() : img.height();
    Seam s;
    // The wrap is kept out of largest; counted there, it could never exceed it and joins would
    // always hold.
    s.across = lineDistance(img, n - 1, 0, columns);
    for (int i = 0; i + 1 < n; ++i) {
        const double step = lineDistance(img, i, i + 1, columns);
        s.inside += step;
        s.largest = std::max(s.largest, step);
    }
    // n lines have n - 1 neighbouring pairs, so the pattern needs at least two.
    s.inside /= n - 1;
    return s;
}

} // namespace

Seam horizontalSeam(const QImage& pattern) {
    return seam(pattern, true);
}
Seam verticalSeam(const QImage& pattern) {
    return seam(pattern, false);
}

bool joins(const Seam& s) {
    return s.across <= s.largest;
}

} // namespace art
