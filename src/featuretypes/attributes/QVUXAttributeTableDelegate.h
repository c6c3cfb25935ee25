#pragma once

#include "platform/schema/AttributeTypeTemplate.h"
#include "platform/widgets/delegates/QVUXChoiceDelegate.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QPointer>

class QAbstractItemView;
class QItemSelectionModel;
class VUXFormat;
class VUXSchema;

/// The cells of an attribute's type: a combo box of the format's types, the arguments typed in
/// the cell or edited in a dialog from an "Edit..." button, and a combo box of index types. An
/// edit goes to every selected cell of its column that it suits.
class VUXPROMPTER_EXPORT QVUXAttributeTableDelegate : public QVUXChoiceDelegate
{
    Q_OBJECT
public:
    QVUXAttributeTableDelegate(const QStringList &typeList,
                               const QHash<QString, AttributeTypeTemplate> &types,
                               const VUXFormat *format, VUXSchema *schema,
                               QObject *parent = nullptr);

    /// While set, no argument dialog opens.
    void setSuppressEditorEvent(bool suppress) { suppressEditorEvent_ = suppress; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    using QVUXChoiceDelegate::setModelData;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    /// The width that column 2 or 6 needs for its combo box; -1 for other columns.
    int minimumColumnWidth(int column) const;

signals:
    /// A cell of the last row started editing.
    void editingLastRow(const QModelIndex &index) const;

public slots:
    void commitEditorData();

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    const AttributeTypeArgument *attributeTypeArgument(const QModelIndex &index, int typeColumn,
                                                       int number) const;
    /// The word of the argument that a Width or Precision cell holds.
    QString argumentTypeName(const QModelIndex &index) const;
    QItemSelectionModel *selectionModel() const;
    void setTypeArguments(const QModelIndex &typeIndex, QAbstractItemModel *model) const;
    void drawButton(const QStyleOptionViewItem &option, QPainter *painter,
                    const QString &text) const;
    bool opensDialog(const QEvent *event) const;

    QHash<QString, AttributeTypeTemplate> types_;
    QStringList typeList_;
    QPointer<QAbstractItemView> view_;
    const VUXFormat *format_;
    VUXSchema *schema_;
    bool suppressEditorEvent_ = false;
};
