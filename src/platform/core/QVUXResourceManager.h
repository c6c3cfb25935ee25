#pragma once

#include "vuxplatform_export.h"

#include <QIcon>
#include <QStringList>

/// Finds the files behind resource names such as ":/images/add.png".
///
/// Resources lie in the home folder, and a user's drop-in folder can override them. An image is
/// whichever of NAME.svg and NAME.png exists; NAME_dark replaces it under a dark palette, and
/// NAME_disabled is its disabled look.
class VUXPLATFORM_EXPORT QVUXResourceManager
{
public:
    /// The marks that tell what kind of value a field holds.
    enum class IconType {
        None,
        UserParameter,
        Conditional,
        Attribute,
        Null,
        NoAction,
        Zip,
        Abort,
        MultiLine,
        Arithmetic
    };

    QVUXResourceManager() = delete;

    static const QString disabledSuffixExpr_;

    static bool darkMode();
    static bool dropInFolderExists();

    /// The file for \a name, or \a name itself when nothing stands in for it.
    static QString getResource(const QString &name);
    /// All existing files of the resource \a name, which may also be an absolute path.
    static QStringList getResources(const QString &name);

    /// The icon for \a name in the current theme, null when it has no files. Icons are cached
    /// unless the drop-in folder exists.
    static QIcon getIcon(const QString &name);
    static QIcon getIcon(IconType type);
};
