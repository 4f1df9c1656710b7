#pragma once

// Readers and measures shared by the art tests. They are written independently of artgen, so a fault
// in its writers shows up here rather than being read back the same wrong way.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace art {

QString resourcesDir();
QByteArray readFile(const QString& path);

// The files listed in a Qt resource list, by their path; empty when the list cannot be read.
// Files must sit under the root prefix "/", otherwise prefixOk is false.
struct ResourceList {
    QStringList files;
    bool prefixOk = true;
};
ResourceList readResourceList(const QString& qrcPath);

// Every file below dir, by its path relative to dir, sorted.
QStringList filesBelow(const QString& dir);

// A RIFF WAVE image of 8-bit mono PCM, as the game stores its cues.
struct Wave {
    std::uint32_t riffSize = 0;
    std::uint32_t fmtSize = 0;
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
    std::uint32_t dataSize = 0;
    std::vector<std::uint8_t> samples;
};
// Reads the 44-byte layout: "RIFF", "WAVE", a "fmt " chunk at 12 and a "data" chunk at 36. Returns
// nothing when the tags are not where they belong or the file is shorter than its data chunk says.
std::optional<Wave> parseWave(const QByteArray& file);

// The largest distance of any sample from the midpoint 128.
int peakDeviation(const std::vector<std::uint8_t>& s);
// The largest step between neighbouring samples among the first (or last) n samples.
int largestStepAtStart(const std::vector<std::uint8_t>& s, std::size_t n);
int largestStepAtEnd(const std::vector<std::uint8_t>& s, std::size_t n);
// No click: the cue starts and ends on the midpoint 128 (give or take one) and its first and last
// eight samples move off it by no more than 16 a step.
bool startsAndEndsQuietly(const std::vector<std::uint8_t>& s);

// How well a square pattern joins itself when repeated: the mean colour difference between the last
// and the first column (or row), against the differences between neighbouring columns (rows) inside.
struct Seam {
    double across = 0;  // over the wrap
    double inside = 0;  // mean over all neighbouring pairs inside
    double largest = 0; // the largest of them
};
Seam horizontalSeam(const QImage& pattern); // last column against the first
Seam verticalSeam(const QImage& pattern);   // last row against the first
// A seam joins when the step over it is no larger than the steps the pattern already takes inside.
// Not the mean: a pattern with sharp edges (the joints of a wall, the rim of a blotch) takes large
// steps wherever an edge runs along a line, and the wrap may fall on one.
bool joins(const Seam& s);

} // namespace art
