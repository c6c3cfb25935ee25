#include "platform/widgets/wizards/QVUXWizard.h"

#include "platform/widgets/dialogs/QVUXHelpAssistant.h"

QVUXWizard::QVUXWizard(const QString &helpContext, QWidget *parent)
    : QWizard(parent)
{
    setWizardStyle(ClassicStyle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setOption(HaveHelpButton, !helpContext.isEmpty());
    setOption(HelpButtonOnRight, false);
    connect(this, &QWizard::helpRequested, this,
            [this, helpContext] { QVUXHelpAssistant::showHelp(helpContext, this); });
}
