// The manager's export and import of web services, and the hub's services in its list.

#include "connections/webservices/QVUXWebServiceMgr.h"

#include "connections/BatchImport.h"
#include "connections/ExportForms.h"
#include "connections/webservices/QVUXWebServiceView.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXNamedConnectionImportData.h"
#include "platform/connections/web/HubClient.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/Cursors.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/selection/QVUXSelectionDialog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QStackedWidget>

namespace {

QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

/// A name as part of a file name: it may come from a file or the hub, and must not lead out of
/// the chosen folder.
QString fileNameOf(QString name)
{
    // Both kinds of slash are replaced on every platform, so "../a\b" becomes ".._a_b", a single
    // name within the folder that the caller joins it to.
    return name.replace('/', '_').replace('\\', '_');
}

/// Names for a message: at most ten, quoted, and how many more.
QString listOfNames(const QStringList &names)
{
    // With 12 names the text holds the first ten in quotes and ends in "and 2 more". With ten or
    // fewer, mid() returns them all and nothing is appended.
    constexpr int kShown = 10;
    QStringList quoted;
    for (const QString &name : names.mid(0, kShown))
        quoted << '\'' + name + '\'';
    QString list = quoted.join(", ");
    if (names.size() > kShown)
        list += ' ' + QVUXWebServiceMgr::tr("and %0 more").arg(names.size() - kShown);
    return list;
}

} // namespace

// Reads the file, lets the user choose, plans the steps, stores them, then updates the list and
// reports. Returns true once at least one service was stored, even if others failed or were
// declined. Both parent and list may be null. The list is used after several dialogs with only the
// parent being watched, so it must live at least as long as the parent.
bool QVUXWebServiceMgr::import(const QString &path, const QString &password, bool askSelection,
                               QWidget *parent, QListWidget *list, const QString &description)
{
    if (path.isEmpty())
        return false;
    const std::unique_ptr<IVUXNamedConnectionImportData> data =
        readImportFile(path, password, parent);
    // readImportFile has already told the user why, so no second message follows.
    if (!data)
        return false;

    // Bases go before the derived services, and planImport keeps this order in its steps, so that
    // a derived service is stored after the bases in the same file.
    const IVUXNamedConnectionImportData::WebServiceNames names = data->getWebServiceNames();
    const QStringList inFileOrder = names.bases + names.derived;
    if (inFileOrder.isEmpty()) {
        QVUXMessageBox::showInformation(parent,
                                        tr("File '%0' has no web service to import.").arg(path), {},
                                        tr("No Web Service"));
        return false;
    }
    // The sorted copy without repeats serves only the selection dialog and the default choice. The
    // order of import still comes from inFileOrder.
    QStringList offered = inFileOrder;
    offered.sort(Qt::CaseInsensitive);
    offered.removeDuplicates();
    QStringList selected = offered;
    if (askSelection && offered.size() > 1) {
        // The dialog runs its own event loop, in which the parent may be destroyed. A null parent
        // also gives a null guard, hence the test of both: only a parent that was given and is now
        // gone ends the import.
        const QPointer guard(parent);
        const std::optional<QStringList> chosen =
            QVUXSelectionDialog({.title = tr("Import Web Service"), .items = offered}, parent);
        if (!chosen || (parent && !guard))
            return false;
        selected = *chosen;
    }

    const QPointer guard(parent);
    // If the parent goes away during the questions, the plan comes back incomplete. The check
    // below has to discard it before anything is stored.
    const ImportPlan plan = planImport(*data, inFileOrder, selected, parent);
    if (parent && !guard)
        return false;

    // The result refers to steps by their index in plan.steps, both in stored and in failures, so
    // the plan must stay unchanged until the summary is built.
    const batchimport::Result result = batchimport::run(
        *data, plan.steps,
        [&](const batchimport::Step &step) {
            data->importWebService(step.name, step.overwrite, description);
        },
        tr("Importing Web Services"), parent);
    if (parent && !guard)
        return false;
    if (result.cancelled)
        return false;
    // A problem concerns the storing as a whole and ends the import here, unlike the failures of
    // single steps, which are collected below and named in the summary.
    if (!result.problem.isEmpty()) {
        QVUXMessageBox::showError(parent,
                                  tr("The web services of '%0' could not be stored.").arg(path),
                                  result.problem, tr("Import Error"));
        return false;
    }

    // Services that the user declined to overwrite are listed as failed too, so the summary
    // accounts for them.
    QSet<QString> failed = plan.declined;
    for (const batchimport::Failure &failure : result.failures) {
        QVUXNamedConnectionMgr::logWebServiceError(failure.error, QVUXLogLevel::Message);
        failed.insert(plan.steps[failure.step].name);
    }
    // An overwritten service adds no name here, because only new services need a new item in the
    // list.
    QStringList added;
    for (const int step : result.stored) {
        if (!plan.steps[step].overwrite)
            added << plan.steps[step].name;
    }
    if (list && !added.isEmpty()) {
        const QHash<QString, QListWidgetItem *> items = addWebServiceItems(added, list);
        // The first stored step decides the selection. If it was new, its item becomes current; if
        // it overwrote a service, the current item stays, even when later steps added new ones.
        // The list has its signals back by now, so this change is announced, unlike the rebuilding
        // in addWebServiceItems. An added name implies a stored step, so first() has an element.
        const batchimport::Step &first = plan.steps[result.stored.first()];
        if (QListWidgetItem *item = first.overwrite ? nullptr : items.value(first.name)) {
            list->setCurrentItem(item);
            item->setSelected(true);
        }
    }

    const int imported = int(result.stored.size());
    // The set has no order of its own, so the names are picked by walking plan.considered, which
    // follows the file.
    QStringList failedInOrder;
    for (const QString &name : plan.considered) {
        if (failed.contains(name))
            failedInOrder << name;
    }
    QString summary;
    if (imported > 0)
        summary = selected.size() == 1 ? tr("Successfully imported '%0'").arg(selected.first())
                                       : tr("Successfully imported %0 web services.").arg(imported);
    if (!failedInOrder.isEmpty())
        summary += QLatin1String(summary.isEmpty() ? "" : "<br><br>")
                   + tr("Failed to import: %0.").arg(failedInOrder.join(", "));
    // The summary is empty when nothing was stored, declined or failed, for instance after a
    // Cancel at the first question.
    if (!summary.isEmpty())
        QVUXMessageBox::showInformation(parent, summary, {}, tr("Import Summary"));
    return imported > 0;
}

