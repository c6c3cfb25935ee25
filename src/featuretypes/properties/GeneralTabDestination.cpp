/*
 * Builds the page on which a writer's feature type gets its name, qualifier, writer, geometry and
 * dynamic schema settings, and copies the edits into a change record. The settings live in a form,
 * and a view built over that form shows them, so the form comes first and outlives the view. The
 * update methods write schema values into the form and queue row visibility, which
 * applyPendingVisibility then carries out in one go. Picking another writer passes through
 * switchWriter, which swaps the parameter form and refills the page while keeping what the user
 * typed. applyChanges finally reads the form, the writer picker and the dynamic group for one
 * schema.
 */
#include "featuretypes/properties/GeneralTabDestination.h"

#include "featuretypes/properties/AttributesToRemoveWidget.h"
#include "featuretypes/properties/FeatureTypeProperties.h"
#include "featuretypes/properties/GeneralTabNames.h"
#include "featuretypes/properties/WriterSelectionWidget.h"
#include "paramform/containers/QVUXParameterGroup.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/choices/QVUXParameterChoice.h"
#include "paramwidgets/lists/QVUXParameterListBox.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/core/Strings.h"
#include "platform/formats/FeatureTypeNames.h"
#include "platform/formats/FormatProperties.h"
#include "platform/formats/FormatUtil.h"
#include "platform/paramdef/IUIContext.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/schema/VUXFormat.h"
#include "platform/schema/VUXGeomTypeMgr.h"
#include "platform/schema/VUXSchema.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "platform/widgets/formats/FormatHelp.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace model = ui::param::model;
namespace def = ui::param::def;
using namespace ftpnames;
using Flag = def::guitype::Flag;
using ValueType = def::ValueType;
using ValueTypes = def::ValueTypes;
using HelpType = model::FormatUtil::HelpContentType;

namespace {

constexpr char kGeneralGroup[] = "general_parameter_group";
// Stands as the single choice when the feature type may hold several geometries; the row is then
// hidden, so the user does not see it.
constexpr char kAllGeometries[] = "<All>";
// Entries with this format name are left out of the geometry choices.
constexpr char kNoMapGeometry[] = "vux_no_map";

// A null format gives an empty name, so two writers can be compared without null checks. Two
// writers of the same format compare equal here even when their keywords differ.
QString shortName(const VUXFormat *format)
{
    return format ? format->format() : QString();
}

// Decides which of the two name parameters is in use and whether the dynamic schema group is
// enabled; a null format counts as not fanning out.
bool fansOut(const VUXFormat *format)
{
    return format && format->supportsFeatureTypeFanout();
}

bool isExpression(const model::Parameter *parameter)
{
    return parameter && parameter->isVariableExpression(false);
}

// The label has no parent yet; it gets one when the layout holding it is added to a group's grid.
QLabel *captionFor(const model::Parameter &parameter, QWidget *buddy)
{
    auto *label = new QLabel(parameter.captionAddColon());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(buddy);
    return label;
}

/// \a geometry of \a from in the terms of \a to, by its generic name.
QString carryGeometry(const QString &geometry, const VUXFormat *from, const VUXFormat *to)
{
    const VUXGeomTypeMgr *fromTypes = from ? from->getGeometryTypeMgr() : nullptr;
    const VUXGeomTypeMgr *toTypes = to ? to->getGeometryTypeMgr() : nullptr;
    // Without type managers on both sides there is no generic name to go through, so the geometry
    // comes back unchanged.
    if (!fromTypes || !toTypes)
        return geometry;
    return toTypes->makeFormatSpecific(fromTypes->makeGeneric(geometry));
}

} // namespace

GeneralTabDestination::GeneralTabDestination(VUXFormat *format, VUXSchema *schema,
                                             def::IUIContext *context, QWidget *parent)
    : GeneralTab(format, schema, context, parent)
    , generalForm_(std::make_unique<model::Form>(context))
    , modeLabels_{{kSchemaFromFirstFeature, tr("Schema From Schema Feature")},
                  {kGeometryFromFirstFeature, tr("First Feature Defines Geometry Type")},
                  {kGeometryFromDefinition, tr("From Schema Definition")}}
{
    // The view is constructed over the form, so the parameters have to exist before it.
    buildGeneralQuery();
    buildGeneralView();
    if (model::Form *parameters = parameterQuery())
        generalForm_->connectQueries(*parameters);
    // Connected ahead of the filling below, unlike the handlers further down, so a disclosure
    // toggle made while the page is being filled already reaches it.
    if (dynamicBox_)
        connect(dynamicBox_, &QVUXDisclosureGroupBox::disclosureToggled, this,
                &GeneralTabDestination::onDynamicDisclosureToggled);

    auto *page = new QVBoxLayout(this);
    page->addWidget(generalView_);
    page->addWidget(stack_);
    page->addStretch();
    validateFields_->add(generalView_->validator());
    fitGeneralView();

    updateLabels();
    // From here the page is filled from the schema. The name and geometry updates only queue which
    // rows show, so applyPendingVisibility has to follow them.
    updateNameParameter(schema_ && schema_->getDynamicSchema());
    selectWriterInPicker();
    // The static choices go in first even for a dynamic schema, because the dynamic branch extends
    // a list that is already there and adds nothing to an empty one.
    updateGeometryParameter(false);
    applyPendingVisibility();
    setDynamicParameters(
        schema_ && schema_->getDynamicSchema() && !schema_->getSchemaReaders().isEmpty(), false);

    // Connected after the filling. Both name widgets are hooked up because a change of writer can
    // swap the one in use; the handler looks at the current one.
    for (QVUXParameter *widget : {plainNameWidget_, expressionNameWidget_, qualifierWidget_}) {
        if (widget && widget->lineEdit())
            connect(widget->lineEdit(), &QLineEdit::editingFinished, this,
                    &GeneralTabDestination::validateFeatureTypeName);
    }
    if (dynamicBox_)
        connect(dynamicBox_, &QGroupBox::toggled, this, &GeneralTabDestination::onDynamicToggled);
    if (writerPicker_)
        connect(writerPicker_, &WriterSelectionWidget::currentIndexChanged, this,
                &GeneralTabDestination::onFormatChanged);
    connect(generalView_, &QVUXQueryView::parameterChanged, this, &GeneralTab::parameterChanged);
}

