#pragma once

#include "paramform/controller/QVUXController.h"

#include <QPointer>
#include <QSharedPointer>

class QStandardItemModel;
class QVUXLoadingStackWidget;
class QVUXParameter;
class QVUXPCComponentDelegate;
class QVUXReadAttributesCommand;
class QVUXTableView;

/// Runs the Oracle point-cloud reader's form: a table ties each of the nine stored dimensions to a
/// point-cloud component, and a preview shows the raw values of the first table's points.
class QVUXOraclePointCloudController : public QVUXController
{
    Q_OBJECT

public:
    QVUXOraclePointCloudController();
    ~QVUXOraclePointCloudController() override;

    void initQueryView(QVUXQueryView *view) override;

private slots:
    void updateComponentListParam();
    void onComponentListParamChanged(const QString &value);
    void updatePreview();
    void loadPreview();

private:
    void buildComponentTable(QVUXQueryView &view);
    void buildPreview(QVUXQueryView &view);
    void setRowComponent(int row, const QString &value);
    bool preparePreviewRead(QString &format, QString &dataset, QStringList &directives,
                            QStringList &parameters) const;
    /// Lets go of the running read, whose result then goes nowhere, and stops it.
    void dropRead();

    QPointer<QVUXParameter> componentList_;
    QPointer<QVUXParameter> tableList_;
    QVUXPCComponentDelegate *delegate_ = nullptr;
    QStandardItemModel *model_ = nullptr;
    QStandardItemModel *previewModel_ = nullptr;
    QVUXTableView *previewView_ = nullptr;
    QVUXLoadingStackWidget *loadingStack_ = nullptr;
    bool loading_ = false;
    QString componentListValue_;
    /// Stored items past the ninth, which the table cannot show and keeps as they are.
    QStringList extraItems_;
    QSharedPointer<QVUXReadAttributesCommand> read_;
};
