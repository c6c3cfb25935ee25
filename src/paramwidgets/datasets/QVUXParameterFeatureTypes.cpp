/*
 * Reads the schemas of a dataset and lets the user pick feature types, attribute names or
 * attribute values from them. createReadCommand() builds the command, whose result schemasRead()
 * keeps in schemas_; handleReadResult() makes choices of it, runs the selection dialog and writes
 * what was picked. The listbox, tree or dropdown settings of the definition decide whether one
 * value or a delimited list is written. Lists of dates have a stored form and a display form, and
 * the two update methods convert between them.
 */
#include "paramwidgets/datasets/QVUXParameterFeatureTypes.h"

#include "paramwidgets/datasets/DatasetChoices.h"
#include "paramwidgets/datasets/WmsChoices.h"
#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/formats/FormatProperties.h"
#include "platform/parammodel/DateTimeText.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/StdParameterFactory.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/selection/QVUXSelectionDialog.h"
#include "platform/widgets/selection/QVUXSelectionTreeWidget.h"
#include "util/QuotedLists.h"

using namespace ui::param;
using Kind = def::ReaderValueSettings::Kind;

namespace {

// All four type names create the same class. What sets such parameters apart is their definition:
// the reader settings say what is read, the widget settings how it is offered.
const model::StdParameterFactory<QVUXParameterFeatureTypes> featureTypesFactory("FEATURE_TYPES");
const model::StdParameterFactory<QVUXParameterFeatureTypes>
    multiSelectFactory("DYNAMIC_MULTI_SELECT");
const model::StdParameterFactory<QVUXParameterFeatureTypes>
    commasFactory("DYNAMIC_MULTI_SELECT_COMMAS");
const model::StdParameterFactory<QVUXParameterFeatureTypes>
    singleSelectFactory("DYNAMIC_SINGLE_SELECT");

constexpr char kAllTableNames[] = "RETRIEVE_ALL_TABLE_NAMES";
constexpr char kWebMapService[] = "WMS";

QVUXReadAllSchemaCommand::RetrieveTypes retrieveTypesFor(Kind kind)
{
    if (kind == Kind::AttributeValues)
        return QVUXReadAllSchemaCommand::AttributeNames | QVUXReadAllSchemaCommand::AttributeValues;
    return kind == Kind::AttributeNames ? QVUXReadAllSchemaCommand::AttributeNames
                                        : QVUXReadAllSchemaCommand::NamesOnly;
}

// Name and value alternate in this list, so entries have to be added or removed in pairs.
QStringList debugParameters()
{
    if (!QVUXSettingsMgr::GetLogDebugInformation())
        return {};
    return {"+VUX_DEBUG", "DUMP_SCHEMA", "+VUX_DEBUG", "BADNEWS",
            "+VUX_DEBUG", "HTTP_DEBUG",  "+VUX_DEBUG", "FTP_DEBUG"};
}

/// \a list with its dates converted; whatever is no date stays, references included.
QString convertDates(const QString &list, const QString &delimiter,
                     QString (*convert)(const QString &))
{
    QStringList items = QVUXStringToList(list, delimiter);
    for (QString &item : items)
        item = convert(item);
    return QVUXListToString(items, delimiter);
}

} // namespace

QVUXParameterFeatureTypes::QVUXParameterFeatureTypes(model::Parameter &parameter, QWidget *parent)
    : QVUXInputDatasetParameter(parameter, parent)
{
    const def::ReaderValueSettings &settings = readerValueSettings();
    // Only a literal "DATE", in any case, turns the conversion on. If the option refers to a
    // parameter, its text is not the result type itself and is not compared.
    const auto resultType = settings.option("VUX_RESULT_TYPE");
    listsDates_ = resultType && !resultType->isParameter()
                  && resultType->text.compare("DATE", Qt::CaseInsensitive) == 0;

    parameter.setAttributesFromContext(false);
    if (settings.kind == Kind::FeatureTypes && !settings.option(kAllTableNames))
        parameter.setAllowCreateUserParameter(false);
    // Called last, when listsDates_ is set, and from this constructor rather than the base's, so
    // that virtual calls made during the setup reach the overrides of this class.
    setupUi();
}

