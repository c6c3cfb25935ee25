#pragma once

#include "featuretypes/arguments/Argument.h"

namespace ftprops {

/// The formatting of the spreadsheet column that an attribute becomes: number format, font,
/// fill, border, alignment and protection, edited in a form. The text is `name;value;...`, Qapt
/// encoded; one that starts with `version;1` was written from the current form.
class ArgumentExcelColProps : public Argument
{
public:
    QString edit(const QString &text, const VUXFormat *format, VUXSchema *schema,
                 QWidget *parent) override;
};

} // namespace ftprops
