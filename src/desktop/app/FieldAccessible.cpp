#include "FieldAccessible.h"

#include "MainForm.h"
#include "PaintBox.h"
#include "core/game/Game.h"
#include "core/text/Describe.h"
#include "core/text/Texts.h"

#include <QPointer>

namespace parzella {

namespace {

QString say(text::Id id) {
    return QString::fromUtf8(text::get(id));
}

// Rectangles inside the field widget.
const QRect PreviewArea(440, 40, 60, 60);
const QRect TimeBarArea(20, 10, 480, 10);

// A part of the field that is drawn on its canvas, not a widget of its own.
class FieldPart : public QAccessibleInterface {
public:
    FieldPart(FieldAccessible* field, QWidget* box, QRect area) : field_(field), box_(box), area_(area) {}

    bool isValid() const override { return !box_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return field_->window(); }
    QAccessibleInterface* parent() const override { return field_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (box_.isNull()) return {};
        return QRect(box_->mapToGlobal(area_.topLeft()), area_.size());
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (box_.isNull() || !box_->isVisible()) s.invisible = true;
        s.readOnly = true;
        return s;
    }

protected:
    const Game& game() const { return field_->game(); }

private:
    FieldAccessible* field_;
    QPointer<QWidget> box_;
    QRect area_;
};

class PreviewPart : public FieldPart, public QAccessibleImageInterface {
public:
    using FieldPart::FieldPart;
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return say(text::Id::PieceName);
        case QAccessible::Description:
            return pieceDescription(game().m.FPiece);
        default:
            return {};
        }
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
        return nullptr;
    }
    QString imageDescription() const override { return pieceDescription(game().m.FPiece); }
    QSize imageSize() const override { return PreviewArea.size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }
};

class TimeBarPart : public FieldPart, public QAccessibleValueInterface {
public:
    using FieldPart::FieldPart;
    QAccessible::Role role() const override { return QAccessible::ProgressBar; }
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            return say(text::Id::TimeBarName);
        case QAccessible::Value:
        case QAccessible::Description:
            return timeDescription(game().m.FTimeLeft, game().m.FTimeTotal);
        default:
            return {};
        }
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }
    // In seconds: ten clock ticks make one.
    QVariant currentValue() const override { return std::max(game().m.FTimeLeft, 0) / 10.0; }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return std::max(game().m.FTimeTotal, 0) / 10.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.1; }
};

QAccessibleInterface* gameAccessible(const QString& key, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    // The main window is a window with its title as its name, not a nameless pane.
    if (key == QLatin1String("parzella::TMainForm")) return new QAccessibleWidget(w, QAccessible::Window);
    // The banner opens the homepage when clicked.
    if (key == QLatin1String("parzella::ScrollText")) return new QAccessibleWidget(w, QAccessible::Link);
    if (key == QLatin1String("QFrame") && w->objectName() == QLatin1String("Panel1") &&
        qobject_cast<TMainForm*>(w->parentWidget()))
        return new QAccessibleWidget(w, QAccessible::ToolBar);
    if (key == QLatin1String("parzella::PaintBox")) {
        if (auto* form = qobject_cast<TMainForm*>(w->window()); form && form->box == w)
            return new FieldAccessible(w, form->game());
    }
    return nullptr;
}

} // namespace

// The words are the shared ones (core/text/Describe), which the browser page speaks too.
QString pieceDescription(const TPiece& piece) {
    return QString::fromStdString(text::pieceDescription(piece));
}

QString fieldDescription(const Game& game) {
    return QString::fromStdString(text::fieldDescription(game));
}

QString timeDescription(std::int32_t ticksLeft, std::int32_t ticksTotal) {
    return QString::fromStdString(text::timeDescription(ticksLeft, ticksTotal));
}

FieldAccessible::FieldAccessible(QWidget* box, const Game& game)
    : QAccessibleWidget(box, QAccessible::Canvas), game_(game),
      preview_(new PreviewPart(this, box, PreviewArea)), timeBar_(new TimeBarPart(this, box, TimeBarArea)) {
    // The parts are kept by Qt's register of interfaces, which hands them to the bridge by number.
    previewId_ = QAccessible::registerAccessibleInterface(preview_);
    timeBarId_ = QAccessible::registerAccessibleInterface(timeBar_);
}

FieldAccessible::~FieldAccessible() {
    // By number: at the program's end the register may have deleted them already.
    QAccessible::deleteAccessibleInterface(timeBarId_);
    QAccessible::deleteAccessibleInterface(previewId_);
}

FieldAccessible* FieldAccessible::of(QWidget* box) {
    return dynamic_cast<FieldAccessible*>(QAccessible::queryAccessibleInterface(box));
}

QString FieldAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name:
        return say(text::Id::FieldName);
    case QAccessible::Description:
        return fieldDescription(game_);
    default:
        return QAccessibleWidget::text(t);
    }
}

int FieldAccessible::childCount() const {
    return 2;
}

QAccessibleInterface* FieldAccessible::child(int index) const {
    switch (index) {
    case 0:
        return timeBar_;
    case 1:
        return preview_;
    default:
        return nullptr;
    }
}

int FieldAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == timeBar_) return 0;
    if (child == preview_) return 1;
    return -1;
}

QAccessibleInterface* FieldAccessible::childAt(int x, int y) const {
    for (QAccessibleInterface* part : {timeBar_, preview_})
        if (part->rect().contains(x, y)) return part;
    return nullptr;
}

void FieldAccessible::descriptionChanged() {
    QAccessibleEvent e(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&e);
}

void FieldAccessible::previewChanged() {
    QAccessibleEvent e(preview_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&e);
}

void FieldAccessible::timeChanged() {
    const int seconds = text::wholeSeconds(game_.m.FTimeLeft);
    if (seconds == lastSecondsTold_) return;
    lastSecondsTold_ = seconds;
    QAccessibleValueChangeEvent e(timeBar_, std::max(game_.m.FTimeLeft, 0) / 10.0);
    QAccessible::updateAccessibility(&e);
}

void installGameAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&gameAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace parzella
