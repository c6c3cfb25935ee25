#include "controllers/csv/QVUXCsv2SourceController.h"

#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadAttributesCommand.h"
#include "platform/core/Paths.h"
#include "platform/widgets/waiting/QVUXLoadingStackWidget.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace {

constexpr char kFormat[] = "CSV2";
constexpr char kDataset[] = "DATASET";
constexpr char kPreviewGroup[] = "PREVIEW_GROUP";
constexpr char kPreviewPlaceholder[] = "PREVIEW_PLACEHOLDER";
constexpr char kReadSkippedLines[] = "READ_SKIPPED_LINES";
constexpr char kFieldNamesLine[] = "FIELD_NAMES_LINE";
constexpr char kDataStartLine[] = "DATA_START_LINE";
constexpr int kPreviewFeatures = 100;
/// Enough for a few rows under the header, on the smallest screens too.
constexpr int kPreviewMinimumHeight = 160;

/// The first error that the read logged, which names the line or setting at fault. The log goes
/// with it.
QString takeFailureReason(const QVUXCommand &command)
{
    QFile log(command.logFileName());
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QByteArrayList lines = log.readAll().split('\n');
    log.remove();
    constexpr char kError[] = "ERROR: ";
    for (const QByteArray &line : lines) {
        if (line.startsWith(kError))
            return QString::fromUtf8(line.mid(int(qstrlen(kError))));
    }
    return {};
}

} // namespace

void QVUXCsv2SourceController::setupPreviewGroup()
{
    auto *group = qobject_cast<QVUXParameterGroup *>(view()->parameterNamed(kPreviewGroup));
    if (!group)
        return;
    previewModel_ = new QStandardItemModel(view());
    previewTable_ = new QTableView(view());
    previewTable_->setObjectName("PreviewTableView");
    previewTable_->setAccessibleName(tr("Preview"));
    previewTable_->setModel(previewModel_);
    previewTable_->verticalHeader()->show();
    previewTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    previewTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    previewTable_->setAlternatingRowColors(true);
    previewTable_->setSelectionMode(QAbstractItemView::NoSelection);

    previewStack_ = new QVUXLoadingStackWidget(group);
    previewStack_->setLoadingWidget(previewTable_);
    if (QVUXParameter *placeholder = view()->parameterNamed(kPreviewPlaceholder))
        placeholder->hide();
    previewStack_->setMinimumHeight(kPreviewMinimumHeight);
    QGridLayout &grid = group->getGroupLayout();
    grid.addWidget(previewStack_, 0, 0, 1, grid.rowCount());
    group->forceExpandable(true);
}

void QVUXCsv2SourceController::updatePreview()
{
    cancelPreviewRead();
    if (!previewStack_)
        return;
    if (dataset_.isEmpty()) {
        previewStack_->noDataLoaded(tr("No dataset"));
        return;
    }
    previewModel_->clear();
    previewStack_->loadStarted(tr("Fetching data..."));

    QStringList parameters = formParameterPairs();
    removeParameterPair(parameters, kReadSkippedLines);
    removeParameterPair(parameters, kDataset);
    parameters << "MAX_FEATURES" << QString::number(kPreviewFeatures);

    const auto command = QSharedPointer<QVUXReadAttributesCommand>::create();
    command->setFormat(kFormat);
    command->setDataset(dataset_);
    command->setAttributeNames(schemaAttributeNames(true));
    command->setParameters(parameters);
    command->setLogFileName(
        QDir(QVUXTempDir())
            .filePath("csv-preview-" + command->id().toString(QUuid::Id128) + ".log"));
    connect(command.data(), &QVUXCommand::finished, this,
            &QVUXCsv2SourceController::previewDataReceived);
    previewRead_ = command;
    QVUXCommandDispatcher::instance()->postCommand(command, QUuid());
}

void QVUXCsv2SourceController::previewDataReceived(VUX_Status status, const QUuid &id)
{
    if (!previewRead_ || id != previewRead_->id())
        return;
    const QString reason = takeFailureReason(*previewRead_);
    if (status != kStatusSuccess) {
        previewStack_->noDataLoaded(tr("Could not load preview data") + '\n' + reason);
        return;
    }
    fillPreviewModel(previewRead_->attributeNames(), previewRead_->features());
    previewStack_->dataLoaded();
    previewRead_.reset();
}

void QVUXCsv2SourceController::fillPreviewModel(const QStringList &names,
                                                const QList<QMap<QString, QString>> &features)
{
    previewModel_->clear();
    previewModel_->setHorizontalHeaderLabels(names);
    const QColor grey = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    for (const auto &feature : features) {
        QList<QStandardItem *> row;
        for (const QString &name : names) {
            auto *item = new QStandardItem;
            const auto value = feature.find(name);
            if (value == feature.end()) {
                item->setText(tr("<missing>"));
                item->setForeground(grey);
            } else if (value->isNull()) {
                item->setText(tr("<null>"));
                item->setForeground(grey);
            } else {
                item->setText(*value);
            }
            item->setEditable(false);
            row << item;
        }
        previewModel_->appendRow(row);
    }

    int start = lineNumber(kDataStartLine);
    if (start < 1)
        start = 1;
    const int namesLine = lineNumber(kFieldNamesLine);
    QStringList labels;
    for (int i = 0; i < previewModel_->rowCount(); ++i) {
        if (i + start == namesLine)
            ++start;
        labels << QString::number(i + start);
    }
    previewModel_->setVerticalHeaderLabels(labels);
    previewTable_->resizeColumnsToContents();
    previewTable_->resizeRowsToContents();
}
