/*
 * Runs two tables of the Oracle point cloud form. The first ties nine dimensions to components and
 * is kept in step with COMPONENT_LIST, where an entry's position is its dimension; loading_ and
 * componentListValue_ keep the two directions from looping. The second previews points: showing
 * the form or changing the table list drops the running read, posts a new one, and loadPreview
 * turns the single feature that it returns into rows. The component table must exist before the
 * parameter is loaded, because loading writes into its model and asks its delegate for the
 * choices.
 */
#include "controllers/pointcloud/QVUXOraclePointCloudController.h"

#include "controllers/pointcloud/QVUXPCComponentDelegate.h"
#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/dataset/QVUXInputDatasetParameter.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadAttributesCommand.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/paramdef/Parameter.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"
#include "platform/widgets/waiting/QVUXLoadingStackWidget.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QUuid>

namespace {

const QVUXControllerFactoryImp<QVUXOraclePointCloudController> factory("oraclepointcloud");

constexpr int kDimensions = 9;
constexpr int kDimensionColumn = 0;
constexpr int kComponentColumn = 1;
/// The preview shows at most this many points, whatever the read reports.
constexpr int kMaxPreviewRows = 100;

/// Shows its row's dimension number in the first column.
class QVUXOracleDimensionItem : public QStandardItem
{
public:
    static constexpr int kType = QStandardItem::UserType + 1;

    int type() const override { return kType; }
    QStandardItem *clone() const override { return new QVUXOracleDimensionItem; }
    QVariant data(int role) const override
    {
        // The number is computed from the row's position and not stored: row 0 shows 1 and row 8
        // shows 9. Cells of the component column fall through to their own data.
        if (column() == kDimensionColumn && (role == Qt::DisplayRole || role == Qt::EditRole))
            return QString::number(row() + 1);
        return QStandardItem::data(role);
    }
};

} // namespace

QVUXOraclePointCloudController::QVUXOraclePointCloudController() = default;

QVUXOraclePointCloudController::~QVUXOraclePointCloudController()
{
    if (read_)
        disconnect(read_.get(), nullptr, this, nullptr);
}

void QVUXOraclePointCloudController::initQueryView(QVUXQueryView *view)
{
    componentList_ = view->parameterNamed("COMPONENT_LIST");
    tableList_ = view->parameterNamed("TABLELIST");
    buildComponentTable(*view);
    // This runs before dataChanged is connected, and it ends by writing the tidied list back
    // itself. An empty parameter equals the initial componentListValue_ and leaves all nine rows
    // blank.
    if (componentList_)
        onComponentListParamChanged(componentList_->parameter()->value());
    buildPreview(*view);

    connect(model_, &QStandardItemModel::dataChanged, this,
            &QVUXOraclePointCloudController::updateComponentListParam);
    connect(this, &QVUXController::queryAccepted, this,
            &QVUXOraclePointCloudController::updateComponentListParam);
    if (componentList_)
        connect(componentList_, &QVUXParameter::valueChanged, this,
                &QVUXOraclePointCloudController::onComponentListParamChanged);
    view->updateLimitHeight();
}

void QVUXOraclePointCloudController::buildComponentTable(QVUXQueryView &view)
{
    auto *table = new QVUXTableWidget(&view);
    model_ = new QStandardItemModel(kDimensions, 2, &view);
    model_->setHorizontalHeaderLabels({tr("Dimension"), tr("Component")});
    model_->setItemPrototype(new QVUXOracleDimensionItem);
    for (int row = 0; row < kDimensions; ++row) {
        auto *dimension = new QVUXOracleDimensionItem;
        // Enabled alone means that the number can be neither selected nor edited.
        dimension->setFlags(Qt::ItemIsEnabled);
        dimension->setTextAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        model_->setItem(row, kDimensionColumn, dimension);
        model_->setItem(row, kComponentColumn, new QVUXOracleDimensionItem);
    }

    QVUXTableView *tableView = table->tableView();
    delegate_ = new QVUXPCComponentDelegate(0, tableView);
    tableView->setItemDelegateForColumn(kComponentColumn, delegate_);
    tableView->setResizableColumns({}, -1);
    tableView->setScaleMode(QVUXTableView::ScaleMode::StretchColumn);
    tableView->setResizeMode(QVUXTableView::ResizeMode::Manual);
    table->setModel(model_);
    tableView->resizeColumnsToContents();
    table->setAddRemoveButtonsVisible(false);
    table->setMoveButtonsVisible(false);

    auto *group = qobject_cast<QVUXParameterGroup *>(view.parameterNamed("COMPONENT_LIST_GRP"));
    // Without the group the table is only hidden. Its model and delegate remain, so the slots that
    // use them still work.
    if (!group) {
        table->hide();
        return;
    }
    group->forceExpandable(true);
    group->forceGroupVisible();
    if (componentList_) {
        componentList_->hide();
        if (componentList_->label())
            componentList_->label()->hide();
    }
    group->getGroupLayout().addWidget(table, 0, 0);
}

