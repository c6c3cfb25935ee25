/*
 * Edits a font family name through a QFontComboBox built around the parameter's own line edit, so
 * typed and chosen names take the same route to the parameter.
 */
#include "paramwidgets/appearance/QVUXParameterFontName.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/pickers/FontText.h"

#include <QFontComboBox>

namespace {

const QVUXParameterRegistration<QVUXParameterFontName> registration{"FONTNAME"};

} // namespace

QVUXParameterFontName::QVUXParameterFontName(ui::param::model::Parameter &parameter,
                                             QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    setupUi();
}

void QVUXParameterFontName::retranslateUi()
{
    const QString hint = tr("Enter a font name, or pick one");
    setLineEditTooltip(hint, hint);
}

QWidget *QVUXParameterFontName::getCustomValueEntryWidget(bool &hostsLineEdit)
{
    const auto &[text, type] = parameter()->displayValue();
    auto *families = new QFontComboBox(this);
    families->setObjectName("qfcmb" + parameter()->name());
    // This runs while the box still has the line edit it was created with, so preselecting a
    // family does not write into the parameter's line edit. A value that is not literal names no
    // family, hence the default.
    families->setCurrentFont(QFont(type == ValueType::Literal ? text : kDefaultFontFamily));
    families->setInsertPolicy(QComboBox::NoInsert);

    // Choosing a family writes it into the line edit, from where it reaches the parameter.
    families->setLineEdit(lineEdit());
    // From setLineEdit() on, the box owns the line edit and deletes it with itself.
    ignoreWheelUnlessFocused(families);
    hostsLineEdit = true;
    return families;
}
