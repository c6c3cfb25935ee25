// Export and import of connections, for QVUXNamedConnectionWidget.

#include "settings/connections/QVUXNamedConnectionWidget.h"

#include "connections/BatchImport.h"
#include "connections/ExportForms.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/connections/objects/IVUXNamedConnectionImportData.h"
#include "platform/core/Strings.h"
#include "platform/formats/FormatConnections.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/Cursors.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"
#include "platform/widgets/selection/QVUXSelectionDialog.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "settings/connections/ImportEntries.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <algorithm>

namespace {

namespace model = ui::param::model;
using Kind = VUX_NamedConnectionType;

QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

QStringList exportFormLines()
{
    using W = QVUXNamedConnectionWidget;
    return exportforms::exportFormLines("GUI FILENAME FILE_PATH "
                                        + W::tr("Xml_File(*.xml)|*.xml;*.enc|All_Files(*)|*") + ' '
                                        + W::tr("Export File"));
}

QStringList importFormLines()
{
    using W = QVUXNamedConnectionWidget;
    return {"GUI FILEMUSTEXIST FILE_PATH " + W::tr("Xml_Files(*.xml)|*.xml;*.enc|All_Files(*)|*")
                + ' ' + W::tr(" File To Import"),
            "GUI OPTIONAL PASSWORD PASSWORD " + W::tr("Password:")};
}

/// Without a password the file is plain XML; with one it is sealed, and the name says so.
QString exportPath(QString path, bool withPassword)
{
    const QString ending = withPassword ? ".enc" : ".xml";
    if (!path.endsWith(ending))
        path += ending;
    return path;
}

/// The connections that a database connection's parameters name, as its family's form says.
QStringList dependentConnections(const IVUXNamedConnection &connection)
{
    const auto *database = dynamic_cast<const IVUXDatabaseConnection *>(&connection);
    if (!database)
        return {};
    const std::unique_ptr<model::Form> form =
        model::getNamedConnectionQuery(model::getFormatForFamily(database->getFamily()));
    QStringList names;
    for (const auto &[name, value] : database->getParameters()) {
        const model::Parameter *parameter = form ? form->parameterByName(name) : nullptr;
        if (parameter && !value.isEmpty()
            && (parameter->type() == "NAMED_CONNECTION"
                || parameter->type() == "NAMED_DB_CONNECTION"))
            names << value;
    }
    return names;
}

QString describeMissing(const QHash<QString, QStringList> &missing)
{
    QStringList lines;
    for (auto entry = missing.begin(); entry != missing.end(); ++entry)
        lines << QVUXNamedConnectionWidget::tr("%1 refers to %2")
                     .arg(entry.key(), entry.value().join(", "));
    lines.sort();
    return lines.join('\n');
}

} // namespace

void QVUXNamedConnectionWidget::onExport()
{
    const QModelIndexList selected = table_->selectionModel()->selectedRows(NameColumn);
    if (selected.isEmpty())
        return;

    const QPointer self(this);
    const std::optional<exportforms::ExportChoice> choice =
        exportforms::promptExport(exportFormLines(), tr("Export Connections"), this);
    if (!choice || !self)
        return;
    const QString password = choice->password;
    const bool includeCredentials = choice->includeCredentials;
    const QString path = exportPath(choice->path, !password.isEmpty());

    QStringList names;
    QStringList owners;
    QHash<QString, QStringList> missing;
    for (const QModelIndex &index : selected) {
        const int row = proxyModel_->mapToSource(index).row();
        const QString name = nameAt(row);
        const QString owner = ownerAt(row);
        names << name;
        owners << owner;
        const IVUXNamedConnection *connection = lookupConnection(name, owner);
        for (const QString &referenced :
             connection ? dependentConnections(*connection) : QStringList()) {
            names << referenced;
            owners << owner;
            if (!lookupConnection(referenced, owner))
                missing[name] << referenced;
        }
    }
    if (!missing.isEmpty()) {
        const auto answer = QVUXMessageBox::showMessageBox(
            this, {.icon = QMessageBox::Warning,
                   .title = tr("Missing Referenced Connections"),
                   .text = tr("Referenced connections are missing and will not be included in "
                              "the export file. Do you wish to continue?"),
                   .informativeText = describeMissing(missing),
                   .buttons = QMessageBox::Ok | QMessageBox::Cancel,
                   .defaultButton = QMessageBox::Ok});
        if (!self || answer != QMessageBox::Ok)
            return;
    }

    // What is missing cannot go into the file; the count leaves it out, and counts a connection
    // that several others refer to each time.
    for (int index = int(names.size()) - 1; index >= 0; --index) {
        if (!lookupConnection(names[index], owners[index])) {
            names.removeAt(index);
            owners.removeAt(index);
        }
    }

    try {
        const QVUXSetCursor waitCursor;
        const QString written =
            manager().exportNamedConnections(names, owners, password, includeCredentials, path);
        QVUXMessageBox::showInformation(this,
                                        tr("Successfully exported %0 named connections to %1")
                                            .arg(QString::number(names.size()), written),
                                        {}, tr("Export Successful"));
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showInformation(
            this, tr("Failed to export selected named connections to %0").arg(path),
            QVUXNamedConnectionMgr::getWebServiceErrorMsg(error), tr("Export Failed"));
    }
}

