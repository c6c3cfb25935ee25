/*
 * Maps resource names to files on disk and builds icons from them. A look-up tries the dark
 * variant first under a dark palette, then the plain name, and searches the folders in order of
 * precedence. Icons add the disabled look and are kept in a cache for the application's lifetime.
 */
#include "platform/core/QVUXResourceManager.h"

#include "platform/core/Paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPalette>

// Serves both to find the disabled file and to recognise it again in getIcon(), so the two must
// stay the same text.
const QString QVUXResourceManager::disabledSuffixExpr_ = "_disabled";

namespace {

// Ends in a separator because relative names are appended directly. The folder itself is not
// created here, so its existence can switch the icon cache off.
QString dropInFolder()
{
    return QVUXUserAppDataDirectory() + "/resources/";
}

/// The first file that stands for \a name with \a suffix before its extension; empty when none
/// does.
QString findFile(const QString &name, const QString &suffix = {})
{
    const QString extension = QFileInfo(name).suffix();
    // Without an extension there is no place for a suffix, so such a name stands only for itself.
    if (extension.isEmpty())
        return suffix.isEmpty() && QFileInfo(name).isFile() ? name : QString();

    // For ":/images/add.png" and "_dark" the stem is ":/images/add_dark", and the part looked up
    // in the folders is "images/add_dark".
    const QString stem = name.chopped(extension.size() + 1) + suffix;
    QStringList stems{stem};
    QStringList extensions{extension};
    // Only names that begin with ':' can be overridden or replaced by an SVG; any other path is
    // tried as given.
    if (name.startsWith(':')) {
        const QString relative = stem.mid(name.startsWith(":/") ? 2 : 1);
        stems = QStringList{dropInFolder() + relative, QVUXVuxHome() + relative, stem};
        if (extension == "png")
            extensions.prepend("svg");
    }
    // The folder outranks the type: a PNG in the drop-in folder wins over an SVG in the home
    // folder.
    for (const QString &candidate : std::as_const(stems)) {
        for (const QString &ending : std::as_const(extensions)) {
            if (QString path = candidate + '.' + ending; QFileInfo(path).isFile())
                return path;
        }
    }
    return {};
}

QString findThemedFile(const QString &name)
{
    const QString dark = QVUXResourceManager::darkMode() ? findFile(name, "_dark") : QString();
    return dark.isEmpty() ? findFile(name) : dark;
}

QHash<QString, QIcon> &iconCache()
{
    static QHash<QString, QIcon> cache;
    // Icons hold pixmaps and plug-in code, neither of which may outlive the application object.
    if (cache.isEmpty())
        qAddPostRoutine([] { cache.clear(); });
    return cache;
}

} // namespace

bool QVUXResourceManager::darkMode()
{
    const QPalette palette = QGuiApplication::palette();
    // Dark means that the background is darker than its text, such as lightness 40 against 230;
    // equal values count as light.
    return palette.window().color().lightness() < palette.windowText().color().lightness();
}

bool QVUXResourceManager::dropInFolderExists()
{
    return QVUXDirectoryExists(dropInFolder());
}

QString QVUXResourceManager::getResource(const QString &name)
{
    const QString file = findThemedFile(name);
    return file.isEmpty() ? name : file;
}

QStringList QVUXResourceManager::getResources(const QString &name)
{
    // The themed file comes first. The disabled look has no dark variant, and looks without a file
    // are dropped.
    QStringList files{findThemedFile(name), findFile(name, disabledSuffixExpr_)};
    files.removeAll(QString());
    return files;
}

QIcon QVUXResourceManager::getIcon(const QString &name)
{
    QHash<QString, QIcon> &cache = iconCache();
    // The files are found in the home folder, which VUX_HOME may move while the process runs.
    const QString key = QVUXVuxHome() + '|' + (darkMode() ? name + "vux_dark" : name);
    if (const auto cached = cache.constFind(key); cached != cache.cend())
        return *cached;

    QIcon icon;
    for (const QString &file : getResources(name)) {
        // When the requested name itself contains the suffix, its file is the normal look of that
        // icon.
        const bool isDisabledLook =
            file.contains(disabledSuffixExpr_) && !name.contains(disabledSuffixExpr_);
        icon.addFile(file, {}, isDisabledLook ? QIcon::Disabled : QIcon::Normal);
    }
    // With a drop-in folder the files are searched on each call, so a changed override takes
    // effect. Otherwise even a null icon is cached, and a file added later under that name is not
    // noticed.
    if (!dropInFolderExists())
        cache.insert(key, icon);
    return icon;
}

// Each mark goes through the look-up by name, so themes, overrides and the cache apply to it as
// well. None gives a null icon.
QIcon QVUXResourceManager::getIcon(IconType type)
{
    switch (type) {
    case IconType::None:
        break;
    case IconType::UserParameter:
        return getIcon(":/images/parameter_published.png");
    case IconType::Conditional:
        return getIcon(":/images/conditional.png");
    case IconType::Attribute:
        return getIcon(":/images/attributereference.png");
    case IconType::Null:
        return getIcon(":/images/null.png");
    case IconType::NoAction:
        return getIcon(":/images/noop.png");
    case IconType::Zip:
        return getIcon(":/images/writer_zip.png");
    case IconType::Abort:
        return getIcon(":/images/stop_small.png");
    case IconType::MultiLine:
        return getIcon(":/images/texteditor.png");
    case IconType::Arithmetic:
        return getIcon(":/images/arithmetic_editor.png");
    }
    return {};
}