void QVUXOraclePointCloudController::buildPreview(QVUXQueryView &view)
{
    auto *group = qobject_cast<QVUXParameterGroup *>(view.parameterNamed("PREVIEW_GRP"));
    // Leaves loadingStack_ null, which updatePreview takes as the sign that there is no preview.
    if (!group)
        return;
    group->forceExpandable(true);
    group->forceGroupVisible();
    previewModel_ = new QStandardItemModel(&view);
    previewView_ = new QVUXTableView(&view);
    previewView_->verticalHeader()->hide();
    previewView_->horizontalHeader()->setDefaultAlignment(Qt::AlignHCenter);
    previewView_->setModel(previewModel_);
    previewView_->setResizableColumns({0, 1, 2, 3, 4, 5, 6, 7, 8}, -1);
    previewView_->setScaleMode(QVUXTableView::ScaleMode::StretchColumn);
    if (QVUXParameter *placeholder = view.parameterNamed("PREVIEW")) {
        placeholder->hide();
        if (placeholder->label())
            placeholder->label()->hide();
    }
    loadingStack_ = new QVUXLoadingStackWidget(group);
    loadingStack_->setLoadingWidget(previewView_);
    group->getGroupLayout().addWidget(loadingStack_, 0, 0);

    connect(&view, &QVUXQueryView::shown, this, &QVUXOraclePointCloudController::updatePreview);
    if (tableList_)
        connect(tableList_, &QVUXParameter::valueChanged, this,
                &QVUXOraclePointCloudController::updatePreview);
}

void QVUXOraclePointCloudController::onComponentListParamChanged(const QString &value)
{
    const QString decoded = QVUXQaptDecode(value);
    // The comparison uses decoded text, the form in which updateComponentListParam stores its own
    // result, so the echo of a write does not reload the table.
    if (decoded == componentListValue_)
        return;
    const QStringList items = decoded.split(',');
    // Each cell set below may emit dataChanged; writing back at that point would save a mix of old
    // and new rows.
    loading_ = true;
    // Dimensions past the end of the list get an empty component, since value() returns an empty
    // string there. The text x,y,z fills rows 0 to 2 and blanks rows 3 to 8.
    for (int row = 0; row < kDimensions; ++row)
        setRowComponent(row, items.value(row));
    // Entries beyond the ninth have no row but are kept and written back. Of 11 entries, the last
    // two wait here.
    extraItems_ = items.mid(kDimensions);
    loading_ = false;
    updateComponentListParam();
}

void QVUXOraclePointCloudController::setRowComponent(int row, const QString &value)
{
    QStandardItem *cell = model_->item(row, kComponentColumn);
    const auto &choices = delegate_->componentChoices();
    // Labels and values are parallel lists, so the index found in one serves for the other.
    const int choice = choices.values.indexOf(value);
    // A name that a user once typed shows as it stands.
    cell->setText(choice >= 0 ? choices.labels.at(choice) : value);
    cell->setData(value, QVUXPCComponentDelegate::kValueRole);
}

