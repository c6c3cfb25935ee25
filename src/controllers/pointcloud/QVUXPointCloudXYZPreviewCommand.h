#pragma once

#include "platform/commands/QVUXReadFeatureCommand.h"
#include "vuxprompter_export.h"

#include <QVector>

/// Reads the first points of a point cloud text as the table of texts that a preview shows: one
/// row a point, one column a component.
class VUXPROMPTER_EXPORT QVUXPointCloudXYZPreviewCommand : public QVUXReadFeatureCommand
{
    Q_OBJECT

public:
    struct Column
    {
        QString name;
        QString type; ///< "real64" when every value read is a number, else "string"
    };

    QVUXPointCloudXYZPreviewCommand();

    QString name() const override;

    int maxPoints() const { return maxPoints_; }
    /// Read on the command's thread; look at them once readFinished has come.
    QVector<QVector<QString>> rows() const { return rows_; }
    QList<Column> columns() const { return columns_; }

protected:
    void processFeature(const Feature &feature) override;

private:
    const int maxPoints_ = 100;
    QVector<QVector<QString>> rows_;
    QList<Column> columns_;
};
