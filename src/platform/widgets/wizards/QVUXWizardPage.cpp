#include "platform/widgets/wizards/QVUXWizardPage.h"

#include "platform/parammodel/validators/ValidateFields.h"

#include <QTimer>

using ui::param::model::ValidateFields;

QVUXWizardPage::QVUXWizardPage(QWidget *parent)
    : QWizardPage(parent)
    , validatedFields_(new ValidateFields(this))
{
    connect(validatedFields_, &ValidateFields::validChanged, this, &QWizardPage::completeChanged);
}

ValidateFields *QVUXWizardPage::validatedFields() const
{
    return validatedFields_;
}

bool QVUXWizardPage::isComplete() const
{
    return validatedFields_->isValid() && QWizardPage::isComplete();
}

bool QVUXWizardPage::validatePage()
{
    QString reason;
    return validatedFields_->blockingIsValid(reason);
}

void QVUXWizardPage::showEvent(QShowEvent *event)
{
    QWizardPage::showEvent(event);
    // The wizard hands the focus to its buttons once the page is shown, so this comes after.
    if (defaultFocus_)
        QTimer::singleShot(0, defaultFocus_, [widget = defaultFocus_] { widget->setFocus(); });
}
