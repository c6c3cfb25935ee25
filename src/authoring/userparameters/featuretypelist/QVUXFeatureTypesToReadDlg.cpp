/*
 * Lets the user edit a list of feature types and the parameter that publishes it, keeping the
 * list, its validation and the default value widget in step. Edits to the rows end in
 * updateModel(), which validates, refreshes the cell choices and rebuilds the default value; bulk
 * changes go through changeList(), so that this happens once. The two check boxes decide how the
 * rows are read: as a fixed list, with or without display names, or not at all when the list is
 * dynamic. The configuration text made from that state feeds the default value parameter and also
 * serves to detect changes.
 */
#include "authoring/userparameters/featuretypelist/QVUXFeatureTypesToReadDlg.h"

#include "authoring/userparameters/config/TypeConfiguration.h"
#include "authoring/userparameters/featuretypelist/FeatureTypeListModel.h"
#include "authoring/userparameters/featuretypelist/QVUXFeatureTypesToReadDlgValidator.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXStackedParameter.h"
#include "platform/core/Lists.h"
#include "platform/core/Qapt.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/delegates/QVUXChoiceDelegate.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"
#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace ui::param;
using enum FeatureTypeListModel::Column;
using Entry = FeatureTypeListModel::Entry;

namespace {

// The type doubles as the parameter's name, which is how updateDefaultValue() finds it again with
// parameterByName().
model::Parameter *addListParameter(model::Form &form, const QString &type, const QString &config)
{
    return form.addParameter(type, type, {}, config, def::guitype::Flag::Optional);
}

/// The value of \a from, as \a to stores the same feature types.
QString carriedValue(const model::Parameter &from, const model::Parameter &to)
{
    // With the same encoding on both sides the text is taken over untouched. Otherwise it is split
    // first and converted item by item, so that a character brought out by decoding cannot be
    // mistaken for a separator.
    if (from.encodedOrPartsEncoded() == to.encodedOrPartsEncoded())
        return from.value();
    QStringList items = QVUXStringToList(from.value(), " ", QVUXSplitOption::SkipEmptyItems);
    for (QString &item : items)
        item = to.encodedOrPartsEncoded() ? QVUXQaptEncode(item) : QVUXQaptDecode(item);
    return QVUXListToString(items, " ");
}

QStringList withoutDuplicates(QStringList list)
{
    list.removeDuplicates();
    return list;
}

} // namespace

// The validator is built from model_ and table_, so both must stay declared ahead of it in the
// class. The steps in the body depend on their order too: the list group creates the table setup
// and menu actions that later calls use, and the rows must be loaded before the parameter group
// takes its configuration from them.
QVUXFeatureTypesToReadDlg::QVUXFeatureTypesToReadDlg(const Setup &setup, QWidget *parent)
    : QVUXDialog("lmh_ft_to_read", parent)
    , setup_(setup)
    , macros_(withAllTableNames(setup.runtimeMacros))
    , model_(new FeatureTypeListModel(this))
    , fixedListCheck_(new QVUXCheckBox("qcbFixedList", tr("Fixed List"), this))
    , aliasCheck_(new QVUXCheckBox("AddAlias", tr("&Use Alternate Display Name"), this))
    , table_(new QVUXTableWidget(this))
    , displayNameDelegate_(new QVUXChoiceDelegate(this))
    , featureTypeDelegate_(new QVUXChoiceDelegate(this))
    , listValidator_(new QVUXFeatureTypesToReadDlgValidator(model_, table_->tableView(), this))
{
    setWindowTitle(tr("Modify Feature Types List"));
    validatedFields()->add(listValidator_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createListGroup(), 1);
    // Runs while form_ is still null, so updateModel() leaves the default value alone this time;
    // the call of updateListBehaviour() below makes up for it.
    loadOriginalList();
    if (!setup.hideParameterDefinition)
        layout->addWidget(createParameterGroup());
    QVUXEnableWhenValid(addButtonRow(layout)->button(QDialogButtonBox::Ok), validatedFields());

    updateListBehaviour();
    // The state that "Revert all changes" is measured against. It is taken once the rows and check
    // boxes are set, so an untouched dialog compares equal.
    initialConfig_ = createCfgStringFromModel();
    table_->tableView()->setFocus();
    // Left to itself, Qt keeps to two thirds of a small screen, at the table's expense.
    resize(sizeHint());

    using Self = QVUXFeatureTypesToReadDlg;
    // Connected last, because setting the check boxes earlier would run these slots. Checking the
    // fixed list box while the model is still empty would even start an import from the
    // constructor.
    connect(fixedListCheck_, &QCheckBox::toggled, this, &Self::onModeChanged);
    connect(aliasCheck_, &QCheckBox::toggled, this, &Self::onDisplayNamesToggled);
    connect(model_, &QAbstractItemModel::dataChanged, this, &Self::updateModel);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &Self::updateModel);
}

