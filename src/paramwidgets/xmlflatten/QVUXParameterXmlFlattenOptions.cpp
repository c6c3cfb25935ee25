#include "paramwidgets/xmlflatten/QVUXParameterXmlFlattenOptions.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramwidgets/xmlflatten/XmlFlattenOptionsDialog.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/ScopedDialog.h"

#include <QHBoxLayout>

using namespace ui::param;

namespace {
const QVUXParameterRegistration<QVUXParameterXmlFlattenOptions> registration{"XML_FLATTEN_OPTIONS"};
}

QVUXParameterXmlFlattenOptions::QVUXParameterXmlFlattenOptions(model::Parameter &parameter,
                                                               QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    parameter.setSupportedValueTypes(def::Parameter::kLiteralValueType);
    parameter.setLiteralType(def::LiteralType::Encoded);
    setupUi();
}

QWidget *QVUXParameterXmlFlattenOptions::getCustomValueEntryWidget(bool &)
{
    auto *page = new QWidget(this);
    auto *button = new QVUXPushButton(parameter()->name(), tr("&Options..."), page);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &QVUXParameterXmlFlattenOptions::execDialog);

    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins({});
    layout->addWidget(button);
    layout->addStretch();
    page->setFocusProxy(button);
    return page;
}

void QVUXParameterXmlFlattenOptions::execDialog()
{
    doEditDialog(window());
}

bool QVUXParameterXmlFlattenOptions::doEditDialog(QWidget *parent)
{
    const QPointer self(this);
    const ScopedDialog<XmlFlattenOptionsDialog> dialog(parameter()->query()->uiContext(), parent);
    dialog->setValue(parameter()->displayValueString());

    const bool accepted = dialog.accepted() && self;
    if (accepted)
        setToDisplayValue(dialog->value());
    return accepted;
}
