/*
 * Builds the part that the domain dialogs have in common and turns its fields back into a value
 * list. The constructor consumes the name and the field type from the front of the list and keeps
 * the remainder in entries_ for the derived constructor, which adds its own widgets to
 * domainLayout(). When the dialog is read, data() puts the list together again in the same order
 * and asks the derived class for the entries through tableData().
 */
#include "featuretypes/domains/QVUXDomainDlg.h"

#include "featuretypes/attributes/QVUXAttributeTableModel.h"
#include "featuretypes/attributes/QVUXAttributeTypeWidget.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/schema/VUXDataTypeMgr.h"
#include "platform/schema/VUXFormat.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Column = QVUXAttributeTableModel::Column;

constexpr char kHelpContext[] = "lmh_gdb_domain_edit";
constexpr int kSpacingAboveButtons = 15;

} // namespace

QVUXDomainDlg::QVUXDomainDlg(QStringList values, const VUXFormat *format, VUXSchema *schema,
                             bool editable, AttributeTypeEditContext context, QWidget *parent)
    : QVUXDialog(kHelpContext, parent)
    , editable_(editable)
    , format_(format)
    , schema_(schema)
    , context_(context)
{
    // Virtual dispatch stops at this class during construction, so a derived class has to call its
    // own setupUi() from its own constructor.
    QVUXDomainDlg::setupUi(values);
    // Must follow setupUi(), which removes the name and the field type from values; copied
    // earlier, entries_ would start with those two.
    entries_ = values;
}

void QVUXDomainDlg::setupUi(QStringList &values)
{
    setWindowTitle(tr("Coded Domain"));

    auto *nameBox = new QGroupBox(this);
    nameBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *nameRow = new QHBoxLayout(nameBox);
    auto *nameLabel = new QLabel(tr("Domain &Name:"), nameBox);
    nameLabel->setObjectName("DomainNameLbl");
    nameField_ = new QVUXLineEdit("DomainName", nameBox);
    nameLabel->setBuddy(nameField_);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(nameField_);
    nameField_->setText(values.isEmpty() ? QString() : values.takeFirst());

    // With nothing after the name, a default type is put into the list in the format's own terms.
    // If the type cannot be created or converted, the list stays empty and the field type below is
    // an empty string.
    if (values.isEmpty() && format_) {
        const QString fallback = context_ == AttributeTypeEditContext::RangeDomain
                                     ? QString("vux_int32")
                                     : QString("vux_char(10)");
        const VUXDataTypeMgr &types = format_->getDataTypeMgr();
        const auto generic =
            types.createAttributeTypeFromString(fallback, AttributeType::Encoding::Qapt);
        if (const auto own = generic ? types.makeFormatSpecific(*generic) : std::nullopt)
            values << own->getAsString(AttributeType::Encoding::Qapt);
    }

    createBox_ = new QGroupBox(tr("Create Domain"), this);
    createBox_->setCheckable(true);
    domainLayout_ = new QVBoxLayout(createBox_);
    auto *typeLabel = new QLabel(tr("Field type:"), createBox_);
    typeLabel->setObjectName("FieldType");
    const QString fieldType = values.isEmpty() ? QString() : values.takeFirst();
    typeWidget_ = new QVUXAttributeTypeWidget(
        format_, schema_, fieldType, context_,
        {Column::ExposedColumn, Column::NameColumn, Column::ValueColumn, Column::IndexColumn},
        nullptr, createBox_);
    typeLabel->setBuddy(typeWidget_);
    domainLayout_->addWidget(typeLabel);
    domainLayout_->addWidget(typeWidget_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(nameBox);
    layout->addWidget(createBox_);
    layout->addSpacing(kSpacingAboveButtons);
    buttons_ = addButtonRow(layout);

    nameBox->setEnabled(editable_);
    createBox_->setEnabled(editable_);
    // Only entries are left at this point, so the box starts unchecked for {"Roads"}, where the
    // default type was added and taken out again, and also for a name and type without entries.
    if (values.isEmpty())
        createBox_->setChecked(false);

    nameField_->registerValidator(validatedFields());
    QVUXEnableWhenValid(buttons_->button(QDialogButtonBox::Ok), validatedFields());
}

QStringList QVUXDomainDlg::data() const
{
    QStringList values{nameField_->text()};
    // The order has to match the one in which setupUi() takes the values: name, field type,
    // entries. An unchecked box drops the type and the entries, even if its fields are filled in.
    if (createBox_->isChecked())
        values << typeWidget_->attribute().type << tableData();
    return values;
}
