#include "connections/server/QVUXServerWizardCommitDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {
constexpr int kDescriptionMinimumWidth = 400;
constexpr int kDescriptionMaximumHeight = 80;
constexpr int kSpacing = 10;
} // namespace

struct QVUXServerWizardCommitDialog::Widgets
{
    QPlainTextEdit *description = nullptr;
    QDialogButtonBox *buttons = nullptr;
    QGroupBox *history = nullptr;
};

QVUXServerWizardCommitDialog::QVUXServerWizardCommitDialog(QWidget *parent)
    : QVUXDialog(parent)
    , widgets_(std::make_unique<Widgets>())
{
    setupUi();
    connect(widgets_->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(widgets_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QVUXServerWizardCommitDialog::~QVUXServerWizardCommitDialog() = default;

void QVUXServerWizardCommitDialog::setupUi()
{
    setWindowTitle(tr("Version Options"));
    auto *intro = new QLabel(QString("<b>%1</b><br/>%2")
                                 .arg(tr("Enter a version description to add to history."),
                                      tr("History is stored on Vux Server and allows you to "
                                         "retrieve and restore this version in the future.")),
                             this);
    intro->setWordWrap(true);

    widgets_->description = new QPlainTextEdit(this);
    widgets_->description->setMinimumWidth(kDescriptionMinimumWidth);
    widgets_->description->setMaximumHeight(kDescriptionMaximumHeight);
    widgets_->description->setTabChangesFocus(true);
    widgets_->history = new QGroupBox(tr("Add to Version History"), this);
    widgets_->history->setCheckable(true);
    auto *historyLayout = new QVBoxLayout(widgets_->history);
    historyLayout->addWidget(widgets_->description);
    widgets_->buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addSpacing(kSpacing);
    layout->addWidget(widgets_->history);
    layout->addSpacing(kSpacing);
    layout->addWidget(widgets_->buttons);
}

void QVUXServerWizardCommitDialog::setPlaceholderText(const QString &text)
{
    widgets_->description->setPlaceholderText(text);
}

void QVUXServerWizardCommitDialog::setVersionDescription(const std::optional<QString> &description)
{
    widgets_->history->setChecked(description.has_value());
    if (description)
        widgets_->description->setPlainText(*description);
}

std::optional<QString> QVUXServerWizardCommitDialog::versionDescription() const
{
    if (!widgets_->history->isChecked())
        return std::nullopt;
    return widgets_->description->toPlainText();
}
