/*
 * Keeps a two-column table and the COMPONENT_MAP parameter in step, in both directions. A new
 * parameter value is parsed into rows by onComponentMapParamChanged; edits, removals and an
 * accepted form go back through updateComponentMapParam, which joins the complete rows into one
 * text. Added rows and changed components get a proposed element name on the way. Two members stop
 * the directions from chasing each other: updating_ silences the table's slots while code fills
 * the cells, and componentMapValue_ holds the last text so that its echo is recognised.
 */
#include "controllers/pointcloud/QVUXE57DestController.h"

#include "controllers/pointcloud/E57ComponentMap.h"
#include "controllers/pointcloud/QVUXPCComponentDelegate.h"
#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/controller/QVUXControllerFactory.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/Qapt.h"
#include "platform/formats/E57Elements.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/delegates/QVUXStyledItemDelegate.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QGridLayout>
#include <QStandardItemModel>

namespace {

const QVUXControllerFactoryImp<QVUXE57DestController> factory("e57_out");

// The table puts the component first, while the parameter's text puts the element first;
// updateComponentMapParam swaps them when it writes.
constexpr int kComponentColumn = 0;
constexpr int kElementColumn = 1;
constexpr int kValueRole = QVUXPCComponentDelegate::kValueRole;

} // namespace

QString QVUXE57DestController::defaultElementName(const QString &component)
{
    return vuxe57::usualElement(component);
}

void QVUXE57DestController::initQueryView(QVUXQueryView *view)
{
    model_ = new QStandardItemModel(0, 2, view);
    model_->setHorizontalHeaderLabels({tr("Component"), tr("Element Name")});
    table_ = new QVUXTableWidget("Component_Map", view);
    table_->setModel(model_);
    table_->setAddRemoveButtonsVisible(true);
    table_->setMoveButtonsVisible(true);
    components_ = new QVUXPCComponentDelegate(0, table_);
    table_->tableView()->setItemDelegateForColumn(kComponentColumn, components_);
    table_->tableView()->setItemDelegateForColumn(kElementColumn,
                                                  new QVUXStyledItemDelegate(table_));

    componentMap_ = view->parameterNamed("COMPONENT_MAP");
    auto *group = qobject_cast<QVUXParameterGroup *>(view->parameterNamed("COMPONENT_MAP_GROUP"));
    if (!componentMap_ || !group) {
        // Without them the form keeps the parameter's own editor.
        table_->hide();
        return;
    }
    group->forceExpandable(true);
    group->getGroupLayout().addWidget(table_, 1, 0);
    componentMap_->hide();
    if (componentMap_->label())
        componentMap_->label()->hide();

    connect(componentMap_, &QVUXParameter::valueChanged, this,
            &QVUXE57DestController::onComponentMapParamChanged);
    connect(components_, &QVUXStyledItemDelegate::modelSet, this,
            &QVUXE57DestController::onPCComponentItemChange);
    connect(model_, &QStandardItemModel::dataChanged, this,
            &QVUXE57DestController::updateComponentMapParam);
    // Removing a row emits no dataChanged, so it needs a connection of its own.
    connect(model_, &QStandardItemModel::rowsRemoved, this,
            &QVUXE57DestController::updateComponentMapParam);
    connect(model_, &QStandardItemModel::rowsInserted, this, &QVUXE57DestController::onRowAdded);
    connect(this, &QVUXController::queryAccepted, this,
            &QVUXE57DestController::updateComponentMapParam);

    // valueChanged reports later changes only, so the value already there is loaded by hand. An
    // empty one equals the initial componentMapValue_ and leaves the table empty.
    onComponentMapParamChanged(componentMap_->parameter()->value());
    view->updateLimitHeight();
}

// The cell's text is the label that the user sees; the value role holds the name that goes into
// the parameter.
void QVUXE57DestController::setComponent(int row, const QString &label, const QString &value)
{
    QStandardItem *cell = model_->item(row, kComponentColumn);
    cell->setText(label);
    cell->setData(value, kValueRole);
}

