#pragma once

#include "vuxprompter_export.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QStringList>

/// The macros whose values the engine supplies at run time, on the desktop and on the server, with
/// their descriptions.
class VUXPROMPTER_EXPORT QVUXBuiltInMacros
{
    Q_DECLARE_TR_FUNCTIONS(QVUXBuiltInMacros)
    Q_DISABLE_COPY_MOVE(QVUXBuiltInMacros)

public:
    static const QVUXBuiltInMacros &instance();

    const QStringList &macroNames() const { return macroNames_; }
    const QStringList &serverMacroNames() const { return serverMacroNames_; }
    /// The built-in names, then the server names.
    QStringList allMacroNames() const;

    const QSet<QString> &macroSet() const { return macroSet_; }
    const QSet<QString> &serverMacroSet() const { return serverMacroSet_; }
    /// Whether `name`, less a trailing "_ENCODED" and then a trailing "_USERTYPED", is in the set.
    static bool macroSetContains(const QSet<QString> &set, const QString &name);

    /// Empty for a name that is not a macro.
    QString description(const QString &name) const;

    /// The folder macros that have a user-typed variant.
    const QStringList &pathMacros() const { return pathMacros_; }
    /// Turns each "$(NAME_USERTYPED)" of a folder macro into "$(NAME)".
    void replaceUserTypedPathMacros(QString &text) const;

private:
    QVUXBuiltInMacros();
    ~QVUXBuiltInMacros() = default;

    QStringList macroNames_;
    QStringList serverMacroNames_;
    QSet<QString> macroSet_;
    QSet<QString> serverMacroSet_;
    QHash<QString, QString> descriptions_;
    QStringList pathMacros_;
};
