#include "Contrast.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace parzella {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor mix(const QColor& from, const QColor& to, double t) {
    const auto at = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(at(from.red(), to.red()), at(from.green(), to.green()), at(from.blue(), to.blue()));
}

constexpr QPalette::ColorGroup Groups[2] = {QPalette::Active, QPalette::Inactive};

} // namespace

double relativeLuminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& wanted, const QColor& background, double ratio) {
    const QColor opaque = wanted.toRgb();
    if (contrastRatio(opaque, background) >= ratio) return opaque;
    // Every background reads with black or with white (at least 4.58 to 1 with one of them), so one
    // of the two ways arrives; the shorter way keeps more of the hue.
    constexpr int Steps = 256;
    for (int i = 1; i <= Steps; ++i) {
        const double t = static_cast<double>(i) / Steps;
        const QColor darker = mix(opaque, Qt::black, t);
        const QColor lighter = mix(opaque, Qt::white, t);
        const double cd = contrastRatio(darker, background);
        const double cl = contrastRatio(lighter, background);
        if (cd >= ratio || cl >= ratio) return cd >= cl ? darker : lighter;
    }
    return QColor(Qt::black); // not reached
}

ReadableText::ReadableText(QWidget* widget, QPalette::ColorRole role, QPalette::ColorRole against,
                           const QColor& fixed, QPalette::ColorRole wanted)
    : QObject(widget), widget_(widget), role_(role), against_(against), fixed_(fixed), wantedRole_(wanted) {
    widget->installEventFilter(this);
    apply();
}

void ReadableText::keep(QWidget* widget, QPalette::ColorRole role, QPalette::ColorRole against,
                        const QColor& wanted) {
    new ReadableText(widget, role, against, wanted, QPalette::NoRole);
}

void ReadableText::keep(QWidget* widget, QPalette::ColorRole role, QPalette::ColorRole against,
                        QPalette::ColorRole wanted) {
    new ReadableText(widget, role, against, QColor(), wanted);
}

QColor ReadableText::wanted(QPalette::ColorGroup group) const {
    if (fixed_.isValid()) return fixed_;
    // From the parent: the widget's own colour of that role may be the one made here.
    const QWidget* parent = widget_->parentWidget();
    const QPalette desktop = parent ? parent->palette() : QApplication::palette(widget_);
    return desktop.color(group, wantedRole_);
}

bool ReadableText::eventFilter(QObject* watched, QEvent* e) {
    if (watched == widget_ && (e->type() == QEvent::PaletteChange || e->type() == QEvent::ParentChange))
        apply();
    return QObject::eventFilter(watched, e);
}

void ReadableText::apply() {
    QPalette p = widget_->palette();
    bool changed = false;
    for (int g = 0; g < 2; ++g) {
        const QColor want = wanted(Groups[g]);
        const QColor other = p.color(Groups[g], against_);
        // Unchanged, or against a colour that shows nothing (a text made invisible).
        if ((want == madeFrom_[g][0] && other == madeFrom_[g][1]) || other.alpha() == 0) continue;
        madeFrom_[g][0] = want;
        madeFrom_[g][1] = other;
        p.setColor(Groups[g], role_, readableOn(want, other));
        changed = true;
    }
    // Setting the palette sends another change, which finds nothing new.
    if (changed) widget_->setPalette(p);
}

} // namespace parzella