// Members such as the form are destroyed as soon as this body ends, whereas child widgets would
// wait for the QWidget destructor and so outlive the form they show.
GeneralTabDestination::~GeneralTabDestination()
{
    // The view shows the form's parameters, so it goes first.
    delete generalView_;
}

void GeneralTabDestination::buildGeneralQuery()
{
    // The writer can be chosen only when there is a context and it has no help topic; otherwise
    // the parameter is not created and no picker is made.
    const bool writerChoice = context_ && !context_->getHelpTopic();
    const ValueTypes literal = ValueType::Literal;
    const ValueTypes withUserParameters = ValueType::Literal | ValueType::UserParameter;
    const ValueTypes withAttributes =
        ValueType::Literal | ValueType::Attribute | ValueType::UserParameter;

    // The group's definition is its members' names joined by '%'. The dynamic group is itself a
    // member and nests three more parameters. placeWriterPicker relies on the order of this list.
    QStringList members{kName, kNameExpression, kQualifier};
    if (writerChoice)
        members << kWriter;
    members << kGeometry << kDynamic;
    generalForm_->addParameter("NAMEDGROUP", kGeneralGroup, tr("General"), members.join(u'%'), {},
                               literal);
    // Two parameters share one caption: this one takes literals and user parameters, the next one
    // attributes as well. selectNameParameter shows the one that suits the writer.
    generalForm_->addParameter("STRING", kName, tr("Feature Type Name"), {}, {},
                               withUserParameters);
    generalForm_->addParameter("STRING", kNameExpression, tr("Feature Type Name"), {}, {},
                               withAttributes);
    generalForm_->addParameter("STRING", kQualifier, tr("Table Qualifier"), {}, Flag::Optional,
                               withUserParameters);
    if (writerChoice)
        generalForm_->addParameter("LOOKUP_CHOICE", kWriter, tr("Writer"), {}, Flag::Optional,
                                   literal);
    // Optional until the writer's geometry types are known (updateGeometryParameter).
    geometryParameter_ = generalForm_->addParameter("LOOKUP_CHOICE", kGeometry, tr("Geometry"), {},
                                                    Flag::Optional, literal);
    dynamicParameter_ = generalForm_->addParameter(
        "ACTIVEDISCLOSUREGROUP", kDynamic, tr("Dynamic Schema Definition"),
        QStringList{kSources, kDefinitionName, kAttrsToRemove}.join(u'%'), {}, literal);
    sourcesParameter_ = generalForm_->addParameter("LOOKUP_LISTBOX", kSources, tr("Schema Sources"),
                                                   {}, Flag::WholeLine, literal);
    // Each entry is a quoted label, a comma and the stored value, and the entries are joined by
    // '%'. The first stands for the schema feature; the others carry a reader's description and
    // keyword, and the keyword is what decorateSchemaSources looks up.
    QStringList sources{QVUXQuotifyString(modeLabels_.value(kSchemaFromFirstFeature)) + ","
                        + kSchemaFromFirstFeature};
    if (owner_) {
        for (const VUXFormat *reader : owner_->readers())
            sources << QVUXQuotifyString(reader->description()) + "," + reader->keyword();
    }
    sourcesParameter_->setConfigString(sources.join(u'%'));
    definitionNameParameter_ =
        generalForm_->addParameter("STRING", kDefinitionName, tr("Schema Definition Name"), {},
                                   Flag::Optional, withAttributes);
    generalForm_->addParameter("USER_DEFINED_LIST", kAttrsToRemove, tr("Attributes to Remove"), {},
                               Flag::Optional, literal);
    // Set before the view is built, so the group starts out in the state the schema has.
    dynamicParameter_->setValue(
        QString::fromLatin1(schema_ && schema_->getDynamicSchema() ? "yes" : "no"));
    qualifierParameter_ = generalForm_->parameterByName(kQualifier);
}