void QVUXNamedConnectionWidget::onImport()
{
    const QPointer self(this);
    importing_ = true;
    const auto endImport = qScopeGuard([&] {
        if (self)
            importing_ = false;
    });

    const std::optional<exportforms::ImportChoice> choice =
        exportforms::promptImport(importFormLines(), tr("Connection File To Import"), this);
    if (!choice || !self || choice->path.isEmpty())
        return;
    const std::unique_ptr<IVUXNamedConnectionImportData> data =
        readImportFile(choice->path, choice->password);
    if (!data || !self)
        return;
    const std::optional<ConnectionImport> plan = chooseImports(*data, choice->path);
    if (!plan || !self)
        return;

    const QVUXSetCursor waitCursor;
    const batchimport::Result result = batchimport::run(
        *data, plan->steps,
        [&](const batchimport::Step &step) {
            data->importConnection(step.name, step.key, step.overwrite);
        },
        tr("Importing Connections"), this);
    if (!self || result.cancelled)
        return;
    if (!result.problem.isEmpty()) {
        QVUXMessageBox::showError(
            this, tr("The connections of '%0' could not be stored.").arg(choice->path),
            result.problem, tr("Import Error"));
        return;
    }
    showImportSummary(*plan, result, data->includesSensitiveData());
}

std::unique_ptr<IVUXNamedConnectionImportData>
QVUXNamedConnectionWidget::readImportFile(const QString &path, const QString &password)
{
    try {
        const QVUXSetCursor waitCursor;
        return manager().readExportFile(path, password);
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showError(
            this,
            error.number() == WebServiceException::FileUnreadable
                ? tr("Unable to read file '%0'.").arg(path)
                : tr("Unable to read file '%0'. Check log window for more details. "
                     "Most likely cause is an incorrect password.")
                      .arg(path),
            QVUXNamedConnectionMgr::getWebServiceErrorMsg(error), tr("Import Error"));
        return nullptr;
    }
}

