/*
 * Answers questions about a format from its short name, so that callers need not handle a
 * metafile. The lookups end at FormatUtil, directly or through QVUXFormatMetafile::instance, and
 * therefore share one database. Plain properties are returned as written, while those that go
 * through QVUXFormatMetafileParameter depend on the direction and have their setting references
 * expanded.
 */
#include "platform/formats/FormatProperties.h"

#include "platform/core/Lists.h"
#include "platform/core/QVUXLocalizer.h"
#include "platform/formats/FormatUtil.h"
#include "platform/paramdef/Parser.h"

namespace ui::param::model {

QString getFormatProperty(const QString &format, const QString &key, const QString &fallback)
{
    return FormatUtil::instance()->formatProperty(format, key, fallback);
}

QStringList getFormatProperties(const QString &format, bool isSource)
{
    return QVUXFormatMetafile::instance(format).settingsLines(formatDirection(isSource));
}

} // namespace ui::param::model

QString QVUXFormatDatasetType(const QString &format)
{
    return ui::param::model::getFormatProperty(format, "DATASET_TYPE");
}

QHash<QString, QString> QVUXFormatProperties(const QString &format)
{
    return QVUXFormatMetafile::instance(format).formatMetafileInfo();
}

QString QVUXFormatMetafileParameter(const QString &format, const QString &key,
                                    FormatDirection direction, const QStringList &parameters)
{
    // The parameters are alternating names and values; they supply the values for setting
    // references in the result.
    return QVUXFormatMetafile::instance(format, parameters).parameter(key, direction);
}

QString QVUXFormatDatasetHint(const QString &format, bool isSource)
{
    return QVUXLocalizer::localize(
        QVUXFormatMetafileParameter(format, "DATASET_HINT", formatDirection(isSource)));
}

QString QVUXFormatCannedSchema(const QString &format)
{
    return QVUXFormatMetafileParameter(format, "CANNED_SCHEMA", FormatDirection::Writer);
}

bool QVUXFormatSupportsDynamicSchema(const QString &format)
{
    const auto metafile = QVUXFormatMetafile::instance(format);
    // A writer counts as dynamic unless it says exactly "NO", so one that is silent on the matter
    // gives true. The test for a writer must stay, because a format without one would have an
    // empty value here, which also differs from "NO".
    return metafile.supports(FormatDirection::Writer)
           && metafile.parameter("DYNAMIC_SCHEMA", FormatDirection::Writer) != "NO";
}

QStringList QVUXBuildParametersListForGetProperties(const QString &format,
                                                    const QStringList &macros, bool isReader)
{
    const auto given = QVUXNameValuePairStringListToDict(macros);
    const auto form =
        ui::param::def::parseForm(ui::param::model::getFormatProperties(format, isReader));
    QStringList parameters;
    for (const ui::param::def::Parameter &setting : form.parameters) {
        // The form decides which names appear and in what order. With settings A (default 1) and B
        // (default 2), the macros B, 5, C, 7 give A, 1, B, 5: C is dropped. A setting with neither
        // a given value nor a default gets an empty string, which keeps names and values
        // alternating.
        parameters << setting.name
                   << given.value(setting.name, setting.defaultValue.value_or(QString()));
    }
    return parameters;
}