void GeneralTabDestination::buildGeneralView()
{
    // The destructor deletes this view explicitly, ahead of the form it refers to.
    generalView_ = new QVUXQueryView(*generalForm_);
    if (conserveSpace_) {
        generalView_->conserveHorizontalSpace();
        stopScrolling(generalView_);
    }
    generalView_->setBackgroundRole(QVUXResourceManager::darkMode() ? QPalette::Mid
                                                                    : QPalette::Base);
    // Has to run before the label is read, since it decides which of the two name widgets
    // nameWidget_ points to.
    selectNameParameter();
    nameLabel_ = nameWidget_ ? qobject_cast<QLabel *>(nameWidget_->label()) : nullptr;

    geometryWidget_ = generalView_->parameterNamed(kGeometry);
    geometryCombo_ =
        geometryWidget_ ? qobject_cast<QVUXComboBox *>(geometryWidget_->currentWidget()) : nullptr;
    // Stays unset when there is no writer parameter or no owner to supply the formats, so its
    // users test it for null first.
    if (generalForm_->parameterByName(kWriter) && owner_)
        writerPicker_ = new WriterSelectionWidget(owner_->formats(), this);

    qualifierWidget_ = generalView_->parameterNamed(kQualifier);
    qualifierLabel_ =
        qualifierWidget_ ? qobject_cast<QLabel *>(qualifierWidget_->label()) : nullptr;
    dynamicWidget_ = generalView_->parameterNamed(kDynamic);
    if (auto *group = qobject_cast<QVUXParameterGroup *>(dynamicWidget_))
        dynamicBox_ = group->groupBox();
    sourcesWidget_ = generalView_->parameterNamed(kSources);
    definitionNameWidget_ = generalView_->parameterNamed(kDefinitionName);

    // These three work on the widgets looked up above: the sources list, the dynamic group's box
    // and the writer picker. Each returns early if what it needs is missing.
    decorateSchemaSources();
    placeAttributesToRemove();
    placeWriterPicker();
}

void GeneralTabDestination::decorateSchemaSources()
{
    auto *list = qobject_cast<QVUXParameterListBox *>(sourcesWidget_);
    if (!list)
        return;
    for (const def::ChoiceElement &choice : sourcesParameter_->definition().choices) {
        QVUXParameterListBox::ItemProperties properties;
        if (choice.value == kSchemaFromFirstFeature) {
            properties.icon = QVUXResourceManager::getIcon(":/images/constant.png");
            // This entry alone gets an explicit order; readers keep the default of ItemProperties.
            properties.order = -1;
        } else if (const VUXFormat *reader = owner_ ? owner_->reader(choice.value) : nullptr) {
            properties.icon = QVUXResourceManager::getIcon(
                QString::fromLatin1(reader->isSchemaReader() ? ":/images/schema_reader_item.png"
                                                             : ":/images/reader.png"));
        } else {
            // A value that is neither the schema feature nor the keyword of a known reader keeps
            // its plain look.
            continue;
        }
        list->setCustomPropertyForValue(choice.value, properties);
    }
}

// Puts a dedicated widget in place of the one the view made for this parameter. The parameter
// stays in the form and still supplies the caption.
void GeneralTabDestination::placeAttributesToRemove()
{
    auto *grid = dynamicBox_ ? qobject_cast<QGridLayout *>(dynamicBox_->layout()) : nullptr;
    QVUXParameter *hidden = generalView_->parameterNamed(kAttrsToRemove);
    if (!grid || !hidden)
        return;
    hidden->setVisible(false);
    if (hidden->label())
        hidden->label()->setVisible(false);
    attrsToRemoveWidget_ = new AttributesToRemoveWidget({}, {}, this);
    auto *rows = new QFormLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    // When the view has a width scroll bar, the caption goes above the field instead of beside it.
    rows->setRowWrapPolicy(generalView_->widthScrollBarOn() ? QFormLayout::WrapAllRows
                                                            : QFormLayout::DontWrapRows);
    rows->addRow(captionFor(*hidden->parameter(), attrsToRemoveWidget_), attrsToRemoveWidget_);
    // Row 2 is the parameter's index in the dynamic group's member list (sources 0, definition
    // name 1, attributes to remove 2), so reordering that list affects this number.
    grid->addLayout(rows, 2, 0, 1, grid->columnCount());
    connect(attrsToRemoveWidget_, &AttributesToRemoveWidget::valueChanged, this,
            &GeneralTab::parameterChanged);
}

void GeneralTabDestination::placeWriterPicker()
{
    auto *group = qobject_cast<QVUXParameterGroup *>(generalView_->parameterNamed(kGeneralGroup));
    QVUXParameter *hidden = generalView_->parameterNamed(kWriter);
    if (!writerPicker_ || !group || !hidden)
        return;
    hidden->setVisible(false);
    // The form's own writer widget is disabled as well as hidden, because the picker holds the
    // choice: applyChanges reads the picker's combo box and not this parameter.
    hidden->setEnabled(false);
    if (hidden->label())
        hidden->label()->setVisible(false);
    QGridLayout &grid = group->getGroupLayout();
    auto *rows = new QFormLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addRow(captionFor(*hidden->parameter(), writerPicker_), writerPicker_);
    // Row 3 is the writer's index in the member list of the general group: name 0, name expression
    // 1, qualifier 2, writer 3.
    grid.addLayout(rows, 3, 0, 1, grid.columnCount());
}

