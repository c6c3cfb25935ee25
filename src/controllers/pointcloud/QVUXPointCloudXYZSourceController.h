#pragma once

#include "paramform/controller/QVUXController.h"

#include <QSharedPointer>

class QStandardItemModel;
class QTableView;
class QVUXLoadingStackWidget;
class QVUXPointCloudXYZPreviewCommand;

/// Runs the point cloud XYZ reader's form: a live preview of the first points as the reader
/// parses them with the form's settings, a column-to-component table that follows the columns
/// found, and lines to skip that follow the field-names switch.
class QVUXPointCloudXYZSourceController : public QVUXController
{
    Q_OBJECT

public:
    QVUXPointCloudXYZSourceController();
    ~QVUXPointCloudXYZSourceController() override;

    void initQueryView(QVUXQueryView *view) override;
    bool isLimitHeight() const override { return false; }

    /// The settings whose change makes the preview read the file again.
    static QStringList triggerParameterNames();

private slots:
    void onTriggerParameterChanged();
    void updatePreview();
    void previewDataReceived();
    void updateSkipLines();

private:
    void buildPreviewArea();
    void updateComponentTable(const QVUXPointCloudXYZPreviewCommand &command);
    void fillPreviewTable(const QVUXPointCloudXYZPreviewCommand &command);
    void dropCommand();

    QVUXLoadingStackWidget *loadingStack_ = nullptr;
    QStandardItemModel *previewModel_ = nullptr;
    QTableView *previewTable_ = nullptr;
    QString dataset_;
    QSharedPointer<QVUXPointCloudXYZPreviewCommand> previewCommand_;
};
