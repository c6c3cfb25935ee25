#pragma once

/// \file
/// The names that a parameter's menus and completers offer.

#include "paramform/parameter/QVUXParameter.h"

#include <QList>
#include <QStringList>

struct ValueChoice
{
    QString name;
    QVUXParameter::Icon icon;
};

/// The form's user parameters that have a value, sorted.
QList<ValueChoice> userParameterChoices(const ui::param::model::Form &form);
QStringList sortedAttributes(const ui::param::model::Parameter &parameter);

/// Whether the name stands for every element of a list, as "roads{}.name" does.
bool isListAttribute(const QString &name);

/// The text as a menu or a button needs it in order to show its "&".
QString withoutMnemonics(QString text);
