/*
 * Connects formats with the named database connections of their families. The table of families is
 * worked out from FormatUtil at each call, so it follows a reload of the formats. Whether a
 * settings form uses a connection is found by parsing its lines and looking for a parameter with
 * database connection settings, and the connection's own form is made from the connection lines of
 * the format's metafile.
 */
#include "platform/formats/FormatConnections.h"

#include "platform/core/Strings.h"
#include "platform/formats/FormatProperties.h"
#include "platform/formats/FormatUtil.h"
#include "platform/paramdef/Parser.h"
#include "platform/parammodel/Form.h"

namespace ui::param::model {
namespace {

/// For each family the first format that can read from its connections.
QMap<QString, QString> formatsByFamily()
{
    const FormatUtil *util = FormatUtil::instance();
    QMap<QString, QString> formats;
    // The names come sorted, so the first suitable one stands for its family: if A and B share a
    // family and both qualify, A is kept. Custom formats are passed over, so a user's file cannot
    // become the family's representative.
    for (const QString &format : util->formatNames()) {
        const QVUXFormatMetafile metafile = util->metafile(format);
        const QString family = metafile.property("FORMAT_FAMILY");
        if (!family.isEmpty() && !formats.contains(family) && !util->isUserVXS(format)
            && !metafile.connectionLines().isEmpty() && metafile.supports(FormatDirection::Reader))
            formats.insert(family, format);
    }
    return formats;
}

QString connectionParameterIn(const QStringList &lines)
{
    // The first connection parameter in form order wins; later ones are not looked at.
    const def::Form form = def::parseForm(lines);
    for (const def::Parameter &parameter : form.parameters) {
        if (parameter.choiceSettings.is<def::DbConnectionSettings>())
            return parameter.name;
    }
    return {};
}

} // namespace

QStringList getDbFamilyList()
{
    QStringList families = formatsByFamily().keys();
    QVUXSortStringList(families);
    return families;
}

QString getFormatForFamily(const QString &family)
{
    return formatsByFamily().value(family);
}

QString getFamilyForFormat(const QString &format)
{
    // An unknown format also comes back unchanged, so the result need not be a family that
    // getFormatForFamily can resolve.
    const QString family = getFormatProperty(format, "FORMAT_FAMILY");
    return family.isEmpty() ? format : family;
}

QString getNamedConnectionParameterName(const QString &format, bool isSource)
{
    return connectionParameterIn(getFormatProperties(format, isSource));
}

std::unique_ptr<Form> getNamedConnectionQuery(const QString &format, def::IUIContext *context)
{
    const QStringList lines = QVUXFormatMetafile::instance(format).connectionLines();
    return lines.isEmpty() ? nullptr : std::make_unique<Form>(lines, context);
}

void convertNamedConnectionDataset(Form &form, bool isSource)
{
    Parameter *dataset = form.parameterByName("DATASET");
    if (isSource || !dataset)
        return;
    // The kind is read before setType changes the type that these settings describe. A dataset
    // without file settings keeps its type.
    if (const auto *file = dataset->definition().settingsIf<def::FileSettings>()) {
        const bool isGeodatabase = file->kind == def::FileSettings::Kind::Geodatabase;
        dataset->setType(isGeodatabase ? QString("DEST_GEODATABASE") : QString("FILENAME"));
    }
}

QStringList getNCMacros(const QString &format, const QStringList &lines)
{
    // The lines decide whether anything is hidden: a form without a connection parameter keeps all
    // its parameters, even if the format has a connection form.
    if (connectionParameterIn(lines).isEmpty())
        return {};
    const std::unique_ptr<Form> connection = getNamedConnectionQuery(format);
    return connection ? connection->parameterNames() : QStringList();
}

} // namespace ui::param::model
