/*
 * Holds what side-panel sections share and leaves layout to subclasses. A subclass hands over its
 * proxy model, applyFilter() passes the text to it and refits the height, and insertEntry() turns
 * a model index into signals. The virtual adjustSize() runs after each filtering and each showing.
 */
#include "platform/widgets/codeeditor/accordion/QVUXAccordionItem.h"

#include "platform/widgets/codeeditor/accordion/AccordionEntry.h"

#include <QSortFilterProxyModel>
#include <QTreeView>

namespace {

constexpr ushort kLastShownControlCharacter = 26;

} // namespace

QVUXAccordionItem::QVUXAccordionItem(QWidget *parent)
    : QWidget(parent)
{}

QString QVUXAccordionItem::title() const
{
    return title_;
}

void QVUXAccordionItem::setTitle(const QString &title)
{
    title_ = title;
    emit titleChanged(title_);
}

QString QVUXAccordionItem::helpContext() const
{
    return helpContext_;
}

void QVUXAccordionItem::setHelpContext(const QString &context)
{
    helpContext_ = context;
}

bool QVUXAccordionItem::applyFilter(const QString &text)
{
    // A section without a filter model reports a match for whatever text is given.
    if (!filterModel_)
        return true;
    filterModel_->setFilterFixedString(text);
    adjustSize();
    return filterModel_->rowCount() > 0;
}

QStringList QVUXAccordionItem::autoCompletionList() const
{
    return {};
}

void QVUXAccordionItem::adjustSize()
{
    updateGeometry();
}

void QVUXAccordionItem::setUpEntryTree(QTreeView &tree)
{
    tree.setHeaderHidden(true);
    tree.setDragDropMode(QAbstractItemView::DragOnly);
    tree.setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree.setFocusPolicy(Qt::NoFocus);
    tree.setExpandsOnDoubleClick(false);
    tree.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no scroll bars, rows beyond the tree's height are out of reach, so the section has to
    // size the tree to its rows.
    tree.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree.setFrameShape(QFrame::NoFrame);
}

void QVUXAccordionItem::setFilterModel(QSortFilterProxyModel *model)
{
    filterModel_ = model;
}

void QVUXAccordionItem::insertEntry(const QModelIndex &index)
{
    const TextInsertion insertion = TextInsertion::fromIndex(index);
    if (insertion.text.isEmpty())
        return;
    emit insertRequested(insertion.text, insertion.selectionStart, insertion.selectionLength);
    // A lone tab (9) passes this test, while a lone character 27 or a longer text containing a tab
    // does not.
    if (insertion.text.size() == 1
        && insertion.text.front().unicode() <= kLastShownControlCharacter)
        emit showControlCharacters(true);
}

void QVUXAccordionItem::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    adjustSize();
}
