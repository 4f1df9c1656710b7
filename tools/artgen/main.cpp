// artgen <outdir>: writes every picture and sound of the game into <outdir>, under the same relative
// paths as in resources/, and the resource list that names them. Nothing depends on the clock or on
// installed fonts, so the output is the same on every run.

#include "Art.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <string_view>

namespace {

class Output {
public:
    explicit Output(QString root) : root_(std::move(root)) {}

    // `inGame`: the file goes into the game's resources (the browser's own pictures do not).
    bool image(const QString& path, const QImage& image, bool inGame = true) {
        if (!prepare(path)) return false;
        const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        if (!image.convertToFormat(format).save(root_ + '/' + path, "PNG")) return fail(path);
        if (inGame) paths_ << path;
        return true;
    }

    bool bytes(const QString& path, const QByteArray& data) {
        if (!prepare(path)) return false;
        QFile f(root_ + '/' + path);
        // A short write counts as a failure too, and the path then stays out of paths_ and so out
        // of the resource list.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
            return fail(path);
        paths_ << path;
        return true;
    }

    // The Qt resource list: every file under the root prefix, by its path relative to resources/.
    QByteArray resourceList() const {
        // Sorting a copy makes the list independent of the order in which main() writes the files.
        QStringList sorted = paths_;
        sorted.sort();
        QByteArray qrc = "<RCC>\n    <qresource prefix=\"/\">\n";
        for (const QString& p : sorted)
            qrc += "        <file>" + p.toUtf8() + "</file>\n";
        qrc += "    </qresource>\n</RCC>\n";
        return qrc;
    }

private:
    bool prepare(const QString& path) {
        const QString dir = QFileInfo(root_ + '/' + path).absolutePath();
        // mkpath creates missing parents and also succeeds when the directory already exists, so
        // repeated runs into one outdir work.
        if (!QDir().mkpath(dir)) return fail(path);
        return true;
    }

    // Returns false so that callers can report and bail out in one statement.
    static bool fail(const QString& path) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
        return false;
    }

    QString root_;
    QStringList paths_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen <outdir>\n");
        return 2;
    }
    Output out(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    ok &= out.image("art/backgrounds.png", artgen::backgroundSheet());
    ok &= out.image("art/cells.png", artgen::cellSheet());
    for (int size : {16, 32, 48, 64, 128, 256})
        ok &= out.image(QString("icons/parzella-%1.png").arg(size), artgen::icon(size));
    ok &= out.bytes("icons/parzella.svg", artgen::iconSvg());
    // The browser's home-screen icons: the sizes installing asks for, one for masks (the icon at 320
    // in the middle of 512) and a touch icon of 180 (160 in the middle).
    for (int size : {192, 512})
        ok &= out.image(QString("web/parzella-%1.png").arg(size), artgen::icon(size), false);
    ok &= out.image("web/parzella-maskable-512.png", artgen::iconOnGround(512, 320), false);
    ok &= out.image("web/parzella-touch-180.png", artgen::iconOnGround(180, 160), false);
    for (const char* name : artgen::ButtonNames) {
        ok &= out.image(QString("buttons/%1.png").arg(name), artgen::button(name, 1));
        ok &= out.image(QString("buttons/%1@2x.png").arg(name), artgen::button(name, 2));
    }
    for (const char* name : artgen::GlyphNames) {
        ok &= out.image(QString("dialogs/%1.png").arg(name), artgen::dialogGlyph(name, 1));
        ok &= out.image(QString("dialogs/%1@2x.png").arg(name), artgen::dialogGlyph(name, 2));
    }
    for (const char* name : {"emblem", "association"}) {
        const auto draw = std::string_view(name) == "emblem" ? artgen::emblem : artgen::association;
        ok &= out.image(QString("dialogs/%1.png").arg(name), draw(1));
        ok &= out.image(QString("dialogs/%1@2x.png").arg(name), draw(2));
    }
    for (const char* name : artgen::SoundNames)
        ok &= out.bytes(QString("sounds/%1.wav").arg(name), artgen::sound(name));
    ok &= out.bytes("parzella.qrc", out.resourceList());
    return ok ? 0 : 1;
}