// Returns null on failure, after showing the error itself. The wait cursor lives inside the try
// block, so it is gone before the catch block opens the message box.
std::unique_ptr<IVUXNamedConnectionImportData>
QVUXWebServiceMgr::readImportFile(const QString &path, const QString &password, QWidget *parent)
{
    try {
        const QVUXSetCursor waitCursor;
        return manager().readExportFile(path, password);
    } catch (const WebServiceException &error) {
        const QString reason = QVUXNamedConnectionMgr::getWebServiceErrorMsg(error);
        // Only FileUnreadable rules out the password as the cause. Any other error gets the hint
        // about it, with the manager's own reason beside it.
        QVUXMessageBox::showError(
            parent,
            error.number() == WebServiceException::FileUnreadable
                ? tr("Unable to read file '%0'.").arg(path)
                : tr("Unable to read file '%0'. Most likely cause is an incorrect password.")
                      .arg(path),
            reason, tr("Import Error"));
        return nullptr;
    }
}

// Sorts the chosen names into steps to run and names declined, asking about each clash with a
// stored service as needed. Nothing is stored here. The considered names are those that got a
// decision, in file order.
QVUXWebServiceMgr::ImportPlan
QVUXWebServiceMgr::planImport(const IVUXNamedConnectionImportData &data,
                              const QStringList &inFileOrder, const QStringList &selected,
                              QWidget *parent)
{
    const QSet<QString> chosen(selected.begin(), selected.end());
    const QStringList storedNames = manager().getWebServices();
    const QSet<QString> stored(storedNames.begin(), storedNames.end());

    ImportPlan plan;
    QSet<QString> planned;
    // The answer outlives each round of the loop, which is how YesToAll and NoToAll reach the
    // later names. The initial Yes is no such blanket answer, so the first clash is always asked
    // about.
    auto answer = QMessageBox::Yes;
    const QPointer guard(parent);
    for (const QString &name : inFileOrder) {
        // A name that the file repeats stands for its first entry, which is imported once.
        if (!chosen.contains(name) || planned.contains(name))
            continue;
        planned.insert(name);
        if (!stored.contains(name)) {
            plan.steps.append({.name = name});
            plan.considered << name;
            continue;
        }
        // A file that moves where the stored connections sign in is asked about each time.
        const IVUXNamedConnectionImportData::SignInMove move = data.signInMove(name);
        // After NoToAll no question follows, not even for a move. After YesToAll only a move is
        // asked about, and its answer replaces YesToAll: if the user then picks a plain Yes, the
        // next clash brings up the question again.
        if ((answer == QMessageBox::YesToAll && !move.connections.isEmpty())
            || (answer != QMessageBox::YesToAll && answer != QMessageBox::NoToAll)) {
            // The "to all" buttons make sense only if more than one service was chosen.
            const auto buttons = selected.size() == 1
                                     ? QMessageBox::Yes | QMessageBox::No
                                     : QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No
                                           | QMessageBox::NoToAll;
            answer = QVUXMessageBox::showMessageBox(
                parent,
                {.icon = QMessageBox::Question,
                 .title = tr("Import Failure"),
                 .text =
                     tr("Failed to import web service '%0' because it already exists.").arg(name),
                 .informativeText =
                     move.connections.isEmpty()
                         ? tr("Do you wish to overwrite the existing web service?")
                         : tr("Do you wish to overwrite the existing web service? The file signs "
                              "in at %0 instead of %1. The connections %2 follow it, and none of "
                              "them signs in there until you allow it.")
                               .arg(move.newOrigins.join(", "),
                                    move.oldOrigins.isEmpty() ? tr("the addresses it had")
                                                              : move.oldOrigins.join(", "),
                                    listOfNames(move.connections)),
                 .buttons = buttons,
                 .defaultButton = QMessageBox::No});
            if (parent && !guard)
                return plan;
        }
        // Cancel ends the planning but keeps the steps planned so far, which import() still runs.
        // This name and the ones after it are neither considered nor declined, so the summary does
        // not mention them.
        if (answer == QMessageBox::Cancel)
            break;
        plan.considered << name;
        if (answer == QMessageBox::No || answer == QMessageBox::NoToAll)
            plan.declined.insert(name);
        else
            plan.steps.append({.name = name, .overwrite = true});
    }
    return plan;
}

