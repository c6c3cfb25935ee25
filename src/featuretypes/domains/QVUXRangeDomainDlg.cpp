/*
 * Adds a minimum and a maximum field to the shared domain dialog. The base constructor leaves the
 * two limits in entries_, and this constructor's setupUi() creates the fields and fills them
 * through setTableData(). tableData() returns them in the same order, minimum first.
 */
#include "featuretypes/domains/QVUXRangeDomainDlg.h"

#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

QVUXRangeDomainDlg::QVUXRangeDomainDlg(const QStringList &values, const VUXFormat *format,
                                       VUXSchema *schema, bool editable, QWidget *parent)
    : QVUXDomainDlg(values, format, schema, editable, AttributeTypeEditContext::RangeDomain, parent)
{
    setupUi(entries_);
}

void QVUXRangeDomainDlg::setupUi(QStringList &entries)
{
    // Replaces the title that the base class's setupUi() has set.
    setWindowTitle(tr("Range Domain"));
    auto *minimumLabel = new QLabel(tr("Minimum value:"), createBox());
    minimumLabel->setObjectName("MinValueLabel");
    auto *maximumLabel = new QLabel(tr("Maximum value:"), createBox());
    maximumLabel->setObjectName("MaxValueLabel");
    minimum_ = new QVUXLineEdit("MinValue", createBox());
    maximum_ = new QVUXLineEdit("MaxValue", createBox());
    minimumLabel->setBuddy(minimum_);
    maximumLabel->setBuddy(maximum_);
    minimum_->registerValidator(validatedFields());
    maximum_->registerValidator(validatedFields());

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(minimumLabel, minimum_);
    form->addRow(maximumLabel, maximum_);
    domainLayout()->addLayout(form);
    // The fields must exist before this call, which writes to both of them.
    setTableData(entries);

    createBox()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout()->setSizeConstraint(QLayout::SetMinAndMaxSize);
}

void QVUXRangeDomainDlg::setTableData(const QStringList &entries)
{
    // A new domain has no entries, so the fields stay blank; a lone value is not taken as a
    // minimum either.
    if (entries.size() < 2)
        return;
    minimum_->setText(entries[0]);
    maximum_->setText(entries[1]);
}

QStringList QVUXRangeDomainDlg::tableData() const
{
    return {minimum_->text(), maximum_->text()};
}
