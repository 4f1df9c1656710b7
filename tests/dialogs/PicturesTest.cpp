// The game's pictures on a dense screen: a picture and its twice-size twin make one icon, the dialogs
// show the twins, a missing picture gives nothing (and no warning), and reading them loads no image
// plug-in.
#include "../PixelRounding.h"
#include "desktop/dialogs/FreewareDlg.h"
#include "desktop/dialogs/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLibraryInfo>
#include <QTest>

#include <dlfcn.h>

using namespace parzella;

namespace {

QtMessageHandler previous = nullptr;
QStringList warnings;
void collect(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtDebugMsg) warnings << text;
    previous(type, context, text);
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        warnings.clear();
        previous = qInstallMessageHandler(collect);
    }
    void cleanup() { qInstallMessageHandler(previous); }

    void twinGivesTheSharpPictureOnDenseScreens_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::newRow("a toolbar button") << QStringLiteral(":/buttons/new.png") << QSize(18, 18);
        QTest::newRow("the sound switch") << QStringLiteral(":/buttons/sound.png") << QSize(32, 16);
        QTest::newRow("the game's emblem") << QStringLiteral(":/dialogs/emblem.png") << QSize(100, 75);
        QTest::newRow("the freeware emblem") << QStringLiteral(":/dialogs/association.png") << QSize(121, 69);
    }

    void twinGivesTheSharpPictureOnDenseScreens() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QIcon icon = pictureIcon(path);
        QCOMPARE(pictureSize(icon), size);
        QCOMPARE(icon.availableSizes(), (QList<QSize>{size, 2 * size}));
        QString twinPath = path;
        twinPath.insert(twinPath.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
        QImage twin = readPicture(twinPath);
        QVERIFY(!twin.isNull());
        twin.setDevicePixelRatio(1.0);
        // At a scale of 2 the icon is the twin itself, not the small picture blown up. Drawing it
        // passes through premultiplied alpha, which processors round differently by a level.
        QImage drawn = icon.pixmap(size, 2.0).toImage();
        drawn.setDevicePixelRatio(1.0);
        const QString differs = test::beyondRounding(drawn, twin);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        // The comparison sees the small picture blown up, smoothly or pixel by pixel.
        const QImage small = readPicture(path);
        for (const auto mode : {Qt::SmoothTransformation, Qt::FastTransformation})
            QVERIFY(!test::beyondRounding(small.scaled(2 * size, Qt::IgnoreAspectRatio, mode), twin).isEmpty());
        QVERIFY(warnings.isEmpty());
    }

    // The dialogs show the emblems sharp on a dense screen: their labels hold the twins.
    void dialogsShowTheTwinsOfTheEmblems() {
        QWidget main;
        TFreewareDlg dlg(&main);
        QStringList shown;
        for (const QLabel* label : dlg.findChildren<QLabel*>()) {
            const QPixmap pixmap = label->pixmap();
            if (pixmap.isNull()) continue;
            QImage image = pixmap.toImage();
            image.setDevicePixelRatio(1.0);
            for (const char* name : {"emblem", "association"}) {
                QImage twin = readPicture(QStringLiteral(":/dialogs/%1@2x.png").arg(QLatin1String(name)));
                twin.setDevicePixelRatio(1.0);
                if (test::beyondRounding(image, twin).isEmpty()) shown << QLatin1String(name);
            }
        }
        shown.sort();
        QCOMPARE(shown, (QStringList{QStringLiteral("association"), QStringLiteral("emblem")}));
    }

    void pictureWithoutTwinAndMissingPicture() {
        const QIcon single = pictureIcon(QStringLiteral(":/icons/parzella-32.png"));
        QCOMPARE(single.availableSizes(), (QList<QSize>{QSize(32, 32)}));
        const QIcon none = pictureIcon(QStringLiteral(":/buttons/no-such-picture.png"));
        QVERIFY(none.isNull());
        QVERIFY(!pictureSize(none).isValid());
        QVERIFY(readPicture(QStringLiteral(":/buttons/no-such-picture.png")).isNull());
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    }

    // The pictures decoded while the game was built are the files' own pixels in the PNG reader's
    // format, and reading one takes them as they are, with no decode and no copy.
    void builtPicturesAreTheFilesOwnPixels() {
        QVERIFY(!built::all.empty());
        for (const built::Picture& p : built::all) {
            const QString path = QString::fromLatin1(p.path);
            QImageReader reader(path, "png");
            reader.setAutoDetectImageFormat(false);
            const QImage file = reader.read();
            QVERIFY2(!file.isNull(), p.path);
            const QImage taken = readPicture(path);
            QCOMPARE(taken.format(), file.format());
            QCOMPARE(taken.size(), file.size());
            QVERIFY2(taken == file, p.path);
            QCOMPARE(taken.constBits(), reinterpret_cast<const uchar*>(p.pixels));
            // Drawing on what was read changes a copy, never the table.
            QImage drawn = taken;
            drawn.fill(Qt::red);
            QVERIFY2(readPicture(path) == file, p.path);
        }
        QVERIFY(builtPicture(QStringLiteral(":/buttons/new@2x.png")).isNull());
    }

    // Loading an image plug-in costs start-up time and memory; the pictures never need one.
    void readingPicturesLoadsNoImagePlugin() {
        const QDir formats(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats"));
        const QStringList plugins = formats.entryList({QStringLiteral("*.so")}, QDir::Files);
        if (plugins.isEmpty()) QSKIP("no image plug-ins installed");
        for (const char* path : {":/buttons/new.png", ":/art/cells.png", ":/dialogs/emblem.png"})
            QVERIFY(!readPicture(QString::fromLatin1(path)).isNull());
        QVERIFY(!pictureIcon(QStringLiteral(":/buttons/pause.png")).isNull());
        for (const QString& name : plugins) {
            const QByteArray file = formats.filePath(name).toLocal8Bit();
            void* loaded = dlopen(file.constData(), RTLD_NOW | RTLD_NOLOAD);
            QVERIFY2(loaded == nullptr, file.constData());
        }
        // The check can see a loaded plug-in: a plain QImage load asks them all.
        QVERIFY(!QImage(QStringLiteral(":/buttons/new.png")).isNull());
        bool anyLoaded = false;
        for (const QString& name : plugins) {
            const QByteArray file = formats.filePath(name).toLocal8Bit();
            if (void* h = dlopen(file.constData(), RTLD_NOW | RTLD_NOLOAD)) {
                anyLoaded = true;
                dlclose(h);
            }
        }
        QVERIFY(anyLoaded);
    }
};

// At a scale factor of 2, as on a dense screen, so the twins are read.
int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    PicturesTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "PicturesTest.moc"
