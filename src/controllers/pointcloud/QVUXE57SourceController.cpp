/*
 * Fills the E57 reader's component table from a background read of the dataset. Showing the form
 * posts a schema read; its result gives the element names and suggested components, which are
 * merged with the parameter's value, laid out as rows and written to the parameter. Table edits
 * then pass through updateComponentMapParam, which looks for components used twice and sets the
 * validator's verdict. The element cells share rowNames_ with the controller, so that list and the
 * rows must be built in the same order. updating_ keeps the controller's own writes from coming
 * back as edits.
 */
#include "controllers/pointcloud/QVUXE57SourceController.h"

#include "controllers/pointcloud/QVUXPCComponentDelegate.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/tables/ParameterTableDataHandler.h"
#include "paramwidgets/tables/ParameterTableWidget.h"
#include "paramwidgets/tables/QVUXParameterGuiLineTable.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"
#include "platform/widgets/waiting/QVUXProgressOverlayer.h"
#include "util/QuotedLists.h"

#include <QFileInfo>
#include <QSet>
#include <QStandardItemModel>
#include <QUuid>

namespace {

const QVUXControllerFactoryImp<QVUXE57SourceController> factory("e57_in");

constexpr int kElementColumn = 0;
constexpr int kComponentColumn = 1;
constexpr int kValueRole = QVUXPCComponentDelegate::kValueRole;
constexpr char kSuggestedMap[] = "_suggested_component_map";
constexpr char kElementName[] = "_element_name";

} // namespace

QVUXE57ElementItem::QVUXE57ElementItem(std::shared_ptr<const QStringList> names)
    : names_(std::move(names))
{}

QVariant QVUXE57ElementItem::data(int role) const
{
    // The text itself stays as the value holds it, encoded.
    if (role != Qt::DisplayRole || column() != kElementColumn)
        return QStandardItem::data(role);
    // The qualified call reads the stored text directly and so does not recurse into this
    // override.
    const QString own = QStandardItem::data(Qt::EditRole).toString();
    const int at = row();
    // The listed name counts only if its encoded form equals the cell's text. If the list and the
    // rows are out of step, or the item is in no model and row() is -1, the cell decodes its own
    // text instead of showing another row's name.
    if (names_ && at >= 0 && at < names_->size() && QVUXQaptEncode(names_->at(at)) == own)
        return names_->at(at);
    return QVUXQaptDecode(own);
}

// The model clones its prototype when it has to create a cell; without this override such cells
// would be plain items that show encoded names.
QStandardItem *QVUXE57ElementItem::clone() const
{
    return new QVUXE57ElementItem(names_);
}

QVUXE57SourceController::QVUXE57SourceController() = default;

QVUXE57SourceController::~QVUXE57SourceController()
{
    dropRead();
}

// updateComponentMapParam uses validator_ unchecked, so this has to run before the table's signals
// can arrive.
void QVUXE57SourceController::initForm(ui::param::model::Form &)
{
    // Added before the widgets make theirs, so that the form gives this reason before the
    // table's own for the cells that it marks.
    validator_ = new QVUXComponentMapValidator(this);
    view()->validator()->add(validator_);
}

void QVUXE57SourceController::initQueryView(QVUXQueryView *view)
{
    componentMap_ =
        qobject_cast<QVUXParameterGuiLineTable *>(view->parameterNamed("COMPONENT_MAP"));
    // A user's own format file may lack the table; the form then works without its help.
    if (!componentMap_ || !componentMap_->parameterTableWidget())
        return;
    model_ = componentMap_->parameterDataHandler()->model();
    model_->setItemPrototype(new QVUXE57ElementItem(rowNames_));
    // The rows loaded already show their names decoded too.
    for (int row = 0; row < model_->rowCount(); ++row) {
        auto *cell = new QVUXE57ElementItem(rowNames_);
        // The stored text is copied first because setItem deletes the cell that it replaces.
        if (const QStandardItem *loaded = model_->item(row, kElementColumn))
            cell->setData(loaded->data(Qt::EditRole), Qt::EditRole);
        cell->setEditable(false);
        model_->setItem(row, kElementColumn, cell);
    }
    table_ = componentMap_->parameterTableWidget()->tableWidget();
    components_ = new QVUXPCComponentDelegate(0, table_);
    table_->tableView()->setItemDelegateForColumn(kComponentColumn, components_);
    overlay_ = new QVUXProgressOverlayer(table_, this);

    connect(model_, &QStandardItemModel::dataChanged, this,
            &QVUXE57SourceController::updateComponentMapParam);
    connect(componentMap_, &QVUXParameter::valueChanged, this,
            &QVUXE57SourceController::onComponentMapParamChanged);
    // This connection comes last, so onQueryViewShown runs only on forms where the table and
    // overlay_ exist. Being queued, it waits for the event loop.
    connect(view, &QVUXQueryView::shown, this, &QVUXE57SourceController::onQueryViewShown,
            Qt::QueuedConnection);
}

