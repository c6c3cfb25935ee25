#pragma once

#include "platform/widgets/selection/IQVUXSelectionWidget.h"
#include "vuxplatform_export.h"

class QAbstractItemModel;
class QCheckBox;
class QLineEdit;
class QTreeView;
class QVUXSelectAllCheckBox;
class SelectionModel;

struct QVUXSelectionOptions
{
    /// One highlighted item, in place of a check box on each.
    bool singleSelection = false;
    /// The text that the filter starts with.
    QString filter = {};
    /// Lists the items as given, not in natural order.
    bool keepOrder = false;
    bool selectAllVisible = true;
};

/// A list to pick from, with a filter and "Select all". Items that the filter hides stay selected.
/// Every operation is about linear in the number of items.
///
///     auto *list = new QVUXSelectionWidget({.singleSelection = true}, dialog);
///     list->setItems(names);
class VUXPLATFORM_EXPORT QVUXSelectionWidget : public IQVUXSelectionWidget
{
    Q_OBJECT

public:
    using Options = QVUXSelectionOptions;

    explicit QVUXSelectionWidget(const Options &options = {}, QWidget *parent = nullptr);

    void setItems(const QStringList &items, const ItemPropertiesMap &properties = {}) override;
    /// Gives each item the icon at its position in @p icons.
    void setItems(const QStringList &items, const QList<QIcon> &icons);
    /// Takes the items from the texts and icons in the first column of @p model, as they are now.
    void setCustomModel(const QAbstractItemModel *model);
    /// Keeps the selection.
    void addItem(const QString &item, const ItemProperties &properties = {});
    void setInvalidItems(const QStringList &items, const QString &reason) override;
    QStringList items() const;

    void setSelection(const QStringList &items) override;
    /// In the order of the list.
    QStringList selection() const override;
    /// How selection() names the item with this text or value; a null text if there is none.
    QString reportedAs(const QString &item) const;
    /// Selects or deselects every item that passes the filter.
    void setSelectAll(bool selected);

    QTreeView *view() const;
    QLineEdit *filterEdit() const;

protected:
    SelectionModel *itemModel() const;
    QCheckBox *selectedOnlyBox() const;
    /// Called whenever the rows have been rebuilt or a selection was set.
    virtual void expandRows();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpView();
    void layOut();
    void applyFilter();
    void onRowsRebuilt();
    void onHighlightChanged();
    void onSelectionChanged();
    void showSelection();
    void updateSelectAll();

    SelectionModel *model_;
    QLineEdit *filter_;
    QTreeView *view_;
    QVUXSelectAllCheckBox *selectAll_;
    QCheckBox *selectedOnly_;
    bool showingSelection_ = false;
};