// Called again whenever the writer changes, since fanning out decides between the two name
// parameters. It reads format_, which therefore has to be set beforehand.
void GeneralTabDestination::selectNameParameter()
{
    plainNameWidget_ = generalView_->parameterNamed(kName);
    expressionNameWidget_ = generalView_->parameterNamed(kNameExpression);
    std::optional<model::ParameterValue> kept;
    // Taken before the pointer is switched, so that a name typed into one parameter carries over
    // to the other. On the first call there is nothing to keep.
    if (nameParameter_)
        kept = nameParameter_->toDisplayValue(nameParameter_->value());
    const bool fanout = fansOut(format_);
    nameWidget_ = fanout ? expressionNameWidget_ : plainNameWidget_;
    nameParameter_ = nameWidget_ ? nameWidget_->parameter() : nullptr;
    if (nameParameter_ && kept)
        nameParameter_->setDisplayValue(*kept);
    for (QVUXParameter *widget : {plainNameWidget_, expressionNameWidget_}) {
        if (!widget)
            continue;
        // True for exactly one of the two: with fanout, the expression widget gives true == true
        // and the plain one false == true; without fanout the results swap.
        const bool shown = (widget == expressionNameWidget_) == fanout;
        widget->setVisible(shown);
        // Enabling matters beyond looks: qualifiedName and validateFeatureTypeName ignore a name
        // widget that is disabled.
        widget->setEnabled(shown);
        if (widget->label())
            widget->label()->setVisible(shown);
    }
}

// An expression passes through untouched, because its text is not the final name and the writer's
// naming rules cannot be applied to it. Without an owner there are no rules to ask for.
QString GeneralTabDestination::legalName(const QString &name) const
{
    if (QVUXIsVariableExpression(name) || !owner_)
        return name;
    return owner_->validateFeatureTypeName(format_, name);
}

// With a dynamic schema the name comes from the schema definition or a placeholder; otherwise it
// is the stored expression, the name set aside earlier or the schema's own name, in that order.
void GeneralTabDestination::updateNameParameter(bool dynamic)
{
    if (!nameParameter_ || !schema_)
        return;
    if (!dynamic) {
        if (!schema_->featureTypeName().isEmpty() && !schema_->getDynamicSchema()) {
            nameParameter_->setValue(schema_->featureTypeName());
        } else {
            QString name = savedName_;
            // A repeated dynamic call can set aside the placeholder itself, so that value counts
            // as nothing saved and the schema's name is used instead.
            if (name.isEmpty() || name == QString(kDynamicName))
                name = schema_->getName();
            nameParameter_->setValue(legalName(name));
        }
    } else {
        // Set aside so that switching the dynamic schema off again can bring this name back.
        savedName_ = nameParameter_->value();
        QStringList attributes = generalForm_->getAttributes();
        // The test keeps the attribute from being added a second time when the page is refreshed
        // while dynamic.
        if (!attributes.contains(kFeatureTypeAttribute)) {
            generalForm_->setAttributes(attributes << kFeatureTypeAttribute);
            nameWidget_->updateParametersOrAttributes();
        }
        const DynamicSchemaInfo definition = schema_->getDynamicSchemaDefintion();
        // A fixed name and one taken from an attribute are both stored in the definition and shown
        // as they are; any other type shows the placeholder.
        const int type = definition.featureTypeNameType();
        nameParameter_->setValue(type == DYN_SCHEMA_PROP_FIXED
                                         || type == DYN_SCHEMA_PROP_FROM_ATTRIBUTE
                                     ? definition.featureTypeName()
                                     : QString(kDynamicName));
    }
    if (!fansOut(format_))
        nameParameter_->setSupportedValueTypes({});
    nameWidget_->updateFromParameter();

    // A writer that needs no definitions and has a fixed schema file dictates its names, so the
    // field becomes read-only and its menu, found by object name, is disabled.
    if (format_ && !format_->needDefs() && !format_->fixedSchemaFile().isEmpty()) {
        nameWidget_->setReadOnly();
        if (auto *menu = nameWidget_->findChild<QVUXToolButton *>("menu_" + nameParameter_->name()))
            menu->setEnabled(false);
        // Works on a copy of the label's text, so the label keeps its colon: "Feature Type Name:"
        // becomes "Feature Type Name" and starts the tooltip's sentence.
        const QString caption = nameLabel_ ? nameLabel_->text().remove(u':') : QString();
        nameWidget_->setLineEditTooltip(
            tr("%1 editing is not allowed for writer with fixed schema").arg(caption), {});
    }
    if (qualifierParameter_ && qualifierWidget_) {
        qualifierParameter_->setValue(schema_->getNameQualifier());
        // Only databases show the qualifier. The change is queued for applyPendingVisibility and
        // has no effect until that runs.
        pendingVisibility_.append({qualifierWidget_, format_ && format_->isDatabase()});
        qualifierWidget_->updateFromParameter();
    }
}

