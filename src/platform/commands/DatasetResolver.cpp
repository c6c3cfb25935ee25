#include "platform/commands/DatasetResolver.h"

#include "platform/commands/SignIn.h"
#include "platform/commands/WorkerProtocol.h"
#include "platform/core/AddressPasswords.h"
#include "platform/core/Directives.h"
#include "platform/core/Lists.h"
#include "platform/core/Passwords.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/Qapt.h"
#include "platform/core/Strings.h"
#include "platform/formats/FormatConnections.h"
#include "platform/formats/FormatUtil.h"
#include "platform/paramdef/Parser.h"

#include <QUrl>

#include <stdexcept>

namespace def = ui::param::def;
using ui::param::model::FormatUtil;

namespace {

using Values = QHash<QString, QString>;

constexpr char kDataset[] = "DATASET";
constexpr char kTableList[] = "TABLELIST";

QVUXFormatMetafile usableMetafile(const QString &format, FormatDirection direction,
                                  const Values &given)
{
    const FormatUtil *util = FormatUtil::instance();
    const QString name = util->formatExists(given["METAFILE"]) ? given["METAFILE"] : format;
    QStringList errors = util->errorMessages(name, direction).values();
    if (util->isVUXStoreFormat(name))
        errors << "It has not been downloaded from the hub.";
    if (!errors.isEmpty()) {
        throw std::runtime_error(
            QString("Unable to use the format '%1'. %2").arg(name, errors.join(' ')).toStdString());
    }
    return util->metafile(name);
}

QString storedValue(const def::Parameter &setting, const Values &given)
{
    const QString value = given.value(setting.name, setting.defaultValue.value_or(QString()));
    return value == QVUXCore::kInactiveString ? QString() : value;
}

QString decoded(const def::Parameter &setting, const QString &value)
{
    return setting.literalType == def::LiteralType::Plain ? value : QVUXQaptDecode(value);
}

QStringList decodedItems(const def::Parameter &setting, const QString &value)
{
    QStringList items;
    for (const QString &item : QVUXStringToList(value, " ", QVUXSplitOption::SkipEmptyItems))
        items << decoded(setting, item);
    return items;
}

/// A setting that holds a whole reader, "METAFILE,format,DATASET,datasets,RUNTIME_MACROS,settings",
/// all but the format encoded, is resolved as well and travels resolved: the worker cannot.
QString resolvedReader(DatasetAccess &access, const QString &value)
{
    const Values parts = QVUXNameValuePairStringListToDict(value.split(u',') << QString());
    if (parts.value("METAFILE").isEmpty())
        return {};
    QStringList directives;
    for (const QString &name : QStringList{"RUNTIME_MACROS", "IDLIST"}) {
        if (const QString part = QVUXQaptDecode(parts.value(name)); !part.isEmpty())
            directives << name << part;
    }
    const DatasetAccess reader =
        resolveDatasetAccess(parts.value("METAFILE"), FormatDirection::Reader,
                             QVUXQaptDecode(parts.value(kDataset)), directives);
    const QString encoded = vuxworker::encodeAccess(reader);
    // Its passwords stay out of the log, in the clear as in the encoded whole.
    access.secrets += reader.secrets;
    access.secrets << encoded;
    return encoded;
}

void addSettings(DatasetAccess &access, const QStringList &lines, const Values &given)
{
    const def::Form form = def::parseForm(lines);
    for (const def::Parameter &setting : form.parameters) {
        const QString stored = storedValue(setting, given);
        const QString value = decoded(setting, stored);
        if (setting.name == kTableList)
            access.featureTypes = decodedItems(setting, stored);
        else if (setting.type == "READERPROMPT")
            access.settings.insert(setting.name, resolvedReader(access, stored));
        else if (setting.is<def::PasswordSettings>() || QVUXIsProtectedPassword(value))
            access.settings.insert(setting.name, revealSecret(access, value));
        else
            access.settings.insert(setting.name, value);
    }
}

/// The name of the saved connection to use; empty when its parameters are given, or none is needed.
QString connectionName(const DatasetAccess &access, const QVUXFormatMetafile &metafile,
                       FormatDirection direction, const QString &dataset, const Values &given)
{
    const QString parameter = ui::param::model::getNamedConnectionParameterName(
        metafile.format(), direction == FormatDirection::Reader);
    if (parameter.isEmpty())
        return {};
    const QString name = access.settings.value(parameter);
    if (name.startsWith("VUX_EXPOSE:"))
        return {};
    if (!name.isEmpty() || access.isFileBased)
        return name;

    // With neither a name nor parameters, the dataset can only be the name.
    const def::Form connection = def::parseForm(metafile.connectionLines());
    for (const def::Parameter &setting : connection.parameters) {
        if (setting.name != kDataset && given.contains(setting.name))
            return {};
    }
    return dataset;
}

void addDatasets(DatasetAccess &access, const QVUXFormatMetafile &metafile,
                 FormatDirection direction, const QString &dataset, const Values &given)
{
    const QString name = connectionName(access, metafile, direction, dataset, given);
    if (name.isEmpty()) {
        addSettings(access, metafile.connectionLines(), given);
        if (!dataset.isEmpty())
            access.datasets << (access.isFileBased ? QVUXDeQuotifyString(dataset) : dataset);
        access.datasets += QVUXStringToList(given[kExtraDatasetsMacro], ",");
        return;
    }
    addSettings(access, metafile.connectionLines(), savedConnectionValues(name));
    const QString saved = access.settings.value(kDataset);
    access.datasets = access.isFileBased ? QVUXPathSplitter(saved) : QStringList(saved);
}

void revealAddressPasswords(DatasetAccess &access)
{
    const auto reveal = [&access](const QString &password) {
        return QVUXIsProtectedPassword(password) ? revealSecret(access, password) : password;
    };
    for (QString &dataset : access.datasets)
        dataset = QVUXReplaceAddressPasswords(dataset, reveal);
    for (QString &setting : access.settings)
        setting = QVUXReplaceAddressPasswords(setting, reveal);
}

/// The feature types that are named outright hold over the table list.
void chooseFeatureTypes(DatasetAccess &access, const QStringList &pairs, const Values &given)
{
    QStringList ids = QVUXStringToList(given["IDLIST"], ",", QVUXSplitOption::SkipEmptyItems);
    for (int i = 0; i < pairs.size(); i += 2) {
        if (pairs[i] == "IDs")
            ids << pairs[i + 1];
    }
    if (!ids.isEmpty() || QVUXStringToBoolean(given["RETRIEVE_ALL_TABLE_NAMES"]))
        access.featureTypes = ids;
}

/// GDAL's downloads take the proxy that the options dialog chooses for the dataset's address.
void addProxy(DatasetAccess &access)
{
    const QUrl url(access.datasets.value(0));
    if (url.scheme().size() >= 2 && !url.host().isEmpty())
        addDownloadProxy(access, url);
}

} // namespace

DatasetAccess resolveDatasetAccess(const QString &format, FormatDirection direction,
                                   const QString &dataset, const QStringList &directives)
{
    const QStringList pairs = QVUXFlattenDirectives(directives);
    const Values given = QVUXNameValuePairStringListToDict(pairs);
    const QVUXFormatMetafile metafile = usableMetafile(format, direction, given);
    const QString datasetType = metafile.property("DATASET_TYPE");

    DatasetAccess access;
    access.format = metafile.format();
    access.rules = metafile.driverRules(direction);
    access.isFileBased = datasetType.startsWith("FILE") || datasetType == "DIRONLY";
    access.extensions = FormatUtil::instance()->formatExtensions(access.format).values();
    access.logsDebugLines = given.contains("+VUX_DEBUG");
    addSettings(access, metafile.settingsLines(direction), given);
    addDatasets(access, metafile, direction, dataset, given);
    revealAddressPasswords(access);
    chooseFeatureTypes(access, pairs, given);
    addNetworkAuthentication(access, given["NETWORK_AUTHENTICATION"]);
    addProxy(access);
    return access;
}
