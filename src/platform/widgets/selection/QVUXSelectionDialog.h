#pragma once

#include "vuxplatform_export.h"

#include <QIcon>
#include <QStringList>

#include <optional>

class IQVUXSelectionWidget;
class QWidget;

struct QVUXSelectionRequest
{
    QString title = {};
    QStringList items = {};
    QStringList selected = {};
    /// One for each item, or none.
    QList<QIcon> icons = {};
    bool singleSelection = false;
    /// When set, the items are shown as a tree, split at this character.
    QChar nodeDelimiter = {};
};

/// Lets the user pick from a list in a modal dialog. No value means cancelled.
VUXPLATFORM_EXPORT std::optional<QStringList>
QVUXSelectionDialog(const QVUXSelectionRequest &request, QWidget *parent);

/// The same for a selection widget that the caller has filled. The dialog adopts and deletes it.
VUXPLATFORM_EXPORT std::optional<QStringList>
QVUXSelectionDialog(IQVUXSelectionWidget *widget, const QString &title, QWidget *parent);
