#include "formatdialogs/wizards/ColumnWizardPage.h"

#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QLabel>
#include <QVBoxLayout>

ColumnWizardPage::ColumnWizardPage(const QString &title, const QString &subTitle)
    : column_(new QVBoxLayout)
{
    setTitle(title);
    setSubTitle(subTitle);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(column_);
    layout->addStretch();
}

void ColumnWizardPage::addWidget(QWidget *widget)
{
    column_->addWidget(widget);
}

QLabel *ColumnWizardPage::addText(const QString &text)
{
    QLabel *label = createText(text);
    addWidget(label);
    return label;
}

QLabel *ColumnWizardPage::createText(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

void ColumnWizardPage::warn(const QString &message, const QString &details)
{
    QVUXMessageBox::showWarning(this, message, details, tr("Warning"));
}

void ColumnWizardPage::warnCannotOpen(const QString &fileName)
{
    warn(tr("Unable to open \"%1\".  Continuing regardless...").arg(fileName));
}

bool ColumnWizardPage::passesUnless(const QString &problem)
{
    if (!problem.isEmpty())
        warn(problem);
    return problem.isEmpty();
}
