#include "paramform/dataset/QVUXInputDatasetParameter.h"

#include "editors/QVUXParameterEditor.h"
#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/core/Paths.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/formats/FormatProperties.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/dialogs/QVUXLogDialog.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/QVUXProgressDialog.h"
#include "util/Icons.h"
#include "util/QuotedLists.h"

#include <QMenu>

using namespace ui::param;

namespace {

/// The reads of all such widgets take turns.
constexpr QUuid kReadQueue(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);

/// The parameters that the directives "LINE_EDIT_IF_EMPTY" name.
QStringList lineEditConditions(const QStringList &directives)
{
    QStringList names;
    for (int i = 0; i < directives.size(); i += 2) {
        if (directives[i] == "LINE_EDIT_IF_EMPTY")
            names << directives.value(i + 1);
    }
    return names;
}

} // namespace

QVUXInputDatasetParameter::QVUXInputDatasetParameter(model::Parameter &parameter, QWidget *parent)
    : QVUXDependentParameter(parameter, parent)
{}

QVUXInputDatasetParameter::~QVUXInputDatasetParameter() = default;

const def::ReaderValueSettings &QVUXInputDatasetParameter::readerValueSettings() const
{
    static const def::ReaderValueSettings none;
    const auto *settings = definition().choiceSettings.getIf<def::ReaderValueSettings>();
    return settings ? *settings : none;
}

void QVUXInputDatasetParameter::addCustomEditActionsOrButtons(QLayout *, QMenu *menu)
{
    if (!menu)
        return;
    menu->addAction(getIcon(":/images/select.png"),
                    tr("Select %0...").arg(parameter()->captionNoColon()), this,
                    &QVUXInputDatasetParameter::loadReader);
    menu->addAction(icon(Icon::TextEditor), tr("Open Text Editor..."), this,
                    &QVUXInputDatasetParameter::openTextEditor);
}

bool QVUXInputDatasetParameter::overrideMenuButtonVisiblity(bool &visible)
{
    visible = true;
    return true;
}

bool QVUXInputDatasetParameter::resolveConnectionString(const def::ReaderValueSettings &settings,
                                                        QStringList &directives,
                                                        QString &sourceName, ResolveOptions options)
{
    if (!resolveReaderValueSettings(settings, directives, sourceName, options))
        return false;
    if (QVUXFormatPrompt *prompt = findFormatPrompt()) {
        const QStringList macros = QVUXSplitQuotedList(prompt->runtimeMacros());
        const int direction = macros.indexOf("VUX_DIRECTION");
        if (direction >= 0 && direction + 1 < macros.size())
            directives += macros.mid(direction, 2);
        directives << "_MERGE_SCHEMAS" << (prompt->mergeSchema() ? QString("YES") : QString("NO"));
    }
    return true;
}

QString QVUXInputDatasetParameter::getCurrentFormat() const
{
    if (const model::Parameter *format = parameter()->query()->parameterByName("_FORMAT_OVERRIDE_"))
        return format->value();
    if (const QVUXFormatPrompt *prompt = findFormatPrompt())
        return prompt->format();
    QVUXLogManager::instance()->logWarning(tr("Warning: unable to detect format."));
    return {};
}

void QVUXInputDatasetParameter::loadReader()
{
    doEditDialog(this);
}

bool QVUXInputDatasetParameter::doEditDialog(QWidget *)
{
    QStringList directives;
    QString sourceName;
    if (!resolveConnectionString(readerValueSettings(), directives, sourceName,
                                 ResolveOption::Unpack | ResolveOption::Ask))
        return false;

    const QString format = resolvedFormat().isNull() ? getCurrentFormat() : resolvedFormat();
    if (format.isEmpty()) {
        QMessageBox::warning(this, tr("Missing Format"), tr("Please enter a valid format"),
                             QMessageBox::Ok);
        return false;
    }

    const QString dataset = directives.takeFirst();
    if (dataset.isEmpty()
        && QVUXFormatDatasetType(format).compare("NONE", Qt::CaseInsensitive) != 0) {
        if (const std::optional<bool> answer = handleMissingDataset(sourceName, directives))
            return *answer;
    }

    const QVUXCommandPtr command =
        createReadCommand(format, dataset, QVUXJoinQuotedList(directives));
    if (!command)
        return false;
    runRead(command);
    return true;
}

std::optional<bool> QVUXInputDatasetParameter::handleMissingDataset(const QString &sourceName,
                                                                    const QStringList &directives)
{
    const auto shownParameter = [view = findQueryWidget()](const QString &name) {
        const QVUXParameter *widget = view ? view->parameterNamed(name) : nullptr;
        return widget ? widget->parameter() : nullptr;
    };
    const QStringList conditions = lineEditConditions(directives);

    if (sourceName.isEmpty()) {
        for (const QString &name : conditions) {
            const model::Parameter *condition = shownParameter(name);
            if (!condition || !condition->enabled())
                return editValueAsText();
        }
        return std::nullopt;
    }

    QString message = tr("Unable to read dataset because none is specified.");
    if (const model::Parameter *source = shownParameter(sourceName)) {
        if (source->displayValueType() == ValueType::Literal)
            message = tr("Please fill in a valid dataset name for the parameter '%1'.")
                          .arg(source->captionNoColon());
        else if (!conditions.isEmpty())
            return editValueAsText();
    }
    QVUXMessageBox::showInformation(this, message, {}, tr("Missing Dataset"));
    return false;
}

bool QVUXInputDatasetParameter::editValueAsText()
{
    return QVUXParameterEditor::launchParameterEditor(
        this, QVUXCodeEditor::ContentsType::Xml, QVUXParameterEditor::VuxParameterType::Text, this);
}

void QVUXInputDatasetParameter::openTextEditor()
{
    QVUXParameterEditor::launchParameterEditor(this);
}

void QVUXInputDatasetParameter::runRead(const QVUXCommandPtr &command)
{
    logFile_ = std::make_unique<qvux::TemporaryFile>("vux_XXXXXX.log");
    if (logFile_->open())
        command->setLogFileName(logFile_->fileName());
    logFile_->close();

    const QPointer dialog = new QVUXProgressDialog(tr("Loading"), tr("Loading..."), this);
    progressDialog_ = dialog;
    const QMetaObject::Connection outcome = connect(command.data(), &QVUXCommand::finished, this,
                                                    &QVUXInputDatasetParameter::commandExecuted);
    connect(dialog, &QVUXProgressDialog::canceled, command.data(),
            [command = command.data(), outcome] {
                disconnect(outcome);
                command->abort();
            });
    connect(this, &QObject::destroyed, command.data(), &QVUXCommand::abort);

    QVUXCommandDispatcher::instance()->postCommand(command, kReadQueue);
    dialog->exec();
    disconnect(outcome);
    delete dialog;
}

void QVUXInputDatasetParameter::commandExecuted(VUX_Status status)
{
    // First, or it would go on claiming to load behind the dialog that follows.
    if (progressDialog_)
        progressDialog_->accept();

    if (status == kStatusSuccess)
        handleReadResult();
    else
        showLogDialog();
}

void QVUXInputDatasetParameter::showLogDialog()
{
    const QPointer dialog = new QVUXLogDialog(logFile_ ? logFile_->fileName() : QString(), this);
    dialog->setWindowTitle(tr("Fetching Feature Types Error"));
    dialog->setErrorMessage(
        tr("Failed to retrieve feature types."), {},
        tr("Please ensure that the dataset is accessible and has feature types available "
           "to read.<p>Please see the log for further details."));
    dialog->exec();
    delete dialog;
}
