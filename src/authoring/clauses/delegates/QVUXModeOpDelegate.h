#pragma once

#include "authoring/clauses/QVUXTestOperator.h"
#include "platform/widgets/delegates/QVUXChoiceDelegate.h"

namespace ui::param::model {
class Parameter;
}

/// The Mode column: offers the modes that go with the row's operator.
class QVUXModeOpDelegate : public QVUXChoiceDelegate
{
    Q_OBJECT

public:
    /// The choices of \a column name the modes.
    QVUXModeOpDelegate(const QVUXTestOperators &operators,
                       const ui::param::model::Parameter &column, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void updateValidity(const QString &value, QAbstractItemModel *model,
                        const QModelIndex &index) const override;

private:
    int modesOf(const QString &keyword) const;

    const QVUXTestOperators operators_;
};
