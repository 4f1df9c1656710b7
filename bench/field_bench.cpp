// Drawing costs of the playing field and the length of the effects, against what they must beat:
// a full repaint against one memcpy of the canvas, an effect frame against the wait that follows it,
// a whole effect against its nominal length.
#include "core/game/Frontend.h"
#include "core/game/Game.h"
#include "core/game/Random.h"
#include "desktop/view/Effects.h"
#include "desktop/view/FieldPainter.h"
#include "desktop/view/RasterView.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

using namespace parzella;

namespace {

// The background sheet is twelve 60-pixel patterns side by side (12 * 60 = 720). A sheet that
// cannot be loaded is replaced by a flat one, so the benchmarks also run without the art.
struct Sheets {
    QImage back{QStringLiteral(":/art/backgrounds.png")};
    QImage cells{QStringLiteral(":/art/cells.png")};
    Sheets() {
        if (back.isNull())
            back = QImage(720, 60, QImage::Format_RGB32), back.fill(Qt::gray);
        if (cells.isNull())
            cells = QImage(320, 20, QImage::Format_RGB32), cells.fill(Qt::lightGray);
    }
};

// A fixed state of a running game, the same at each call, so that results of different runs can be
// compared.
GameModel runningModel() {
    GameModel m;
    m.FState = gsRunning;
    m.FLevel = 3;
    m.FTimeLeft = 900;
    m.FTimeTotal = 1850;
    m.FPiece = PieceTable[35];
    // Covers a quarter of the board in an even scatter: column 1, row 3 gives 7 + 9 = 16 and is
    // covered, column 1, row 1 gives 10 and stays free. Each row has 5 covered cells, 75 of the
    // 300 in all.
    for (int c = 1; c <= 20; ++c)
        for (int r = 1; r <= 15; ++r)
            m.FBoard.at(c, r) = (c * 7 + r * 3) % 4 == 0 ? cellCovered : cellFree;
    return m;
}

void BM_BoxPaint(benchmark::State& state) {
    Sheets s;
    GameModel m = runningModel();
    FieldPainter p(m, s.back, s.cells);
    for (auto _ : state) {
        p.boxPaint();
        benchmark::DoNotOptimize(p.canvas().constBits());
        // Without these two the compiler may drop pixel writes that nothing reads afterwards.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BoxPaint);

// The same repaint by the shared drawing into a canvas in a browser's byte order (R, G, B, A).
void BM_RgbaBoxPaint(benchmark::State& state) {
    Sheets s;
    GameModel m = runningModel();
    // Both sheets are converted to the canvas's byte order before the loop, so the conversion is
    // not timed.
    draw::Image back = imageOf(s.back, draw::PixelOrder::RGBA), cells = imageOf(s.cells, draw::PixelOrder::RGBA);
    draw::Image canvas(draw::Field::Width, draw::Field::Height, draw::PixelOrder::RGBA);
    draw::Field f(m, canvas.raster(), back.raster(), cells.raster());
    for (auto _ : state) {
        f.boxPaint();
        benchmark::DoNotOptimize(canvas.raster().bits);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RgbaBoxPaint);

void BM_CanvasMemcpy(benchmark::State& state) {
    QImage a(520, 360, QImage::Format_RGB32), b(520, 360, QImage::Format_RGB32);
    a.fill(Qt::red);
    b.fill(Qt::blue);
    for (auto _ : state) {
        // Copies 520 * 360 * 4 = 748800 bytes. bits() does not detach here, since b shares its
        // pixels with no other image.
        std::memcpy(b.bits(), a.constBits(), static_cast<std::size_t>(a.sizeInBytes()));
        benchmark::DoNotOptimize(b.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CanvasMemcpy);

// One frame of each effect, drawn without its wait.
void BM_SweepFrame300Cells(benchmark::State& state) {
    Sheets s;
    GameModel m = runningModel();
    m.FBoard.fill(cellFree);
    FieldPainter p(m, s.back, s.cells);
    draw::Field& f = p.field();
    int n = 0;
    for (auto _ : state) {
        // All 300 cells in one pass. Cell (1, 1) lies at pixel (20, 40), which is piece (1, 2) of
        // the background, hence r + 1.
        for (int r = 1; r <= 15; ++r)
            for (int c = 1; c <= 20; ++c)
                f.growSquare(20 * c, 20 * r + 20, f.backgrounds(), f.backgroundPiece(c, r + 1), n);
        // Runs through 0 to 9, so the mean covers the ten steps evenly.
        n = (n + 1) % 10;
        benchmark::DoNotOptimize(p.canvas().constBits());
    }
}
BENCHMARK(BM_SweepFrame300Cells);

void BM_PlaceFrame9Stones(benchmark::State& state) {
    Sheets s;
    GameModel m = runningModel();
    FieldPainter p(m, s.back, s.cells);
    draw::Field& f = p.field();
    int n = 0;
    for (auto _ : state) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                // Two groups of nine squares: one around pixel (460, 60), right of the board, the
                // other around column 10, row 8, at (200, 180).
                f.growSquare(460 + 20 * dx, 60 + 20 * dy, f.backgrounds(), f.backgroundPiece(23 + dx, 3 + dy), n);
                f.growSquare(20 * (10 + dx), 20 * (8 + dy) + 20, f.cells(), f.levelTile(), n);
            }
        n = (n + 1) % 10;
        benchmark::DoNotOptimize(p.canvas().constBits());
    }
}
BENCHMARK(BM_PlaceFrame9Stones);

// Whole effects with their real waits; nominal 100 ms and 1700 ms.
void BM_PlacePieceWhole(benchmark::State& state) {
    Sheets s;
    GameModel m = runningModel();
    m.FBoard.fill(cellFree);
    FieldPainter p(m, s.back, s.cells);
    Effects e(m, p);
    for (auto _ : state)
        e.drawPlace(10, 8);
}
// Real time is needed because CPU time leaves out the waits. The fixed count keeps the library
// from repeating the effect until its own minimum time is reached.
BENCHMARK(BM_PlacePieceWhole)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_SweepBoardWhole(benchmark::State& state) {
    Sheets s;
    GameModel m = runningModel();
    FieldPainter p(m, s.back, s.cells);
    Effects e(m, p);
    for (auto _ : state)
        e.drawSweep();
}
BENCHMARK(BM_SweepBoardWhole)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // The BENCHMARK lines only register the functions; they run in RunSpecifiedBenchmarks, when
    // this object already exists for the image loading.
    QGuiApplication app(argc, argv); // image plugins and resources
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
