// The game's pictures on a dense screen: a picture and its twice-size twin make one icon, a missing
// one gives nothing (and no warning), and reading them loads no image plug-in.
#include "dialogs/Pictures.h"

#include <QApplication>
#include <QDir>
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

    void twinGivesTheSharpPictureOnDenseScreens() {
        const QIcon icon = pictureIcon(QStringLiteral(":/buttons/new.png"));
        QCOMPARE(pictureSize(icon), QSize(18, 18));
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(18, 18), QSize(36, 36)}));
        // At a scale of 2 the icon is the twin itself, not the small picture blown up.
        QImage twin =
            readPicture(QStringLiteral(":/buttons/new@2x.png")).convertToFormat(QImage::Format_ARGB32);
        twin.setDevicePixelRatio(1.0);
        QImage drawn = icon.pixmap(QSize(18, 18), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
        drawn.setDevicePixelRatio(1.0);
        QCOMPARE(drawn, twin);
        QVERIFY(warnings.isEmpty());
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
