#include "platform/widgets/formats/FormatHelp.h"

#include "platform/widgets/dialogs/QVUXHelpAssistant.h"

using ui::param::model::FormatUtil;

bool formatHasHelp(const QString &format, FormatUtil::HelpContentType type)
{
    return !FormatUtil::instance()->helpContext(format, type).isEmpty();
}

void showFormatHelp(const QString &format, FormatUtil::HelpContentType type, QWidget *parent)
{
    if (formatHasHelp(format, type))
        QVUXHelpAssistant::showHelp(FormatUtil::instance()->helpContext(format, type), parent);
}
