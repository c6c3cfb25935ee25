#include "paramform/dataset/QVUXDependentParameter.h"

#include "formatdialogs/prompt/QVUXFormatPrompt.h"
#include "formatdialogs/readerwriter/QVUXParameterFormatPrompt.h"
#include "paramform/parameter/QVUXBuiltInMacros.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/WebServiceException.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "util/QuotedLists.h"

using namespace ui::param;

namespace {

constexpr char kDataset[] = "DATASET";

bool namesConnection(const model::Parameter &parameter)
{
    const def::ChoiceSettings &choices = parameter.definition().choiceSettings;
    return choices.is<def::DbConnectionSettings>() || choices.is<def::WebConnectionSettings>();
}

/// Looks in the view around \a widget, and from there outward.
QVUXParameter *findWidgetNamed(const QVUXParameter *widget, const QString &name)
{
    while (const QVUXQueryView *view = widget ? widget->findQueryWidget() : nullptr) {
        if (QVUXParameter *found = view->parameterNamed(name))
            return found;
        widget = qobject_cast<QVUXParameter *>(view->query()->parent());
    }
    return nullptr;
}

} // namespace

QVUXDependentParameter::QVUXDependentParameter(model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{}

model::Parameter *QVUXDependentParameter::findModelParameter(const QString &name) const
{
    const model::Form *ownForm = parameter()->query();
    if (model::Parameter *found = ownForm->parameterByName(name))
        return found;
    const auto *owner = qobject_cast<QVUXParameter *>(ownForm->parent());
    return owner ? owner->parameter()->query()->parameterByName(name) : nullptr;
}

QString QVUXDependentParameter::currentDataset() const
{
    if (const model::Parameter *dataset = findModelParameter(kDataset))
        return dataset->value();
    if (const QVUXFormatPrompt *prompt = findFormatPrompt())
        return prompt->datasets();
    QVUXLogManager::instance()->logWarning(tr("Warning: unable to find current dataset."));
    return {};
}

QString QVUXDependentParameter::resolveDependencyValue(const QString &name, QString &sourceName)
{
    if (name == kDataset) {
        sourceName = kDataset;
        return currentDataset();
    }

    const QString suffix = "_DECODE";
    const bool decode = name.endsWith(suffix);
    const QString bareName = decode ? name.chopped(suffix.size()) : name;
    const model::Parameter *found = findModelParameter(bareName);
    if (!found)
        return sourceName.isEmpty() ? QString() : connectionValue(sourceName, bareName);
    if (!found->enabled())
        return {};
    sourceName = bareName;
    return decode ? QVUXQaptDecode(found->value()) : found->value();
}

QString QVUXDependentParameter::connectionValue(const QString &connectionParameter,
                                                const QString &name)
{
    const model::Parameter *source = findModelParameter(connectionParameter);
    if (!source || !namesConnection(*source))
        return {};

    const QString connectionName =
        source->encodedOrPartsEncoded() ? QVUXQaptDecode(source->value()) : source->value();
    try {
        const auto database = narrowTo<IVUXDatabaseConnection>(
            QVUXNamedConnectionMgr::instance()->getNamedConnection(connectionName));
        for (const auto &[key, value] : database ? database->getParameters() : NamedValues()) {
            if (key == name)
                return value;
        }
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showWarning(this,
                                    tr("Unable to retrieve connection '%0'").arg(source->value()),
                                    QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
    }
    return {};
}

QString QVUXDependentParameter::resolvedText(const def::ParameterOrConstant &value,
                                             QString sourceName)
{
    return value.isParameter() ? resolveDependencyValue(value.text, sourceName) : value.text;
}

bool QVUXDependentParameter::resolveReaderPromptParameter(const QString &name,
                                                          QStringList &directives, QString &dataset,
                                                          bool ask)
{
    const auto *widget = qobject_cast<QVUXParameterFormatPrompt *>(findWidgetNamed(this, name));
    if (!widget || !widget->parameter()->enabled())
        return false;

    QVUXFormatPrompt *prompt = widget->formatPrompt();
    format_ = prompt->format();
    dataset = prompt->datasets();
    directives = prompt->databaseConnectionMacros(false);
    if (directives.isEmpty())
        directives = QVUXSplitQuotedList(prompt->runtimeMacros());
    if (!ask) {
        QVUXBuiltInMacros::instance().replaceUserTypedPathMacros(dataset);
        return true;
    }

    QStringList metaMacros;
    const QString message = tr("The following need values to display %1 selection dialog")
                                .arg(parameter()->captionNoColon());
    if (!prompt->resolveDirectives(dataset, directives, metaMacros, message,
                                   tr("Unresolved Parameters"), window()))
        return false;
    // That gave one bare path, and a list is expected.
    if (!dataset.isEmpty())
        dataset = QVUXPathJoiner({dataset});
    return true;
}

bool QVUXDependentParameter::resolveReaderValueSettings(const def::ReaderValueSettings &settings,
                                                        QStringList &directives,
                                                        QString &sourceName, ResolveOptions options)
{
    if (const auto &dataset = settings.dataset)
        directives << (dataset->isParameter() ? resolveDependencyValue(dataset->text, sourceName)
                                              : QVUXQaptDecode(dataset->text));
    if (directives.isEmpty())
        directives << QString();
    if (settings.format)
        format_ = resolvedText(*settings.format, sourceName);
    if (settings.readerPrompt) {
        sourceName = "Dataset";
        QStringList connection;
        if (!resolveReaderPromptParameter(settings.readerPrompt->text, connection,
                                          directives.first(), options.testFlag(ResolveOption::Ask)))
            return false;
        directives += connection;
    }

    for (const auto &[name, value] : settings.extraDirectives)
        directives << name << resolvedText(value, sourceName);
    if (options.testFlag(ResolveOption::Unpack)) {
        for (int i = 0; i < directives.size(); i += 2)
            directives[i] = parameter()->query()->unpackValue(directives[i]);
    }
    return true;
}
