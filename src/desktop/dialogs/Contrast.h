#pragma once
#include <QColor>
#include <QObject>
#include <QPalette>

class QWidget;

namespace parzella {

// Text is read comfortably when its colour and the colour behind it differ in relative luminance by a
// ratio of at least 4.5 to 1 (black on white is 21 to 1).
constexpr double ReadableContrast = 4.5;

// The relative luminance of an sRGB colour, 0 for black to 1 for white; alpha is ignored.
double relativeLuminance(const QColor& c);
// (lighter + 0.05) / (darker + 0.05): 1 for equal luminance, 21 for black and white.
double contrastRatio(const QColor& a, const QColor& b);

// The wanted colour if it reads on the background; otherwise the same hue moved towards black or
// white, whichever gets there sooner, just far enough to read.
QColor readableOn(const QColor& wanted, const QColor& background, double ratio = ReadableContrast);

// Keeps one colour of a widget readable against another of its colours, whatever the desktop's
// palette: now, and again whenever the desktop or a parent changes the other colour or the wanted one.
// Mostly a text on its background (the info dialog's red title, the link labels in the desktop's link
// colour), but it may be the background that gives way (the name box's selection keeps its white
// text on a deeper blue). Only the active and inactive colours are kept: a disabled widget shows the
// desktop's greyed text.
class ReadableText : public QObject {
public:
    // The widget's colour `role` shows `wanted`, made readable against its colour `against`.
    static void keep(QWidget* widget, QPalette::ColorRole role, QPalette::ColorRole against,
                     const QColor& wanted);
    // The same with the desktop's colour of role `wanted`, as the widget's parent has it.
    static void keep(QWidget* widget, QPalette::ColorRole role, QPalette::ColorRole against,
                     QPalette::ColorRole wanted);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ReadableText(QWidget* widget, QPalette::ColorRole role, QPalette::ColorRole against, const QColor& fixed,
                 QPalette::ColorRole wanted);
    QColor wanted(QPalette::ColorGroup group) const;
    void apply();

    QWidget* widget_;
    QPalette::ColorRole role_;
    QPalette::ColorRole against_;
    QColor fixed_;
    QPalette::ColorRole wantedRole_;
    // What the colours were made from, so that a change of anything else leaves them alone.
    QColor madeFrom_[2][2];
};

} // namespace parzella
