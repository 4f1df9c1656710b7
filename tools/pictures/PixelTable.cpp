// Run while the game is built: decodes the game's PNG pictures that the start and the greeting show
// and writes their pixels into a C++ source, so the running game takes them as they are instead of
// decoding them (src/desktop/dialogs/BuiltPictures.h). The pixels and the image format are the PNG
// reader's own, so a picture is the same whichever way it is read.
//
//   parzella_pixel_table OUTPUT.cpp RESOURCE_DIR PATH...      (PATH relative to RESOURCE_DIR, as in the .qrc)
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: parzella_pixel_table OUTPUT.cpp RESOURCE_DIR PATH...\n");
        return 2;
    }
    std::string out = "// Made while the game is built, by tools/pictures/PixelTable.cpp, from the PNG files "
                      "in resources/.\n"
                      "#include \"desktop/dialogs/BuiltPictures.h\"\n\n"
                      "namespace parzella::built {\n\nnamespace {\n\n";
    std::string entries;
    for (int i = 3; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        QImageReader reader(QString::fromLocal8Bit(argv[2]) + QLatin1Char('/') + path, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage read = reader.read();
        if (read.isNull()) {
            std::fprintf(stderr, "parzella_pixel_table: cannot read %s: %s\n", argv[i],
                         qPrintable(reader.errorString()));
            return 1;
        }
        // Only the two formats the PNG reader gives these files; anything else is kept as a PNG.
        if (read.format() != QImage::Format_ARGB32 && read.format() != QImage::Format_RGB32) {
            std::fprintf(stderr, "parzella_pixel_table: %s reads as format %d, not a 32-bit one\n", argv[i],
                         static_cast<int>(read.format()));
            return 1;
        }
        const std::string name = "pixels" + std::to_string(i - 3);
        out += "alignas(16) const std::uint32_t " + name + "[] = {";
        for (int y = 0; y < read.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(read.constScanLine(y));
            for (int x = 0; x < read.width(); ++x) {
                char word[24];
                std::snprintf(word, sizeof word, "%s0x%08x,", (y * read.width() + x) % 8 ? "" : "\n    ",
                              row[x]);
                out += word;
            }
        }
        out += "\n};\n\n";
        entries += "    {\":/" + path.toStdString() + "\", " + std::to_string(read.width()) + ", " +
                   std::to_string(read.height()) + ", " +
                   (read.format() == QImage::Format_ARGB32 ? "true" : "false") + ", " + name + "},\n";
    }
    out += "} // namespace\n\nconst Picture pictures[] = {\n" + entries +
           "};\n\n"
           "const std::span<const Picture> all(pictures);\n\n} // namespace parzella::built\n";
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(out.data(), static_cast<qint64>(out.size())) != static_cast<qint64>(out.size())) {
        std::fprintf(stderr, "parzella_pixel_table: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
