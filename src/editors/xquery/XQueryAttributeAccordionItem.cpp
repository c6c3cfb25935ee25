#include "editors/xquery/XQueryAttributeAccordionItem.h"

#include "editors/panels/AttributeTemplates.h"
#include "editors/xquery/XQueryText.h"
#include "paramform/parameter/QVUXParameter.h"

#include <QIcon>

XQueryAttributeAccordionItem::XQueryAttributeAccordionItem(ui::param::model::Parameter *parameter,
                                                           bool wrapInBraces, QWidget *parent)
    : QVUXAttributeAccordionItem(
        parameter,
        QLatin1String(wrapInBraces ? AttributeTemplate::kXQueryBraced : AttributeTemplate::kXQuery),
        parent)
    , wrapInBraces_(wrapInBraces)
{
    refreshList();
}

void XQueryAttributeAccordionItem::addListAttribute(const QString &name)
{
    const QString call = QString(R"(vux:get-list-attribute("%1"))").arg(xqueryStringContent(name));
    const XQueryInsertion insertion = wrappedCall(call, 0, wrapInBraces_);
    addItem(QVUXParameter::icon(QVUXParameter::Icon::AttributeValue), name,
            TextInsertion::plain(insertion.text));
}
