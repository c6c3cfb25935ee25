#pragma once

#include "vuxplatform_export.h"

#include <QModelIndex>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QAbstractProxyModel;
class QAction;
class QHBoxLayout;
class QMimeData;
class QVUXSelectAllCheckBox;
class QVUXTableView;

/// A table with buttons to add, remove, move, copy and paste rows.
///
/// Rows are changed in the model at the bottom of any proxies. ItemRole::NotRemovable and
/// ItemRole::NotMovable pin a row. Add and remove show from the start, the rest on request. The
/// buttons are named "addRow", "removeRows", "moveUp", "moveDown", "cutRows", "copyRows" and
/// "pasteRows".
class VUXPLATFORM_EXPORT QVUXTableWidget : public QWidget
{
    Q_OBJECT

public:
    struct PasteTarget
    {
        int row = 0;
        /// The row now at that place is empty, and should give way.
        bool replace = false;
    };

    explicit QVUXTableWidget(QWidget *parent = nullptr);
    /// @p name is the object name.
    explicit QVUXTableWidget(const QString &name, QWidget *parent = nullptr);
    ~QVUXTableWidget() override;

    /// Shows @p model, through @p proxy if there is one. Neither is owned.
    void setModel(QAbstractItemModel *model, QAbstractProxyModel *proxy = nullptr);
    /// The model that the view shows.
    QAbstractItemModel *model() const;
    QVUXTableView *tableView() const;

    void setAddRemoveButtonsVisible(bool visible);
    void setMoveButtonsVisible(bool visible);
    /// Adds a button of the caller's at the end of the button row.
    void addButton(QAbstractButton *button);
    /// Adds another control of the caller's, such as a filter field, to the button row.
    void addToButtonRow(QWidget *widget);

    /// A check box that clicks the check boxes of all headings.
    void setSelectAllCheckboxVisible(bool visible);
    void updateSelectAllState();

    /// Rows can be pasted into any table that has the same @p key.
    void enableCopyPaste(const QString &key);
    /// Narrow the usual rules; meant to be called on updateCopyPasteState().
    void setCopyEnabled(bool enabled);
    void setPasteEnabled(bool enabled);
    /// @p capture makes the data to copy, in place of the model's data for the selected rows. It
    /// may return null.
    void connectCustomCaptureMimeData(std::function<QMimeData *()> capture);
    /// @p insert is given the data to paste, in place of the model.
    void connectCustomInsertMimeData(std::function<void(const QMimeData *)> insert);
    /// Where pasted rows belong: on the current row if that is empty, else after it.
    PasteTarget selectRowToPaste(const QModelIndex &current) const;
    /// Has the add and remove buttons, and their keys, call @p add and @p remove instead of
    /// changing the model themselves.
    void connectCustomAddRemove(std::function<void()> add, std::function<void()> remove);

public slots:
    void addRow();
    void removeSelectedRows();
    void moveSelectedRowsUp();
    void moveSelectedRowsDown();
    void cut();
    void copy();
    void paste();

signals:
    /// The user clicked the row's heading.
    void rowSelected(int row);
    /// The user removed rows.
    void rowsRemoved();
    void beginMoveRows();
    /// The rows from @p first to @p last have changed places.
    void endMoveRows(int first, int last);
    void beginPasteRows();
    void endPasteRows();
    void updateCopyPasteState();

private:
    void createButtonRow();
    QAction *addRowAction(const QString &name, const QString &image, const QString &text,
                          const QKeySequence &shortcut, void (QVUXTableWidget::*slot)());
    void setActionsVisible(const QList<QAction *> &actions, bool visible);
    void updateActions();
    void clickAllHeadings(bool checked);
    void disconnectModel();
    QList<int> selectedRows() const;
    QList<int> removableRows() const;
    void selectRows(const QList<int> &rows, int currentColumn);
    void moveSelectedRows(int step);
    bool copyToClipboard();
    const QMimeData *clipboardRows() const;
    /// Text on the clipboard that pasting makes rows of, as other programs copy tables.
    QString clipboardText() const;

    QVUXTableView *view_;
    QHBoxLayout *buttonRow_;
    QVUXSelectAllCheckBox *selectAll_;
    QAction *add_;
    QAction *remove_;
    QAction *moveUp_;
    QAction *moveDown_;
    QAction *cut_;
    QAction *copy_;
    QAction *paste_;
    QString clipboardKey_;
    std::function<QMimeData *()> customCapture_;
    std::function<void(const QMimeData *)> customInsert_;
    std::function<void()> customAdd_;
    std::function<void()> customRemove_;
};
