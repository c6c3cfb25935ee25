// The path widgets' web menu: the web file systems, those on the hub, and browsing one of them.

#include "paramwidgets/paths/QVUXParameterMultiPath.h"

#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/connections/QVUXParameterWebSelect.h"
#include "paramwidgets/paths/WebFileSystems.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/core/Qapt.h"
#include "platform/engine/ControlFiles.h"
#include "platform/paramdef/settings/ChoiceSettings.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/selection/QVUXSelectionDialog.h"
#include "settings/packages/HubTransfer.h"
#include "settings/packages/PackageArchive.h"
#include "settings/packages/QVUXPackageManager.h"
#include "util/Icons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QUrlQuery>

using namespace ui::param;

namespace {

const QString kVuxScheme = QStringLiteral("vux://");

// The desktop theme's folder icon, or the built-in picture where the theme has none.
QIcon fallbackIcon()
{
    return QIcon::fromTheme("folder", QVUXResourceManager::getIcon(":/images/open.png"));
}

bool isConnectionParameter(const model::Parameter &parameter)
{
    const auto &choice = parameter.definition().choiceSettings;
    return choice.is<def::WebConnectionSettings>() || choice.is<def::DbConnectionSettings>();
}

/// The widget of the form that a query item of a "vux://" value sets.
QVUXParameter *presetTarget(const QVUXQueryView &view, const QString &key)
{
    // The exact upper-case name wins. The key "connection" may then stand for NAMED_CONNECTION,
    // for CONN, or for the last connection parameter in the form, in that order. Finally names are
    // compared without regard to case, which finds those not written in capitals. Null means that
    // the form has no place for the item, and the caller skips it.
    if (QVUXParameter *named = view.parameterNamed(key.toUpper()))
        return named;
    const QList<QVUXParameter *> widgets = view.parameters();
    if (key == "connection") {
        for (const QString &name : {QStringLiteral("NAMED_CONNECTION"), QStringLiteral("CONN")}) {
            if (QVUXParameter *named = view.parameterNamed(name))
                return named;
        }
        for (auto it = widgets.crbegin(); it != widgets.crend(); ++it) {
            if (isConnectionParameter(*(*it)->parameter()))
                return *it;
        }
    }
    for (QVUXParameter *widget : widgets) {
        if (widget->parameter()->name().compare(key, Qt::CaseInsensitive) == 0)
            return widget;
    }
    return nullptr;
}

// Searches from the end of the form and stops at the first parameter that matches. If that one's
// widget is not a web select, the cast gives null and the search does not go on to earlier
// parameters.
QVUXParameterWebSelect *webSelectOf(const QVUXQueryView &view)
{
    const QList<QVUXParameter *> widgets = view.parameters();
    for (auto it = widgets.crbegin(); it != widgets.crend(); ++it) {
        const model::Parameter &parameter = *(*it)->parameter();
        if (parameter.definition().choiceSettings.is<def::DynamicObjectBrowserSettings>()
            || parameter.name() == "FILES")
            return dynamic_cast<QVUXParameterWebSelect *>(*it);
    }
    return nullptr;
}

} // namespace

bool QVUXParameterMultiPath::isWebFileSystemValue() const
{
    return parameter()->value().startsWith(kVuxScheme);
}

void QVUXParameterMultiPath::addWebEntries(QMenu &menu)
{
    webMenu_ = menu.addMenu(getIcon(":/images/web_16x16.png"), tr("Select File From Web"));
    webMenu_->addAction(tr("Specify URL"), this, &QVUXParameterMultiPath::specifyURL);
    webMenu_->addSeparator();
    // Looking through the folders waits until the menu opens: most forms never open it.
    connect(webMenu_, &QMenu::aboutToShow, this, &QVUXParameterMultiPath::listWebFileSystemEntries);
    // A submenu is shown or hidden in its parent through its menu action, so that is what is kept
    // for later.
    webAction_ = webMenu_->menuAction();
    webAction_->setVisible(includeWebBrowser_);
}

void QVUXParameterMultiPath::listWebFileSystemEntries()
{
    if (!webMenu_ || webFileSystemsListed_)
        return;
    // The menu announces itself each time it opens; the flag keeps the entries from being added
    // twice.
    webFileSystemsListed_ = true;
    QMenu &menu = *webMenu_;
    const QList<WebFileSystemFolder> folders = listWebFileSystems();
    // The folders have been read anyway, so the names are kept here, which spares
    // browseWebFileSystem a second search.
    learnWebFileSystemNames(folders);
    for (const WebFileSystemFolder &folder : folders) {
        for (const WebFileSystemEntry &entry : folder.entries) {
            QIcon icon = getIcon(entry.icon);
            if (icon.isNull())
                icon = fallbackIcon();
            menu.addAction(makeWebFileSystemAction(entry.key, entry.label, icon));
        }
        menu.addSeparator();
    }
    if (hubAddress().isEmpty())
        return;
    // Separators that follow one another are harmless, since QMenu collapses them by default.
    menu.addSeparator();
    menu.addAction(getIcon(":/images/vux_hub.png"), tr("Vux Hub Web File Systems..."), this,
                   &QVUXParameterMultiPath::getWFSFromHub);
}

