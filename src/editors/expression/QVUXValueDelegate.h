#pragma once

#include "platform/widgets/delegates/QVUXChoiceDelegate.h"
#include "vuxprompter_export.h"

class QStandardItemModel;

namespace ui::param::model {
class Parameter;
}

/// Edits the value cell of a row of the expression builder's parts table: a combo box of the
/// names that the row's type offers, or a text editor for a constant.
class VUXPROMPTER_EXPORT QVUXValueDelegate : public QVUXChoiceDelegate
{
    Q_OBJECT

public:
    /// The model's rows are read for their types; the parameter supplies the names.
    QVUXValueDelegate(QStandardItemModel *model, ui::param::model::Parameter *parameter,
                      QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    using QVUXChoiceDelegate::setModelData;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

protected:
    QVUXComboBox *getComboBox(QWidget *parent) const override;
    /// Leaves the cell's validity to the decoration of its row, which knows list elements.
    void updateValidity(const QString &value, QAbstractItemModel *model,
                        const QModelIndex &index) const override;

private:
    QString typeKeyOf(const QModelIndex &index) const;

    QStandardItemModel *model_;
    ui::param::model::Parameter *parameter_;
    /// The type of the row whose editor is being made, for getComboBox().
    mutable QString editedType_;
};
