#pragma once

#include "settings/backgroundmaps/QVUXBackgroundMap.h"

#include <QModelIndex>
#include <QWidget>

#include <memory>

class QGroupBox;
class QStandardItemModel;
class QToolButton;
class QVUXBackgroundMapSettings;
class QVUXLabel;
class QVUXLineEdit;
class QVUXNaturalSortProxyModel;
class QVUXTableView;

/// The filterable table of the user's background maps, from which they are removed. It mirrors
/// the store: every change of the store, made here or by another process, rebuilds the table.
class VUXPROMPTER_EXPORT QVUXBackgroundMapSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    /// \a store must outlive the widget.
    explicit QVUXBackgroundMapSettingsWidget(QVUXBackgroundMapSettings *store,
                                             QWidget *parent = nullptr);
    ~QVUXBackgroundMapSettingsWidget() override;

    /// Reads the maps from the store again and lists them.
    void loadModel();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum Column { NameColumn, FormatColumn, MapColumn };

    void setupUI();
    QWidget *createButtonRow();
    void fitColumns();
    void addRow(const QVUXBackgroundMap &map);
    void updateBackgroundMapGroupBoxText();
    void updateRemoveButtonState();
    void onFilterChanged();
    void onCustomMenuRequested(const QPoint &position);
    void onRemoveBackgroundMap();
    QVUXBackgroundMap getBackgroundMap(const QModelIndex &index) const;

    QVUXBackgroundMapSettings *store_;
    std::unique_ptr<QStandardItemModel> model_;
    QVUXTableView *table_ = nullptr;
    QToolButton *removeButton_ = nullptr;
    QVUXNaturalSortProxyModel *proxy_ = nullptr;
    QVUXLineEdit *filter_ = nullptr;
    QGroupBox *groupBox_ = nullptr;
    QVUXLabel *unreadable_ = nullptr;
};
