#include "formatdialogs/import/QVUXSelectItemsWizardPage.h"

#include "platform/widgets/selection/QVUXSelectionWidget.h"

#include <QGroupBox>
#include <QVBoxLayout>

QVUXSelectItemsWizardPage::QVUXSelectItemsWizardPage(const QString &itemKind, bool singleSelection,
                                                     QWidget *parent)
    : QWizardPage(parent)
    , list_(new QVUXSelectionWidget({.singleSelection = singleSelection, .keepOrder = true}, this))
{
    setTitle(tr("Select %1").arg(itemKind));

    auto *group = new QGroupBox(itemKind, this);
    (new QVBoxLayout(group))->addWidget(list_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);

    connect(list_, &QVUXSelectionWidget::selectionChanged, this, &QWizardPage::completeChanged);
    connect(list_, &QVUXSelectionWidget::doubleClicked, this,
            &QVUXSelectItemsWizardPage::onItemDoubleClick);
}

void QVUXSelectItemsWizardPage::setItems(const QStringList &items)
{
    list_->setItems(items);
    if (items.size() == 1)
        list_->setSingleSelection(items.first());
}

QStringList QVUXSelectItemsWizardPage::selectedItems() const
{
    return list_->selection();
}

void QVUXSelectItemsWizardPage::setSelectedItems(const QStringList &items)
{
    list_->setSelection(items);
}

void QVUXSelectItemsWizardPage::selectAll()
{
    list_->setSelectAll(true);
}

bool QVUXSelectItemsWizardPage::isComplete() const
{
    return !selectedItems().isEmpty();
}

void QVUXSelectItemsWizardPage::onItemDoubleClick()
{
    if (isFinalPage())
        wizard()->accept();
    else
        wizard()->next();
}
