#pragma once

#include "vuxplatform_export.h"

#include <QSet>
#include <QStringList>

/// \file
/// Names that a format has to hold: feature type names, table qualifiers, words of a line.

/// Splits \a line at runs of white space outside double quotes. With \a removeQuotes each token
/// loses its enclosing quotes and its doubled quotes become single ones.
enum class QVUXTokenQuotes { Keep, Remove };
VUXPLATFORM_EXPORT QStringList QVUXTokenizeLine(const QString &line,
                                                QVUXTokenQuotes quotes = QVUXTokenQuotes::Remove);

/// The letter case that a format's names must have.
enum class QVUXNameCase { Any, Upper, Lower };

/// What a format allows in a name. A maximum length of 0 is no limit.
struct VUXPLATFORM_EXPORT QVUXNameRules
{
    QString invalidCharacters;
    QVUXNameCase letterCase = QVUXNameCase::Any;
    /// Compared without regard to case.
    QSet<QString> reservedWords;
    int maxLength = 0;
    /// Whether the limit counts a qualifier ("owner.") before the name too.
    bool maxLengthIncludesPrefix = false;
};

/// \a name made legal under \a rules and different from each of \a taken: invalid characters and
/// line breaks become \a replacement, the case is forced, a reserved word gets \a replacement
/// appended, the length is cut and a taken name is numbered. An empty name stays empty.
VUXPLATFORM_EXPORT QString QVUXValidObjectName(const QString &name, const QVUXNameRules &rules,
                                               const QSet<QString> &taken,
                                               const QString &replacement = QStringLiteral("_"));

/// \a base when it is free, else the first free one of "base_1", "base_2"... with \a separator,
/// \a base cut so that the whole stays within \a maxLength (0 is no limit).
VUXPLATFORM_EXPORT QString QVUXFindNewName(const QString &base, const QSet<QString> &taken,
                                           int maxLength = 0,
                                           const QString &separator = QStringLiteral("_"));
