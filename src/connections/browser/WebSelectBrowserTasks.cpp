// The browser's side of the module conversation: tasks, results, rows and item URLs.

#include "connections/browser/QVUXWebSelectBrowserDlg.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/browser/QVUXPythonModule.h"
#include "platform/connections/objects/IVUXBasicConnection.h"
#include "platform/core/Passwords.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/core/Qapt.h"
#include "platform/formats/FormatUtil.h"
#include "platform/paramdef/settings/ChoiceSettings.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "util/FormatGuessing.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QStandardItemModel>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

using namespace ui::param;
using Kind = def::DynamicObjectBrowserSettings::SelectableKind;
using Module = QVUXPythonModule;

namespace {

const QString kContainer = QStringLiteral("Container");
constexpr int kMinimumPageSize = 25;
constexpr int kMaxErrorLength = 512;

QString truncated(const QString &text)
{
    return text.size() > kMaxErrorLength ? text.left(kMaxErrorLength - 1) + QChar(0x2026) : text;
}

QString pct(const QString &text)
{
    // Not null, so that an empty value still gets its "=" in a query.
    const QString encoded = QString::fromUtf8(QUrl::toPercentEncoding(text));
    return encoded.isNull() ? QStringLiteral("") : encoded;
}

bool isConnectionParameter(const model::Parameter &parameter)
{
    const auto &choice = parameter.definition().choiceSettings;
    return choice.is<def::DbConnectionSettings>() || choice.is<def::WebConnectionSettings>();
}

/// A start failure as the error keys of a task result.
QVariantMap startError(const QString &lastError)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(lastError.toUtf8(), &parse);
    const QJsonArray array = document.array();
    if (parse.error != QJsonParseError::NoError || !document.isArray() || array.size() < 4)
        return {{Module::kTaskErrorMessage, lastError}};
    return {{Module::kTaskErrorMessage, array.at(0).toString()},
            {Module::kTaskErrorDetails, array.at(1).toString()},
            {Module::kTaskErrorMessageNumber, array.at(2).toInt()},
            {Module::kTaskErrorMessageParameters, array.at(3).toVariant().toStringList()}};
}

/// A form value as an item URL keeps it: an address without the password that it may carry,
/// which signs in for the browsing only and is never stored in clear.
QString storableValue(const QString &value)
{
    QUrl url(value, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.password().isEmpty())
        return value;
    url.setPassword({});
    return url.toString(QUrl::FullyEncoded);
}

/// Whether \a path stays inside \a folder once links are followed.
bool staysInside(const QString &folder, const QString &path)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString target = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && !target.isEmpty() && target.startsWith(root + '/');
}

} // namespace

void QVUXWebSelectBrowserDlg::initializeModule()
{
    QVariantMap args;
    setCallingArgs(args);
    if (module_)
        disconnect(module_.get(), nullptr, this, nullptr);
    // Tasks of the old instance never report, so their containers must not stay pending.
    folders_.clearPending();
    loadingLabel_->hide();

    std::shared_ptr<Module> made = Module::createInstance(moduleName(), args);
    QVariantMap failure;
    if (!made)
        failure = {{Module::kTaskErrorMessage,
                    tr("The web file system module '%1' cannot be started.").arg(moduleName())}};
    else if (made->status() == Module::Status::Failed)
        failure = startError(made->lastError());

    if (failure.isEmpty()) {
        module_ = std::move(made);
        connect(module_.get(), &Module::taskComplete, this,
                &QVUXWebSelectBrowserDlg::responseRecieved);
        return;
    }
    module_.reset();
    pathButtonClicked({});
    responseRecieved(failure, {});
}

void QVUXWebSelectBrowserDlg::setCallingArgs(QVariantMap &args) const
{
    const model::Form *callerForm = parameter_->query();
    for (const QVUXParameter *widget : queryView_->parameters()) {
        const model::Parameter &parameter = *widget->parameter();
        const QString unpacked =
            callerForm ? callerForm->unpackValue(parameter.value()) : parameter.value();
        const QString value = QVUXRSADecrypt(QVUXQaptDecode(unpacked));
        args[isConnectionParameter(parameter) ? QStringLiteral("CONNECTION") : parameter.name()] =
            value;
    }
    for (auto it = config_.fixedArguments.cbegin(); it != config_.fixedArguments.cend(); ++it)
        args[it.key()] = it.value();
}

