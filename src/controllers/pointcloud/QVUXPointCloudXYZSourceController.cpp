/*
 * Reads the first points of the file when a parse setting changes, and feeds them to a preview and
 * to the column-to-component table. A change goes through onTriggerParameterChanged, which empties
 * the component table, to updatePreview, which replaces the running command; previewDataReceived
 * then fills both tables. One command is held at a time, and it is dropped before the next is
 * posted and when the controller goes away. The preview depends on loadingStack_: if the form has
 * no preview group it stays null and nothing is read. A separate slot shifts the count of skipped
 * lines with the field-names switch.
 */
#include "controllers/pointcloud/QVUXPointCloudXYZSourceController.h"

#include "controllers/pointcloud/QVUXPointCloudXYZPreviewCommand.h"
#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/core/Lists.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/waiting/QVUXLoadingStackWidget.h"
#include "util/QuotedLists.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QUuid>

using namespace ui::param;

namespace {

const QVUXControllerFactoryImp<QVUXPointCloudXYZSourceController> factory("pointcloudxyz_in");

constexpr char kTable[] = "COLUMN_TO_PCCOMPONENT";
constexpr int kCellsPerRow = 3;
constexpr char kPreviewLines[] = "100";

/// Takes the pair of \a name out of alternating names and values, and gives its value.
QString takePair(QStringList &pairs, const QString &name)
{
    // Steps by two so that a value which happens to equal the name is not taken for one.
    for (int i = 0; i < pairs.size(); i += 2) {
        if (pairs.at(i) != name)
            continue;
        const QString value = pairs.value(i + 1);
        // The bound covers a name that ends the list without a value: only that one item is
        // erased, and the result is an empty string.
        pairs.erase(pairs.begin() + i, pairs.begin() + std::min(i + 2, int(pairs.size())));
        return value;
    }
    return {};
}

} // namespace

QVUXPointCloudXYZSourceController::QVUXPointCloudXYZSourceController() = default;

QVUXPointCloudXYZSourceController::~QVUXPointCloudXYZSourceController()
{
    // The command is shared with the dispatcher and can outlive the controller, so it is
    // disconnected and aborted here.
    dropCommand();
}

QStringList QVUXPointCloudXYZSourceController::triggerParameterNames()
{
    return {"SEPARATOR",
            "DUPLICATE_DELIMS",
            "STRIP_QUOTES",
            "FIELD_NAMES",
            "FIELD_NAMES_AFTER_HEADER",
            "SKIP_LINES",
            "SKIP_FOOTER",
            "SCAN_MAX_LINES",
            "MAX_LINES",
            "ENCODING",
            "STRING_DATA_CONTAINS_DELIMS"};
}

void QVUXPointCloudXYZSourceController::initQueryView(QVUXQueryView *view)
{
    buildPreviewArea();
    for (const QString &name : triggerParameterNames()) {
        if (QVUXParameter *widget = view->parameterNamed(name))
            connect(widget, &QVUXParameter::valueChanged, this,
                    &QVUXPointCloudXYZSourceController::onTriggerParameterChanged);
    }
    // The first read waits until the view is shown; later ones come from the trigger parameters.
    connect(view, &QVUXQueryView::shown, this, &QVUXPointCloudXYZSourceController::updatePreview);
    // Only the first path of the dataset is previewed. It is taken once, here, and later reads use
    // this copy.
    dataset_ = QVUXPathSplitter(form()->toDict().value("DATASET")).value(0);
    if (QVUXParameter *names = view->parameterNamed("FIELD_NAMES"))
        connect(names, &QVUXParameter::valueChanged, this,
                &QVUXPointCloudXYZSourceController::updateSkipLines);
}

