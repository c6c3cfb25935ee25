// The thorough check before a dialog accepts the prompt.

#include "formatdialogs/prompt/QVUXFormatPrompt.h"

#include "connections/browser/QVUXWebSelectBrowserDlg.h"
#include "formatdialogs/prompt/logic/DatasetPages.h"
#include "formatdialogs/prompt/logic/SettingNames.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/WebServiceException.h"
#include "platform/connections/objects/IVUXBasicConnection.h"
#include "platform/core/Lists.h"
#include "platform/core/Odbc.h"
#include "platform/core/Paths.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/Cursors.h"

#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>

using namespace ui::param;

// Each of these says what is wrong with a reader's dataset, or nothing.
namespace {

bool isDataSource(const QString &name)
{
    return QVUXGetAllDSN().contains(name, Qt::CaseInsensitive);
}

QString noDataSource()
{
    return QVUXFormatPrompt::tr("Please choose a source data source.");
}

QString validateFM0(const QString &name)
{
    if (name.isEmpty())
        return QVUXFormatPrompt::tr("Please choose a Tarnwell source file or data source.");
    if (QFileInfo::exists(name) || isDataSource(name))
        return {};
    return QVUXFormatPrompt::tr("The Tarnwell source file or data source \"%1\" does not exist.")
        .arg(name);
}

QString validateODBC(const QString &name)
{
    if (name.isEmpty())
        return noDataSource();
    if (isDataSource(name))
        return {};
    return QVUXFormatPrompt::tr("The source data source \"%1\" does not exist.").arg(name);
}

QString validateFolder(const QString &path)
{
    if (path.isEmpty())
        return QVUXFormatPrompt::tr("Please select a reader folder.");
    if (path.startsWith(DatasetPage::kVuxWebScheme) || QVUXDirectoryExists(path))
        return {};
    return QVUXFormatPrompt::tr("The reader folder \"%1\" is not valid.").arg(path);
}

QString validateFile(const QString &path)
{
    if (path.isEmpty())
        return QVUXFormatPrompt::tr("Please choose a source file.");
    if (QFileInfo::exists(path) || path.contains("://") || QVUXIsZipFileName(path))
        return {};
    return QVUXFormatPrompt::tr("The source file \"%1\" is not valid.").arg(path);
}

QString validateSource(const QString &dataset, const QString &format, const QString &page)
{
    if (format == "FM0")
        return validateFM0(dataset);
    if (page == DatasetPage::kOdbc)
        return validateODBC(dataset);
    if (page == DatasetPage::kUrl && dataset.isEmpty())
        return noDataSource();
    if (page == DatasetPage::kDir)
        return validateFolder(dataset);
    return page == DatasetPage::kFile || page == DatasetPage::kFileOrUrl ? validateFile(dataset)
                                                                         : QString();
}

} // namespace

bool QVUXFormatPrompt::isValid(QString &message, bool validateDestination, bool skipSettingsBox)
{
    updateDatasetInQuery();
    message.clear();
    if (format().isEmpty()) {
        message = isSource_ ? tr("Please select a reader.") : tr("Please select a writer.");
        return false;
    }
    if (!isSource_ && !validateDestination)
        return true;

    const QString page = DatasetPage::forFormat(format(), isSource_);
    const bool datasetIsValid =
        isSource_ ? isSourceDatasetValid(page, message)
                  : optionalDestinationDataset_ || isDestinationDatasetValid(page, message);
    if (!datasetIsValid)
        return false;
    if (skipSettingsBox || isSettingsBoxValid())
        return true;
    message = settingsBoxInvalidMessage();
    return false;
}

bool QVUXFormatPrompt::isSourceDatasetValid(const QString &page, QString &message) const
{
    message.clear();
    const Parameter *parameter = currentDatasetParameter();
    if (parameter->displayValueType() != def::ValueType::Literal
        || parameter->isVariableExpression()
        || (namedConnectionFileBased_ && isOnConnectionPage() && !isConnectionExposed()))
        return true;

    const bool holdsPaths = parameter->definition().is<def::FileSettings>();
    QStringList names =
        holdsPaths ? QVUXPathSplitter(datasets()) : QStringList{QVUXDeQuotifyString(datasets())};
    if (names.isEmpty())
        names.append(QString());
    for (const QString &name : qAsConst(names)) {
        if (holdsPaths && def::skipPathValidation(parameter->definition(), name))
            continue;
        message = validateSource(name, format(), page);
        if (!message.isEmpty())
            return false;
    }
    return true;
}

bool QVUXFormatPrompt::isDestinationDatasetValid(const QString &page, QString &message) const
{
    message.clear();
    const QStringList paths = splitDatasets(datasets());
    if (paths.isEmpty() && (page != DatasetPage::kNone || isOnConnectionPage()))
        message = tr("A writer must be specified.");
    for (const QString &path : paths) {
        if (page == DatasetPage::kDir && QFileInfo(path).isFile())
            message = tr("The writer must be a valid folder - \"%1\" is a file.").arg(path);
        else if (page == DatasetPage::kFile && QFileInfo(path).isDir())
            message = tr("The writer must have a valid file name - \"%1\" is a folder.").arg(path);
    }
    return message.isEmpty();
}

bool QVUXFormatPrompt::allowsSignIn()
{
    if (!isSource_ || !settingsForm_)
        return true;
    const Values macros = QVUXNameValuePairStringListToDict(getMacros());
    const Values authenticator = QVUXNameValuePairStringListToDict(
        QVUXStringToQaptDecodedPartsList(macros.value(SettingName::kNetworkAuthentication), ","));
    if (!authenticator.value("AUTH_INFO_GROUP").contains("YES")
        || authenticator.value("AUTH_METHOD").toUpper() != "NAMED WEB CONNECTION")
        return true;
    const QString name = authenticator.value("NAMED_CONNECTION");
    std::unique_ptr<IVUXBasicConnection> connection;
    try {
        connection = narrowTo<IVUXBasicConnection>(
            QVUXNamedConnectionMgr::instance()->getNamedConnection(name));
    } catch (const WebServiceException &) {
        // The run will say what is wrong with the store.
        return true;
    }
    if (!connection)
        return true;

    QStringList allowed = connection->getAllowedOrigins();
    for (const QString &dataset : splitDatasets(datasets())) {
        const QUrl url = IVUXBasicConnection::webAddressIn(dataset);
        const QString origin = IVUXBasicConnection::originOf(url);
        // Plain http away from this computer never gets the password, so there is nothing to ask.
        if (origin.isEmpty() || allowed.contains(origin)
            || (url.scheme() == "http" && !IVUXBasicConnection::isLoopback(url)))
            continue;
        if (!QVUXWebSelectBrowserDlg::askToAllowSignIn(this, name, origin, window()->windowTitle()))
            return false;
        allowed << origin;
    }
    return true;
}

void QVUXFormatPrompt::acceptIfValid()
{
    QString message;
    QVUXSetCursorToWait();
    const bool valid = isValid(message);
    QVUXRestoreCursor();

    if (!valid)
        QMessageBox::warning(this, window()->windowTitle(), message, QMessageBox::Ok);
    else if (!allowsSignIn())
        return;
    else if (auto *dialog = qobject_cast<QDialog *>(window()))
        dialog->accept();
}