void QVUXWebSelectBrowserDlg::getItemsAndContainers(const QString &containerId, bool hasQuery,
                                                    const QString &query, bool paged)
{
    if (!module_ || !formValid())
        return;
    QVariantMap args;
    setCallingArgs(args);
    if (paged) {
        pageSize_ = calculatePageSize();
        args["LIMIT"] = pageSize_;
    }
    dropRows(containerId);
    folders_.startRows(containerId);
    args["CONTAINER_ID"] = containerId;
    if (hasQuery) {
        args["QUERY"] = query;
        searchInFlight_ = query;
    }
    spawnModuleTask(containerId, args, paged);
}

void QVUXWebSelectBrowserDlg::spawnModuleTask(const QString &containerId, const QVariantMap &args,
                                              bool paged)
{
    // A module whose process has ended, by a crash or a kill, is started again for whichever
    // request comes next.
    if (!module_ || module_->status() != Module::Status::Running)
        initializeModule();
    if (!module_ || folders_.isPending(containerId))
        return;
    loadingLabel_->show();
    pagedFetch_ = paged;
    folders_.setPending(containerId, true);
    module_->spawn("getContainerContents", args, containerId);
}

int QVUXWebSelectBrowserDlg::calculatePageSize() const
{
    const int rows = listView_->viewport()->height() / QFontMetrics(listView_->font()).height();
    return std::max(kMinimumPageSize, int(rows * 1.5));
}

void QVUXWebSelectBrowserDlg::responseRecieved(const QVariant &result, const QString &containerID)
{
    const bool search = containerID == kSearchResults;
    const QVariantMap map = result.toMap();

    if (search && folders_.isPending(kSearchResults) && searchEdit_
        && searchEdit_->text() != searchInFlight_) {
        // The user typed on while this search ran: its rows answer an older text.
        folders_.setPending(kSearchResults, false);
        folders_.forgetNextPage(kSearchResults);
        if (isCurrentContainer(kSearchResults))
            loadingLabel_->hide();
        searchChanged();
        return;
    }

    // A browser that was cancelled or closed asks nothing and shows nothing; the next time it is
    // shown it starts afresh.
    if (!isVisible()) {
        folders_.setPending(containerID, false);
        folders_.forgetNextPage(containerID);
        dropRows(containerID);
        loadingLabel_->hide();
        shownOnce_ = false;
        return;
    }

    const bool shown = isCurrentContainer(containerID);
    if (map.contains(Module::kTaskErrorMessage)) {
        QVariantMap failure = map;
        bool withBox = true;
        const QString origin = map.value(Module::kTaskSignInOrigin).toString();
        if (shown && !origin.isEmpty() && !askingToSignIn_) {
            folders_.setPending(containerID, false);
            if (allowSignIn(origin)) {
                if (isCurrentContainer(containerID))
                    getItemsAndContainers(containerID, search, search ? searchInFlight_ : QString(),
                                          true);
                return;
            }
            // The user said no: nothing was sent, and the folder says why.
            failure[Module::kTaskErrorMessage] =
                tr("The user name and password of the web connection '%1' were not sent to %2.")
                    .arg(connectionName(), origin);
            failure.remove(Module::kTaskErrorDetails);
            withBox = false;
        }
        if (!search)
            folders_.setFailed(containerID, true);
        if (shown)
            showError(containerID, failure, withBox);
        dropRows(containerID);
        folders_.setPending(containerID, false);
        folders_.forgetNextPage(containerID);
        if (shown)
            fetchPageButton_->hide();
        return;
    }

    if (shown) {
        errorIcon_->hide();
        errorLabel_->hide();
    }
    folders_.setFailed(containerID, false);
    if (!folders_.isCached(containerID))
        folders_.startRows(containerID);
    for (const QVariant &value : map.value("CONTENTS").toList()) {
        const QVariantMap record = value.toMap();
        const bool container = record.value("IS_CONTAINER").toBool();
        QStandardItem *row = createModelItem(record, container ? WebBrowserDisplayType::Container
                                                               : WebBrowserDisplayType::Item);
        // Results from several folders may share a name; the tip tells them apart.
        if (search)
            row->setToolTip(QUrl::fromPercentEncoding(record.value("ID").toString().toUtf8()));
        if (shown && (container || matchesFilter(row->text())))
            itemModel_->appendRow(row);
        folders_.appendRow(containerID, row);
    }

    if (map.contains("CONTINUE")) {
        const QVariantMap next = map.value("CONTINUE").toMap().value("ARGS").toMap();
        folders_.setNextPage(containerID, next);
        folders_.setPending(containerID, false);
        if (pagedFetch_) {
            if (shown)
                fetchPageButton_->show();
            loadingLabel_->hide();
        } else {
            spawnModuleTask(containerID, next, false);
        }
        return;
    }
    if (shown) {
        fetchPageButton_->hide();
        loadingLabel_->hide();
    }
    folders_.setPending(containerID, false);
    folders_.forgetNextPage(containerID);
}

