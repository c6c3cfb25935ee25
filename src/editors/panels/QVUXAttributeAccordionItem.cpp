#include "editors/panels/QVUXAttributeAccordionItem.h"

#include "editors/panels/AttributeTemplates.h"
#include "editors/panels/QVUXAttributeProxyModel.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramform/parameter/ValuePrompts.h"
#include "platform/parammodel/Form.h"

#include <QStandardItemModel>

using ui::param::model::Form;
using ui::param::model::Parameter;

QVUXAttributeAccordionItem::QVUXAttributeAccordionItem(Parameter *parameter,
                                                       const QString &insertTemplate,
                                                       QWidget *parent)
    : QVUXListViewAccordionItem("attributes", parent, new QVUXAttributeProxyModel)
    , parameter_(parameter)
    , insertTemplate_(insertTemplate)
{
    setTitle(tr("Vux Feature Attributes"));
    setEmptyListString(tr("No Attributes Available"));
    if (const Form *form = parameter_->query())
        connect(form, &Form::userParametersOrAttributesChanged, this,
                &QVUXAttributeAccordionItem::refreshList);
}

QStandardItem *QVUXAttributeAccordionItem::addCurrentAttributeItem(const QIcon &icon,
                                                                   const QString &text,
                                                                   const TextInsertion &insertion,
                                                                   const QString &toolTip)
{
    currentAttributeItem_ = addItem(icon, text, insertion, toolTip, Completion::NotOffered);
    return currentAttributeItem_;
}

void QVUXAttributeAccordionItem::refreshList()
{
    if (currentAttributeItem_)
        model()->takeRow(currentAttributeItem_->row());
    model()->setRowCount(0);

    for (const QString &name : parameter_->getAttributes()) {
        if (isListAttribute(name))
            addListAttribute(name);
        else
            addAttribute(name);
    }

    if (currentAttributeItem_)
        model()->appendRow(currentAttributeItem_);
}

void QVUXAttributeAccordionItem::onDoubleClicked(const QModelIndex &index)
{
    const QString name = index.data().toString();
    if (!isListAttribute(name)) {
        QVUXListViewAccordionItem::onDoubleClicked(index);
    } else if (const auto element = promptListElement(parameter_->captionNoColon(), name, this)) {
        const QString text = fillAttributeTemplate(insertTemplate_, *element);
        emit insertRequested(text, text.size(), 0);
    }
}

void QVUXAttributeAccordionItem::addAttribute(const QString &name)
{
    addItem(QVUXParameter::icon(QVUXParameter::Icon::AttributeValue), name,
            attributeInsertion(insertTemplate_, name));
}

void QVUXAttributeAccordionItem::addListAttribute(const QString &name)
{
    addAttribute(name);
}
