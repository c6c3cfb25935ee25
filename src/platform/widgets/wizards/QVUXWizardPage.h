#pragma once

#include "vuxplatform_export.h"

#include <QPointer>
#include <QWizardPage>

namespace ui::param::model {
class ValidateFields;
}

/// A wizard page that is complete while its validated fields are valid.
class VUXPLATFORM_EXPORT QVUXWizardPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit QVUXWizardPage(QWidget *parent = nullptr);

    ui::param::model::ValidateFields *validatedFields() const;

    bool isComplete() const override;
    bool validatePage() override;

    /// The widget that takes the focus whenever the page is shown.
    void setDefaultFocus(QWidget *widget) { defaultFocus_ = widget; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    ui::param::model::ValidateFields *validatedFields_;
    QPointer<QWidget> defaultFocus_;
};