QString QVUXParameterFeatureTypes::title() const
{
    const QString caption = parameter()->captionNoColon();
    return caption.isEmpty() ? QString() : tr("Select %1").arg(caption);
}

void QVUXParameterFeatureTypes::retranslateUi()
{
    setLineEditTooltip(title(), {});
}

bool QVUXParameterFeatureTypes::isSingleValued() const
{
    if (const auto *list = definition().settingsIf<def::ListboxSettings>())
        return list->singleSelection;
    if (const auto *tree = definition().settingsIf<def::TreeSettings>())
        return tree->singleSelection;
    return definition().is<def::DropdownSettings>();
}

// Only the first character counts: ", " gives ",". Without listbox or tree settings the result is
// empty, and a parameter that is not single-valued then reads no items from the line edit and
// writes none to it.
QString QVUXParameterFeatureTypes::delimiter() const
{
    if (const auto *list = definition().settingsIf<def::ListboxSettings>())
        return list->delimiter.left(1);
    const auto *tree = definition().settingsIf<def::TreeSettings>();
    return tree ? tree->delimiter.left(1) : QString();
}

QVUXCommandPtr QVUXParameterFeatureTypes::createReadCommand(const QString &format,
                                                            const QString &dataset,
                                                            const QString &directives)
{
    const def::ReaderValueSettings &settings = readerValueSettings();
    // The name of a database may hold blanks, and is no list.
    const QStringList paths = QVUXFormatDatasetType(format) == "DATABASE"
                                  ? QStringList{QVUXDeQuotifyString(dataset)}
                                  : QVUXPathSplitter(dataset);
    // The command takes one dataset. Of the paths A, B and C, A is set as the dataset below, while
    // B and C travel in the macros. A database name is kept as a single path and adds nothing
    // here.
    QString macros = directives;
    QVUXAppendExtraDatasetsToMacros(paths.mid(1), macros);
    QStringList parameters = QVUXSplitQuotedList(macros);
    // The directive is dropped before the parameters are used, so it is missing both from the
    // runtime macros and from the command's own parameters.
    if (retrieveTypesFor(settings.kind))
        QVUXRemoveDirectiveNameAndValue(parameters, kAllTableNames);

    QStringList readerDirectives;
    if (!parameters.isEmpty())
        readerDirectives << "RUNTIME_MACROS" << QVUXJoinQuotedList(parameters);
    if (!settings.metafile.isEmpty())
        readerDirectives << "METAFILE" << settings.metafile;

    const auto command =
        QSharedPointer<QVUXReadAllSchemaCommand>::create(retrieveTypesFor(settings.kind));
    command->setFormat(format);
    command->setDataset(paths.value(0));
    command->setDirectives(readerDirectives);
    // The debug pairs are added only here, after the runtime macros have been joined, so they do
    // not end up in those.
    command->setParameters(parameters + debugParameters());
    // With no display marker the command gets the value marker twice. DatasetChoices reads the
    // settings itself, still sees the empty marker and therefore shows no display texts.
    if (const auto &markers = settings.markers)
        command->setValueMarkers(
            {markers->value, markers->display.isEmpty() ? markers->value : markers->display});
    if (format == kWebMapService)
        command->setListAttributeNames(wms::listAttributeNames());
    connect(command.data(), &QVUXReadAllSchemaCommand::resultReady, this,
            &QVUXParameterFeatureTypes::schemasRead);
    // handleReadResult() gets no arguments, so the format is kept for its check for a web map
    // service.
    formatRead_ = format;
    return command;
}

void QVUXParameterFeatureTypes::schemasRead(const QList<QVUXReadAllSchemaCommandSchema> &schemas)
{
    schemas_ = schemas;
}

