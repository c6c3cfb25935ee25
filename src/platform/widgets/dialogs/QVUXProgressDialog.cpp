#include "platform/widgets/dialogs/QVUXProgressDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
constexpr int kMinimumWidth = 320;
}

QVUXProgressDialog::QVUXProgressDialog(const QString &title, const QString &label, QWidget *parent)
    : QVUXDialog(parent)
    , label_(new QLabel(label, this))
{
    setWindowTitle(title);
    label_->setTextFormat(Qt::PlainText);

    auto *bar = new QProgressBar(this);
    bar->setRange(0, 0);
    bar->setMinimumWidth(kMinimumWidth);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(bar);
    buttons_ = addButtonRow(layout, QDialogButtonBox::Cancel);
    setResizable(false);
}

void QVUXProgressDialog::setLabelText(const QString &text)
{
    label_->setText(text);
}

void QVUXProgressDialog::setCancelButtonVisible(bool visible)
{
    buttons_->setVisible(visible);
}

int QVUXProgressDialog::exec()
{
    return std::exchange(endedEarly_, false) ? result() : QVUXDialog::exec();
}

void QVUXProgressDialog::done(int result)
{
    endedEarly_ = !isVisible();
    QVUXDialog::done(result);
}

void QVUXProgressDialog::reject()
{
    // An abort may report its end at once and accept the dialog, so the rejection comes last.
    emit canceled();
    QVUXDialog::reject();
    endedEarly_ = false;
}
