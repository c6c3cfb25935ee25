#pragma once

#include "platform/widgets/selection/IQVUXSelectionWidget.h"
#include "vuxplatform_export.h"

class QListView;
class QStringListModel;
class QToolButton;
class QVUXSelectionWidget;

/// Lets the user tick items on the left and put the ticked ones in order on the right.
class VUXPLATFORM_EXPORT QVUXOrderedItemListWidget : public IQVUXSelectionWidget
{
    Q_OBJECT

public:
    explicit QVUXOrderedItemListWidget(QWidget *parent = nullptr);

    void setItems(const QStringList &items, const ItemPropertiesMap &properties = {}) override;
    void setInvalidItems(const QStringList &items, const QString &reason) override;
    void setSelection(const QStringList &items) override;
    /// In the user's order.
    QStringList selection() const override;

protected:
    /// What to select for an item that the user has just ticked; nothing if empty.
    virtual QString resolveItem(const QString &item);

private:
    void layOut();
    void followTicks();
    void moveCurrent(int step);
    void updateButtons();

    QVUXSelectionWidget *available_;
    QStringListModel *order_;
    QListView *orderView_;
    QToolButton *up_;
    QToolButton *down_;
    bool updating_ = false;
};