void QVUXE57DestController::onComponentMapParamChanged(const QString &value)
{
    // updateComponentMapParam stores its text before handing it over, so the change signal that it
    // causes ends here instead of rebuilding the table under the user.
    if (value == componentMapValue_)
        return;
    // Without this, removing the old rows would write a half-empty map back, and onRowAdded would
    // overwrite the element names being loaded.
    updating_ = true;
    model_->removeRows(0, model_->rowCount());
    const auto &choices = components_->componentChoices();
    for (const auto &[element, component] : readE57ComponentMap(value)) {
        model_->appendRow({new QStandardItem, new QStandardItem(element)});
        // A component that the delegate does not list is kept, with its raw name serving as label
        // too.
        const int choice = choices.values.indexOf(component);
        setComponent(model_->rowCount() - 1, choice >= 0 ? choices.labels.at(choice) : component,
                     component);
    }
    updating_ = false;
    componentMapValue_ = value;
    // Writes the map back in normal form, so a repeated element or an incomplete pair in the
    // loaded text disappears from the parameter too.
    updateComponentMapParam();
}

void QVUXE57DestController::updateComponentMapParam()
{
    if (updating_ || !componentMap_)
        return;
    // The cells created and marked below emit dataChanged, which would call this method again.
    updating_ = true;
    QStringList pairs;
    for (int row = 0; row < model_->rowCount(); ++row) {
        for (const int column : {kComponentColumn, kElementColumn}) {
            if (!model_->item(row, column))
                model_->setItem(row, column, new QStandardItem);
        }
        QStandardItem *componentCell = model_->item(row, kComponentColumn);
        QStandardItem *elementCell = model_->item(row, kElementColumn);
        const QString component = componentCell->text();
        const QString element = elementCell->text();
        // A wholly blank row is neither marked nor written. A half-filled row gets its empty cell
        // marked invalid and stays out of the map until it is complete.
        if (component.isEmpty() && element.isEmpty())
            continue;
        componentCell->setData(!component.isEmpty(), ItemRole::Valid);
        elementCell->setData(!element.isEmpty(), ItemRole::Valid);
        if (!component.isEmpty() && !element.isEmpty()) {
            const QVariant stored = componentCell->data(kValueRole);
            // The stored value wins over the label; the text counts only where no value was ever
            // stored.
            pairs << QVUXQaptEncode(element) << (stored.isValid() ? stored.toString() : component);
        }
    }
    componentMapValue_ = pairs.join(',');
    componentMap_->changeParameterValueFromUserInput(componentMapValue_);
    componentMap_->updateFromParameter();
    updating_ = false;
}

void QVUXE57DestController::onRowAdded(const QModelIndex &, int start, int end)
{
    // Rows that onComponentMapParamChanged appends bring their own names and need no proposal.
    if (updating_ || start > end)
        return;
    const auto &choices = components_->componentChoices();
    for (int row = start; row <= end; ++row) {
        for (const int column : {kComponentColumn, kElementColumn}) {
            if (!model_->item(row, column))
                model_->setItem(row, column, new QStandardItem);
        }
        // A row that arrives with a component keeps it; a blank one gets the first component that
        // no other row uses, or none when they are used up.
        if (model_->item(row, kComponentColumn)->text().isEmpty()) {
            const int choice = components_->firstUnusedComponent(model_, kComponentColumn);
            if (choice >= 0)
                setComponent(row, choices.labels.at(choice), choices.values.at(choice));
        }
        model_->item(row, kElementColumn)
            ->setText(defaultElementName(
                model_->item(row, kComponentColumn)->data(kValueRole).toString()));
    }
}

// The element name follows the component only while it is empty or still the usual name of the old
// component. If the new component has no usual element, the name becomes empty, and
// updateComponentMapParam then marks the cell invalid.
void QVUXE57DestController::onPCComponentItemChange(const QModelIndex &index,
                                                    const QString &oldValue,
                                                    const QString &newValue)
{
    QStandardItem *element = model_->item(index.row(), kElementColumn);
    if (!element)
        return;
    const QString current = element->text();
    // A name that the user typed stays.
    if (current.isEmpty() || current == defaultElementName(components_->componentValue(oldValue)))
        element->setText(defaultElementName(components_->componentValue(newValue)));
}
