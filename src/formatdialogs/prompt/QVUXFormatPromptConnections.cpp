// Formats whose dataset is a saved connection, or that connection's parameters among the settings.

#include "formatdialogs/prompt/QVUXFormatPrompt.h"

#include "formatdialogs/prompt/logic/ConnectionEmbedding.h"
#include "formatdialogs/prompt/logic/DatasetPages.h"
#include "paramform/view/QVUXStackedParameter.h"
#include "paramwidgets/connections/QVUXParameterNamedConnection.h"
#include "paramwidgets/paths/QVUXParameterMultiPath.h"
#include "platform/formats/FormatConnections.h"
#include "platform/formats/FormatProperties.h"
#include "platform/parammodel/Form.h"

using namespace ui::param;

QString QVUXFormatPrompt::namedConnectionDatasetStackParameterName() const
{
    // The name is the format's family with blanks turned into underscores, plus a suffix: the
    // family "A B" gives "A_B_CONNECTION". Formats of one family therefore share one page, and
    // prepareConnectionPage() has to fit it to the current format each time.
    return model::getFormatProperty(format(), "FORMAT_FAMILY").replace(u' ', u'_') + "_CONNECTION";
}

QVUXParameterNamedConnection *QVUXFormatPrompt::namedConnectionDatasetParameter() const
{
    // Null unless the stack holds such a page under that name. The page found need not be the
    // current one, which is what isOnConnectionPage() asks.
    return qobject_cast<QVUXParameterNamedConnection *>(
        datasetStack_->parameter(namedConnectionDatasetStackParameterName()));
}

/// Null also while the connection is embedded.
model::Parameter *QVUXFormatPrompt::connectionSetting() const
{
    return setting(connectionName_);
}

bool QVUXFormatPrompt::isOnConnectionPage() const
{
    return qobject_cast<QVUXParameterNamedConnection *>(datasetStack_->currentParameter());
}

bool QVUXFormatPrompt::isOnSavedConnection() const
{
    // Asks about the current page only, and an empty file-based page can still count as saved here
    // although isConnectionExposed() calls it exposed.
    const auto *page =
        qobject_cast<QVUXParameterNamedConnection *>(datasetStack_->currentParameter());
    return page && !page->isEmbedSelected();
}

bool QVUXFormatPrompt::isConnectionExposed() const
{
    const QVUXParameterNamedConnection *page = namedConnectionDatasetParameter();
    // An empty page of a file-based connection counts as exposed too, because a plain path may
    // then take the connection's place. Without a connection page the answer is false.
    return page
           && (page->isEmbedSelected()
               || (namedConnectionFileBased_ && page->parameter()->value().isEmpty()));
}

void QVUXFormatPrompt::prepareConnectionPage(const Parameter &setting)
{
    const QString name = namedConnectionDatasetStackParameterName();
    // The page is added and connected once per family. Later calls reuse it, so one change is not
    // reported twice.
    if (!datasetForm_->parameterByName(name)) {
        const bool isEncoded = setting.definition().literalType == def::LiteralType::Encoded;
        Parameter *parameter = datasetForm_->addParameter(
            isEncoded ? setting.type() + "_ENCODED" : setting.type(), name, setting.rawLabel(),
            setting.configString() + kOfferEmbedding, setting.flags(),
            valueTypes_ | def::ValueType::UserParameter);
        connect(datasetStack_->addParameter(parameter, false), &QVUXParameter::valueChanged, this,
                &QVUXFormatPrompt::onNamedConnectionChanged);
    }

    QVUXParameterNamedConnection *page = namedConnectionDatasetParameter();
    page->filterByFormat(format());
    // The shared page may still show a name picked for another format of the family.
    // updateDatasetStack() holds switchingPages_ meanwhile, so this clearing is not taken for an
    // edit.
    showConnection({});
    if (namedConnectionFileBased_) {
        for (const QString &pathPageName :
             QStringList{DatasetPage::kFile, DatasetPage::kGeodatabase})
            pathPage(pathPageName)->setNamedConnectionQuery(*page->parameter());
    }
}

void QVUXFormatPrompt::showConnection(const QString &name)
{
    onFilebasedNamedConnetionPicked(name, def::ValueType::Literal);
}

void QVUXFormatPrompt::onFilebasedNamedConnetionPicked(const QString &value, def::ValueType type)
{
    // The parameter is written first because the widget then refreshes itself from it. Without a
    // connection page the call has no effect.
    if (QVUXParameterNamedConnection *page = namedConnectionDatasetParameter()) {
        page->parameter()->setDisplayValue(value, type);
        page->updateFromParameter();
    }
}

void QVUXFormatPrompt::selectEmbeddedConnection()
{
    showConnection(QVUXParameterNamedConnection::kEmbedPrefix);
}

/// Directives that name no connection hold the parameters of one.
void QVUXFormatPrompt::followConnectionDirective(const Values &directives)
{
    if (!namedConnectionDatasetParameter())
        return;
    const bool isNamed = directives.contains(connectionName_);
    // The setting is missing from the form while the connection is embedded, so a directive that
    // names one has to switch the page back to a saved connection first.
    if (isNamed && settingsForm_ && !connectionSetting()) {
        showConnection(directives.value(connectionName_));
    } else if (!isNamed && (!settingsForm_ || connectionSetting())) {
        // The macros never hold the dataset: what was taken for a connection's name is it.
        const QString dataset = datasets();
        // The dataset has to be read before this call, which overwrites the page's value.
        // setDatasets() then stores it where the embedded state keeps it.
        selectEmbeddedConnection();
        if (!dataset.isEmpty())
            setDatasets(dataset);
    }
}

void QVUXFormatPrompt::onNamedConnectionChanged(const QString &)
{
    const QVUXParameterNamedConnection *page = namedConnectionDatasetParameter();
    if (!page || !settingsForm_ || connectionName_.isEmpty() || switchingPages_)
        return;
    // The form tells the state so far and the page tells the wanted one. Going from saved
    // connection "A" to "B" leaves both at not embedded, so the form stays as it is.
    const bool isEmbedded = !connectionSetting();
    if (isConnectionExposed() == isEmbedded)
        return;
    const std::unique_ptr<Form> connection =
        model::getNamedConnectionQuery(page->connectionQueryKey());
    if (!connection)
        return;

    // Runs ahead of both branches, so that taking the parameters out works on the same converted
    // set as putting them in.
    model::convertNamedConnectionDataset(*connection, isSource_);
    if (isEmbedded)
        unembedConnection(*settingsForm_, connectionName_, *connection, *page->parameter());
    else
        embedConnection(*settingsForm_, connectionName_, *connection, valueTypes_);

    invalidateSettingsBox();
    updateNamedConnectionDatasetStack();
    emit datasetChanged({});
}

/// In place of an embedded connection that is just a file, the prompt shows that file's path.
void QVUXFormatPrompt::updateNamedConnectionDatasetStack()
{
    // Other connections keep their own page in both states, as there is no path to show instead.
    if (!namedConnectionFileBased_)
        return;
    if (isConnectionExposed()) {
        datasetStack_->setPageByName(formatType_);
    } else if (!isOnConnectionPage()) {
        // The path page is remembered before the switch and emptied after it. By then the
        // connection page is current, so updateDatasetInQuery(), which reads the current page,
        // would not store the empty path.
        QVUXParameter *path = datasetStack_->currentParameter();
        datasetStack_->setPageByName(namedConnectionDatasetStackParameterName());
        path->setToValue({});
    }
}
