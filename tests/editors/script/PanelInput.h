#pragma once

#include "platform/widgets/codeeditor/QVUXCodeEditor.h"
#include "platform/widgets/codeeditor/accordion/QVUXAccordionItem.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

/// \file
/// Side-panel input as a user gives it: a section opened by its header, an entry double-clicked.

namespace vuxtest {

/// What the editor holds after an insertion, and what it selects.
struct Inserted
{
    QString text;
    QString selected;
};

/// Opens the side-panel section that holds `view` by its header, as a user would.
inline void openSection(QWidget &view)
{
    QWidget *item = &view;
    while (item && !qobject_cast<QVUXAccordionItem *>(item))
        item = item->parentWidget();
    ASSERT_TRUE(item);
    if (item->isVisible())
        return;
    const auto *section = static_cast<QVUXAccordionItem *>(item);
    for (QToolButton *header : item->parentWidget()->findChildren<QToolButton *>()) {
        if (header->objectName() == "header_" + item->objectName()
            && header->text() == section->title()) {
            click(header);
            break;
        }
    }
    ASSERT_TRUE(item->isVisible()) << section->title();
    settle();
}

/// Double-clicks the entry as a user would, after opening its section.
inline Inserted doubleClick(QAbstractItemView &view, const QModelIndex &index,
                            QVUXCodeEditor &editor)
{
    openSection(view);
    view.scrollTo(index);
    // As a window system delivers it: a click, then a press that is also a double click.
    QWidget *viewport = view.viewport();
    const QPoint at = view.visualRect(index).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at),
                            Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &doubleClick);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    return {editor.text(), editor.textEdit()->textCursor().selectedText()};
}

} // namespace vuxtest
