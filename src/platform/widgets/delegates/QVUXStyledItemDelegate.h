#pragma once

#include "vuxplatform_export.h"

#include <QStyledItemDelegate>

/// The base of our item delegates: it marks cells whose ItemRole::Valid is false, and reports
/// edits.
class VUXPLATFORM_EXPORT QVUXStyledItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit QVUXStyledItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    /// Hands the text of a line edit to the other overload.
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    /// Stores @p text as though the user had entered it.
    virtual void setModelData(const QString &text, QAbstractItemModel *model,
                              const QModelIndex &index) const;

    /// Whether the cell is enabled and marked invalid.
    static bool isCellInvalid(const QModelIndex &index);
    /// Sets ItemRole::Valid, unless it already says so.
    static void setCellValid(QAbstractItemModel *model, const QModelIndex &index, bool valid);

signals:
    /// The cell's value was changed through this delegate.
    void modelSet(const QModelIndex &index, const QString &oldValue, const QString &newValue) const;

protected:
    /// Judges a value that was just stored. By default it leaves the cell's validity alone.
    virtual void updateValidity(const QString &value, QAbstractItemModel *model,
                                const QModelIndex &index) const;
};
