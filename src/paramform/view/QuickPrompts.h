#pragma once

#include "vuxprompter_export.h"

#include <QStringList>

/// \file
/// Dialogs that ask one question. They take their title from \a parent, which must not be null.

class QWidget;

/// 1 when accepted, with the choice in \a result; else 0, and \a result is left alone.
VUXPROMPTER_EXPORT int promptForChoice(const QString &prompt, const QStringList &choices,
                                       bool optional, QString &result, QWidget *parent);

/// Whether the dialog was accepted. \a result gets what was typed either way.
VUXPROMPTER_EXPORT bool promptForText(const QString &prompt, bool optional, QString &result,
                                      QWidget *parent);
