#include "formatdialogs/wizards/ColumnWizardPage.h"

#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// A wizard fits itself to each page, however little that holds.
constexpr int kCharacters = 62;
constexpr int kLines = 18;

} // namespace

ColumnWizardPage::ColumnWizardPage(const QString &title, const QString &subTitle)
    : column_(new QVBoxLayout)
{
    setTitle(title);
    setSubTitle(subTitle);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(column_);
    layout->addStretch();
}

QSize ColumnWizardPage::minimumSizeHint() const
{
    // A wizard does not ask how high wrapped texts are.
    const int width = qMax(kCharacters * fontMetrics().averageCharWidth(),
                           QVUXBaseWizardPage::minimumSizeHint().width());
    return {width, qMax(kLines * fontMetrics().height(), heightForWidth(width))};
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
