#include "OutlineTracker.h"

#include "FieldAccessible.h"
#include "PaintBox.h"
#include "core/game/Game.h"
#include "core/records/IniStore.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QMouseEvent>

namespace parzella {

OutlineTracker::OutlineTracker(QWidget& window, Game& game, FieldPainter& painter, IniStore& ini)
    : window_(window), game_(game), ini_(ini), outline_(painter) {}

void OutlineTracker::start(PaintBox* box) {
    box_ = box;
    landing_ = ini_.ReadBool("common", "landing", false);
    box_->setMouseTracking(landing_);
}

void OutlineTracker::toggleUnderPointer() {
    landing_ = !landing_;
    box_->setMouseTracking(landing_);
    if (landing_) {
        const QPoint at = box_->mapFromGlobal(QCursor::pos());
        pointerCell_ = box_->rect().contains(at) ? control::pointerCell(at.x(), at.y()) : control::Cell{};
    }
    schedule();
    ini_.WriteBool("common", "landing", landing_);
}

void OutlineTracker::schedule() {
    if (queued_) return;
    queued_ = true;
    QMetaObject::invokeMethod(
        &window_,
        [this] {
            queued_ = false;
            sync();
        },
        Qt::QueuedConnection);
}

void OutlineTracker::sync() {
    const auto at = control::outlineCell(
        game_.m.FState, game_.target, QApplication::activeModalWidget() != nullptr, landing_, pointerCell_);
    if (QAccessible::isActive())
        if (auto* field = FieldAccessible::of(box_)) field->descriptionChanged(); // the target cell
    if (!at) {
        outline_.hide();
        return;
    }
    outline_.show(game_.m.FPiece, at->c, at->r, game_.fits(at->c, at->r));
}

void OutlineTracker::follow(const QObject* watched, const QEvent* e) {
    const auto inWindow = [this](const QObject* o) {
        const auto* w = qobject_cast<const QWidget*>(o);
        return w && w->window() == &window_;
    };
    const auto windowsDialog = [this](const QObject* o) {
        const auto* dlg = qobject_cast<const QDialog*>(o);
        return dlg && dlg->parentWidget() == &window_;
    };
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (inWindow(watched)) schedule();
        break;
    case QEvent::MouseMove:
        if (watched == box_ && landing_) {
            // The cell a press here would land on, also on fractionally scaled screens.
            const QPoint p = box_->fieldPixel(static_cast<const QMouseEvent*>(e));
            const control::Cell cell = control::pointerCell(p.x(), p.y());
            if (cell != pointerCell_) {
                pointerCell_ = cell;
                schedule();
            }
        }
        break;
    case QEvent::Leave:
        if (watched == box_) {
            pointerCell_ = {};
            schedule();
        }
        break;
    case QEvent::Show:
        // A dialog of the window's own covers the field: no outline while it is up.
        if (windowsDialog(watched)) outline_.hide();
        break;
    case QEvent::Hide:
        if (windowsDialog(watched)) schedule();
        break;
    default:
        break;
    }
}

} // namespace parzella
