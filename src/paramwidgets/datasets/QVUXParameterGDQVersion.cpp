#include "paramwidgets/datasets/QVUXParameterGDQVersion.h"

#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/parammodel/StdParameterFactory.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/selection/QVUXSelectionDialog.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"

using namespace ui::param;

namespace {

constexpr char kAllTableNames[] = "RETRIEVE_ALL_TABLE_NAMES,YES";
constexpr char kVersionAttribute[] = "vux_version_name";

const model::StdParameterFactory<QVUXParameterGDQVersion> factory("GDQ_VERSION_LIST");
const model::StdParameterFactory<QVUXParameterGDQVersion> historicalFactory("GDQ_H_VERSION_LIST");
const model::StdParameterFactory<QVUXParameterGDQVersion>
    transactionalFactory("GDQ_T_VERSION_LIST");

QString searchType(const def::ReaderValueSettings &settings)
{
    if (settings.history == def::ReaderValueSettings::History::Current)
        return "vux_get_version_list";
    return "vux_get_historical_version_list";
}

} // namespace

QVUXParameterGDQVersion::QVUXParameterGDQVersion(model::Parameter &parameter, QWidget *parent)
    : QVUXInputDatasetParameter(parameter, parent)
{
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
    QString macros =
        directives.isEmpty() ? QString(kAllTableNames) : directives + ',' + kAllTableNames;
    QVUXAppendExtraDatasetsToMacros(datasets.mid(1), macros);

    const auto command = QSharedPointer<QVUXReadAllSchemaCommand>::create();
    command->setFormat(format);
    command->setDataset(datasets.value(0));
    command->setDirectives({"RUNTIME_MACROS", macros});
    command->setParameters(QVUXStringToList(directives, ","));
    command->setConstraints({{"vux_search_type", searchType(readerValueSettings())}});
    command->setAttributeNames({kVersionAttribute});
    connect(command.data(), &QVUXReadAllSchemaCommand::resultReady, this,
            &QVUXParameterGDQVersion::onGDQVersionsRead);
    return command;
}

void QVUXParameterGDQVersion::onGDQVersionsRead(
    const QList<QVUXReadAllSchemaCommandSchema> &schemas)
{
    versions_.clear();
    for (const QVUXReadAllSchemaCommandSchema &schema : schemas) {
        if (const QString version = schema.attributeValues.value(kVersionAttribute);
            !version.isEmpty())
            versions_ += version;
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
    const std::optional<QStringList> chosen =
        QVUXSelectionDialog(list, tr("Choose GDQ Version"), this);
    if (chosen && !chosen->isEmpty())
        setToDisplayValue(chosen->first());
}
