#include "paramform/dataset/QVUXDependentParameter.h"

#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/connections/WebServiceException.h"
#include "platform/connections/objects/IVUXDatabaseConnection.h"
#include "platform/core/QVUXLogManager.h"
#include "platform/core/Qapt.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

using namespace ui::param;

namespace {

constexpr char kDataset[] = "DATASET";

bool namesConnection(const model::Parameter &parameter)
{
    const def::ChoiceSettings &choices = parameter.definition().choiceSettings;
    return choices.is<def::DbConnectionSettings>() || choices.is<def::WebConnectionSettings>();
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
    if (settings.readerPrompt)
        return false;

    for (const auto &[name, value] : settings.extraDirectives)
        directives << name << resolvedText(value, sourceName);
    if (options.testFlag(ResolveOption::Unpack)) {
        for (int i = 0; i < directives.size(); i += 2)
            directives[i] = parameter()->query()->unpackValue(directives[i]);
    }
    return true;
}
