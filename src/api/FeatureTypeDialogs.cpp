/*
 * Lets the user edit a feature type that lives in a feature, and copies accepted edits back into
 * it. The property list becomes a format, format and feature together become a schema, and the
 * dialog works on that schema. Change records are then applied to the schema one by one, and a
 * single store at the end follows them.
 */
#include "api/FeatureTypeDialogs.h"

#include "api/VUXObjPromptContext.h"
#include "featuretypes/properties/FeatureTypePropertiesDlg.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXNativeWidget.h"
#include "platform/formats/FormatProperties.h"
#include "platform/formats/QVUXFormatMetafile.h"
#include "platform/schema/VUXObjFormat.h"
#include "platform/schema/VUXObjSchema.h"

#include <QPointer>

namespace {

/// The host's properties over those of the format's file, whose setting references stand for
/// their defaults.
QHash<QString, QString> formatInfo(const char *properties)
{
    // A null list counts as an empty one, so the lookups below find nothing and isReader is false.
    const QHash<QString, QString> given = QVUXNameValuePairStringListToDict(
        QVUXSdfStringToList(QString::fromLocal8Bit(properties ? properties : ""), ","));
    const QString format = given.value(VUXObjFormat::kNameKey);
    const bool isReader =
        given.value(VUXObjFormat::kSourceKey).compare("yes", Qt::CaseInsensitive) == 0;
    QHash<QString, QString> info =
        QVUXFormatMetafile::instance(format,
                                     QVUXBuildParametersListForGetProperties(format, {}, isReader))
            .formatMetafileInfo();
    // insert() replaces the value of an existing key, so the host's entries have to come last to
    // win.
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        info.insert(it.key(), it.value());
    return info;
}

} // namespace

int showFeatureTypePropertiesDlg(IVUXSession *session, IVUXFeature *feature,
                                 const char *formatProperties, quint64 parent)
{
    if (!feature)
        return 0;
    VUXObjFormat format(formatInfo(formatProperties));
    VUXObjPromptContext context(feature);
    VUXObjSchema schema(feature, &format);
    const bool isReader = format.isSource();

    const QVUXNativeWidget host(parent);
    // The dialog holds addresses of the locals above, so it must be gone before they are. It may
    // also die with its parent during exec(), which sets this pointer to null.
    QPointer<FeatureTypePropertiesDlg> dialog = new FeatureTypePropertiesDlg(
        session, &schema, {}, {&format}, {}, isReader, &context, host.widget());
    const int result = dialog->exec();
    if (!dialog)
        return 0;
    // Moves the list out and leaves an empty one behind, so that the records outlive the delete
    // below.
    const FeatureTypeChangeList changes = std::exchange(dialog->getChanges(), {});
    delete dialog;
    if (result != QDialog::Accepted)
        return 0;

    for (const auto &record : changes) {
        applyFeatureTypeChanges(*record, isReader, &schema,
                                [&schema](const FeatureTypeUserAttrInfo &info) {
                                    schema.determineAttrs(info.attrOrder, info);
                                });
    }
    schema.store();
    return 1;
}