QString QVUXWebSelectBrowserDlg::connectionName() const
{
    QVariantMap args;
    setCallingArgs(args);
    return args.value(QStringLiteral("CONNECTION")).toString();
}

bool QVUXWebSelectBrowserDlg::allowSignIn(const QString &origin)
{
    askingToSignIn_ = true;
    const bool allowed = askToAllowSignIn(this, connectionName(), origin,
                                          tr("%1 Error").arg(getServiceDisplayName()));
    askingToSignIn_ = false;
    return allowed;
}

bool QVUXWebSelectBrowserDlg::askToAllowSignIn(QWidget *parent, const QString &name,
                                               const QString &origin, const QString &errorTitle)
{
    const QString host = QUrl(origin).host();
    if (name.isEmpty() || host.isEmpty())
        return false;
    QVUXMessageBox::Options question;
    question.icon = QMessageBox::Question;
    // The origin, since two servers of one host on other ports or schemes are others.
    question.title = tr("Sign In to %1").arg(host);
    question.text =
        tr("Send the user name and password of the web connection '%1' to %2?").arg(name, origin);
    question.informativeText =
        tr("This connection has not signed in to %1 before. Choose Yes only if you trust that "
           "server; Cancel sends nothing.")
            .arg(origin);
    question.buttons = QMessageBox::Yes | QMessageBox::Cancel;
    question.defaultButton = QMessageBox::Cancel;
    if (QVUXMessageBox::showMessageBox(parent, question) != QMessageBox::Yes)
        return false;
    try {
        auto *manager = QVUXNamedConnectionMgr::instance();
        const auto connection = narrowTo<IVUXBasicConnection>(manager->getNamedConnection(name));
        if (!connection)
            return false;
        connection->allowOrigin(origin);
        manager->updateNamedConnection(*connection);
        return true;
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showError(parent, error.message(), {}, errorTitle);
        return false;
    }
}

void QVUXWebSelectBrowserDlg::showError(const QString &containerId, const QVariantMap &result,
                                        bool withBox)
{
    QString message = result.value(Module::kTaskErrorMessage).toString();
    QString details = result.value(Module::kTaskErrorDetails).toString();
    const int number = result.contains(Module::kTaskErrorMessageNumber)
                           ? result.value(Module::kTaskErrorMessageNumber).toInt()
                           : -1;
    if (message.isEmpty() && number > 0) {
        const QStringList parameters =
            result.value(Module::kTaskErrorMessageParameters).toStringList();
        message = parameters.isEmpty()
                      ? tr("Error %1").arg(number)
                      : tr("Error %1: %2").arg(number).arg(parameters.join(QStringLiteral(", ")));
    }
    if (message.isEmpty())
        message = tr("An unknown error has occurred.");
    message = truncated(message);
    details = truncated(details);
    errorIcon_->show();
    errorLabel_->show();
    errorIcon_->setToolTip(message);
    errorLabel_->setToolTip(message);
    loadingLabel_->hide();
    // A failed search shows only its indicators: the list stays open for the next text.
    if (containerId == kSearchResults || !withBox)
        return;
    QVUXMessageBox::showError(parentWidget() ? parentWidget() : this, message, details,
                              tr("%1 Error").arg(getServiceDisplayName()), {});
}

QString QVUXWebSelectBrowserDlg::iconPath(const QString &setting) const
{
    if (setting.isEmpty())
        return {};
    if (setting.startsWith(':'))
        return QVUXResourceManager::getResource(setting);
    return QDir(config_.baseDir + setting).absolutePath();
}

