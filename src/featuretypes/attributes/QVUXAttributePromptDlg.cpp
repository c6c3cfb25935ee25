/*
 * Builds a dialog from a form view for the name and a type widget for type, arguments and value.
 * The format and a small schema holding the one attribute are made just for this dialog, and the
 * type widget works on both. Reading the result joins the two halves again: the type widget gives
 * the record and the form gives the name.
 */
#include "featuretypes/attributes/QVUXAttributePromptDlg.h"

#include "featuretypes/attributes/QVUXAttributeTypeWidget.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/formats/FormatProperties.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/schema/QVUXSchema.h"
#include "platform/schema/VUXDataTypeMgr.h"
#include "platform/schema/VUXObjFormat.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

constexpr char kNameParameter[] = "attribute-name";
constexpr char kHelpContext[] = "lmh_attribute_definition";
/// What a new attribute is when nothing says otherwise, in generic terms.
constexpr char kDefaultAttributeType[] = "vux_varchar(200)";

} // namespace

// The schema is built on the format, so format_ must stay declared before schema_ in the class:
// members are initialised in that order.
QVUXAttributePromptDlg::QVUXAttributePromptDlg(const ftprops::AttributeDef &attribute,
                                               const QList<int> &hiddenColumns,
                                               ui::param::def::IUIContext *context,
                                               IVUXSession *session, QWidget *parent)
    : QVUXDialog(kHelpContext, parent)
    , given_(attribute)
    , context_(context)
    , session_(session)
    , format_(std::make_unique<VUXObjFormat>(QVUXFormatProperties(attribute.format)))
    , schema_(std::make_unique<QVUXSchema>(QStringList{QString()}, format_.get(), context))
    , form_(new ui::param::model::Form(context, this))
{
    form_->addParameter("STRING", kNameParameter, tr("Name:"));
    if (auto *name = form_->parameterByName(kNameParameter))
        name->setValue(attribute.name);
    view_ = new QVUXQueryView(*form_, this);

    // A type given in generic terms, or none, is shown as the format's own type.
    QString type = attribute.type.isEmpty() ? QString(kDefaultAttributeType) : attribute.type;
    // An empty type starts as vux_varchar(200), which is then turned into the format's own type.
    // If the format has no match, the generic text stays; a type that is not generic or cannot be
    // parsed is passed on as given.
    if (const auto parsed = AttributeType::parse(type); parsed && parsed->isGeneric()) {
        if (const auto own = format_->getDataTypeMgr().makeFormatSpecific(*parsed))
            type = own->getAsString(format_->getAttrTypeEncoding());
    }
    schema_->addAttr(attribute.name, attribute.type, false);
    // The value is set by name, so the attribute has to be added first.
    schema_->setAttributeValue(attribute.name, attribute.value);
    typeWidget_ =
        new QVUXAttributeTypeWidget(format_.get(), schema_.get(), type,
                                    AttributeTypeEditContext::Table, hiddenColumns, context, this);

    setWindowTitle(attribute.name.isEmpty() ? tr("Add Attribute") : tr("Edit Attribute"));
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Attribute Definition"), this);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(view_);
    groupLayout->addWidget(typeWidget_);
    layout->addWidget(group);
    addButtonRow(layout);
    setTabOrder(view_, typeWidget_);
}

QVUXAttributePromptDlg::~QVUXAttributePromptDlg()
{
    // Both widgets are deleted by hand because, as children, they would otherwise live until the
    // base destructor runs, after format_ and schema_ are gone. form_ is left to its parent, so it
    // outlives its view.
    delete view_;
    delete typeWidget_;
}

ftprops::AttributeDef QVUXAttributePromptDlg::attribute() const
{
    const auto *name = form_->parameterByName(kNameParameter);
    ftprops::AttributeDef result = typeWidget_->attribute();
    // An empty type means that the widget has no usable result, so the given type and value are
    // kept.
    if (result.type.isEmpty())
        result = given_;
    result.name = name ? name->value() : given_.name;
    return result;
}

QList<ui::param::def::PublishedParameter> QVUXAttributePromptDlg::createdParameters() const
{
    return typeWidget_->getCreatedParameters();
}

void QVUXAttributePromptDlg::showEvent(QShowEvent *event)
{
    QVUXDialog::showEvent(event);
    // Fixes the height alone; the width can still be changed.
    setFixedHeight(sizeHint().height());
    if (QWidget *name = view_->parameterNamed(kNameParameter))
        name->setFocus(Qt::TabFocusReason);
}
