/*
 * Builds the captions that name a feature type and its qualifier, and joins or splits qualified
 * names. The captions take the format's own word from its metafile and fall back to translated
 * general wording when that word is empty, as it is for an unknown format. Splitting looks at the
 * dataset type of the format, while joining gives the same result for all formats.
 */
#include "platform/formats/FeatureTypeNames.h"

#include "platform/formats/FormatProperties.h"
#include "platform/formats/QVUXFormatMetafile.h"

#include <QCoreApplication>

namespace {

QString translate(const char *text)
{
    return QCoreApplication::translate("FeatureTypeNames", text);
}

bool isDatabase(const QString &format)
{
    return QVUXFormatDatasetType(format) == QLatin1String("DATABASE");
}

} // namespace

QString QVUXFormatFeatureTypeName(const QString &format)
{
    const QString word =
        QVUXFormatMetafile::instance(format).property(QStringLiteral("FEATURE_TYPE_NAME"));
    return word.isEmpty() ? translate("Feature Type") : word;
}

QString QVUXLocalizedFeatureTypeNameAndQualifierLabel(const QString &format,
                                                      QString *qualifierLabel)
{
    if (qualifierLabel) {
        // A format's own word gets no "&", so only the fallback caption carries a keyboard
        // mnemonic here.
        const QString word = QVUXFormatMetafile::instance(format).property(
            QStringLiteral("FEATURE_TYPE_QUALIFIER_NAME"));
        *qualifierLabel =
            word.isEmpty() ? translate("Table &Qualifier:") : translate("%1:").arg(word);
    }
    return translate("%1 &Name:").arg(QVUXFormatFeatureTypeName(format));
}

QString QVUXGetQualifiedSchemaName(const QString &name, const QString &qualifier,
                                   const QString &format)
{
    Q_UNUSED(format)
    return qualifier.isEmpty() ? name : qualifier + u'.' + name;
}

void QVUXGetSchemaNameAndSchemaQualifierName(const QString &qualified, const QString &format,
                                             QString &name, QString &qualifier)
{
    const int dot = qualified.indexOf(u'.');
    // The test for a positive position rules out both a missing dot (-1) and a leading one (0).
    // For a database, "a.b.c" gives the qualifier "a" and the name "b.c".
    if (isDatabase(format) && dot > 0) {
        qualifier = qualified.left(dot);
        name = qualified.mid(dot + 1);
    } else {
        qualifier.clear();
        name = qualified;
    }
}