void GeneralTabDestination::updateGeometryParameter(bool dynamic)
{
    if (!geometryParameter_ || !geometryWidget_)
        return;
    QString geometry = schema_ ? schema_->getGeometryType() : QString();
    // switchWriter leaves the former writer here for one call. The exchange clears it, so the next
    // refresh starts from the schema's geometry again.
    if (previousFormat_) {
        const VUXFormat *previous = std::exchange(previousFormat_, nullptr);
        if (!previous->getGeometryTypeMgr() || !format_ || !format_->getGeometryTypeMgr())
            return;
        // After a change of writer the geometry on screen counts, not the stored one, because the
        // user may have altered it since; it is then translated into the new writer's terms.
        const QString current =
            geometryCombo_ ? geometryCombo_->currentData().toString() : geometryParameter_->value();
        geometry = carryGeometry(current, previous, format_);
    }
    const QString defaultGeometry =
        format_ ? QVUXFormatMetafileParameter(format_->format(), "DEFAULT_GEOMETRY_TYPE",
                                              formatDirection(format_->isSource()))
                : QString();
    // Either a writer that allows several geometry types or a value with a space in it, such as "a
    // b", counts as several; one choice could not express that.
    const bool several = (format_ && !format_->isSource() && format_->supportsMultiGeomType())
                         || geometry.contains(u' ');

    if (!dynamic && several) {
        geometryParameter_->setConfigString(kAllGeometries);
        geometryParameter_->setValue(kAllGeometries);
        geometryWidget_->updateFromParameterConfig();
    } else if (!dynamic) {
        QStringList names;
        if (VUXGeomTypeMgr *types =
                format_ ? const_cast<VUXGeomTypeMgr *>(format_->getGeometryTypeMgr()) : nullptr) {
            types->startIterator();
            // The iterator starts before the first entry, so it has to be advanced once before a
            // name can be read.
            while (types->advanceIterator()) {
                if (types->getCurrentFormatName() != kNoMapGeometry)
                    names << types->getCurrentFormatName();
            }
        }
        QVUXSortStringList(names, QVUXSortOrder::Natural);
        // Only a writer without geometry types may leave the geometry empty; any other lists
        // no blank entry above its own.
        geometryParameter_->setOptional(names.isEmpty());
        geometryParameter_->setConfigString(names.join(u'%'));
        geometryWidget_->updateFromParameterConfig();
        // The default only fills a blank; a stored or carried geometry takes precedence.
        if (geometry.isEmpty())
            geometry = defaultGeometry;
        geometryParameter_->setValue(geometry);
    } else {
        auto *choice = qobject_cast<QVUXParameterChoice *>(geometryWidget_);
        // If the first-feature entry is already in the combo box, the list was extended by an
        // earlier call, and extending it again would list the entries twice.
        const bool offered =
            geometryCombo_ && geometryCombo_->findData(kGeometryFromFirstFeature) >= 0;
        if (!offered && !geometryParameter_->configString().isEmpty() && choice) {
            // Appends to the static list: "a%b" becomes "a%b%-----%" followed by two "label,value"
            // entries, from the schema definition and from the first feature.
            const QString config =
                geometryParameter_->configString() + "%-----%"
                + modeLabels_.value(kGeometryFromDefinition) + "," + kGeometryFromDefinition + "%"
                + modeLabels_.value(kGeometryFromFirstFeature) + "," + kGeometryFromFirstFeature;
            choice->setConfigChoices(QVUXSdfStringToList(config, "%"), false);
            if (geometryCombo_) {
                QFont bold = geometryCombo_->font();
                bold.setBold(true);
                for (int i = 0; i < geometryCombo_->count(); ++i) {
                    // Matching on the stored value rather than the text puts just the added modes
                    // in bold and leaves real geometry types alone.
                    if (modeLabels_.contains(geometryCombo_->itemData(i).toString()))
                        geometryCombo_->setItemData(i, bold, Qt::FontRole);
                }
            }
        }
        // findData gives -1 when the default is not listed, and QComboBox::removeItem ignores an
        // index out of range, so a later call changes nothing.
        if (geometryCombo_ && defaultGeometry.endsWith("_first_feature"))
            geometryCombo_->removeItem(geometryCombo_->findData(defaultGeometry));
        // Without a schema, a default-constructed definition decides which of the three cases
        // below applies.
        const DynamicSchemaInfo definition =
            schema_ ? schema_->getDynamicSchemaDefintion() : DynamicSchemaInfo();
        if (definition.geometryType() == DYN_SCHEMA_PROP_FIXED)
            geometryParameter_->setValue(definition.geometry());
        else if (definition.geometryType() == DYN_SCHEMA_PROP_FIRST_ENCOUNTERED)
            geometryParameter_->setValue(kGeometryFromFirstFeature);
        else
            geometryParameter_->setValue(kGeometryFromDefinition);
    }
    geometryWidget_->updateFromParameter();
    // With several geometries there is nothing to choose, so the row is queued to be hidden.
    pendingVisibility_.append({geometryWidget_, !several});
}