QStandardItem *QVUXWebSelectBrowserDlg::createModelItem(const QVariantMap &record,
                                                        WebBrowserDisplayType type) const
{
    const QString name = record.value("NAME").toString();
    const QString id = record.value("ID").toString();
    const bool container = type == WebBrowserDisplayType::Container;
    const QString fallback =
        container ? QStringLiteral(":/images/folder.png") : QStringLiteral(":/images/new.png");
    const QString setting = container ? settings().containerIcon : settings().itemIcon;
    QString path =
        setting.isEmpty() ? QVUXResourceManager::getResource(fallback) : iconPath(setting);

    if (record.contains("ICON")) {
        // A module names only its own images: a resource, or a file below its folder.
        const QString icon = record.value("ICON").toString();
        const QString folder = Module::moduleFolder();
        const QString candidate = QDir(folder).filePath(icon);
        if (icon.startsWith(':'))
            path = QVUXResourceManager::getResource(icon);
        else if (!icon.isEmpty() && QDir::isRelativePath(icon)
                 && !icon.split(QRegularExpression("[/\\\\]")).contains("..")
                 && staysInside(folder, candidate))
            path = candidate;
        else
            path = QVUXResourceManager::getResource(fallback);
    }

    auto *row =
        new QStandardItem(path.isEmpty() ? QIcon() : QVUXResourceManager::getIcon(path), name);
    row->setData(container ? kContainer : QStringLiteral("Item"), KindRole);
    row->setData(name, NameRole);
    row->setData(id, IdRole);
    row->setEditable(false);
    return row;
}

QStringList QVUXWebSelectBrowserDlg::generateSelectionUrls()
{
    const auto kinds = settings().selectableKinds;
    const QModelIndexList selected = listView_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        if (kinds.testFlag(Kind::File) && !kinds.testFlag(Kind::Folder))
            return {};
        if (currentContainerID() == kSearchResults)
            return {};
        if (!settings().returnIdentifiers)
            return {createVUXUrl(currentContainerName(), currentContainerID(), true, false)};
        if (!kinds.testFlag(Kind::ExplicitSelection))
            return {currentContainerID().isEmpty() ? QStringLiteral("/") : currentContainerID()};
        return {};
    }
    QStringList urls;
    for (const QModelIndex &index : selected) {
        const QString id = index.data(IdRole).toString();
        if (settings().returnIdentifiers) {
            urls << id;
            continue;
        }
        const QString name = index.data(NameRole).toString();
        const bool container = index.data(KindRole).toString() == kContainer;
        urls << createVUXUrl(name, id, container, config_.downloadSidecars || hasSidecars(name));
    }
    return urls;
}

bool QVUXWebSelectBrowserDlg::hasSidecars(const QString &name) const
{
    const QString format = guessFormatFromDataset(name);
    return !format.isEmpty()
           && model::FormatUtil::instance()->formatProperty(format, "HAS_SIDECARS", "NO") == "YES";
}

QString QVUXWebSelectBrowserDlg::createVUXUrl(const QString &name, const QString &id,
                                              bool isContainer, bool withSidecars) const
{
    // Every value is encoded before it joins the query, so that none can add or change a key:
    // QUrlQuery keeps encoded text as it is and encodes the delimiters of what is not.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), pct(id));
    if (isContainer) {
        query.addQueryItem(QStringLiteral("type"), QStringLiteral("folder"));
    } else if (withSidecars) {
        const QString sidecars = sidecarList(name);
        if (!sidecars.isEmpty())
            query.addQueryItem(QStringLiteral("sidecars"), sidecars);
    }
    const QString module = settings().moduleName.isEmpty()
                               ? QString(settings().serviceName).remove(' ').toLower()
                               : settings().moduleName;
    query.addQueryItem(QStringLiteral("module"), pct(module));
    query.addQueryItem(QStringLiteral("webservice"), pct(settings().serviceName));
    for (const QVUXParameter *widget : queryView_->parameters()) {
        const model::Parameter &parameter = *widget->parameter();
        query.addQueryItem(isConnectionParameter(parameter) ? QStringLiteral("connection")
                                                            : pct(parameter.name().toLower()),
                           pct(storableValue(QVUXQaptDecode(parameter.value()))));
    }
    for (auto it = config_.fixedArguments.cbegin(); it != config_.fixedArguments.cend(); ++it)
        query.addQueryItem(pct(it.key()), pct(it.value()));

    const QString host = QString(settings().serviceName).replace(' ', '-').toLower();
    return "vux://" + host + '/' + pct(name) + '?' + query.query(QUrl::FullyEncoded);
}

QString QVUXWebSelectBrowserDlg::sidecarList(const QString &name) const
{
    const QString base = name.section('.', 0, 0);
    QStringList sidecars;
    for (const QStandardItem *row : folders_.rows(currentContainerID())) {
        const QString other = row->data(NameRole).toString();
        const QString extension = other.section('.', 1, 1);
        if (other == name || other.section('.', 0, 0) != base || extension.isEmpty()
            || extension == QLatin1String("zip"))
            continue;
        sidecars << pct(row->data(IdRole).toString()) + ',' + pct(other);
    }
    return sidecars.join(',');
}
