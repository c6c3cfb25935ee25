#include "platform/widgets/wizards/QVUXWizard.h"

#include "platform/widgets/dialogs/QVUXHelpAssistant.h"

QVUXWizard::QVUXWizard(const QString &helpContext, QWidget *parent)
    : QWizard(parent)
{
    setWizardStyle(ClassicStyle);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setHelpContext(helpContext);
    setOption(HelpButtonOnRight, false);
    connect(this, &QWizard::helpRequested, this,
            [this] { QVUXHelpAssistant::showHelp(helpContext_, this); });
}

void QVUXWizard::setHelpContext(const QString &context)
{
    helpContext_ = context;
    if (!context.isEmpty())
        setOption(HaveHelpButton);
}