// Carries out what the update methods queued, labels included, then empties the queue so that a
// later refresh does not replay old entries.
void GeneralTabDestination::applyPendingVisibility()
{
    for (const auto &[widget, visible] : std::as_const(pendingVisibility_)) {
        widget->setVisible(visible);
        if (widget->label())
            widget->label()->setVisible(visible);
    }
    pendingVisibility_.clear();
    // The box ends in the state it began in: an open one is closed and opened again. This follows
    // the loop so that the final state is set with the rows' new visibility in place.
    if (dynamicBox_) {
        const bool open = dynamicBox_->isOpen();
        dynamicBox_->setIsOpen(!open);
        dynamicBox_->setIsOpen(open);
    }
    fitGeneralView();
}

void GeneralTabDestination::fitGeneralView()
{
    // The view would take the screen's height; it gets what its rows need. Rows just shown count
    // only once the layout has seen them. Unless space is to be saved, it is also as wide as its
    // choices need to be read whole (the widest it ever needed, so that it does not jump), which
    // its polished widgets tell.
    const auto fit = [view = generalView_, widen = !conserveSpace_] {
        if (!view->queryWidget() || !view->scrollArea())
            return;
        view->queryWidget()->ensurePolished();
        // The frame is added on both sides of each dimension: a hint of 400 by 300 with a frame
        // width of 1 needs 402 by 302.
        const QSize needed =
            view->queryWidget()->sizeHint() + 2 * QSize(1, 1) * view->scrollArea()->frameWidth();
        view->setMinimumHeight(needed.height());
        // Never wider than leaves the dialog whole on its screen, which it knows once shown; a
        // choice is then cut short.
        const QWidget *window = view->window();
        if (!widen || !window->isVisible())
            return;
        // What the screen allows the dialog, less what the rest of the window takes. With a limit
        // of 1200, a window of 800 and a view of 500, the rest takes 300 and leaves 900; a view
        // needing 1000 then gets 900.
        const int room = QVUXDialog::maximumVuxDialogSize(window->geometry().center()).width()
                         - (window->width() - view->width());
        const int width = std::min(needed.width(), std::max(room, view->minimumWidth()));
        // The minimum width is raised but never lowered here; conserveHorizontalSpace resets it.
        if (width > view->minimumWidth())
            view->setMinimumWidth(width);
    };
    // Fits at once with what is known, then again when control is back in the event loop and the
    // layout has handled the rows just shown. With the view as context object, the second run is
    // dropped if the view is deleted first.
    fit();
    QTimer::singleShot(0, generalView_, fit);
}

// Matches by keyword, which tells apart two writers of the same format. If the picker does not
// list the writer, its selection stays as it was.
void GeneralTabDestination::selectWriterInPicker()
{
    if (!writerPicker_ || !format_)
        return;
    QVUXComboBox *combo = writerPicker_->comboBox();
    const int index = combo->findData(format_->keyword());
    if (index >= 0) {
        // Blocking the combo box keeps this selection from being taken for the user's own, which
        // would mark the writer as picked and start another switch.
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index);
    }
    combo->setTooltipHint(model::FormatUtil::instance()->longName(format_->format()));
}

// Shared by a change of writer and a reload from the schema. The visibility step comes last
// because both update calls feed its queue.
void GeneralTabDestination::refreshForFormat()
{
    updateLabels();
    updateNameParameter(schema_ && schema_->getDynamicSchema());
    selectWriterInPicker();
    updateGeometryParameter(false);
    applyPendingVisibility();
}

void GeneralTabDestination::setFormats(const QList<VUXFormat *> &writers)
{
    if (writerPicker_)
        writerPicker_->setFormats(writers);
}

void GeneralTabDestination::onFormatChanged(const QString &description)
{
    VUXFormat *chosen = owner_ ? owner_->formatFromDescription(description) : nullptr;
    if (!chosen)
        return;
    // Allows applyChanges to move even a feature type whose present writer the editor does not
    // know.
    writerPickedByUser_ = true;
    // The parameter form depends on the format, so a writer of the same format needs no rebuild
    // and just becomes the current one. The signals below go out in both cases.
    if (shortName(chosen) != shortName(format_))
        switchWriter(chosen);
    else
        format_ = chosen;
    emit formatChanged(chosen);
    emit parameterChanged();
}

// Unlike a choice in the picker, this neither marks the writer as picked by the user nor emits the
// change signals itself. Null is ignored.
void GeneralTabDestination::changeFormat(VUXFormat *format)
{
    if (format && shortName(format) != shortName(format_))
        switchWriter(format);
}

