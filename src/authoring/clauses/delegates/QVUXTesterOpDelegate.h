/*
 * Declares a choice delegate whose editor, displayed text and validity check all draw on one list
 * of operators.
 */
#pragma once

#include "authoring/clauses/QVUXTestOperator.h"
#include "platform/widgets/delegates/QVUXChoiceDelegate.h"

/// The Operator column: offers the operators that go with the row's mode.
class QVUXTesterOpDelegate : public QVUXChoiceDelegate
{
    Q_OBJECT

public:
    QVUXTesterOpDelegate(const QVUXTestOperators &operators, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
    void updateValidity(const QString &value, QAbstractItemModel *model,
                        const QModelIndex &index) const override;

private:
    // Held by value and const, so the choices stay those given at construction, whatever the
    // caller does with its own list.
    const QVUXTestOperators operators_;
};
