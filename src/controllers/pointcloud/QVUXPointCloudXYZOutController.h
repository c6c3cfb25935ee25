#pragma once

#include "paramform/controller/QVUXController.h"

#include <QPointer>

class QAbstractItemModel;
class QVUXTableWidget;

/// Runs the point cloud XYZ writer's form: the field-name column of the component table shows
/// only while a header line is written, and a new row is named after its component.
class QVUXPointCloudXYZOutController : public QVUXController
{
    Q_OBJECT

public:
    void initQueryView(QVUXQueryView *view) override;

private slots:
    void includeFieldHeaderChanged(const QString &value);
    void onItemChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

private:
    QPointer<QVUXTableWidget> tableWidget_;
    QPointer<QAbstractItemModel> tableModel_;
    QPointer<QVUXQueryView> view_;
};
