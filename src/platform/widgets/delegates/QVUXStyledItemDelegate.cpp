/*
 * Stores edited text in the model, has its validity updated and announces real changes through
 * modelSet(). Validity lives in the model under its own role, where paint() reads it to mark
 * rejected cells. Subclasses supply the check by overriding updateValidity().
 */
#include "platform/widgets/delegates/QVUXStyledItemDelegate.h"

#include "platform/widgets/ItemRole.h"
#include "platform/widgets/controls/FieldValidity.h"

#include <QLineEdit>
#include <QPainter>

QVUXStyledItemDelegate::QVUXStyledItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

void QVUXStyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // The mark comes after the base painting, which would otherwise cover it.
    if ((option.state & QStyle::State_Enabled) && isCellInvalid(index))
        paintInvalidMark(*painter, option.rect);
}

void QVUXStyledItemDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                          const QModelIndex &index) const
{
    if (const auto *lineEdit = qobject_cast<QLineEdit *>(editor))
        setModelData(lineEdit->text(), model, index);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
}

void QVUXStyledItemDelegate::setModelData(const QString &text, QAbstractItemModel *model,
                                          const QModelIndex &index) const
{
    // A sorting proxy may move the row as soon as it changes.
    const QPersistentModelIndex cell = index;
    // The old text must be read before the write. Changing "a" to "b" emits modelSet() with both;
    // storing "a" again still writes and checks it, but emits nothing.
    const QString oldText = cell.data(Qt::EditRole).toString();
    model->setData(cell, text);
    updateValidity(text, model, cell);
    if (text != oldText)
        emit modelSet(cell, oldText, text);
}

bool QVUXStyledItemDelegate::isCellInvalid(const QModelIndex &index)
{
    const QVariant valid = index.data(ItemRole::Valid);
    // A cell with no recorded validity is not invalid, and a disabled cell is not reported as such
    // either.
    return valid.isValid() && !valid.toBool() && (index.flags() & Qt::ItemIsEnabled);
}

void QVUXStyledItemDelegate::setCellValid(QAbstractItemModel *model, const QModelIndex &index,
                                          bool valid)
{
    // An unchanged state is not written again, which spares the model a needless update.
    if (index.data(ItemRole::Valid) != QVariant(valid))
        model->setData(index, valid, ItemRole::Valid);
}

// The base accepts any text and leaves the recorded validity as it is.
void QVUXStyledItemDelegate::updateValidity(const QString &, QAbstractItemModel *,
                                            const QModelIndex &) const
{}
