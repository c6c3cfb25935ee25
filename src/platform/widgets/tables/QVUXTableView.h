#pragma once

#include "vuxplatform_export.h"

#include <QHash>
#include <QTableView>

class QVUXHeaderView;

/// A table view whose columns can follow its width, and whose cells show when they are invalid.
class VUXPLATFORM_EXPORT QVUXTableView : public QTableView
{
    Q_OBJECT

public:
    /// Which columns take up a change of width.
    enum class ScaleMode {
        StretchColumn, ///< the stretch column, or else the last resizable one
        Proportional,  ///< all resizable columns
    };
    enum class ResizeMode {
        Manual,    ///< columns keep their widths
        FitToView, ///< columns fill the view, as the scale mode says
    };

    explicit QVUXTableView(QWidget *parent = nullptr);
    /// @p name is the object name.
    explicit QVUXTableView(const QString &name, QWidget *parent = nullptr);

    QVUXHeaderView *headerView() const;

    void setScaleMode(ScaleMode mode);
    void setResizeMode(ResizeMode mode);

    /// The columns that follow the view's width; none listed means all.
    void setResizableColumns(const QList<int> &columns, int stretchColumn = -1);
    void setStretchColumn(int column);
    int stretchColumn() const;
    void setMinimumColumnSize(int column, int size);

    /// None listed means all.
    void resizeColumnsToContents(const QList<int> &columns = {});

    void setSingleClickEditEnabled(bool enabled);
    /// Tab and Shift+Tab pass over these columns.
    void setSkipColsForKeyboardNavigation(const QList<int> &columns);

    /// Stores what the user is typing in a cell and closes its editor.
    void commitOpenEditor();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int minimumColumnSize(int column) const;
    QList<int> scaledColumns() const;
    void fitColumns();
    void editOnClick(const QModelIndex &index);

    QHash<int, int> minimumColumnSizes_;
    QList<int> resizableColumns_;
    QList<int> skippedColumns_;
    int stretchColumn_ = -1;
    ScaleMode scaleMode_ = ScaleMode::StretchColumn;
    ResizeMode resizeMode_ = ResizeMode::Manual;
    bool singleClickEdit_ = false;
};