void QVUXParameterFeatureTypes::handleReadResult()
{
    const DatasetChoices choices(schemas_, readerValueSettings(), listsDates_);
    // With nothing to choose from, the log is shown in place of an empty list, and the value stays
    // as it is.
    if (choices.items().isEmpty()) {
        showLogDialog();
        return;
    }

    IQVUXSelectionWidget *list = createSelectionWidget();
    list->setItems(choices.items(), choices.properties());
    list->setInvalidItems({}, tr("Attribute missing from incoming feature"));
    // The line edit holds values, the list holds items, hence the translation. Texts that match no
    // item are passed on unchanged.
    list->setSelection(choices.itemsFor(currentItems()));

    // The dialog runs its own event loop, in which this widget may be destroyed. The pointer must
    // be checked before any member is touched.
    const QPointer self(this);
    const std::optional<QStringList> selection = QVUXSelectionDialog(list, title(), this);
    if (!self || !selection)
        return;

    const QStringList values = choices.valuesOf(*selection);
    writeSelection(values, *selection);
    if (formatRead_.toUpper() == kWebMapService && findQueryWidget())
        wms::narrowChoices(*findQueryWidget(), schemas_, values);
    emit valueSelectedFromList();
}

IQVUXSelectionWidget *QVUXParameterFeatureTypes::createSelectionWidget()
{
    // LIST_WORKSPACES limits the dialog to one item, but isSingleValued() does not know of it: the
    // pick is still written as a list if the definition has a delimiter.
    QVUXSelectionOptions options{
        .singleSelection = isSingleValued() || readerValueSettings().option("LIST_WORKSPACES")};
    const auto *settings = definition().settingsIf<def::TreeSettings>();
    // A tree needs a delimiter to split its items at. Tree settings without one get the flat list,
    // which is also the only case in which their default filter is used. The check also ensures
    // that front() below has a character to return.
    if (!settings || settings->nodeDelimiter.isEmpty()) {
        const QString filter = settings && settings->defaultFilter
                                   ? resolvedText(*settings->defaultFilter)
                                   : QString();
        if (!filter.startsWith("@Value("))
            options.filter = filter;
        return new QVUXSelectionWidget(options);
    }

    QStringList roots;
    for (const def::ParameterOrConstant &root : settings->rootsToExpand)
        roots << resolvedText(root);
    auto *tree = new QVUXSelectionTreeWidget(options);
    tree->setNodeDelimiter(settings->nodeDelimiter.front());
    tree->setDefaultExpand(roots);
    tree->setExplicitNodeSelection(settings->showParentsAsLeaves);
    if (settings->expandDepth)
        tree->setExpandedLevels(*settings->expandDepth);
    return tree;
}

QStringList QVUXParameterFeatureTypes::currentItems() const
{
    const QString text = lineEdit()->text();
    // The text of a single value is taken whole, since it may contain characters that would
    // separate items in a list.
    if (isSingleValued())
        return text.isEmpty() ? QStringList() : QStringList(text);
    return delimiter().isEmpty() ? QStringList() : QVUXSdfStringToList(text, delimiter());
}

void QVUXParameterFeatureTypes::writeSelection(const QStringList &values, const QStringList &shown)
{
    if (isSingleValued()) {
        // Accepting the dialog with nothing selected gives an empty string here, which clears the
        // line edit.
        lineEdit()->setText(values.value(0));
    } else if (!delimiter().isEmpty()) {
        // For dates two texts are set in turn: first the list in stored form, then the same
        // selection in the form the user sees. Swapping the calls would leave the stored form in
        // the line edit.
        lineEdit()->setText(QVUXListToSdfString(values, delimiter()));
        if (listsDates_ && !shown.isEmpty())
            setLineEdit(QVUXListToString(shown, delimiter()));
    }
}

// Without a delimiter the value cannot be split into dates, so it is shown and stored unconverted.
bool QVUXParameterFeatureTypes::convertsDates() const
{
    return listsDates_ && !delimiter().isEmpty();
}

void QVUXParameterFeatureTypes::updateFromLiteralParameterValue()
{
    const QString value = parameter()->displayValueString();
    if (convertsDates() && !value.isEmpty())
        setLineEdit(convertDates(value, delimiter(), qvux::dateToDisplayFormat));
    else
        QVUXInputDatasetParameter::updateFromLiteralParameterValue();
}

// The reverse of updateFromLiteralParameterValue(): the base class receives the stored form, never
// the one typed. Both directions have to split at the same delimiter, or a value would change by
// being displayed and edited.
void QVUXParameterFeatureTypes::updateFromUserInputLiteralValue(const QString &text)
{
    QVUXInputDatasetParameter::updateFromUserInputLiteralValue(
        convertsDates() ? convertDates(text, delimiter(), qvux::dateFromDisplayFormat) : text);
}
