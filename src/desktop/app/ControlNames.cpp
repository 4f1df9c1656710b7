#include "ControlNames.h"

#include "MainControls.h"
#include "ScrollText.h"
#include "core/text/ControlTexts.h"
#include "core/text/Texts.h"

#include <QFrame>
#include <QToolButton>
#include <optional>
#include <string>

namespace parzella {

namespace {

QString textOf(text::Id id) {
    return QString::fromUtf8(text::get(id));
}

} // namespace

void setHint(QWidget* w, const QString& hint) {
    w->setToolTip(hint);
}

void showStartHints(const MainControls& c) {
    const auto buttons = c.hintButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        if (const std::optional<std::string> hint = text::startHintOf(i))
            setHint(buttons[i], QString::fromStdString(*hint));
    }
}

void showHints(const MainControls& c) {
    const auto buttons = c.hintButtons();
    for (int i = 0; i < buttons.size(); ++i)
        setHint(buttons[i], textOf(text::hintOf(i)));
}

void nameControls(const MainControls& c) {
    const auto buttons = c.hintButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        buttons[i]->setAccessibleName(QString::fromStdString(text::nameOf(i)));
        const std::string key = text::keyOf(i);
        buttons[i]->setAccessibleDescription(key.empty() ? QString() : QString::fromStdString(key));
    }
    c.Panel1->setAccessibleName(textOf(text::Id::ToolbarName));
    c.tamorinScroll->setAccessibleName(textOf(text::Id::BannerName));
}

} // namespace parzella
