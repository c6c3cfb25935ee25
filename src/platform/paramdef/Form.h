#pragma once

#include "platform/paramdef/Parameter.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace ui::param::def {

/// The definition of a form. The list is flat: a group only names its children.
struct Form
{
    QList<Parameter> parameters;
    /// The DEFAULT_VALUE lines that name no parameter of this form.
    QHash<QString, QString> unclaimedDefaults;

    QString title;
    QString controllerName;
    QString layoutName;  ///< A .ui file.
    QString contextName; ///< The key under which presets are kept.
    QStringList helpContexts;
    QString defaultParameterName; ///< The sub-parameter that a table cell shows inline.
    bool allowInvalidValues = false;
};

} // namespace ui::param::def
