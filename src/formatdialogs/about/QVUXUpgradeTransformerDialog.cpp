#include "formatdialogs/about/QVUXUpgradeTransformerDialog.h"

#include <QBoxLayout>
#include <QGroupBox>

namespace {

QGroupBox *framed(QWidget *content)
{
    auto *box = new QGroupBox;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(content);
    layout->addStretch();
    return box;
}

} // namespace

QVUXUpgradeTransformerDialog::QVUXUpgradeTransformerDialog(QWidget *first, QWidget *second,
                                                           QWidget *parent)
    : QVUXDialog(parent)
{
    setupUi(first, second);
}

void QVUXUpgradeTransformerDialog::accept()
{
    // What the widgets hold is the host's to judge.
    QDialog::accept();
}

void QVUXUpgradeTransformerDialog::setupUi(QWidget *first, QWidget *second)
{
    setWindowTitle(tr("Upgrade transformer"));

    auto *sideBySide = new QHBoxLayout;
    sideBySide->addWidget(framed(first));
    sideBySide->addWidget(framed(second));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sideBySide);
    layout->addSpacing(10);
    addButtonRow(layout);
}
