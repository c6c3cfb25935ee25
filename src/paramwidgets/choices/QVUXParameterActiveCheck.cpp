/*
 * Wraps an inner check box that switches other parameters on and off. The constructor chooses the
 * inner type from the parameter's own type, and indentWidgets() later shifts the controlled check
 * boxes in the query view, so it has an effect only once their widgets exist there.
 */
#include "paramwidgets/choices/QVUXParameterActiveCheck.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/view/QVUXQueryView.h"

#include <QBoxLayout>
#include <QStyle>

namespace {
const QVUXParameterRegistration<QVUXParameterActiveCheck> registration{"ACTIVECHECK",
                                                                       "ACTIVECHECK_WITHLABEL"};
}

QVUXParameterActiveCheck::QVUXParameterActiveCheck(ui::param::model::Parameter &parameter,
                                                   QWidget *parent)
    : QVUXActiveParameter(parameter, parent)
{
    if (parameter.type() == "ACTIVECHECK_WITHLABEL") {
        createInnerParameter("CHECKBOX_WITHLABEL");
        setDisplayMode(DisplayMode::LabelInside);
    } else {
        createInnerParameter("CHECKBOX");
    }
}

QString QVUXParameterActiveCheck::inactiveMessage() const
{
    return tr("This parameter is not used when \"%1\" is unchecked")
        .arg(parameter()->captionNoColon());
}

void QVUXParameterActiveCheck::indentWidgets()
{
    const QVUXQueryView *view = queryView();
    if (!view)
        return;

    // This is where the text of a check box starts: with an indicator of 16 pixels and a spacing
    // of 4, the indent is 20.
    const int indent = style()->pixelMetric(QStyle::PM_IndicatorWidth)
                       + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    for (const QString &name : controlledParameterNames()) {
        const QVUXParameter *widget = view->parameterNamed(name);
        if (!widget || widget->parameter()->type() != "CHECKBOX")
            continue;
        // Spacing is inserted, not replaced, so each call on the same row adds one more indent.
        if (auto *row = qobject_cast<QBoxLayout *>(widget->layout()))
            row->insertSpacing(0, indent);
    }
}