QString QVUXE57SourceController::dataset() const
{
    return form()->toDict().value("DATASET");
}

void QVUXE57SourceController::onQueryViewShown()
{
    const QStringList paths = QVUXPathSplitter(dataset());
    if (paths.isEmpty()) {
        overlay_->showOverlay(tr("No dataset specified."), false);
        return;
    }
    overlay_->showOverlay(tr("Finding available element names in dataset..."), true);
    QString macros = "_GET_ELEMENTS_AS_ATTRIBUTES,YES";
    // The first path becomes the command's dataset, and the others travel in the macros. With
    // paths a, b and c, the read opens a and the macros name b and c.
    QVUXAppendExtraDatasetsToMacros(paths.mid(1), macros);

    dropRead();
    read_ = QSharedPointer<QVUXReadAllSchemaCommand>::create();
    read_->setFormat("E57");
    read_->setDataset(paths.first());
    read_->setDirectives({"RUNTIME_MACROS", macros});
    read_->setParameters(QVUXSplitQuotedList(macros));
    read_->setAttributeNames({kSuggestedMap});
    read_->setListAttributeNames({kElementName});
    connect(read_.get(), &QVUXReadAllSchemaCommand::resultReady, this,
            &QVUXE57SourceController::onElementNamesRead);
    QVUXCommandDispatcher::instance()->postCommand(read_, QUuid());
}

// Clearing read_ and disconnecting come before abort(), so a signal sent during the abort finds no
// receiver here. The local pointer keeps the command alive until the call returns.
void QVUXE57SourceController::dropRead()
{
    if (!read_)
        return;
    const auto read = std::exchange(read_, {});
    disconnect(read.get(), nullptr, this, nullptr);
    read->abort();
}

void QVUXE57SourceController::onElementNamesRead(
    const QList<QVUXReadAllSchemaCommandSchema> &schemas)
{
    if (!read_ || sender() != read_.get())
        return;
    // Taking the command out of read_ marks the read as done, while the local pointer keeps its
    // status, error and dataset usable below.
    const auto read = std::exchange(read_, {});
    if (read->status() != kStatusSuccess) {
        // The table is narrow: the file's name says enough of where.
        const QString why =
            read->firstError().replace(read->dataset(), QFileInfo(read->dataset()).fileName());
        // A failed read returns before the lists are cleared, so the names and suggestions of an
        // earlier read remain.
        overlay_->showOverlay(why.isEmpty() ? tr("The dataset could not be read.")
                                            : tr("The dataset could not be read: %1").arg(why),
                              false);
        return;
    }

    elementNames_.clear();
    suggestedPairs_.clear();
    QSet<QString> seen;
    for (const QVUXReadAllSchemaCommandSchema &schema : schemas) {
        const E57ComponentPairs suggestion =
            readE57ComponentMap(schema.attributeValues.value(kSuggestedMap));
        for (const QString &name : schema.listAttributeValues.value(kElementName)) {
            // An element found in several schemas gets one row, at its first place and with the
            // suggestion of that first schema. Schemas with a, b and then b, c give a, b, c.
            if (seen.contains(name))
                continue;
            seen << name;
            elementNames_ << name;
            if (const QString component = e57ComponentOf(suggestion, name); !component.isEmpty())
                suggestedPairs_.append({name, component});
        }
    }
    if (elementNames_.isEmpty()) {
        overlay_->showOverlay(tr("Dataset does not contain elements"), false);
        return;
    }
    // Goes through the same path as a change of the parameter, so an empty map takes the
    // suggestions just collected and a filled one keeps its own pairs.
    onComponentMapParamChanged(componentMap_->parameter()->value());
    overlay_->hideOverlay();
}