void QVUXPointCloudXYZSourceController::buildPreviewArea()
{
    auto *group = qobject_cast<QVUXParameterGroup *>(view()->parameterNamed("FILE_PREVIEW_GROUP"));
    if (!group)
        return;
    previewModel_ = new QStandardItemModel(view());
    previewTable_ = new QTableView(view());
    previewTable_->setModel(previewModel_);
    previewTable_->verticalHeader()->show();
    previewTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    previewTable_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    previewTable_->setAlternatingRowColors(true);
    previewTable_->setSelectionMode(QAbstractItemView::NoSelection);
    previewTable_->verticalHeader()->setDefaultSectionSize(
        previewTable_->verticalHeader()->minimumSectionSize());

    QGridLayout &grid = group->getGroupLayout();
    group->forceGroupVisible();
    group->forceExpandable(true);
    if (QVUXParameter *placeholder = view()->parameterNamed("PREVIEW_PLACEHOLDER")) {
        placeholder->hide();
        if (placeholder->label())
            placeholder->label()->hide();
    }
    loadingStack_ = new QVUXLoadingStackWidget(group);
    loadingStack_->setLoadingWidget(previewTable_);
    grid.addWidget(loadingStack_, 0, 0, 1, std::max(1, grid.rowCount()));
}

void QVUXPointCloudXYZSourceController::onTriggerParameterChanged()
{
    // All the settings are checked before anything is touched, so one that cannot be resolved
    // leaves the old table and preview whole. Settings missing from the form are passed over.
    for (const QString &name : triggerParameterNames()) {
        QVUXParameter *widget = view()->parameterNamed(name);
        if (!widget)
            continue;
        const model::Parameter *parameter = widget->parameter();
        switch (parameter->displayValueType()) {
        case model::ValueType::Literal:
            // A value that cannot be known now leaves the table and the preview as they are.
            if (QVUXIsVariableExpression(form()->unpackValue(parameter->displayValueString())))
                return;
            break;
        case model::ValueType::UserParameter:
            break;
        default:
            return;
        }
    }
    if (QVUXParameter *table = view()->parameterNamed(kTable)) {
        // updateComponentTable keeps the rows whose column name it finds again. Emptying the table
        // first makes the next result build its rows afresh, since the same name may now stand for
        // other data.
        table->parameter()->setDisplayValue(QString());
        table->updateFromParameter();
    }
    updatePreview();
}

void QVUXPointCloudXYZSourceController::dropCommand()
{
    if (!previewCommand_)
        return;
    // The member is emptied before the abort, so a slot reached during it finds no current
    // command. The local pointer keeps the command alive until abort has returned.
    const auto command = std::exchange(previewCommand_, {});
    disconnect(command.get(), nullptr, this, nullptr);
    command->abort();
}

void QVUXPointCloudXYZSourceController::updatePreview()
{
    if (!loadingStack_)
        return;
    if (dataset_.isEmpty()) {
        loadingStack_->noDataLoaded(tr("No dataset"));
        return;
    }
    QStringList params = form()->toStringList();
    takePair(params, kTable);
    const QString maxLines = takePair(params, "MAX_LINES");
    int scan = takePair(params, "SCAN_MAX_LINES").toInt();
    const int max = maxLines.toInt();
    // MAX_LINES is replaced by the preview's own limit below, so the user's limit is carried over
    // to the scan here. A scan of 1000 with a maximum of 200 becomes 200; a zero or unreadable
    // number on either side leaves the scan count alone.
    if (scan > 0 && max > 0 && max < scan)
        scan = max;
    params << "SCAN_MAX_LINES" << QString::number(scan) << "MAX_LINES" << kPreviewLines;
    // The dataset goes to the command through setDataset, so its pair is taken out of the macros.
    takePair(params, "DATASET");

    dropCommand();
    previewModel_->clear();
    loadingStack_->loadStarted(tr("Fetching point cloud data..."));
    // Unpacked only now, after the pairs were picked out by name, and just before the list is
    // packed again as one directive value.
    for (QString &item : params)
        item = form()->unpackValue(item);

    previewCommand_ = QSharedPointer<QVUXPointCloudXYZPreviewCommand>::create();
    previewCommand_->setFormat("POINTCLOUDXYZ");
    previewCommand_->setDataset(dataset_);
    previewCommand_->setDirectives({"RUNTIME_MACROS", QVUXListToSdfString(params, ",")});
    connect(previewCommand_.get(), &QVUXReaderCommand::readFinished, this,
            &QVUXPointCloudXYZSourceController::previewDataReceived);
    QVUXCommandDispatcher::instance()->postCommand(previewCommand_, QUuid());
}

