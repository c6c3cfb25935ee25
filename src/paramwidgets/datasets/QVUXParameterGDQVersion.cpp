/*
 * Asks a database for its versions and lets the user pick one. createReadCommand() sets up a
 * schema read that is constrained to version information, onGDQVersionsRead() collects the names
 * from its result, and handleReadResult() offers them in a list. versions_ carries the names from
 * the one step to the other, so the result has to arrive before the list is built.
 */
#include "paramwidgets/datasets/QVUXParameterGDQVersion.h"

#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/parammodel/Parameter.h"
#include "platform/parammodel/StdParameterFactory.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/selection/QVUXSelectionDialog.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"
#include "util/QuotedLists.h"

using namespace ui::param;

namespace {

// The three type names share one class, and the name has no influence on the query: the history
// setting of the definition selects current or historical versions.
const model::StdParameterFactory<QVUXParameterGDQVersion> versionFactory("GDQ_VERSION_LIST");
const model::StdParameterFactory<QVUXParameterGDQVersion> historicalFactory("GDQ_H_VERSION_LIST");
const model::StdParameterFactory<QVUXParameterGDQVersion>
    transactionalFactory("GDQ_T_VERSION_LIST");

constexpr char kVersionAttribute[] = "vux_version_name";

} // namespace

QVUXParameterGDQVersion::QVUXParameterGDQVersion(model::Parameter &parameter, QWidget *parent)
    : QVUXInputDatasetParameter(parameter, parent)
{
    parameter.setAttributesFromContext(false);
    setupUi();
}

void QVUXParameterGDQVersion::retranslateUi()
{
    lineEdit()->setTooltipHint(tr("Select an GDQ version"));
}

QVUXCommandPtr QVUXParameterGDQVersion::createReadCommand(const QString &format,
                                                          const QString &dataset,
                                                          const QString &directives)
{
    const QStringList datasets = QVUXPathSplitter(dataset);
    const QStringList parameters = QVUXSplitQuotedList(directives);
    // The added pair goes into the runtime macros only; the command's parameters below are the
    // directives as they came in. Datasets after the first are appended to the macros as well, as
    // the command takes just one.
    QString macros =
        QVUXJoinQuotedList(parameters + QStringList{"RETRIEVE_ALL_TABLE_NAMES", "YES"});
    QVUXAppendExtraDatasetsToMacros(datasets.mid(1), macros);
    // Anything but Current, an unset history included, asks for the historical versions.
    const bool current =
        readerValueSettings().history == def::ReaderValueSettings::History::Current;

    const auto command = QSharedPointer<QVUXReadAllSchemaCommand>::create();
    command->setFormat(format);
    command->setDataset(datasets.value(0));
    command->setDirectives({"RUNTIME_MACROS", macros});
    command->setParameters(parameters);
    command->setConstraints(
        {{"vux_search_type",
          current ? QString("vux_get_version_list") : QString("vux_get_historical_version_list")}});
    command->setAttributeNames({kVersionAttribute});
    connect(command.data(), &QVUXReadAllSchemaCommand::resultReady, this,
            &QVUXParameterGDQVersion::onGDQVersionsRead);
    return command;
}

void QVUXParameterGDQVersion::onGDQVersionsRead(
    const QList<QVUXReadAllSchemaCommandSchema> &schemas)
{
    // Each result replaces the one before, so a repeated read does not list versions twice.
    versions_.clear();
    for (const QVUXReadAllSchemaCommandSchema &schema : schemas) {
        // Each schema contributes at most one version, held in this attribute. Schemas without it
        // yield an empty string and are skipped.
        const QString version = schema.attributeValues.value(kVersionAttribute);
        if (!version.isEmpty())
            versions_ << version;
    }
}

void QVUXParameterGDQVersion::handleReadResult()
{
    if (versions_.isEmpty()) {
        showLogDialog();
        return;
    }

    auto *list = new QVUXSelectionWidget({.singleSelection = true, .keepOrder = true});
    list->setItems(versions_);
    list->setSingleSelection(lineEdit()->text());

    // This widget may be destroyed while the dialog is open, so the pointer is checked before the
    // line edit is used.
    const QPointer self(this);
    const std::optional<QStringList> selection =
        QVUXSelectionDialog(list, tr("Choose GDQ Version"), this);
    // Cancelling leaves the text alone, whereas accepting with nothing selected clears it, because
    // value(0) of an empty list is an empty string.
    if (self && selection)
        lineEdit()->setText(selection->value(0));
}
