/*
 * Pages are available by default, and complete only when both the flag set here and the base class
 * agree.
 */
#include "platform/widgets/wizards/QVUXBaseWizardPage.h"

QVUXBaseWizardPage::QVUXBaseWizardPage(QWidget *parent)
    : QVUXWizardPage(parent)
{}

bool QVUXBaseWizardPage::isAvailable() const
{
    return true;
}

int QVUXBaseWizardPage::getPagePosition() const
{
    // Looks the page up by identity, because ids may have gaps; unavailable pages count too.
    const QList<int> ids = wizard() ? wizard()->pageIds() : QList<int>();
    for (int position = 0; position < ids.size(); ++position) {
        if (wizard()->page(ids[position]) == this)
            return position;
    }
    return -1;
}

bool QVUXBaseWizardPage::isComplete() const
{
    return valid_ && QVUXWizardPage::isComplete();
}

void QVUXBaseWizardPage::setValidityStatus(bool valid)
{
    // Signals only a real change, so repeated calls cost the wizard no update.
    if (std::exchange(valid_, valid) != valid)
        emit completeChanged();
}
