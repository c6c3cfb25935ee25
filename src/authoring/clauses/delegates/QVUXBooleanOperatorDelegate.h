#pragma once

#include "platform/widgets/delegates/QVUXStyledItemDelegate.h"

#include <QSet>

namespace ui::param::model {
class SingleStringValidator;
}

/// The Logic column: a line edit that suggests what can stand before the row's clause.
class QVUXBooleanOperatorDelegate : public QVUXStyledItemDelegate
{
    Q_OBJECT

public:
    explicit QVUXBooleanOperatorDelegate(QObject *parent);

    /// The rows in which the expression as a whole goes wrong.
    void setInvalidRows(const QSet<int> &rows) { invalidRows_ = rows; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void updateValidity(const QString &value, QAbstractItemModel *model,
                        const QModelIndex &index) const override;

private:
    ui::param::model::SingleStringValidator *const validator_;
    QSet<int> invalidRows_;
};