QGroupBox *QVUXFeatureTypesToReadDlg::createListGroup()
{
    fixedListCheck_->setEnabled(setup_.modeSelectable);
    fixedListCheck_->setChecked(!setup_.dynamic);
    aliasCheck_->setChecked(setup_.useDisplayNames);
    setupTable();

    auto *checks = new QHBoxLayout;
    checks->addWidget(fixedListCheck_);
    checks->addWidget(aliasCheck_);
    checks->addStretch(1);
    // With the definition hidden, display names are offered only if the caller already uses them.
    if (setup_.hideParameterDefinition && !setup_.useDisplayNames)
        aliasCheck_->hide();

    auto *group = new QGroupBox(tr("Feature Type List"), this);
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(checks);
    layout->addWidget(table_);
    return group;
}

void QVUXFeatureTypesToReadDlg::setupTable()
{
    // The view works on a sorting proxy, whereas the rest of the class reads and changes model_
    // directly.
    table_->setModel(model_, new QVUXNaturalSortProxyModel(this));
    table_->addButton(createListButton());
    displayNameDelegate_->setEditable(true);
    featureTypeDelegate_->setEditable(true);
    // The validator alone knows when a cell may stay empty.
    displayNameDelegate_->setOptional(true);
    featureTypeDelegate_->setOptional(true);

    QVUXTableView *view = table_->tableView();
    view->setAlternatingRowColors(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setDragDropMode(QAbstractItemView::InternalMove);
    view->setDragDropOverwriteMode(false);
    view->setSortingEnabled(true);
    // Must follow setSortingEnabled(), which turns the indicator on.
    view->horizontalHeader()->setSortIndicatorShown(false);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Only this column gets its delegate here. That of the feature type column depends on whether
    // display names are shown, so showDisplayNames() sets it.
    view->setItemDelegateForColumn(DisplayNameColumn, displayNameDelegate_);
}

QPushButton *QVUXFeatureTypesToReadDlg::createListButton()
{
    using Self = QVUXFeatureTypesToReadDlg;
    auto *button = new QVUXPushButton("ImportListButton", tr("&List..."), this);
    auto *menu = new QMenu(button);
    sortByAliasAction_ = menu->addAction(tr("S&ort By Display Name"), this, &Self::sortByAlias);
    menu->addAction(tr("&Sort By Feature Type"), this, &Self::sortByFt);
    menu->addSeparator();
    menu->addAction(tr("Add from &current dataset..."), this, &Self::importFromCurrentDataset);
    menu->addAction(tr("Add from &another dataset..."), this, &Self::importFromDifferentDataset);
    menu->addSeparator();
    revertToWorkspaceAction_ =
        menu->addAction(tr("Revert to workspace list"), this, &Self::revertToWorkspaceList);
    revertAllAction_ =
        menu->addAction(tr("&Revert all changes"), this, &Self::revertToOriginalList);
    // The revert actions are enabled or disabled when the menu opens, which spares every edit the
    // comparison.
    connect(menu, &QMenu::aboutToShow, this, &Self::updateListActionButtonMenu);
    button->setMenu(menu);
    // Push buttons in a dialog are auto-default, so Enter could otherwise open this menu.
    button->setAutoDefault(false);
    return button;
}

QGroupBox *QVUXFeatureTypesToReadDlg::createParameterGroup()
{
    auto *group = new QGroupBox(tr("Parameter Definition"), this);
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    // As a younger child than the group, the form outlives its widgets.
    form_ = new model::Form(nullptr, this);
    // The first parameter only has to match how the caller's default value is stored. For example,
    // with encoded set its type is FEATURE_TYPES_ENCODED. The next updateDefaultValue() moves the
    // value on to the type that suits the list, converting the items if needed.
    const QString type = userparameters::withSuffixes("FEATURE_TYPES", false, setup_.encoded);
    addListParameter(*form_, type, createCfgStringFromModel())->setValue(setup_.defaultValue);
    // Built after the parameter was added, as updateDefaultValue() relies on the stack having a
    // current one.
    defaultValueStack_ = new QVUXStackedParameter(form_, group);

    nameEdit_ = new QVUXLineEdit("ParameterName", group);
    nameEdit_->setText(setup_.parameterName);
    nameEdit_->registerValidator(validatedFields());
    promptEdit_ = new QVUXLineEdit("ParameterPrompt", group);
    promptEdit_->setText(setup_.parameterPrompt);
    promptEdit_->registerValidator(validatedFields());
    validatedFields()->add(defaultValueStack_->validator());

    auto *layout = new QFormLayout(group);
    layout->setLabelAlignment(Qt::AlignRight);
    layout->addRow(tr("Name:"), nameEdit_);
    layout->addRow(tr("Prompt:"), promptEdit_);
    layout->addRow(tr("Default Value:"), defaultValueStack_);
    return group;
}

QVUXFeatureTypesToReadDlg::FeatureTypeList QVUXFeatureTypesToReadDlg::baseList() const
{
    FeatureTypeList list;
    // A feature type listed in two rows gives two items of the multi-hash. With display names
    // switched off the names are returned empty, but the model keeps them, so checking the box
    // again brings them back.
    for (const Entry &entry : model_->entries())
        list.insert(entry.featureType, userSpecifiedAlias() ? entry.displayName : QString());
    return list;
}

bool QVUXFeatureTypesToReadDlg::dynamicList() const
{
    return !fixedListCheck_->isChecked();
}

bool QVUXFeatureTypesToReadDlg::userSpecifiedAlias() const
{
    return aliasCheck_->isChecked();
}

std::optional<QString> QVUXFeatureTypesToReadDlg::parameterName() const
{
    return form_ ? std::optional(nameEdit_->text()) : std::nullopt;
}

std::optional<QString> QVUXFeatureTypesToReadDlg::parameterPrompt() const
{
    return form_ ? std::optional(promptEdit_->text()) : std::nullopt;
}

std::optional<QString> QVUXFeatureTypesToReadDlg::selectedValue() const
{
    // This is the value of the parameter on show, in the encoding of the type chosen by
    // defaultValueType(), which can differ from that of the default value passed in.
    return form_ ? std::optional(defaultValueStack_->currentValue()) : std::nullopt;
}

void QVUXFeatureTypesToReadDlg::onModeChanged()
{
    updateListBehaviour();
    // A fixed list without rows offers nothing, so the user is taken straight to the import. If
    // that is cancelled, the list stays fixed and empty.
    if (!dynamicList() && model_->rowCount() == 0)
        importFromCurrentDataset();
}

void QVUXFeatureTypesToReadDlg::onDisplayNamesToggled(bool on)
{
    if (on) {
        // Filling the names of 100 rows would otherwise run updateModel() 100 times. The guard has
        // to end before updateListBehaviour(), whose own call of updateModel() would return early
        // under it.
        const QScopedValueRollback changing(changingList_, true);
        model_->fillDisplayNames();
    }
    updateListBehaviour();
}

void QVUXFeatureTypesToReadDlg::updateListBehaviour()
{
    // A dynamic list has no use for rows or display names, so both controls are disabled. They
    // keep their contents, and going back to a fixed list restores what was there.
    const bool fixed = !dynamicList();
    table_->setEnabled(fixed);
    aliasCheck_->setEnabled(fixed);

    if (!fixed)
        fixedListCheck_->setToolTip(tr("Check it to make feature types list fixed"));
    else if (setup_.modeSelectable)
        fixedListCheck_->setToolTip(tr("Uncheck it to make feature types list dynamic"));
    else
        fixedListCheck_->setToolTip(tr("Enabling feature type merge will enable this option"));
    if (fixed)
        aliasCheck_->setToolTip(userSpecifiedAlias()
                                    ? tr("Uncheck to remove aliases from the feature types")
                                    : tr("Check it to add an alias to the feature types"));

    showDisplayNames(userSpecifiedAlias());
    updateModel();
}

void QVUXFeatureTypesToReadDlg::showDisplayNames(bool show)
{
    QVUXTableView *view = table_->tableView();
    view->setColumnHidden(DisplayNameColumn, !show);
    view->horizontalHeader()->setVisible(show);
    // A null delegate returns the column to the view's default one.
    view->setItemDelegateForColumn(FeatureTypeColumn, show ? featureTypeDelegate_ : nullptr);
    sortByAliasAction_->setVisible(show);
}

void QVUXFeatureTypesToReadDlg::updateListActionButtonMenu()
{
    // Compares whole configuration texts, so a change of mode, of display names or of row order
    // counts as well as one of feature types.
    revertAllAction_->setEnabled(createCfgStringFromModel() != initialConfig_);
    revertToWorkspaceAction_->setEnabled(model_->texts(FeatureTypeColumn) != setup_.workspaceList);
}

void QVUXFeatureTypesToReadDlg::changeList(const std::function<void()> &change)
{
    {
        // The inner block ends the guard before updateModel() is called, which would do nothing
        // while changingList_ is set.
        const QScopedValueRollback changing(changingList_, true);
        change();
    }
    sortByShownName();
    updateModel();
}

void QVUXFeatureTypesToReadDlg::updateModel()
{
    if (changingList_)
        return;
    listValidator_->validate();
    // Several rows may share a text, which should be offered once.
    displayNameDelegate_->setChoices(withoutDuplicates(model_->texts(DisplayNameColumn)));
    featureTypeDelegate_->setChoices(withoutDuplicates(model_->texts(FeatureTypeColumn)));
    if (form_)
        updateDefaultValue();
}

void QVUXFeatureTypesToReadDlg::sortByAlias()
{
    table_->tableView()->sortByColumn(DisplayNameColumn, Qt::AscendingOrder);
}

void QVUXFeatureTypesToReadDlg::sortByFt()
{
    table_->tableView()->sortByColumn(FeatureTypeColumn, Qt::AscendingOrder);
}

void QVUXFeatureTypesToReadDlg::sortByShownName()
{
    // Sorts by the leftmost visible column, since the display names are hidden when they are not
    // in use.
    if (userSpecifiedAlias())
        sortByAlias();
    else
        sortByFt();
}

void QVUXFeatureTypesToReadDlg::loadOriginalList()
{
    // Sorted, as the order of a hash differs from run to run.
    QStringList featureTypes = setup_.list.uniqueKeys();
    QVUXSortStringList(featureTypes);
    QList<Entry> entries;
    for (const QString &featureType : std::as_const(featureTypes)) {
        // Yields one row for each display name: a feature type stored with "A" and "B" gives two
        // rows.
        for (const QString &displayName : setup_.list.values(featureType))
            entries.append({featureType, displayName});
    }
    changeList([&] {
        model_->setRowCount(0);
        model_->appendEntries(entries);
    });
}

void QVUXFeatureTypesToReadDlg::revertToOriginalList()
{
    // Has to come first. Checking the box fills empty display names, which must hit the rows about
    // to be replaced and not the original ones; the sorting in changeList() also depends on it.
    aliasCheck_->setChecked(setup_.useDisplayNames);
    loadOriginalList();
}

void QVUXFeatureTypesToReadDlg::revertToWorkspaceList()
{
    // Read before the rows are cleared, so that display names survive. If Road is shown as
    // "Streets" and the workspace holds Road and Rail, Road keeps "Streets" and Rail gets an empty
    // name.
    const FeatureTypeList current = baseList();
    QList<Entry> entries;
    for (const QString &featureType : withoutDuplicates(setup_.workspaceList))
        entries.append({featureType, current.value(featureType)});
    changeList([&] {
        model_->setRowCount(0);
        model_->appendEntries(entries);
    });
}

QString QVUXFeatureTypesToReadDlg::createCfgStringFromModel() const
{
    // A dynamic list is described by its source instead of its rows: the encoded dataset, the
    // format and macros_, joined by commas.
    if (dynamicList())
        return QVUXQaptEncode(setup_.dataset) + ",_FORMAT_OVERRIDE_," + setup_.format + ','
               + macros_;

    QString config;
    QString separator;
    for (const Entry &entry : model_->entries()) {
        if (!userSpecifiedAlias())
            config += separator + QVUXQaptEncode(entry.featureType);
        else if (!entry.displayName.isEmpty())
            config += separator + userparameters::lookupEntry(entry.displayName, entry.featureType);
        separator = "%";
    }
    return config;
}

QString QVUXFeatureTypesToReadDlg::defaultValueType() const
{
    // Each answer is also the name of a parameter in form_, added when first needed and reused
    // when the user switches back.
    if (dynamicList())
        return "FEATURE_TYPES";
    return userSpecifiedAlias() ? QString("LOOKUP_LISTBOX") : QString("LISTBOX_ENCODED");
}

/// Shows the widget that suits the list, with the feature types that were selected before.
void QVUXFeatureTypesToReadDlg::updateDefaultValue()
{
    const QString type = defaultValueType();
    const QString config = createCfgStringFromModel();
    model::Parameter *parameter = form_->parameterByName(type);
    if (!parameter)
        parameter = addListParameter(*form_, type, config);

    // Read before the parameter is changed, because it may be the very one on show. Going from a
    // fixed list without display names to a dynamic one, it takes the value from LISTBOX_ENCODED
    // to FEATURE_TYPES.
    const QString value =
        carriedValue(*defaultValueStack_->currentParameter()->parameter(), *parameter);
    parameter->setConfigString(config);
    parameter->setValue(value);
    defaultValueStack_->addParameter(parameter, true)->updateFromParameter();
}