void QVUXE57SourceController::onComponentMapParamChanged(const QString &newValue)
{
    if (updating_ || dataset().isEmpty())
        return;
    // An empty value does not count as unchanged, because it asks for the suggestions again.
    if (!newValue.isEmpty() && newValue == componentMapValue_)
        return;
    applyComponentMap(newValue.isEmpty() ? suggestedPairs_ : readE57ComponentMap(newValue));
}

QString QVUXE57SourceController::layOut(const E57ComponentPairs &pairs)
{
    // The list is emptied in place rather than replaced, since the element cells hold a pointer to
    // this very object.
    rowNames_->clear();
    QStringList rows;
    const auto addRow = [&](const QString &name, const QString &component) {
        rowNames_->append(name);
        rows << QVUXListToSdfString({QVUXQaptEncode(name), component}, ",");
    };
    // Elements without a component get a row too. With a and b read and the pairs b to x and c to
    // y, the rows are a with nothing, b with x, c with y.
    for (const QString &name : qAsConst(elementNames_))
        addRow(name, e57ComponentOf(pairs, name));
    for (const auto &[name, component] : pairs) {
        if (!elementNames_.contains(name))
            addRow(name, component);
    }
    return rows.join(',');
}

void QVUXE57SourceController::applyComponentMap(const E57ComponentPairs &pairs)
{
    componentMapValue_ = layOut(pairs);
    // The slots stay silent while the table takes the new value; the call afterwards checks the
    // finished rows once.
    updating_ = true;
    writeComponentMap();
    updating_ = false;
    updateComponentMapParam();
}

void QVUXE57SourceController::writeComponentMap()
{
    // A user parameter or a condition in its place stays.
    ui::param::model::Parameter *parameter = componentMap_->parameter();
    if (parameter->displayValueType() != ui::param::model::ValueType::Literal
        || parameter->value() == componentMapValue_)
        return;
    parameter->setDisplayValue(componentMapValue_);
    componentMap_->updateFromParameter();
}

void QVUXE57SourceController::updateComponentMapParam()
{
    if (updating_)
        return;
    updating_ = true;
    QStringList duplicates;
    QSet<QString> used;
    QStringList pairs;
    for (int row = 0; row < model_->rowCount(); ++row) {
        for (const int column : {kElementColumn, kComponentColumn}) {
            if (!model_->item(row, column))
                model_->setItem(row, column, new QVUXE57ElementItem(rowNames_));
        }
        // Cells that the model or the loop above created start out editable, so the element column
        // is locked again on each pass.
        model_->item(row, kElementColumn)->setEditable(false);
        QStandardItem *cell = model_->item(row, kComponentColumn);
        // text() goes through the cell's data() and gives the decoded name, which is why it is
        // encoded again when it joins the pairs.
        const QString name = model_->item(row, kElementColumn)->text();
        const QString component = cell->text();
        // The component delegate and firstUnusedComponent look at the value role.
        if (cell->data(kValueRole).toString() != component)
            cell->setData(component, kValueRole);
        // Elements without a component are allowed in any number and do not count as duplicates.
        if (name.isEmpty() || component.isEmpty())
            continue;
        if (used.contains(component))
            duplicates << component;
        used << component;
        pairs << QVUXQaptEncode(name) << component;
    }
    // Marking needs a second pass, since a component's first row is known to be a duplicate only
    // after a later row repeats it. With a to x, b to x and c to y, both a and b are marked and c
    // stays valid.
    for (int row = 0; row < model_->rowCount(); ++row) {
        QStandardItem *cell = model_->item(row, kComponentColumn);
        const bool valid = cell->text().isEmpty() || !duplicates.contains(cell->text());
        // A cell never marked holds an invalid QVariant, which differs from both verdicts, so its
        // first mark is written; later passes touch only cells whose verdict changed.
        if (cell->data(ItemRole::Valid) != QVariant(valid))
            cell->setData(valid, ItemRole::Valid);
    }
    if (duplicates.isEmpty()) {
        validator_->setVerdict(true);
    } else {
        validator_->setVerdict(false,
                               tr("More than one element maps to: %1").arg(duplicates.join(", ")));
        // Rows without a component are not in the pairs, but layOut brings them back from
        // elementNames_.
        componentMapValue_ = layOut(readE57ComponentMap(pairs.join(',')));
        writeComponentMap();
    }
    // Without duplicates the map is the table's own already. Handing it over then could only
    // replace a value that the table is still loading, such as a preset's.
    view()->validator()->validate();
    updating_ = false;
}
