// The desktop's first canvas for a seed, for the browser suite to compare the web's first screen
// with: the field as the desktop's painter draws it when the window first shows, with the default
// background. Writes the 520 x 360 pixels as R, G, B, A bytes.
//     parzella_first_canvas SEED OUT
#include "core/game/GameModel.h"
#include "core/game/Random.h"
#include "desktop/view/FieldPainter.h"

#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstdlib>

using namespace parzella;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SEED OUT\n", argv[0]);
        return 2;
    }
    GameModel m;
    SeededRandom random(std::strtoull(argv[1], nullptr, 10));
    SetUpGame(m, random, 1850);
    const QImage backgrounds(QStringLiteral(RESOURCES_DIR "/art/backgrounds.png"));
    const QImage cells(QStringLiteral(RESOURCES_DIR "/art/cells.png"));
    if (backgrounds.isNull() || cells.isNull()) {
        std::fprintf(stderr, "cannot read the art sheets in %s\n", RESOURCES_DIR);
        return 1;
    }
    FieldPainter painter(m, backgrounds, cells);
    painter.boxPaint();
    const QImage rgba = painter.canvas().convertToFormat(QImage::Format_RGBA8888);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    for (int y = 0; y < rgba.height(); ++y)
        out.write(reinterpret_cast<const char*>(rgba.constScanLine(y)), rgba.width() * 4);
    return out.error() == QFile::NoError ? 0 : 1;
}