// Merges the names into the list and returns the item for each, whether new or already there. The
// names must be free of repeats, since known is not updated during the merge; the steps from
// planImport meet this.
QHash<QString, QListWidgetItem *> QVUXWebServiceMgr::addWebServiceItems(QStringList names,
                                                                        QListWidget *list)
{
    // One item at a time would search and shift the whole list for each of thousands.
    std::sort(names.begin(), names.end(), QVUXNaturalStringCompare);
    // Hub items are left out, so a hub service of the same name does not keep a stored one from
    // getting its own item.
    QHash<QString, QListWidgetItem *> known;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        if (!isVUXHubItem(item))
            known.insert(item->data(NameRole).toString(), item);
    }

    // The items leave and return, which is no change of the user's current item.
    QListWidgetItem *current = list->currentItem();
    const QSignalBlocker quiet(list);
    // takeItem hands ownership to the caller, so until addItem gives them back, the items are held
    // by this list alone. Taking from the end avoids shifting the rest, and prepending restores
    // the order.
    QList<QListWidgetItem *> existing;
    while (list->count() > 0)
        existing.prepend(list->takeItem(list->count() - 1));
    QHash<QString, QListWidgetItem *> made;
    auto next = names.cbegin();
    const auto addNew = [&](const QString &name) {
        auto *item = new QListWidgetItem(QVUXResourceManager::getIcon(":/images/web.png"), name);
        item->setData(NameRole, name);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        list->addItem(item);
        made.insert(name, item);
    };
    // Puts each new name before the first stored item that does not sort ahead of it. With A and C
    // in the list and B and D to add, A returns first, B goes in before C, and D is left for the
    // loop below. Hub items return in their place without being compared. A known name is just
    // passed over, as its item comes back by itself.
    for (QListWidgetItem *item : std::as_const(existing)) {
        for (; next != names.cend() && !isVUXHubItem(item)
               && !QVUXNaturalStringCompare(item->data(NameRole).toString(), *next);
             ++next) {
            if (!known.contains(*next))
                addNew(*next);
        }
        list->addItem(item);
    }
    for (; next != names.cend(); ++next) {
        if (!known.contains(*next))
            addNew(*next);
    }
    list->setCurrentItem(current);
    // Items that existed before are returned as well, and lose the editable flag like the new
    // ones.
    for (const QString &name : std::as_const(names)) {
        if (QListWidgetItem *item = known.value(name)) {
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            made.insert(name, item);
        }
    }
    return made;
}

