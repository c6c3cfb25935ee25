/*
 * Collects up to maxPoints_ features as rows of text and works out a type for each column while
 * reading. The first feature fixes the column names and their order; later ones are looked up by
 * those names, so the rows line up with the columns.
 */
#include "controllers/pointcloud/QVUXPointCloudXYZPreviewCommand.h"

#include "platform/commands/QVUXCommandTypeRegistry.h"

#include <QCoreApplication>

namespace {

const QVUXCommandTemplatedFactory<QVUXPointCloudXYZPreviewCommand> factory;

const bool registered = [] {
    QVUXCommandTypeRegistry::instance()->registerCommand("QVUXPointCloudXYZPreviewCommand",
                                                         &factory);
    return true;
}();

} // namespace

QVUXPointCloudXYZPreviewCommand::QVUXPointCloudXYZPreviewCommand()
{
    setFeatureLimit(maxPoints_);
}

QString QVUXPointCloudXYZPreviewCommand::name() const
{
    return tr("Point Cloud XYZ Preview Command");
}

void QVUXPointCloudXYZPreviewCommand::processFeature(const Feature &feature)
{
    if (rows_.size() >= maxPoints_)
        return;
    if (columns_.isEmpty()) {
        for (const QString &name : attributeNames())
            columns_.append({name, "real64"});
    }
    QVector<QString> row;
    for (Column &column : columns_) {
        const QString value = feature.value(column.name);
        // An empty value counts as a number, so blanks do not change the type. "1.5", "" and "abc"
        // in turn give real64, real64, string, and a column never goes back from string.
        bool isNumber = value.isEmpty();
        if (!isNumber)
            value.toDouble(&isNumber);
        if (!isNumber)
            column.type = "string";
        row.append(value);
    }
    rows_.append(row);
}
