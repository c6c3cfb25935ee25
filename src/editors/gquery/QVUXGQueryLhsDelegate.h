#pragma once

#include "platform/widgets/ItemRole.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/delegates/QVUXStyledItemDelegate.h"

#include <QPointer>

namespace gquery {
/// Where a left-value cell keeps its trait name or appearance element.
inline constexpr int kExtraDataRole = ItemRole::ComparisonOp + 1;
} // namespace gquery

/// The chooser of a left-value cell: the kinds of left value, and first the cell's own trait or
/// appearance element when it has one.
class QVUXGQueryLhsComboBox : public QVUXComboBox
{
    Q_OBJECT

public:
    QVUXGQueryLhsComboBox(const QModelIndex &index, QWidget *parent);

    /// Puts a complete choice first, in place of the one there was.
    void setSpecificItem(const QString &type, const QString &extra);

private:
    void addTypeItem(const QString &type, const QString &currentType);

    bool hasSpecificItem_ = false;
};

/// Edits the left-value cells of the geometry query dialog. Choosing a trait asks for its name,
/// choosing an appearance asks for its element; a general description such as "Diffuse Color"
/// becomes one row for each of its elements.
class QVUXGQueryLhsDelegate : public QVUXStyledItemDelegate
{
    Q_OBJECT

public:
    /// The prompts open over \a dialog.
    QVUXGQueryLhsDelegate(QWidget *dialog, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    using QVUXStyledItemDelegate::setModelData;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private slots:
    void onComboBoxActivated(int entry);

private:
    QPointer<QWidget> dialog_;
    bool promptOpen_ = false;
};
