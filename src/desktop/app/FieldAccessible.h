#pragma once
#include "core/game/GameModel.h"

#include <QAccessibleWidget>
#include <QString>

namespace parzella {

class Game;

// What a screen reader says about the playing field, in the current language.
// The piece in the preview: how many stones and where, row by row ("3 stones: top left, centre,
// bottom right").
QString pieceDescription(const TPiece& piece);
// The field: level, score, open cells, the keyboard's target cell and the state of the game.
QString fieldDescription(const Game& game);
// The time bar in words: the seconds left of the level's seconds.
QString timeDescription(std::int32_t ticksLeft, std::int32_t ticksTotal);

// The playing field as assistive technology sees it: a canvas named as the field, described by
// fieldDescription, with the two things drawn inside it that are no widgets of their own: the
// preview (a picture described by pieceDescription) and the time bar (a progress bar whose value
// is the seconds left). The texts are made when they are asked for, so they follow the language.
class FieldAccessible : public QAccessibleWidget {
public:
    FieldAccessible(QWidget* box, const Game& game);
    ~FieldAccessible() override;
    FieldAccessible(const FieldAccessible&) = delete;
    FieldAccessible& operator=(const FieldAccessible&) = delete;

    // The field's interface, or null when the field has another (no game window around it).
    static FieldAccessible* of(QWidget* box);

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    const Game& game() const { return game_; }

    // Notices for a listening screen reader; the time bar's only when its whole seconds change.
    void descriptionChanged();
    void previewChanged();
    void timeChanged();

private:
    const Game& game_;
    QAccessibleInterface* preview_;
    QAccessibleInterface* timeBar_;
    QAccessible::Id previewId_ = 0;
    QAccessible::Id timeBarId_ = 0;
    int lastSecondsTold_ = -1;
};

// Gives the main window the role of a window and the field its interface above. Once per program.
void installGameAccessibility();

} // namespace parzella
