#pragma once

#include "paramform/parameter/QVUXParameter.h"

#include <QMenu>

#include <stdexcept>

/// \file
/// Reads and operates a parameter's value menu, whose entries only exist once it has been opened.

namespace vuxtest {

/// The texts of the entries that the menu shows when it opens.
inline QStringList menuTexts(QMenu *menu)
{
    emit menu->aboutToShow();
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator())
            texts.append(action->text());
    }
    return texts;
}

/// The entry at the end of a path of texts. Fails the test, by an exception, when there is none.
inline QAction *menuEntry(QVUXParameter *widget, const QStringList &path)
{
    QMenu *menu = widget->mainMenu();
    QAction *entry = nullptr;
    for (const QString &text : path) {
        if (!menu || !menuTexts(menu).contains(text))
            throw std::runtime_error("no such menu entry: " + text.toStdString());
        for (QAction *action : menu->actions()) {
            if (action->isVisible() && action->text() == text)
                entry = action;
        }
        menu = entry->menu();
    }
    return entry;
}

} // namespace vuxtest