// The order matters: the parameter form is replaced and connected, the old writer is kept for
// translating the geometry, and format_ is set before anything that reads it.
void GeneralTabDestination::switchWriter(VUXFormat *format)
{
    rebuildParameterView(format);
    // The rebuild replaces the parameter form, so the link made to the earlier one has to be made
    // anew.
    if (model::Form *parameters = parameterQuery())
        generalForm_->connectQueries(*parameters);
    previousFormat_ = format_;
    format_ = format;
    selectNameParameter();
    // The typed name stays, made legal for the new writer; refreshing would put back the stored
    // one.
    const QString typed = nameParameter_ ? nameParameter_->value() : QString();
    refreshForFormat();
    // With a dynamic schema the name comes from the definition or the placeholder, so the typed
    // one is not put back.
    if (nameParameter_ && !dynamicSchemaChecked()) {
        nameParameter_->setValue(legalName(typed));
        nameWidget_->updateFromParameter();
    }
    // Only a writer that fans out can take a dynamic schema; the parameter and its box are enabled
    // or disabled together.
    if (dynamicWidget_) {
        dynamicWidget_->enableParameter(fansOut(format_), {});
        dynamicWidget_->updateFromParameter();
    }
    if (dynamicBox_)
        dynamicBox_->setEnabled(fansOut(format_));
    // Either sign is enough: the schema may be stored as dynamic, or the user may have ticked the
    // box without the change being applied yet.
    if ((schema_ && schema_->getDynamicSchema()) || dynamicSchemaChecked())
        setDynamicParameters(fansOut(format_), true);
    if (owner_)
        owner_->updateHelp();
}

// Runs when editing of a name or qualifier ends. The two are joined, checked as one name and split
// again, because what the writer accepts may depend on the whole.
void GeneralTabDestination::validateFeatureTypeName()
{
    if (!nameParameter_ || isExpression(nameParameter_) || !owner_ || !nameWidget_->isEnabled())
        return;
    const QString qualifier = qualifierWidget_ && qualifierWidget_->isEnabled()
                                  ? qualifierParameter_->value()
                                  : QString();
    const QString qualified =
        QVUXGetQualifiedSchemaName(nameParameter_->value(), qualifier, shortName(format_));
    const QString legal = owner_->validateFeatureTypeName(format_, qualified);
    // A name that is already legal leaves the parameters and widgets untouched.
    if (legal == qualified)
        return;
    QString name;
    QString legalQualifier;
    QVUXGetSchemaNameAndSchemaQualifierName(legal, shortName(format_), name, legalQualifier);
    nameParameter_->setValue(name);
    // If the legal name comes back without a qualifier, the one entered stays.
    if (qualifierParameter_ && !legalQualifier.isEmpty()) {
        qualifierParameter_->setValue(legalQualifier);
        qualifierWidget_->updateFromParameter();
    }
    nameWidget_->updateFromParameter();
}

// Empty while there is no enabled name widget; a disabled qualifier is left out of the result.
QString GeneralTabDestination::qualifiedName() const
{
    if (!nameWidget_ || !nameWidget_->isEnabled())
        return {};
    const QString qualifier = qualifierWidget_ && qualifierWidget_->isEnabled()
                                  ? qualifierParameter_->value()
                                  : QString();
    return QVUXGetQualifiedSchemaName(nameParameter_->value(), qualifier, shortName(format_));
}

void GeneralTabDestination::onDetails()
{
    showFormatHelp(shortName(format_), HelpType::WriterOverview, this);
}

void GeneralTabDestination::refreshFromSchema()
{
    // A name set aside earlier would otherwise take precedence over the schema's own in
    // updateNameParameter, and the reload would show an outdated one.
    savedName_.clear();
    refreshForFormat();
    setDynamicParameters(schema_ && schema_->getDynamicSchema(), false);
    updateAttributeLists();
    GeneralTab::refreshFromSchema();
}

// Merges the attributes of the feature type's port with the owner's user and format attributes,
// then hands one sorted list without duplicates to whatever can refer to an attribute.
void GeneralTabDestination::updateAttributeLists()
{
    QStringList names;
    if (context_ && schema_) {
        for (const vxw::AttributeDef &attribute : context_->getPortAttributes(schema_->portName()))
            names << attribute.name;
    }
    if (owner_)
        names << owner_->userAttributes() << owner_->formatAttributes();
    // Offered only while the dynamic group is enabled, which switchWriter ties to the writer's
    // ability to fan out.
    if (dynamicBox_ && dynamicBox_->isEnabled())
        names << kFeatureTypeAttribute;
    names.removeDuplicates();
    QVUXSortStringList(names, QVUXSortOrder::Natural);
    for (QVUXParameter *widget : generalView_->parameters()) {
        if (widget->parameter()->supportsAttributeReference()) {
            widget->parameter()->setAttributes(names);
            widget->updateParametersOrAttributes();
        }
    }
    // This widget stands outside the view's own parameters, so the loop above does not reach it.
    if (attrsToRemoveWidget_)
        attrsToRemoveWidget_->setChoices(names);
    generalView_->updateFromQuery();
}

void GeneralTabDestination::conserveHorizontalSpace()
{
    GeneralTab::conserveHorizontalSpace();
    generalView_->conserveHorizontalSpace();
    // The width taken for whole choices is given back.
    generalView_->setMinimumWidth(0);
}

