/*
 * Adds to the base class's editor a link to the row's left value, so that it can offer matching
 * cached values.
 */
#include "authoring/clauses/delegates/QVUXRhsCellDelegate.h"

#include "authoring/clauses/delegates/ClauseCells.h"
#include "paramform/parameter/QVUXParameter.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"

QWidget *QVUXRhsCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                           const QModelIndex &index) const
{
    QWidget *editor = QVUXStyledItemCellDelegate::createEditor(parent, option, index);
    if (auto *widget = qobject_cast<QVUXParameter *>(editor)) {
        // The left cell holds encoded text, so it is decoded before the query unpacks it and the
        // search for "@Value(" starts.
        const QString left =
            widget->parameter()->query()->unpackValue(QVUXQaptDecode(clauses::rowAt(index).left));
        if (left.contains("@Value("))
            widget->setExpressionToCache(left);
    }
    return editor;
}
