#pragma once

#include "platform/paramdef/PublishedParameter.h"

#include <QHash>
#include <QList>
#include <QString>

/// What a prompt reports besides the result text. A prompt adds to the first two and replaces the
/// others.
struct PromptReturn
{
    /// The user parameters made during the prompt that the result refers to.
    QList<ui::param::def::PublishedParameter> createdParameters;
    QHash<QString, QString> values;
    QHash<QString, QString> renamedInputPorts;
    QHash<QString, QString> renamedOutputPorts;
};
