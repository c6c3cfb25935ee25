#pragma once

#include "vuxplatform_export.h"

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

private:
    ui::param::model::ValidateFields *validatedFields_;
};