void QVUXPointCloudXYZSourceController::previewDataReceived()
{
    // A call that was already queued when its command was disconnected can still arrive. The
    // sender test keeps such an old result from being shown as the current one.
    if (!previewCommand_ || sender() != previewCommand_.get())
        return;
    if (previewCommand_->status() != kStatusSuccess || previewCommand_->columns().isEmpty()) {
        loadingStack_->noDataLoaded(tr("Could not load preview data"));
        return;
    }
    updateComponentTable(*previewCommand_);
    fillPreviewTable(*previewCommand_);
    loadingStack_->dataLoaded();
    previewCommand_.reset();
}

void QVUXPointCloudXYZSourceController::updateComponentTable(
    const QVUXPointCloudXYZPreviewCommand &command)
{
    QVUXParameter *table = view()->parameterNamed(kTable);
    if (!table)
        return;
    const QStringList cells = QVUXSplitQuotedList(table->parameter()->displayValueString());
    QHash<QString, int> rowOfColumn;
    // The cells are a flat list, three to a row, with the column name second. For two rows the
    // names sit at 1 and 4 and map to the row starts 0 and 3. An incomplete last row is ignored,
    // and of two rows with the same name the later one counts.
    for (int first = 0; first + kCellsPerRow <= cells.size(); first += kCellsPerRow)
        rowOfColumn.insert(cells.at(first + 1), first);

    QStringList rows;
    for (const QVUXPointCloudXYZPreviewCommand::Column &column : command.columns()) {
        // A known column keeps its whole row, with whatever the user chose in it. A new one uses
        // its own name as the component and the type found by the preview. Rows whose column was
        // not read are left out, and the order follows the file.
        if (const auto found = rowOfColumn.constFind(column.name); found != rowOfColumn.cend())
            rows += cells.mid(*found, kCellsPerRow);
        else
            rows << column.name << column.name << column.type;
    }
    // This parameter is not among the triggers, so setting it does not start another read.
    table->parameter()->setDisplayValue(QVUXJoinQuotedList(rows));
    table->updateFromParameter();
}

void QVUXPointCloudXYZSourceController::fillPreviewTable(
    const QVUXPointCloudXYZPreviewCommand &command)
{
    previewModel_->clear();
    QStringList names;
    for (const auto &column : command.columns())
        names << column.name;
    previewModel_->setHorizontalHeaderLabels(names);
    for (const QVector<QString> &values : command.rows()) {
        QList<QStandardItem *> cells;
        for (const QString &value : values) {
            auto *cell = new QStandardItem(value);
            cell->setEditable(false);
            cells << cell;
        }
        previewModel_->appendRow(cells);
    }
    // Row headings continue from the skipped lines: with 2 skipped, the rows are numbered 3, 4, 5
    // and so on. A negative count is treated as 0, as is text that is not a number.
    const int skip = std::max(0, form()->toDict().value("SKIP_LINES").toInt());
    QStringList lines;
    for (int row = 0; row < previewModel_->rowCount(); ++row)
        lines << QString::number(skip + row + 1);
    previewModel_->setVerticalHeaderLabels(lines);
    previewTable_->resizeColumnsToContents();
    previewTable_->resizeRowsToContents();
}

void QVUXPointCloudXYZSourceController::updateSkipLines()
{
    QVUXParameter *skip = view()->parameterNamed("SKIP_LINES");
    if (!skip || skip->parameter()->displayValueType() != model::ValueType::Literal)
        return;
    // Moves the count by one relative to its present value, so this must run once per change of
    // the switch: from 0, "Yes" gives 1 and "No" brings back 0. Running it twice for the same
    // "Yes" would give 2. The count does not go below 0.
    int lines = skip->parameter()->displayValueString().toInt();
    const QString names = form()->unpackValue(form()->toDict().value("FIELD_NAMES"));
    if (names.toUpper() == "YES")
        ++lines;
    else if (lines > 0)
        --lines;
    skip->parameter()->setValue(QString::number(lines));
    skip->updateFromParameter();
}
