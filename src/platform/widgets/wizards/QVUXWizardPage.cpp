#include "platform/widgets/wizards/QVUXWizardPage.h"

#include "platform/parammodel/validators/ValidateFields.h"

#include <QApplication>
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
    QTimer::singleShot(0, this, [this] {
        if (defaultFocus_) {
            defaultFocus_->setFocus();
            return;
        }
        // Otherwise the page's first control takes it, so that keys go to the page at once.
        if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
            return;
        for (QWidget *widget = nextInFocusChain(); widget && widget != this;
             widget = widget->nextInFocusChain()) {
            if (isAncestorOf(widget) && widget->isVisible() && widget->isEnabled()
                && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
                && !widget->focusProxy()) {
                widget->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    });
}
