#pragma once

#include "platform/widgets/wizards/QVUXWizard.h"
#include "vuxplatform_export.h"

class QLabel;
class QVUXBaseWizardPage;

/// A wizard that walks through its pages in order, skips those that are not available and lists the
/// steps at its side.
class VUXPLATFORM_EXPORT QVUXBaseWizard : public QVUXWizard
{
    Q_OBJECT

public:
    explicit QVUXBaseWizard(const QString &helpContext, QWidget *parent = nullptr);

    /// Appends the page and returns its id.
    int addNewPage(QVUXBaseWizardPage *page);

    int nextId() const override;

public slots:
    /// Asks every page again whether it is available.
    void allPagesAvailability();

private:
    bool isPageAvailable(int id) const;

    QLabel *steps_;
};
