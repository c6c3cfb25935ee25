#pragma once

#include "platform/formats/FormatUtil.h"
#include "vuxplatform_export.h"

class QWidget;

VUXPLATFORM_EXPORT bool formatHasHelp(const QString &format,
                                      ui::param::model::FormatUtil::HelpContentType type);

/// Does nothing for a format without such a page.
VUXPLATFORM_EXPORT void showFormatHelp(const QString &format,
                                       ui::param::model::FormatUtil::HelpContentType type,
                                       QWidget *parent = nullptr);
