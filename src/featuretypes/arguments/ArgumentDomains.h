#pragma once

#include "featuretypes/arguments/Argument.h"

namespace ftprops {

/// A domain of codes and descriptions, edited in the coded domain dialog.
class ArgumentCodedDomain : public Argument
{
public:
    QString edit(const QString &text, const VUXFormat *format, VUXSchema *schema,
                 QWidget *parent) override;
};

/// A domain of a minimum and a maximum, edited in the range domain dialog.
class ArgumentRangeDomain : public Argument
{
public:
    QString edit(const QString &text, const VUXFormat *format, VUXSchema *schema,
                 QWidget *parent) override;
};

} // namespace ftprops
