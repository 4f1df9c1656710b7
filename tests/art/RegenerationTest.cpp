// artgen, run again, must make exactly the committed files: the same pixels, the same samples, the
// same text. And the resource list must name exactly what it makes, so the game finds every file.

#include "ArtChecks.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(list.files.join('\n').toStdString(), produced().join('\n').toStdString());
    // Each listed file is in the tree, or the resource compiler fails the game's build.
    for (const QString& f : list.files)
        EXPECT_TRUE(QFile::exists(committed(f))) << f.toStdString();
    // artgen writes the list too, the same as the committed one.
    EXPECT_EQ(art::readFile(fresh("parzella.qrc")), art::readFile(committed("parzella.qrc")));
}

TEST_F(Regenerated, PicturesHaveTheCommittedPixels) {
    int pictures = 0;
    for (const QString& f : produced()) {
        if (!f.endsWith(".png")) continue;
        ++pictures;
        const QImage now(fresh(f));
        const QImage then(committed(f));
        ASSERT_FALSE(now.isNull()) << f.toStdString();
        ASSERT_FALSE(then.isNull()) << "committed " << f.toStdString() << " missing or unreadable";
        EXPECT_EQ(art::firstDifference(now, then), "") << f.toStdString();
    }
    EXPECT_GT(pictures, 0);
}

TEST_F(Regenerated, SoundsHaveTheCommittedHeaderAndSamples) {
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
            if (now->samples[i] != then->samples[i]) {
                ADD_FAILURE() << f.toStdString() << " differs at sample " << i;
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
