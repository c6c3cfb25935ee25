/*
 * Fetches feature types from a dataset and adds those the user picks to the dialog's list. Both
 * import entries end in postCommandToRetrieveFeatureTypes(), which runs a schema command behind a
 * progress dialog and hands the finished command to commandExecuted(). From there a success leads
 * through schemasRead() and the selection dialog to changeList(), and a failure to the log dialog.
 * Cancelling at any stage leaves the rows as they were.
 */
#include "api/FormatDialogs.h"
#include "authoring/userparameters/featuretypelist/FeatureTypeListModel.h"
#include "authoring/userparameters/featuretypelist/QVUXFeatureTypesToReadDlg.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXString.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/selection/QVUXSelectionWidget.h"
#include "util/QuotedLists.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace {

QSharedPointer<QVUXReadAllSchemaCommand>
createSchemaCommand(const QString &format, const QString &dataset, const QString &macros)
{
    const QStringList paths = QVUXPathSplitter(dataset);
    QString runtimeMacros = macros;
    // The command takes a single dataset, so further paths travel in the runtime macros. Given two
    // paths, the first becomes the dataset and the second is appended here; given none, the
    // dataset is empty.
    QVUXAppendExtraDatasetsToMacros(paths.mid(1), runtimeMacros);

    const auto command = QSharedPointer<QVUXReadAllSchemaCommand>::create();
    command->setFormat(format);
    command->setDataset(paths.value(0));
    command->setDirectives({"RUNTIME_MACROS", runtimeMacros});
    // Uses the macros as passed in, without the extra datasets.
    command->setParameters(QVUXSplitQuotedList(macros));
    return command;
}

} // namespace

QString QVUXFeatureTypesToReadDlg::withAllTableNames(const QString &macros)
{
    // The list is split and joined again instead of extended as text, so that the added pair is
    // quoted by the same rules as the rest.
    return QVUXJoinQuotedList(QVUXSdfStringToList(macros, ",")
                              + QStringList{"RETRIEVE_ALL_TABLE_NAMES", "YES"});
}

void QVUXFeatureTypesToReadDlg::importFromCurrentDataset()
{
    postCommandToRetrieveFeatureTypes(setup_.format, setup_.dataset, macros_);
}

void QVUXFeatureTypesToReadDlg::importFromDifferentDataset()
{
    QVUXString format;
    QVUXString metafile;
    QVUXString dataset;
    QVUXString coordSys;
    QVUXString macros;
    QVUXString metaMacros;
    QVUXString idList;
    // The source dialog may outlive this one, so members must not be touched afterwards until the
    // pointer is checked.
    const QPointer self(this);
    const int result = showSourceDialog(QVUXString(setup_.format), QVUXString(setup_.dataset),
                                        QVUXString(), format, metafile, dataset, coordSys, macros,
                                        metaMacros, idList, nullptr, winId());
    // The chosen path is joined as a list of one, because createSchemaCommand() splits its dataset
    // into paths and a path with blanks would fall apart.
    if (self && result == QDialog::Accepted)
        postCommandToRetrieveFeatureTypes(format.toQString(), QVUXPathJoiner({dataset.toQString()}),
                                          withAllTableNames(macros.toQString()));
}

void QVUXFeatureTypesToReadDlg::postCommandToRetrieveFeatureTypes(const QString &format,
                                                                  const QString &dataset,
                                                                  const QString &macros)
{
    const auto command = createSchemaCommand(format, dataset, macros);
    // Lives until the end of this method, as commandExecuted() may show the file. If it cannot be
    // opened, the command runs without a log file name.
    qvux::TemporaryFile log("vux_XXXXXX.log");
    if (log.open())
        command->setLogFileName(log.fileName());

    ScopedDialog<QVUXProgressDialog> progress(tr("Extracting feature types"),
                                              tr("Extracting feature types..."), this);
    progress->setCancelButtonVisible(false);
    // Connected before the command is posted, so that its end cannot be missed. Finishing only
    // closes the progress dialog; whether the read succeeded is for commandExecuted() to find out.
    connect(command.data(), &QVUXCommand::finished, progress.get(), &QDialog::accept);
    QVUXCommandDispatcher::instance()->postCommand(command);

    // Escape still closes the dialog, and nobody would wait for the result then.
    if (progress.accepted())
        commandExecuted(*command);
    else
        command->abort();
}

void QVUXFeatureTypesToReadDlg::commandExecuted(const QVUXReadAllSchemaCommand &command)
{
    if (command.status() == kStatusSuccess) {
        schemasRead(command.schemas());
        return;
    }
    ScopedDialog<QVUXLogDialog> dialog(command.logFileName(), this);
    dialog->setWindowTitle(tr("Feature Types to Read Error"));
    dialog->setErrorMessage(
        tr("Failed to retrieve feature types to read."), {},
        tr("Please ensure that the dataset is accessible and has feature types available to "
           "read.<p>Please see the log for further details."));
    dialog->exec();
}

void QVUXFeatureTypesToReadDlg::schemasRead(const QList<QVUXReadAllSchemaCommandSchema> &schemas)
{
    // What is listed already is preselected and then skipped when adding. With Road listed and
    // Road and Rail selected, only Rail is added, and Road keeps its row and display name.
    // Deselecting Road does not remove it.
    const QStringList listed = model_->texts(FeatureTypeListModel::FeatureTypeColumn);
    const std::optional<QStringList> selected =
        getFeatureTypesSelection(schemas, tr("Select feature types to add"), listed);
    if (!selected)
        return;

    QList<FeatureTypeListModel::Entry> added;
    for (const QString &name : *selected) {
        if (!listed.contains(name))
            added.append({name});
    }
    // Going through changeList() sorts the new rows in and updates validation and default value
    // once.
    changeList([&] { model_->appendEntries(added); });
}

std::optional<QStringList> QVUXFeatureTypesToReadDlg::getFeatureTypesSelection(
    const QList<QVUXReadAllSchemaCommandSchema> &schemas, const QString &title,
    const QStringList &selection)
{
    QStringList names;
    for (const QVUXReadAllSchemaCommandSchema &schema : schemas)
        names.append(schema.name);
    // Schemas may repeat a name, which should be offered once.
    names.removeDuplicates();

    ScopedDialog<QVUXDialog> dialog(this);
    dialog->setWindowTitle(title);
    auto *group = new QGroupBox(tr("Feature Types"), dialog.get());
    auto *list = new QVUXSelectionWidget({}, group);
    list->setItems(names);
    list->setSelection(selection);

    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(list);
    auto *layout = new QVBoxLayout(dialog.get());
    layout->addWidget(group);
    dialog->addButtonRow(layout);
    // Nothing means that the user cancelled, whereas an empty list means that an empty selection
    // was accepted.
    return dialog.accepted() ? std::optional(list->selection()) : std::nullopt;
}