void GeneralTabDestination::showEvent(QShowEvent *event)
{
    GeneralTab::showEvent(event);
    // The limit set by the screen applies only to a visible window, so the fit made during
    // construction could not yet widen the view.
    fitGeneralView();
    if (!conserveSpace_)
        QVUXLabel::alignLabels(this);
    autoTabOrder(this);
    updateAttributeLists();
    if (focusParameter_.isEmpty())
        return;
    QVUXQueryView *holder = generalView_;
    // The name may be held by the expression widget, so a request for it goes to whichever is in
    // use and not to a hidden one.
    QVUXParameter *widget =
        focusParameter_ == kName ? nameWidget_ : generalView_->parameterNamed(focusParameter_);
    // A name unknown to the general settings is looked for among the format's parameters, and the
    // view that holds it does the scrolling.
    if (!widget && parameterView()) {
        holder = parameterView();
        widget = holder->parameterNamed(focusParameter_);
    }
    if (widget) {
        widget->setFocus();
        if (widget->lineEdit())
            widget->lineEdit()->selectAll();
        holder->ensureParameterVisible(widget);
    }
    // The request is good for one showing; later ones leave the focus alone.
    focusParameter_.clear();
}

// Reports the box on the page, which can differ from the schema until the changes are applied.
// Without a box the answer is no.
bool GeneralTabDestination::dynamicSchemaChecked() const
{
    return dynamicBox_ && dynamicBox_->isChecked();
}

// Records old and new values for the properties in \a whichProperties, using the page's settings
// for the given schema. A record of another type or a null schema is ignored. The writer is
// settled first, since the geometry depends on it.
void GeneralTabDestination::applyChanges(VUXSchema *schema, int whichProperties,
                                         FeatureTypeGeneralInfo *record, PromptReturn *results)
{
    auto *info = dynamic_cast<FeatureTypeGeneralDestInfo *>(record);
    if (!info || !schema)
        return;
    info->whichProperties = whichProperties;

    if (info->has(FeatureTypeProperty::Writer)) {
        info->oldWriter = schema->getKeyword();
        // Starts out as no change; the new value is replaced only if a writer is found and may be
        // applied.
        info->newWriter = info->oldWriter;
        // A feature type of a writer that the editor does not know keeps it until one is picked.
        const bool knownWriter = owner_ && owner_->format(schema->getKeyword());
        const QString keyword = writerPicker_ ? writerPicker_->comboBox()->currentData().toString()
                                              : (format_ ? format_->keyword() : QString());
        VUXFormat *writer = owner_ ? owner_->format(keyword) : format_;
        if (writer && (knownWriter || writerPickedByUser_)) {
            info->newWriter = writer->keyword();
            schema->setKeyword(info->newWriter);
        }
    }
    // Both qualifiers are recorded for a database even when the qualifier is not to change; the
    // new one then equals the old.
    if (format_ && format_->isDatabase() && qualifierParameter_) {
        info->oldQualifier = schema->getNameQualifier();
        info->newQualifier = info->has(FeatureTypeProperty::Qualifier)
                                 ? qualifierParameter_->value()
                                 : info->oldQualifier;
    }
    // Read after the keyword may have been changed above. If the writer was not among the
    // properties, the schema can belong to another format than the page shows.
    VUXFormat *schemaWriter = owner_ ? owner_->format(schema->getKeyword()) : format_;
    const bool writersDiffer = shortName(schemaWriter) != shortName(format_);

    if (info->has(FeatureTypeProperty::Name) && nameParameter_) {
        info->oldName = schema->getName();
        info->oldNameExpression = schema->featureTypeName();
        // Only one of the two new names is filled, which tells the reader of the record whether it
        // is an expression or a literal name.
        if (isExpression(nameParameter_))
            info->newNameExpression = nameParameter_->value();
        else
            info->newName = nameParameter_->value();
    }
    if (info->has(FeatureTypeProperty::Geometry)) {
        info->oldGeometry = schema->getGeometryType();
        info->newGeometry = info->oldGeometry;
        if (schemaWriter && !schemaWriter->supportsMultiGeomType() && geometryParameter_) {
            QString geometry = geometryParameter_->value();
            // The choice on the page is in the terms of the page's writer, so it is translated for
            // a schema of another format.
            if (writersDiffer)
                geometry = carryGeometry(geometry, format_, schemaWriter);
            // With a dynamic schema, as with a writer that supports several geometry types, the
            // old geometry stays in the record.
            if (!dynamicSchemaChecked())
                info->newGeometry = geometry;
        }
    }
    applyDynamicChanges(schema, *info);

    if (results) {
        const QStringList lines = generalForm_->toStringList();
        // Names and values alternate, so i stands on a value and i - 1 on its name: four lines
        // give the pairs (0, 1) and (2, 3). A last name without a value would be skipped.
        for (int i = 1; i < lines.size(); i += 2)
            results->values.insert(lines.at(i - 1), lines.at(i));
        const QString joined = lines.join(u'\n');
        for (const def::PublishedParameter &parameter : generalForm_->createdParameters()) {
            // A user parameter created while editing is passed on only if the form still refers to
            // it: one called WIDTH needs "$(WIDTH)" somewhere in the lines.
            if (joined.contains("$(" + parameter.name + ")"))
                results->createdParameters.append(parameter);
        }
    }
}