// Maps the key of a packaged file system to its bare name, which browseWebFileSystem needs to
// split the key. Entries without a package are left out, as their whole key serves as the name.
// The flag is set even if nothing was found, so an empty result is not searched for again.
void QVUXParameterMultiPath::learnWebFileSystemNames(const QList<WebFileSystemFolder> &folders)
{
    webFileSystemNamesLearned_ = true;
    for (const WebFileSystemFolder &folder : folders) {
        for (const WebFileSystemEntry &entry : folder.entries) {
            if (!entry.package.isEmpty())
                webFileSystemNames_.insert(entry.key, entry.name);
        }
    }
}

// The action belongs to webMenu_, which must exist by now. The key is captured by value because
// the action outlives the caller's string.
QAction *QVUXParameterMultiPath::makeWebFileSystemAction(const QString &key, const QString &label,
                                                         const QIcon &icon)
{
    auto *action = new QAction(icon, tr("Browse %0...").arg(label), webMenu_);
    connect(action, &QAction::triggered, this, [this, key] { selectFileFromWeb(key); });
    return action;
}

// Fetches the index, lets the user pick a file system, then downloads, checks and installs its
// package, and finally opens it for browsing. Cancelling at any of these steps ends the method
// without a message, while a failure is reported. The widget may be destroyed while a step is
// running, so self is tested before any member is used again.
void QVUXParameterMultiPath::getWFSFromHub()
{
    const QPointer self(this);
    const QString failedDownload = tr("Web File System download failed");
    const QString title = tr("Web File System download");

    const HubIndexResult index = fetchHubIndex(tr("Reading the Vux Hub index..."), this);
    if (!self || index.outcome == HubTransferResult::Outcome::Cancelled)
        return;
    if (index.outcome == HubTransferResult::Outcome::Failed) {
        QVUXMessageBox::showError(this, failedDownload, index.error, title);
        return;
    }

    const QList<HubWebFileSystem> offered = hubWebFileSystems(index.packages, webFileSystemNames_);
    QVUXSelectionRequest request{.title = tr("Vux Hub Web File Systems"), .singleSelection = true};
    for (const HubWebFileSystem &choice : offered) {
        request.items << choice.display;
        request.icons << getIcon(":/images/vux_hub.png");
    }
    const std::optional<QStringList> selected = QVUXSelectionDialog(request, this);
    if (!self || !selected || selected->isEmpty())
        return;
    // The dialog returns the chosen text and no index, so the entry is found again by its display
    // text.
    const auto choice = std::find_if(offered.cbegin(), offered.cend(), [&](const auto &each) {
        return each.display == selected->constFirst();
    });
    if (choice == offered.cend())
        return;

    // The choice only names its package; the address, the sizes and the checksum are in the index
    // entry looked up here.
    const auto package =
        std::find_if(index.packages.cbegin(), index.packages.cend(),
                     [&](const auto &each) { return each.name == choice->package; });
    if (package == index.packages.cend()) {
        QVUXMessageBox::showError(this, failedDownload,
                                  tr("Package: '%1' not found on Vux Hub").arg(choice->package),
                                  title);
        return;
    }

    const HubTransferResult download = runHubTransfer(
        {package->url, package->size, true}, tr("Downloading %1...").arg(choice->display), this);
    if (!self || download.outcome == HubTransferResult::Outcome::Cancelled)
        return;
    // Starts as the transfer's own message and stays empty after a download that passes the check
    // below. The installer later reports its failure through the same string.
    QString error = download.error;
    // Nothing reads the file before it is known to be the one that the signed index describes.
    if (download.outcome == HubTransferResult::Outcome::Done
        && (download.size != package->size || download.sha256 != package->sha256))
        error = tr("The downloaded file is not the one that the hub's index describes.");
    // Both conditions are needed: a transfer may fail without a message, and a finished one may
    // fail the check. In either case a file left on disk is removed before the error is shown.
    if (!error.isEmpty() || download.outcome != HubTransferResult::Outcome::Done) {
        if (!download.file.isEmpty())
            QFile::remove(download.file);
        QVUXMessageBox::showError(this, failedDownload,
                                  tr("Failed to download Package: '%1', containing Web File "
                                     "System: '%2'")
                                      .arg(choice->package, choice->name),
                                  title, error);
        return;
    }
    const PackageInstall installed =
        installPackageArchive(download.file, package->name, package->unpackedSize,
                              tr("Installing %1...").arg(choice->display), this, error);
    // Removed before the outcome is looked at, so a cancelled or failed installation leaves no
    // archive behind, even if the widget is gone.
    QFile::remove(download.file);
    if (!self || installed == PackageInstall::Cancelled)
        return;
    if (installed == PackageInstall::Failed) {
        // The installer has no window of its own to say why.
        QVUXMessageBox::showError(this, tr("Web File System installation failed"), error, title);
        return;
    }
    // Comes before the new file system is opened below, so that the package manager has read the
    // installed package by then.
    QVUXPackageManager::instance()->reload();

    // Without this entry, browseWebFileSystem would take the whole key for the name and look for
    // no package.
    webFileSystemNames_.insert(choice->key, choice->name);
    const QString iconFile = QDir(QVUXPackageManager::packagesDirectory())
                                 .filePath(package->name + '/' + choice->name + ".png");
    const QIcon icon =
        QFileInfo::exists(iconFile) ? getIcon(iconFile) : getIcon(":/images/web_16x16.png");
    QAction *action = makeWebFileSystemAction(choice->key, choice->display, icon);
    const QList<QAction *> actions = webMenu_->actions();
    // The new action goes right behind the first separator, ahead of the entries already listed:
    // "Specify URL", separator, new, old. If nothing follows a separator, "before" is null and
    // insertAction appends at the end.
    const auto separator = std::find_if(actions.cbegin(), actions.cend(),
                                        [](const QAction *each) { return each->isSeparator(); });
    QAction *before =
        separator == actions.cend() || separator + 1 == actions.cend() ? nullptr : *(separator + 1);
    webMenu_->insertAction(before, action);

    selectFileFromWeb(choice->key);
}

