#include "connections/server/WorkspaceParametersPage.h"

#include "paramform/view/QVUXQueryTableView.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/ValidateFields.h"

#include <QGroupBox>
#include <QVBoxLayout>
#include <QWizard>

using ui::param::model::Form;

WorkspaceParametersPage::WorkspaceParametersPage(QWizard *wizard)
    : QVUXWizardPage(wizard)
    , groupBox_(new QGroupBox(tr("Parameters Table"), this))
{
    setupUi();
}

WorkspaceParametersPage::~WorkspaceParametersPage() = default;

void WorkspaceParametersPage::setupUi()
{
    setTitle(tr("Edit Published Parameters"));
    setSubTitle(tr("Set the values for the published parameters for this workspace."));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(groupBox_);
}

void WorkspaceParametersPage::setQuery(Form *form)
{
    form_ = form;
}

void WorkspaceParametersPage::setIgnoredParameters(const QStringList &names)
{
    ignoredParameters_ = names;
}

void WorkspaceParametersPage::setParameters(const QStringList &namesAndValues)
{
    if (!form_)
        return;
    Form::Values values;
    for (int i = 1; i < namesAndValues.size(); i += 2)
        values.insert(namesAndValues[i - 1], namesAndValues[i]);
    form_->setValues(values);
    if (tableView_)
        tableView_->reset();
}

QStringList WorkspaceParametersPage::parameters() const
{
    return form_ ? form_->toStringList() : QStringList();
}

void WorkspaceParametersPage::initializePage()
{
    if (!form_)
        return;
    if (tableView_)
        validatedFields()->remove(tableView_->validator());
    delete tableView_;
    delete groupBox_->layout();

    tableView_ = new QVUXQueryTableView(this);
    tableView_->setQuery(form_);
    tableView_->setIgnoredParameters(ignoredParameters_);
    auto *layout = new QVBoxLayout(groupBox_);
    layout->insertWidget(0, tableView_);
    validatedFields()->add(tableView_->validator());
}

bool WorkspaceParametersPage::validatePage()
{
    return true;
}
