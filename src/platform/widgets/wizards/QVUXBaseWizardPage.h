#pragma once

#include "platform/widgets/wizards/QVUXWizardPage.h"
#include "vuxplatform_export.h"

/// A page of a QVUXBaseWizard.
class VUXPLATFORM_EXPORT QVUXBaseWizardPage : public QVUXWizardPage
{
    Q_OBJECT

public:
    explicit QVUXBaseWizardPage(QWidget *parent = nullptr);

    /// Whether the wizard stops at this page; by default it does.
    virtual bool isAvailable() const;

    /// The page's place among all pages of its wizard, from 0; -1 outside a wizard.
    int getPagePosition() const;

    bool isComplete() const override;

public slots:
    /// False keeps the page incomplete, whatever its validated fields say.
    void setValidityStatus(bool valid);

private:
    bool valid_ = true;
};
