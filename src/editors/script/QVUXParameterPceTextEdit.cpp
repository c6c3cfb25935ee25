#include "editors/script/QVUXParameterPceTextEdit.h"

#include "editors/script/PceAccordionItem.h"
#include "paramform/parameter/QVUXParameterFactory.h"

namespace {

const QVUXParameterRegistration<QVUXParameterPceTextEdit> registration{"TEXT_EDIT_PCE"};

} // namespace

QVUXParameterPceTextEdit::QVUXParameterPceTextEdit(ui::param::model::Parameter &parameter,
                                                   QWidget *parent)
    : QVUXParameterTextEdit(parameter, parent)
{}

void QVUXParameterPceTextEdit::getAccordionItems(QList<QVUXAccordionItem *> &items)
{
    items.append(new PceAccordionItem(*parameter()));
}