void QVUXWebServiceMgr::onImport()
{
    // The prompt may outlive the manager, so self is checked before any member is used.
    const QPointer self(this);
    const std::optional<exportforms::ImportChoice> choice = exportforms::promptImport(
        {"GUI FILEMUSTEXIST FILE_PATH " + tr("Xml_Files(*.xml)|*.xml;*.enc|All_Files(*)|*") + ' '
             + tr("File To Import"),
         "GUI OPTIONAL PASSWORD PASSWORD " + tr("Password")},
        tr("Web Service File To Import"), this);
    if (choice && self)
        import(choice->path, choice->password, true, this, list_, {});
}

void QVUXWebServiceMgr::onExport()
{
    QListWidgetItem *item = list_->currentItem();
    if (!item)
        return;
    const QPointer self(this);
    // The export reads the stored service, so edits must be stored first. The order of the
    // conditions matters: self is checked after the question and before saveCurrentWebService
    // touches any member.
    if (!stored_ || currentPane_->isModified()) {
        if (!QVUXMessageBox::showQuestion(
                this,
                tr("Web Service '%0' has edits that must be saved before export.")
                    .arg(item->text()),
                tr("Do you wish to save the changes and continue with the export?"),
                tr("Save Changes"))
            || !self || !saveCurrentWebService(item))
            return;
    }

    const std::optional<exportforms::ExportChoice> choice = exportforms::promptExport(
        exportforms::exportFormLines("GUI DIRNAME FILE_PATH " + tr("Export To Folder")),
        tr("Export Web Service '%0'").arg(item->text()), this);
    if (!choice || !self)
        return;
    const QString password = choice->password;
    const bool includeCredentials = choice->includeCredentials;

    const QString name = item->data(NameRole).toString();
    // The suffix shows whether a password was set: a service "a/b" goes to "a_b.xml" without one
    // and to "a_b.xml.enc" with one. The prompt in onImport offers both endings.
    const QString path = QDir(choice->path).filePath(fileNameOf(name))
                         + QLatin1String(password.isEmpty() ? ".xml" : ".xml.enc");
    try {
        const QVUXSetCursor waitCursor;
        // The manager returns the path it wrote, which the success message names. On failure only
        // the requested path is known.
        const QString written =
            manager().exportWebServices({name}, password, includeCredentials, path);
        QVUXMessageBox::showInformation(
            this, tr("Successfully exported '%0' to '%1'").arg(item->text(), written), {},
            tr("Export Successful"));
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showInformation(
            this, tr("Failed to export '%0' to '%1'").arg(item->text(), path),
            QVUXNamedConnectionMgr::getWebServiceErrorMsg(error), tr("Export Failed"));
    }
}