void QVUXParameterMultiPath::browseWebFileSystem(const QString &key, bool foldersOnly,
                                                 const QList<QVUXFileFilter> &filters)
{
    // The value menu, which lists the web file systems, may never have been made.
    if (!webFileSystemNamesLearned_)
        learnWebFileSystemNames(listWebFileSystems());
    // Splits the key of a packaged file system at its known name: with the name "Store", the key
    // "acme.files.Store" gives the package "acme.files". Cutting at the known name avoids guessing
    // which dot divides the two. A key that is not known stays whole, with an empty package.
    QString name = key;
    QString package;
    if (const auto known = webFileSystemNames_.constFind(key);
        known != webFileSystemNames_.cend() && key.endsWith('.' + *known)) {
        name = *known;
        package = key.chopped(name.size() + 1);
    }
    const QString file = findWebFileSystemDefinition(name, package);
    if (file.isEmpty())
        return;

    // A file that cannot be read gives a form without lines, in which webSelectOf finds nothing,
    // so the method ends quietly.
    model::Form form(QVUXReadEngineFile(file).value_or(QStringList()));
    // Never shown: it only gives the web-select widget its form, and the browser its parent.
    const QPointer view = new QVUXQueryView(form, this);
    view->hide();
    // Declared after the form, the guard runs before the form is destroyed, so the view never
    // outlasts what it shows. It holds the QPointer by reference: if the view has already gone
    // with its parent, the pointer is null and the delete does nothing.
    const auto discardView = qScopeGuard([&view] { delete view; });

    QVUXParameterWebSelect *webSelect = webSelectOf(*view);
    if (!webSelect)
        return;
    webSelect->setFilter(filters);
    webSelect->setDownloadSidecars(downloadSidecars_);

    if (isWebFileSystemValue()) {
        // The query is split while still encoded and its items are decoded afterwards, so "%26"
        // inside a value becomes '&' without starting a new item.
        const QUrlQuery query(QUrl(parameter()->value()).query(QUrl::FullyEncoded));
        for (const auto &[itemKey, itemValue] : query.queryItems(QUrl::FullyDecoded)) {
            QVUXParameter *target = presetTarget(*view, itemKey);
            if (!target)
                continue;
            model::Parameter *preset = target->parameter();
            // The value arrives decoded and is encoded again for parameters that store it that
            // way. The model is set directly, so the widget has to be refreshed afterwards.
            preset->setValue(preset->encodedOrPartsEncoded() ? QVUXQaptEncode(itemValue)
                                                             : itemValue);
            target->updateFromParameter();
        }
    }

    model::Parameter *webParameter = webSelect->parameter();
    if (foldersOnly) {
        // The mode is added to the temporary form's parameter, not to this widget's own. The web
        // select has to be told, as it was built from the earlier configuration.
        webParameter->setConfigString(webParameter->configString() + "%MODE:FOLDERS_ONLY");
        webSelect->updateFromParameterConfig();
    }

    // The dialog may outlive this widget, and the view is its child, so both are tested before the
    // result is read.
    const QPointer self(this);
    webSelect->doEditDialog(this);
    if (!self || !view)
        return;
    const QString chosen = webParameter->value();
    if (chosen.isEmpty())
        return;
    parameter()->setValue(chosen);
    updateFromParameter();
    // Shows the beginning of a long path instead of its end.
    lineEdit()->setCursorPosition(0);
}
