#pragma once

#include "platform/widgets/wizards/QVUXWizardPage.h"
#include "vuxprompter_export.h"

#include <QStringList>

class QGroupBox;
class QVUXQueryTableView;
class QWizard;

namespace ui::param::model {
class Form;
}

/// "Edit Published Parameters": the values of a workspace's published parameters, as a table,
/// before the workspace goes to the server. The form stays the host's.
///
///     page->setQuery(&form);
///     page->setParameters({"COLOUR", "red"});
///     ...
///     publish(page->parameters());
class VUXPROMPTER_EXPORT WorkspaceParametersPage : public QVUXWizardPage
{
    Q_OBJECT

public:
    explicit WorkspaceParametersPage(QWizard *wizard = nullptr);
    ~WorkspaceParametersPage() override;

    /// Shown from the next time the wizard enters the page.
    void setQuery(ui::param::model::Form *form);
    ui::param::model::Form *query() const { return form_; }
    void setIgnoredParameters(const QStringList &names);

    /// Names and values in turn; a later pair wins over an earlier one of the same name.
    void setParameters(const QStringList &namesAndValues);
    /// Names and values in turn; empty without a form.
    QStringList parameters() const;

    void initializePage() override;
    bool validatePage() override;

protected:
    void setupUi();

private:
    ui::param::model::Form *form_ = nullptr;
    QStringList ignoredParameters_;
    QGroupBox *groupBox_;
    QVUXQueryTableView *tableView_ = nullptr;
};
