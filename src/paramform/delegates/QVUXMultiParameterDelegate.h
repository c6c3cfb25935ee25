#pragma once

#include "paramform/delegates/QVUXParameterDelegate.h"
#include "vuxprompter_export.h"

class QVUXParameterMultiParam;

/// The delegate of a multi-parameter column, whose cells each hold the values of a set of
/// parameters. Another column of the row may choose the set. A set with a default parameter edits
/// that in the cell; any other shows a button that opens it in a dialog.
class VUXPROMPTER_EXPORT QVUXMultiParameterDelegate : public QVUXParameterDelegate
{
    Q_OBJECT

public:
    QVUXMultiParameterDelegate(ui::param::def::IUIContext *context,
                               const ui::param::def::Parameter &definition, QObject *parent);

    /// The name of the parameter whose column chooses the set; empty when there is none.
    QString controlParameterName() const;
    /// The model column that this delegate serves.
    void setOwnColumn(int column) { ownColumn_ = column; }
    /// An edit through that delegate gives the row's cell the defaults of the chosen set.
    void setControlColumnDelegate(QVUXStyledItemDelegate *delegate, int column);

    using QVUXParameterDelegate::parameter;
    QVUXParameter *parameter(const QModelIndex &index) const override;
    void refreshCellValidity(QAbstractItemModel *model, const QModelIndex &index) const override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    using QVUXParameterDelegate::setModelData;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    ui::param::model::Form *loadCell(const QModelIndex &index) const;
    QVUXParameterMultiParam *createSetEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const;
    void editInDialog(QAbstractItemModel *model, const QStyleOptionViewItem &option,
                      const QModelIndex &index);
    void writeThroughSet(QVUXParameterMultiParam &widget, QAbstractItemModel *model,
                         const QModelIndex &index) const;
    void onControlColValueChanged(const QModelIndex &controlCell);

    QVUXParameterMultiParam *multiTemplate_;
    QMetaObject::Connection controlConnection_;
    int controlColumn_ = -1;
    int ownColumn_ = -1;
};
