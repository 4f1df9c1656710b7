#pragma once
#include "BuiltPictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace parzella {

// One of the game's PNG files. Those the start and the greeting show were decoded while the game was
// built and are taken as they are (BuiltPictures.h). Any other is read with the format given and not
// guessed, so no image plug-in is loaded to be asked whether it would rather read the file: that costs
// time and memory at start.
inline QImage readPicture(const QString& path) {
    if (QImage built = builtPicture(path); !built.isNull()) return built;
    if (!QFile::exists(path)) return {};
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// One of the game's pictures, with its twice-size twin ("name@2x.png") when there is one and a screen
// has a scale factor above 1. A missing picture gives a null icon.
inline QIcon pictureIcon(const QString& path) {
    QIcon icon;
    const QPixmap one = QPixmap::fromImage(readPicture(path));
    if (one.isNull()) return icon;
    icon.addPixmap(one);
    // The twin is only read when a screen is dense enough to show it.
    if (qGuiApp && qGuiApp->devicePixelRatio() <= 1.0) return icon;
    QString twinPath = path;
    twinPath.insert(twinPath.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
    QPixmap twin = QPixmap::fromImage(readPicture(twinPath));
    if (!twin.isNull()) {
        twin.setDevicePixelRatio(2);
        icon.addPixmap(twin);
    }
    return icon;
}

// The picture's size in pixels at a scale of 1 (empty when it is missing).
inline QSize pictureSize(const QIcon& icon) {
    const auto sizes = icon.availableSizes();
    return sizes.isEmpty() ? QSize() : sizes.first();
}

} // namespace parzella
