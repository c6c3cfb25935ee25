#pragma once

#include "vuxprompter_export.h"

#include <QList>
#include <QPair>
#include <QWidget>

class QVUXStringPairListModel;

/// Edits the filters of a file parameter as a table.
class VUXPROMPTER_EXPORT QVUXFileOptionsWidget : public QWidget
{
    Q_OBJECT

public:
    /// Pairs of description and pattern.
    using Filters = QList<QPair<QString, QString>>;

    explicit QVUXFileOptionsWidget(QWidget *parent = nullptr);

    Filters filters() const;
    void setFilters(const Filters &filters);

signals:
    void dataChanged();
    void rowsRemoved();

private:
    QVUXStringPairListModel *const model_;
};
