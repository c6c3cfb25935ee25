#include "formatdialogs/prompt/logic/ConnectionEmbedding.h"

#include "formatdialogs/prompt/logic/SettingNames.h"
#include "platform/core/Lists.h"
#include "platform/formats/FormatConnections.h"
#include "platform/parammodel/Form.h"

using namespace ui::param;
using SettingName::kDataset;

namespace {

QString reference(const QString &name)
{
    return "$[" + name + u']';
}

/// A reference list opens with the reference to a dataset, and goes on with pairs of a name and the
/// reference to it.
struct ReferenceSet
{
    QString dataset;
    QStringList names;
};

/// Answers whether the list referred to any of \a set.
bool removePairs(QStringList &list, const ReferenceSet &set)
{
    const int size = list.size();
    for (int i = size - 2; i >= 0; --i) {
        if (set.names.contains(list[i]) && list.value(i + 1) == reference(list[i]))
            list.erase(list.begin() + i, list.begin() + i + 2);
    }
    return list.size() < size;
}

void rewriteReferences(const model::Form &settings, const ReferenceSet &from,
                       const ReferenceSet &to)
{
    for (model::Parameter *parameter : settings.parameters()) {
        QStringList list = QVUXStringToList(parameter->configString(), ",");
        const bool hadPairs = removePairs(list, from);
        if (list.value(0) == reference(from.dataset))
            list[0] = reference(to.dataset);
        else if (!hadPairs)
            continue;

        for (const QString &name : to.names) {
            if (name != kDataset)
                list << name << reference(name);
        }
        parameter->setConfigString(QVUXListToString(list, ","));
    }
}

void copyParameter(model::Form &settings, const model::Parameter &original,
                   def::ValueTypes valueTypes)
{
    model::Parameter *parameter = settings.parameterByName(original.name());
    if (!parameter) {
        parameter = settings.addParameter(original);
    } else if (parameter->type() == def::kDefaultMacroType) {
        const QString value = parameter->value();
        parameter = settings.addParameter(original);
        parameter->setValue(value);
    }
    parameter->setValueTypes(parameter->valueTypes() | valueTypes);
}

/// The group goes on naming absent members, so a connection that was embedded before is there.
void prependMembers(model::Parameter &group, const QStringList &names)
{
    const QStringList members = group.definition().settingsAs<def::GroupSettings>().children;
    QStringList config;
    for (const QString &name : names) {
        if (!members.contains(name))
            config.append(name);
    }
    group.setConfigString((config << group.configString()).join(u'%'));
}

} // namespace

bool hasFileBasedConnection(const QString &format)
{
    using Kind = def::FileSettings::Kind;
    const std::unique_ptr<model::Form> connection = model::getNamedConnectionQuery(format);
    const model::Parameter *dataset = connection ? connection->parameterByName(kDataset) : nullptr;
    const auto *file = dataset ? dataset->definition().settingsIf<def::FileSettings>() : nullptr;
    return file
           && (file->kind == Kind::Geodatabase || (file->kind == Kind::File && file->multiple));
}

void embedConnection(model::Form &settings, const QString &connectionName,
                     const model::Form &connection, def::ValueTypes valueTypes)
{
    for (const model::Parameter *parameter : connection.parameters())
        copyParameter(settings, *parameter, valueTypes);

    model::Parameter *group = settings.groupContainingParameter(connectionName);
    if (group && group->definition().is<def::GroupSettings>())
        prependMembers(*group, connection.rootParameterNames());
    settings.removeParameter(connectionName);
    rewriteReferences(settings, {connectionName, {connectionName}},
                      {kDataset, connection.parameterNames()});
}

void unembedConnection(model::Form &settings, const QString &connectionName,
                       const model::Form &connection, const model::Parameter &choice)
{
    for (const model::Parameter *parameter : connection.parameters())
        settings.removeParameter(parameter->name());

    model::Parameter *setting = settings.addParameter(choice);
    setting->setName(connectionName);
    setting->setConfigString(QString(choice.configString()).remove(kOfferEmbedding));
    rewriteReferences(settings, {kDataset, connection.parameterNames()},
                      {connectionName, {connectionName}});
}
