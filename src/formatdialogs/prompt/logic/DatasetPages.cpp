#include "formatdialogs/prompt/logic/DatasetPages.h"

#include "platform/formats/FormatProperties.h"
#include "platform/parammodel/Form.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using namespace ui::param;

namespace DatasetPage {
namespace {

struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(QVUXFormatPrompt)
};

constexpr char kWebBrowser[] = "INCLUDE_WEB_BROWSER";
constexpr char kBasename[] = "<basename>";

struct PagesOfType
{
    const char *datasetType;
    const char *reader;
    const char *writer;
};

// clang-format off
constexpr PagesOfType kPagesByType[] = {
    {"FILE",        kFile,        kFile},
    {"FILEDIR",     kFile,        kDir},
    {"DIRONLY",     kDir,         kDir},
    {"URL",         kUrl,         kUrl},
    {"DATABASE",    kDatabase,    kDatabase},
    {"ODBC",        kOdbc,        kOdbc},
    {"GEODATABASE", kGeodatabase, kGeodatabase},
    {"VORNLAYER",   kVornLayer,   ""},
    {"FILE_OR_URL", kFileOrUrl,   kFile},
    {"FILEURLDIR",  kFileOrUrl,   kDir},
    {"NONE",        kNone,        kNone},
};
// clang-format on

/// Offers archives after the format's own files.
QString insertZipFileFilter(const QString &filters)
{
    if (filters.isEmpty() || filters.contains("*.zip"))
        return filters;
    QStringList fields = filters.split(u'|');
    const int afterFirstFilter = qMin(2, fields.size());
    fields.insert(afterFirstFilter, Texts::tr("Zip Archives") + "|*.zip");
    return fields.join(u'|');
}

} // namespace

void addAll(model::Form &form, bool isSource, def::guitype::Flags flags, def::ValueTypes valueTypes)
{
    const auto sided = [isSource](const QString &reader, const QString &writer) {
        return isSource ? reader : writer;
    };
    const auto add = [&](const QString &name, const QString &type, const QString &prompt,
                         const QString &config = {}) {
        return form.addParameter(type, name, prompt, config, flags, valueTypes);
    };
    const QString pathConfig = sided(kWebBrowser, "PLACEHOLDER_CONFIG");

    add(kFile, sided("MULTIFILE", "FILENAME"), Texts::tr("File"), pathConfig);
    add(kDir, sided("MULTIDIRECTORY", "DIRNAME"), Texts::tr("Folder"), pathConfig);
    add(kUrl, "TEXT", Texts::tr("URL"));
    add(kDatabase, "TEXT", Texts::tr("Database"));
    // This page is disabled, so nobody could fill it in.
    add(kNone, "TEXT", Texts::tr("None"))->setOptional(true);
    add(kOdbc, "ODBC", Texts::tr("ODBC"));
    add(kGeodatabase, sided("SOURCE_GEODATABASE", "DEST_GEODATABASE"), Texts::tr("Geodatabase"));
    add(kVornLayer, "VORN_LAYER", Texts::tr("Vorn Layer"), "SINGLE");
    add(kFileOrUrl, "FILE_OR_URL", Texts::tr("File"), pathConfig);
    add(kSeparateFile, "SEPARATE_FILENAME", Texts::tr("File"));
    add(kSeparateDir, "SEPARATE_DIRNAME", Texts::tr("Folder"));
}

QString forFormat(const QString &format, bool isSource)
{
    const QString type = QVUXFormatDatasetType(format);
    for (const PagesOfType &pages : kPagesByType) {
        if (type == QLatin1String(pages.datasetType))
            return QString::fromLatin1(isSource ? pages.reader : pages.writer);
    }
    return {};
}

QString separateTwin(const QString &page)
{
    if (page == kFile)
        return kSeparateFile;
    return page == kDir ? QString(kSeparateDir) : page;
}

QString configuration(const QString &page, const QString &format, bool isSource)
{
    QString filters = model::getFormatProperty(format, "FILE_EXTENSIONS");
    if (isSource)
        filters = insertZipFileFilter(filters);
    if (filters.isEmpty() && (page == kFile || page == kFileOrUrl || page == kSeparateFile))
        filters = Texts::tr("All Files") + "|*";
    filters.replace(u' ', u'_');

    const bool browsesWeb = isSource && (page == kFile || page == kDir || page == kFileOrUrl);
    return browsesWeb ? QString(kWebBrowser) + u'%' + filters : filters;
}

QString carriedPath(const QString &path, const QString &page)
{
    const bool isTemplate = path.contains(kBasename);
    if (page != kSeparateFile && page != kSeparateDir) {
        if (!isTemplate)
            return path;
        return path.left(path.contains("**") ? path.indexOf("**") : path.indexOf(kBasename));
    }

    if (isTemplate || path.isEmpty())
        return path;
    const QFileInfo info(path);
    if (info.isDir())
        return QDir(path).filePath(kBasename);
    return info.absoluteDir().filePath(kBasename + info.fileName());
}

} // namespace DatasetPage