void QVUXOraclePointCloudController::updateComponentListParam()
{
    if (loading_)
        return;
    QStringList items;
    for (int row = 0; row < kDimensions; ++row) {
        const QStandardItem *cell = model_->item(row, kComponentColumn);
        // The text decides whether the row counts, and the value role says what is written. A cell
        // whose text was cleared gives an empty entry even if an old value is still stored in it.
        items << (cell && !cell->text().isEmpty()
                      ? cell->data(QVUXPCComponentDelegate::kValueRole).toString()
                      : QString());
    }
    items += extraItems_;
    // Only trailing blanks go, since a blank in the middle holds the place of its dimension: x,
    // blank, z followed by six blanks becomes x,,z.
    while (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();
    // Stored before the parameter is changed, so that onComponentListParamChanged recognises the
    // value as its own.
    componentListValue_ = items.join(',');
    if (componentList_) {
        componentList_->changeParameterValueFromUserInput(componentListValue_);
        componentList_->updateFromParameter();
    }
}

void QVUXOraclePointCloudController::dropRead()
{
    if (!read_)
        return;
    // read_ is emptied before the abort, so no report from this command can pass the check in
    // loadPreview any more. The local pointer keeps the command alive meanwhile.
    const QSharedPointer<QVUXReadAttributesCommand> running = std::exchange(read_, {});
    disconnect(running.get(), nullptr, this, nullptr);
    running->abort();
}

void QVUXOraclePointCloudController::updatePreview()
{
    if (!loadingStack_)
        return;
    // The old read goes first, so that its points cannot fill the preview of a newly chosen table.
    dropRead();
    previewModel_->clear();
    loadingStack_->loadStarted(tr("Fetching point cloud data..."));

    QString format, dataset;
    QStringList directives, parameters;
    if (!preparePreviewRead(format, dataset, directives, parameters)) {
        loadingStack_->noDataLoaded(tr("No tables specified"));
        return;
    }
    read_ = QSharedPointer<QVUXReadAttributesCommand>::create();
    read_->setFormat(format);
    read_->setDataset(dataset);
    read_->setDirectives(directives);
    read_->setParameters(parameters);
    // One feature is enough, because it carries all the previewed points as attributes.
    read_->setFeatureLimit(1);
    // A queued call already posted can still arrive after dropRead has disconnected the command;
    // loadPreview therefore compares the sender with read_.
    connect(read_.get(), &QVUXReaderCommand::readFinished, this,
            &QVUXOraclePointCloudController::loadPreview, Qt::QueuedConnection);
    QVUXCommandDispatcher::instance()->postCommand(read_, QUuid());
}

// Returns false when there is no reader, dataset or table to read from. The output arguments may
// be partly filled by then, so they count only when the result is true.
bool QVUXOraclePointCloudController::preparePreviewRead(QString &format, QString &dataset,
                                                        QStringList &directives,
                                                        QStringList &parameters) const
{
    auto *tables = qobject_cast<QVUXInputDatasetParameter *>(tableList_.data());
    const auto *reader =
        tables ? tables->definition().choiceSettings.getIf<ui::param::def::ReaderValueSettings>()
               : nullptr;
    if (!reader)
        return false;
    QStringList settings;
    QString sourceName;
    QVUXInputDatasetParameter::ResolveOptions options(
        QVUXInputDatasetParameter::ResolveOption::Unpack);
    tables->resolveConnectionString(*reader, settings, sourceName, options);
    // The resolved list starts with the dataset; what is left after taking it are the reader's
    // settings.
    dataset = settings.isEmpty() ? QString() : settings.takeFirst();
    if (dataset.isEmpty())
        return false;

    settings << "GET_POINTS_AS_ATTRIBUTES"
             << "YES";
    format = "ORACLEPOINTCLOUD";
    parameters = settings;
    // The directives are built before the table is added, so IDs reaches the reader through the
    // parameters alone.
    directives = QStringList{"RUNTIME_MACROS", QVUXListToString(settings, ",")};
    // The preview reads only the first entry of the list: A B gives A. Splitting an empty value
    // still yields one empty string, so first() is valid and the check below catches it.
    const QString table = tables->parameter()->value().split(' ').first();
    if (table.isEmpty())
        return false;
    parameters << "IDs" << table;
    return true;
}

void QVUXOraclePointCloudController::loadPreview()
{
    // Only the current read reports; one that was replaced was let go first.
    if (!read_ || sender() != read_.get())
        return;
    const QList<QVUXReadFeatureCommand::Feature> features = read_->features();
    if (read_->status() != kStatusSuccess || features.isEmpty()) {
        loadingStack_->noDataLoaded(tr("Could not load preview data"));
        return;
    }
    const QVUXReadFeatureCommand::Feature &first = features.first();
    // Text that is not a number converts to 0, and negative counts are raised to 0, so a feature
    // without usable counts gives an empty table.
    const int columns = qMax(0, first.value("_num_dimensions").toInt());
    // A report of 250 points gives 100 rows, one of 40 gives 40.
    const int rows = qBound(0, first.value("_num_points").toInt(), kMaxPreviewRows);

    previewModel_->clear();
    QStringList headers;
    for (int column = 0; column < columns; ++column)
        headers << QString::number(column + 1);
    previewModel_->setHorizontalHeaderLabels(headers);
    for (int point = 0; point < rows; ++point) {
        QList<QStandardItem *> cells;
        for (int column = 0; column < columns; ++column) {
            // The attribute names count from 0, point first and dimension second, while the
            // headers count from 1. The first point's value under header 3 is _points{0}{2}.
            auto *cell =
                new QStandardItem(first.value(QString("_points{%1}{%2}").arg(point).arg(column)));
            cell->setEditable(false);
            cells << cell;
        }
        previewModel_->appendRow(cells);
    }
    previewView_->resizeColumnsToContents();
    previewView_->resizeRowsToContents();
    loadingStack_->dataLoaded();
    // Releases the finished command, so a later updatePreview has nothing to abort.
    read_.reset();
}
