#include "platform/widgets/dialogs/QVUXMoreInformationDialog.h"

#include "platform/widgets/controls/QVUXTextEdit.h"

#include <QVBoxLayout>

namespace {
constexpr QSize kInitialSize(620, 440);
}

QVUXMoreInformationDialog::QVUXMoreInformationDialog(QWidget *parent)
    : QVUXDialog(parent)
    , browser_(new QVUXTextEdit("Content", this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(browser_);
    addButtonRow(layout, QDialogButtonBox::Close);
    resize(kInitialSize);
}

void QVUXMoreInformationDialog::setContent(const QString &content)
{
    browser_->setText(content);
}
