/*
 * Shows one feature type of a dataset in the properties dialog and prints how the user changed it.
 * The schema is read by a posted command while a local event loop waits, then rebuilt as a feature
 * in memory. The dialog edits that feature in place, so the report comes from comparing a snapshot
 * taken before the dialog with one taken after. Only the feature in memory changes here; the edits
 * are printed, not stored in the dataset.
 */
#include "Command.h"

#include "api/FeatureTypeDialogs.h"
#include "platform/commands/QVUXCommandDispatcher.h"
#include "platform/commands/QVUXReadAllSchemaCommand.h"
#include "platform/commands/Status.h"
#include "platform/core/IVUXFeature.h"
#include "platform/core/QVUXString.h"
#include "platform/formats/FormatProperties.h"
#include "platform/formats/QVUXFormatMetafile.h"
#include "platform/schema/VUXGeomTypeMgr.h"
#include "platform/schema/VUXObjFormat.h"
#include "platform/schema/VUXObjSchema.h"

#include <QEventLoop>
#include <QMap>
#include <QSharedPointer>

#include <optional>

using namespace vuxhost;

namespace {

/// Every attribute of the feature with its value, the feature type as "".
QMap<QString, QString> contents(const IVUXFeature &feature)
{
    QMap<QString, QString> all;
    QVUXString featureType;
    feature.getFeatureType(featureType);
    // The empty key sorts before every attribute name, so a changed feature type heads the report.
    all.insert({}, featureType.toQString());
    QVUXStringArray names;
    feature.getAllAttributeNames(names);
    for (const QString &name : names.toQStringList()) {
        QVUXString value;
        feature.getAttribute(QVUXString(name).data(), value);
        all.insert(name, value.toQString());
    }
    return all;
}

// Blocks until the read has finished. An empty name takes the first schema; otherwise the name
// must match exactly, including case. A failed read and an unknown name both give nullopt.
std::optional<QVUXReadAllSchemaCommandSchema>
readFeatureType(const QString &format, const QString &dataset, const QString &name)
{
    auto command =
        QSharedPointer<QVUXReadAllSchemaCommand>::create(QVUXReadAllSchemaCommand::AttributeTypes);
    command->setFormat(format);
    command->setDataset(dataset);
    command->setGenericizeSchema(false);
    QEventLoop loop;
    // Queued, because a quit() that comes before exec() is lost: if the command finished inside
    // postCommand(), the loop would then wait forever.
    QObject::connect(command.data(), &QVUXCommand::finished, &loop, &QEventLoop::quit,
                     Qt::QueuedConnection);
    QVUXCommandDispatcher::instance()->postCommand(command);
    loop.exec();
    if (command->status() != kStatusSuccess)
        return std::nullopt;
    for (const QVUXReadAllSchemaCommandSchema &schema : command->schemas()) {
        if (name.isEmpty() || schema.name == name)
            return schema;
    }
    return std::nullopt;
}

/// Reads a feature type from a dataset, shows its properties as a writer's feature type (a
/// reader's when the format only reads) and prints what the user changed.
ExitCode featureTypeProperties(const QStringList &arguments)
{
    const QString format = arguments.value(0).toUpper();
    const auto metafile = QVUXFormatMetafile::instance(format);
    if (metafile.isEmpty())
        return fail("there is no format " + format);
    const auto schema = readFeatureType(format, arguments.value(1), arguments.value(2));
    if (!schema)
        return fail("cannot read the feature type from " + arguments.value(1));

    VUXFeature feature;
    feature.setFeatureType(QVUXString(schema->name).data());
    // Each attribute's value is its type, so a type that the user changes shows up as a changed
    // value.
    for (const QString &attribute : schema->attributeNames)
        feature.setAttribute(QVUXString(attribute).data(),
                             QVUXString(schema->attributeTypes.value(attribute)).data());
    const bool isReader = !metafile.supports(FormatDirection::Writer);
    // The format's own geometry that holds the data's, where the format has one.
    const VUXObjFormat ownFormat(QVUXFormatProperties(format));
    if (const VUXGeomTypeMgr *geometries = ownFormat.getGeometryTypeMgr()) {
        if (const QString geometry = geometries->formatNameHolding(schema->geometryType);
            !geometry.isEmpty()) {
            // Done before the first snapshot, so that the geometry set here is not reported as the
            // user's change.
            VUXObjSchema stored(&feature, &ownFormat);
            stored.setGeometryType(geometry);
            stored.store();
        }
    }
    const QString properties =
        "FORMAT_NAME," + format + ",SOURCE," + QString::fromLatin1(isReader ? "yes" : "no");

    const QMap<QString, QString> before = contents(feature);
    if (!showFeatureTypePropertiesDlg(nullptr, &feature, QVUXString(properties).data(), 0))
        return Failure;
    const QMap<QString, QString> after = contents(feature);
    // Keys of both snapshots, so that attributes the user removed or added are reported too.
    QStringList keys = before.keys() + after.keys();
    keys.removeDuplicates();
    for (const QString &key : std::as_const(keys)) {
        // value() gives an empty string for a missing key. An attribute added with an empty value
        // therefore looks the same in both maps, and only the contains() test reveals it.
        if (before.value(key) != after.value(key) || before.contains(key) != after.contains(key)) {
            const QString name = key.isEmpty() ? QStringLiteral("feature type") : key;
            print(name + ": " + before.value(key) + " -> " + after.value(key));
        }
    }
    return Success;
}

const Registration registration("feature-type-properties",
                                {"FORMAT DATASET [FEATURE_TYPE]",
                                 "edit a feature type read from a dataset and print what changed",
                                 featureTypeProperties});

} // namespace
