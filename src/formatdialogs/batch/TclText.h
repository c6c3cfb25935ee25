#pragma once

#include <QStringList>

/// \file
/// Pieces of the Tcl scripts that drive the engine.

/// \a value as one word in which nothing is evaluated: "{value}" wherever that is enough.
QString tclWord(const QString &value);
/// \a text for use between double quotes, with nothing in it evaluated.
QString tclEscaped(const QString &text);

/// Lines that end the script if one of the names in the Tcl list \a list could not stand between
/// double quotes on a line of a command file.
QString tclNameCheck(const QString &list);

/// What a script prints when the engine has failed, escaped.
QString tclErrorText(const QString &translatedLead);