std::optional<QVUXNamedConnectionWidget::ConnectionImport>
QVUXNamedConnectionWidget::chooseImports(const IVUXNamedConnectionImportData &data,
                                         const QString &path)
{
    const QVector<IVUXNamedConnectionImportData::ConnectionInfo> infos =
        data.getConnectionInfo(VUX_NamedConnectionType::Any);
    if (infos.isEmpty()) {
        QVUXMessageBox::showInformation(this,
                                        tr("File '%0' has no connections to import.").arg(path), {},
                                        tr("No Connections"));
        return std::nullopt;
    }

    QStringList offered;
    for (const auto &info : infos)
        offered << info.name;
    offered.removeDuplicates();
    std::sort(offered.begin(), offered.end(), QVUXNaturalStringCompare);
    const QPointer self(this);
    const std::optional<QStringList> chosen =
        QVUXSelectionDialog({.title = tr("Import Connections"), .items = offered}, this);
    if (!chosen || !self)
        return std::nullopt;

    const QString owner = manager().getDefaultOwner();
    QSet<QString> stored;
    for (const NamedConnectionInfo &info :
         manager().getNamedConnectionInfoByClass(VUX_NamedConnectionType::Any)) {
        if (info.owner == owner)
            stored.insert(info.name);
    }

    ConnectionImport plan;
    auto answer = QMessageBox::Yes;
    for (const QString &name : *chosen) {
        const int entry = importEntryFor(infos, name);
        if (entry < 0)
            continue;
        const auto &info = infos[entry];
        if (!stored.contains(name)) {
            plan.steps.append({.name = info.name, .key = info.key});
            plan.services << info.service;
            continue;
        }
        if (answer != QMessageBox::YesToAll && answer != QMessageBox::NoToAll) {
            answer = QVUXMessageBox::showMessageBox(
                this,
                {.icon = QMessageBox::Question,
                 .title = tr("Import Failure"),
                 .text =
                     tr("Failed to import connection '%0' because it already exists.").arg(name),
                 .informativeText =
                     data.includesSensitiveData()
                         ? tr("Do you wish to overwrite the existing connection?")
                         : tr("Do you wish to overwrite the existing connection? The file holds "
                              "no passwords or tokens, so those stored with it will be erased; "
                              "No keeps the stored connection as it is."),
                 .buttons = QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No
                            | QMessageBox::NoToAll,
                 .defaultButton = QMessageBox::No});
            if (!self)
                return std::nullopt;
        }
        if (answer == QMessageBox::Cancel)
            break;
        if (answer == QMessageBox::No || answer == QMessageBox::NoToAll) {
            plan.skipped << name;
        } else {
            plan.steps.append({.name = info.name, .key = info.key, .overwrite = true});
            plan.services << info.service;
        }
    }
    return plan;
}

void QVUXNamedConnectionWidget::showImportSummary(const ConnectionImport &plan,
                                                  const batchimport::Result &result, bool sensitive)
{
    const QString owner = manager().getDefaultOwner();
    QSet<int> failedSteps;
    for (const batchimport::Failure &failure : result.failures) {
        QVUXNamedConnectionMgr::logWebServiceError(failure.error, plan.steps[failure.step].overwrite
                                                                      ? QVUXLogLevel::Warning
                                                                      : QVUXLogLevel::Message);
        failedSteps.insert(failure.step);
    }
    QStringList imported;
    QStringList failed;
    for (int step = 0; step < plan.steps.size(); ++step) {
        const batchimport::Step &done = plan.steps[step];
        // The stored entry is fetched again when next used.
        if (done.overwrite)
            forget(done.name);
        if (failedSteps.contains(step)) {
            failed << done.name;
            continue;
        }
        imported << done.name;
        if (!done.overwrite)
            setConnectionRow(model_->rowCount(), done.name, plan.services[step], owner);
    }

    QString summary;
    QString detail;
    if (!imported.isEmpty()) {
        filterEdit_->clear();
        onFilterChanged();
        if (sensitive) {
            summary = tr("Successfully imported %0 connections.").arg(imported.size());
        } else {
            summary = tr("Successfully imported %0 connections but sensitive data was not "
                         "included in the export.")
                          .arg(imported.size());
            detail = tr("The connections need to be edited and/or reauthenticated before they "
                        "can be used: %0")
                         .arg(imported.join(", "));
        }
        emit manager().connectionChanged();
    }
    if (!plan.skipped.isEmpty())
        summary += QLatin1String(summary.isEmpty() ? "" : "<br><br>")
                   + tr("Did not overwrite existing connections: %0").arg(plan.skipped.join(", "));
    if (!failed.isEmpty())
        summary += QLatin1String(summary.isEmpty() ? "" : "<br><br>")
                   + tr("Failed to import: %0.").arg(failed.join(", "));
    if (!summary.isEmpty())
        QVUXMessageBox::showInformation(this, summary, detail, tr("Import Summary"));
}
