// artgen, run again, must make the committed files: the same sizes, headers and text, and pixels and
// samples within a small tolerance. And the resource list must name exactly what it makes, so the
// game finds every file.

#include "ArtChecks.h"

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// A new Qt may antialias an edge a little differently and a new libm may round a last bit the other
// way; a fault in artgen moves many pixels far. So every channel may move by a few levels, and only a
// few pixels in a thousand by more, never by more than a sixteenth of the range.
constexpr int PixelNoise = 3;
constexpr int PixelEdge = 16;
constexpr double EdgeShare = 0.005;
// Samples are 8-bit: a rounding difference moves one by a level.
constexpr int SampleNoise = 1;

std::string beyondTolerance(const QImage& a, const QImage& b) {
    std::ostringstream out;
    if (a.size() != b.size()) {
        out << "size " << a.width() << "x" << a.height() << " against " << b.width() << "x" << b.height();
        return out.str();
    }
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    long edges = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            // Fully transparent pixels are the same whatever colour an encoder leaves in them.
            if (qAlpha(p) == 0 && qAlpha(q) == 0) continue;
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (d > PixelEdge) {
                out << "pixel (" << col << ", " << row << "): #" << std::hex << p << " against #" << q;
                return out.str();
            }
            if (d > PixelNoise) ++edges;
        }
    if (edges > EdgeShare * x.width() * x.height())
        out << edges << " pixels differ by more than " << PixelNoise << " levels";
    return out.str();
}

class Regenerated : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        ASSERT_TRUE(dir_->isValid());
        QProcess artgen;
        artgen.start(QStringLiteral(ARTGEN_PATH), {dir_->path()});
        ASSERT_TRUE(artgen.waitForFinished(120000)) << "artgen did not finish";
        ASSERT_EQ(artgen.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(artgen.exitCode(), 0) << artgen.readAllStandardError().toStdString();
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    static QString fresh(const QString& rel) { return dir_->path() + '/' + rel; }
    static QString committed(const QString& rel) { return art::resourcesDir() + '/' + rel; }
    static QStringList produced() {
        QStringList files = art::filesBelow(dir_->path());
        files.removeAll(QStringLiteral("parzella.qrc"));
        return files;
    }

    static QTemporaryDir* dir_;
};

QTemporaryDir* Regenerated::dir_ = nullptr;

TEST_F(Regenerated, ResourceListNamesExactlyTheFilesArtgenMakes) {
    const art::ResourceList list = art::readResourceList(committed("parzella.qrc"));
    EXPECT_TRUE(list.prefixOk) << "every file belongs under the prefix /";
    ASSERT_FALSE(list.files.isEmpty());
    // The browser's own pictures (web/) stay out of the game.
    QStringList inGame = produced();
    inGame.removeIf([](const QString& f) { return f.startsWith(QStringLiteral("web/")); });
    EXPECT_EQ(list.files.join('\n').toStdString(), inGame.join('\n').toStdString());
    // Each listed file is in the tree, or the resource compiler fails the game's build.
    for (const QString& f : list.files)
        EXPECT_TRUE(QFile::exists(committed(f))) << f.toStdString();
    // artgen writes the list too, the same as the committed one.
    EXPECT_EQ(art::readFile(fresh("parzella.qrc")), art::readFile(committed("parzella.qrc")));
}

TEST_F(Regenerated, PicturesHaveTheCommittedPixelsWithinNoise) {
    int pictures = 0;
    for (const QString& f : produced()) {
        if (!f.endsWith(".png")) continue;
        ++pictures;
        const QImage now(fresh(f));
        const QImage then(committed(f));
        ASSERT_FALSE(now.isNull()) << f.toStdString();
        ASSERT_FALSE(then.isNull()) << "committed " << f.toStdString() << " missing or unreadable";
        EXPECT_EQ(beyondTolerance(now, then), "") << f.toStdString();
    }
    EXPECT_GT(pictures, 0);
}

TEST_F(Regenerated, SoundsHaveTheCommittedHeaderAndSamplesWithinNoise) {
    int sounds = 0;
    for (const QString& f : produced()) {
        if (!f.endsWith(".wav")) continue;
        ++sounds;
        const auto now = art::parseWave(art::readFile(fresh(f)));
        const auto then = art::parseWave(art::readFile(committed(f)));
        ASSERT_TRUE(now.has_value()) << f.toStdString();
        ASSERT_TRUE(then.has_value()) << "committed " << f.toStdString();
        EXPECT_EQ(art::readFile(fresh(f)).left(44), art::readFile(committed(f)).left(44)) << f.toStdString();
        ASSERT_EQ(now->samples.size(), then->samples.size()) << f.toStdString();
        for (std::size_t i = 0; i < now->samples.size(); ++i)
            if (std::abs(now->samples[i] - then->samples[i]) > SampleNoise) {
                ADD_FAILURE() << f.toStdString() << " differs at sample " << i << ": " << int{now->samples[i]}
                              << " against " << int{then->samples[i]};
                break;
            }
    }
    EXPECT_EQ(sounds, 6);
}

TEST_F(Regenerated, VectorIconHasTheCommittedText) {
    const QString svg = QStringLiteral("icons/parzella.svg");
    ASSERT_TRUE(produced().contains(svg));
    const QByteArray now = art::readFile(fresh(svg));
    EXPECT_TRUE(now.contains("<svg")) << now.left(200).toStdString();
    EXPECT_EQ(now.toStdString(), art::readFile(committed(svg)).toStdString());
}

} // namespace
