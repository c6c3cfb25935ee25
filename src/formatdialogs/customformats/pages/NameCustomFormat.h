#pragma once

#include "formatdialogs/wizards/ColumnWizardPage.h"

class QVUXLineEdit;

/// Asks for a short name and a description that no other format has.
class VUXPROMPTER_EXPORT NameCustomFormat : public ColumnWizardPage
{
    Q_OBJECT

public:
    NameCustomFormat();

    QString shortName() const;
    QString description() const;

    bool validatePage() override;

private:
    QString problem() const;

    QVUXLineEdit *const shortNameEdit_;
    QVUXLineEdit *const descriptionEdit_;
};
