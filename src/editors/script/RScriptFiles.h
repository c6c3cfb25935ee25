#pragma once

#include "vuxprompter_export.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class QIODevice;

/// \file
/// The R editor's files under the home folder, and how its side panels write R names.
///
/// A function list has one entry a line, "insert|display|selection start|selection length", and
/// headings written "#div Heading". A help list has a link line starting "http" followed by its
/// title line, and "separator" lines between groups.

/// One line of a function list.
struct VUXPROMPTER_EXPORT RFunctionEntry
{
    QString insertText;
    QString displayText;
    int selectionStart = 0;
    int selectionLength = 0;

    /// A heading separates groups of functions and inserts nothing.
    bool isHeading() const;
};

/// The entry of one line; nothing for an empty or malformed line.
VUXPROMPTER_EXPORT std::optional<RFunctionEntry> parseRFunctionLine(const QString &line);
/// The entries of an open function list, in file order.
VUXPROMPTER_EXPORT QList<RFunctionEntry> readRFunctionList(QIODevice &file);

/// Pairs of link and title, and ("separator", "separator") between groups.
VUXPROMPTER_EXPORT QList<QPair<QString, QString>> readRHelpLinks(QIODevice &file);

/// A data frame's name, or a column of it as frame$column, quoted with backticks where R would not
/// read the name as it stands.
VUXPROMPTER_EXPORT QString rReference(const QString &frame, const QString &column = {});
