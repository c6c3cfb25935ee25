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

namespace qvuxbm {
/// The dialog that a page or widget is asked to open.
enum DialogType { None = 0, Add = 1, Edit = 2 };
} // namespace qvuxbm

/// The filterable table of the user's background maps, in which they are added, edited,
/// duplicated and removed. It mirrors the store: every change of the store, made here or by
/// another process, rebuilds the table.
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

    /// Opens the add or edit dialog on the map at \a index of the table; adding copies that map
    /// under a new id. While the widget is hidden, an add dialog waits until it shows.
    void showDialog(qvuxbm::DialogType type, const QModelIndex &index);
    void showAddBackgroundMapDialog();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Column { NameColumn, FormatColumn, MapColumn };

    void setupUI();
    QWidget *createButtonRow();
    void fitColumns();
    void addRow(const QVUXBackgroundMap &map);
    void updateRow(const QVUXBackgroundMap &map, int row);
    void save(const QVUXBackgroundMap &map);
    void showDialogFor(qvuxbm::DialogType type, const QUuid &id);
    QModelIndex getModelIndex(const QUuid &id) const;
    void onEdit();
    void onDoubleClick(const QModelIndex &index);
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
    QToolButton *addButton_ = nullptr;
    qvuxbm::DialogType pendingDialog_ = qvuxbm::None;
    /// The columns follow the table's width until the user sizes one.
    bool fittingColumns_ = false;
    bool columnsSizedByUser_ = false;
};
