/*
 * Holds two fixed tables of macros and turns them, once, into name lists, sets for lookup and a
 * shared map of translated descriptions. The lists keep the order of the tables, while the sets
 * answer membership through macroSetContains(), which also accepts names with a suffix. Everything
 * is filled in the constructor behind instance() and only read afterwards. Independently of the
 * tables, replaceUserTypedPathMacros() rewrites references to the folder macros inside a text.
 */
#include "paramform/parameter/QVUXBuiltInMacros.h"

#include <span>

namespace {

// The name is used as it stands, while the description is the source text that tr() looks up.
struct Macro
{
    const char *name;
    const char *description;
};

// A new row is enough to add a macro to the list, the set and the descriptions. The context in
// each row must be the class name, or tr() does not find the translation.
constexpr Macro kBuiltInMacros[] = {
    {"VUX_HOME",
     QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Installation Folder, with native path separators. "
                                            "Includes a trailing separator character")},
    {"VUX_HOME_UNIX",
     QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Installation Folder, with UNIX path separators. "
                                            "Does not include a trailing separator character")},
    {"VUX_MF_NAME", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "Mapping File Name")},
    {"VUX_MF_DIR",
     QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "Mapping File Folder, with native path separators. "
                                            "Includes a trailing separator character")},
    {"VUX_MF_DIR_UNIX",
     QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "Mapping File Folder, with UNIX path separators. Does "
                                            "not include a trailing separator character")},
    {"VUX_PRODUCT_NAME", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Product Name")},
    {"VUX_BUILD_DATE", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Product Build Date")},
    {"VUX_BUILD_NUM", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Build Number")},
    {"VUX_OS", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "Operating System")},
    {"WORKSPACE_NAME", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "Workspace Name")},
};

// Shares the map of descriptions with the table above, so a name present in both would keep only
// the description given here.
constexpr Macro kServerMacros[] = {
    {"VUX_DATA_REPOSITORY", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Data Repository")},
    {"VUX_SECURITY_ROLES", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Security Roles")},
    {"VUX_SECURITY_USER", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Security User")},
    {"VUX_ENGINE", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Engine")},
    {"VUX_JOB_ID", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Job ID")},
    {"VUX_TOPIC", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Topic")},
    {"VUX_TOPIC_MESSAGE", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Topic Message")},
    {"VUX_SERVER_HOST", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Host")},
    {"VUX_SERVER_PORT", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Port")},
    {"VUX_SERVER_WEB_URL", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Web URL")},
    {"VUX_SERVER_REQUEST_HEADERS",
     QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Request Headers")},
    {"VUX_SERVER_REQUEST_URI", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Request URI")},
    {"VUX_SERVER_REQUEST_METHOD",
     QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Request Method")},
    {"VUX_SHAREDRESOURCE_BACKUP",
     QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Backup Directory")},
    {"VUX_SHAREDRESOURCE_DASHBOARD",
     QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Dashboards Directory")},
    {"VUX_SHAREDRESOURCE_DATA",
     QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Data Directory")},
    {"VUX_SHAREDRESOURCE_ENGINE",
     QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Engine Directory")},
    {"VUX_SHAREDRESOURCE_LOG", QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Logs Directory")},
    {"VUX_SHAREDRESOURCE_SYSTEM",
     QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server System Directory")},
    {"VUX_SHAREDRESOURCE_TEMP",
     QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Temporary Resource Directory")},
    {"VUX_SERVER_DEST_DIR",
     QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Destination Directory")},
    {"VUX_SERVER_REQUEST_PARAMETERS",
     QT_TRANSLATE_NOOP("QVUXBuiltInMacros", "VUX Server Request Parameters")},
};

constexpr char kEncodedSuffix[] = "_ENCODED";
constexpr char kUserTypedSuffix[] = "_USERTYPED";

// Removes the suffix once at most, and returns a name without it unchanged.
QString withoutSuffix(const QString &name, const QString &suffix)
{
    return name.endsWith(suffix) ? name.chopped(suffix.size()) : name;
}

} // namespace

// The folder names are repeated here by hand, so renaming one in the table means renaming it here
// too.
QVUXBuiltInMacros::QVUXBuiltInMacros()
    : pathMacros_{"VUX_MF_DIR", "VUX_MF_DIR_UNIX", "VUX_HOME", "VUX_HOME_UNIX"}
{
    const auto add = [this](std::span<const Macro> macros, QStringList &names, QSet<QString> &set) {
        for (const Macro &macro : macros) {
            const QString name = QString::fromLatin1(macro.name);
            names.append(name);
            set.insert(name);
            // Translated once, when the object is made: a translator installed after the first
            // call of instance() no longer changes the descriptions.
            descriptions_.insert(name, tr(macro.description));
        }
    };
    add(kBuiltInMacros, macroNames_, macroSet_);
    add(kServerMacros, serverMacroNames_, serverMacroSet_);
}

// Made on the first call, which C++ keeps to a single construction even when several threads
// arrive together.
const QVUXBuiltInMacros &QVUXBuiltInMacros::instance()
{
    static const QVUXBuiltInMacros macros;
    return macros;
}

// Builds a new list on each call, unlike the accessors that return references.
QStringList QVUXBuiltInMacros::allMacroNames() const
{
    return macroNames_ + serverMacroNames_;
}

// The order of the suffixes counts. "VUX_HOME_USERTYPED_ENCODED" is reduced to "VUX_HOME" and
// found, but "VUX_HOME_ENCODED_USERTYPED" only to "VUX_HOME_ENCODED", which is not in the set. The
// suffixes are accepted on every macro, not just on those for folders.
bool QVUXBuiltInMacros::macroSetContains(const QSet<QString> &set, const QString &name)
{
    return set.contains(withoutSuffix(withoutSuffix(name, kEncodedSuffix), kUserTypedSuffix));
}

// Suffixes are not removed here, so "VUX_HOME_ENCODED" has no description although
// macroSetContains() accepts it.
QString QVUXBuiltInMacros::description(const QString &name) const
{
    return descriptions_.value(name);
}

// Changes the text in place; the first test spares most texts the replacements.
void QVUXBuiltInMacros::replaceUserTypedPathMacros(QString &text) const
{
    if (!text.contains(kUserTypedSuffix))
        return;
    // The brackets are part of the pattern, so VUX_HOME does not match inside
    // "$(VUX_HOME_UNIX_USERTYPED)", and "$(VUX_HOME_USERTYPED_ENCODED)" is left as it is.
    for (const QString &name : pathMacros_)
        text.replace("$(" + name + kUserTypedSuffix + ')', "$(" + name + ')');
}
