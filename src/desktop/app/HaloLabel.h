#pragma once
#include <QColor>
#include <QLabel>

namespace parzella {

// A transparent label whose text (its palette's WindowText) is drawn over a dark rim, so it reads on
// any picture behind it: the pause text lies over the field's background patterns, light and dark.
class HaloLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    static constexpr int HaloRadius = 2;
    QColor haloColour() const { return halo_; }
    void setHaloColour(const QColor& c);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor halo_ = Qt::black;
};

} // namespace parzella
