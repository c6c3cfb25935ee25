#pragma once

#include "paramform/controller/QVUXController.h"

#include <QPointer>

class QStandardItemModel;
class QVUXParameter;
class QVUXPCComponentDelegate;
class QVUXTableWidget;

/// Runs the E57 writer's form: a table of its own ties each point-cloud component to the E57
/// element that it is written as, proposes the usual element names, and is kept as COMPONENT_MAP.
class QVUXE57DestController : public QVUXController
{
    Q_OBJECT

public:
    void initQueryView(QVUXQueryView *view) override;

    /// The E57 element that a component is usually written as; empty when there is none.
    static QString defaultElementName(const QString &component);

private slots:
    void updateComponentMapParam();
    void onComponentMapParamChanged(const QString &value);
    void onRowAdded(const QModelIndex &parent, int start, int end);
    void onPCComponentItemChange(const QModelIndex &index, const QString &oldValue,
                                 const QString &newValue);

private:
    void setComponent(int row, const QString &label, const QString &value);

    QPointer<QVUXParameter> componentMap_;
    QString componentMapValue_;
    QVUXTableWidget *table_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    QVUXPCComponentDelegate *components_ = nullptr;
    bool updating_ = false;
};
