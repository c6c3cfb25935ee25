#include "editors/script/QVUXParameterRasterTextEdit.h"

#include "editors/script/RasterAccordionItem.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/parammodel/Form.h"

namespace {

const QVUXParameterRegistration<QVUXParameterRasterTextEdit> registration{"TEXT_EDIT_RASTER"};

} // namespace

QVUXParameterRasterTextEdit::QVUXParameterRasterTextEdit(ui::param::model::Parameter &parameter,
                                                         QWidget *parent)
    : QVUXParameterTextEdit(parameter, parent)
{}

void QVUXParameterRasterTextEdit::getAccordionItems(QList<QVUXAccordionItem *> &items)
{
    const ui::param::model::Form *form = parameter()->query();
    items.append(new RasterAccordionItem(form ? form->getAttributes() : QStringList()));
}