// Adds one item per hub service at the end of the list. Without a hub nothing happens, and
// problems go to the log instead of a message box.
void QVUXWebServiceMgr::listHubServices()
{
    const HubClient hub;
    if (!hub.hasHub())
        return;
    const HubClient::Listing listing = hub.listWebServices();
    for (const HubClient::Service &service : listing.services) {
        // The list given to the constructor appends the item and owns it. The roles set here are
        // what loadHubItem and downloadHubItem later read.
        auto *item = new QListWidgetItem(QVUXResourceManager::getIcon(":/images/vux_hub.png"),
                                         service.name, list_);
        item->setData(DownloadUrlRole, service.downloadUrl.toString());
        item->setData(DescriptionRole, service.description);
        item->setData(ConnectionDescriptionRole, service.connectionDescription);
        item->setData(NameRole, service.name);
    }
    // A listing can bring both services and a problem. The services are then shown all the same,
    // and only the wording of the log entry differs.
    if (!listing.problem.isEmpty())
        QVUXLogManager::instance()->logError(
            (listing.services.isEmpty()
                 ? tr("Failed to reach Vux Hub to display Vux Hub Web Services.")
                 : tr("Unable to show Vux Hub Web Services."))
            + ' ' + listing.problem);
}

// Shows a hub service for reading only: the edit buttons are hidden, the name is locked and
// removal is disabled.
void QVUXWebServiceMgr::loadHubItem(const QListWidgetItem &item)
{
    stack_->setCurrentIndex(HubPage);
    currentPane_ = qobject_cast<QVUXWebServiceView *>(stack_->currentWidget());
    overview_->show();
    for (QPushButton *edit : {editSetupButton_, editConnectionButton_, editHelpButton_})
        edit->hide();
    removeButton_->setEnabled(false);
    createdFromValue_->clear();
    createdFromValue_->hide();
    createdFromCaption_->hide();
    // There is nothing to save here. With stored_ false, onExport would ask to save first, and a
    // Discard in onTest would destroy the item.
    stored_ = true;
    nameEdit_->setReadOnly(true);
    nameEdit_->setText(item.data(NameRole).toString());
    setupLabel_->setText(item.data(DescriptionRole).toString());
    setupMarkdown_.clear();
    connectionLabel_->setText(item.data(ConnectionDescriptionRole).toString());
    connectionMarkdown_.clear();
    connectionBox_->setIsOpen(!connectionLabel_->text().isEmpty());
    setSubTitle(false, false, item.text());
    // The save button doubles as the download button, so it is enabled although nothing was
    // edited.
    saveButton_->setEnabled(true);
    saveButton_->setText(tr("Download..."));
    helpLabel_->setText(
        QString("<a href=\"%1\">%2</a>")
            .arg(HubClient().webConnectionsPage().toString().toHtmlEscaped(), tr("Vux Hub")));
    loadedName_ = nameEdit_->text();
    setWebServiceSize();
}

// Downloads to a temporary file and passes it to import() with no password and no selection
// dialog, so every service in the file is taken. The hub's description goes along for each of
// them.
void QVUXWebServiceMgr::downloadHubItem(const QListWidgetItem &item)
{
    const QString path =
        QDir(QVUXTempDir())
            .filePath("hub_temp_download_" + QString::number(QDateTime::currentMSecsSinceEpoch())
                      + ".txt");
    QString error;
    bool downloaded = false;
    {
        // The inner block restores the cursor before the message box or the dialogs of import()
        // appear.
        const QVUXSetCursor waitCursor;
        downloaded =
            HubClient().download(QUrl(item.data(DownloadUrlRole).toString()), path, &error);
    }
    if (!downloaded) {
        QVUXLogManager::instance()->logError(error);
        QVUXMessageBox::showInformation(this, tr("Download Failure"),
                                        tr("Failed to download web service '%0' from Vux Hub.  "
                                           "Check the log file for more details.")
                                            .arg(item.text()));
    } else {
        import(path, {}, false, this, list_, item.data(DescriptionRole).toString());
    }
    // Runs after success and failure alike, and uses only the local path, so it works even if the
    // manager was destroyed during the import.
    QFile::remove(path);
}
