/*
 * Draws a sunken horizontal line as a form row for the DIVIDER type. setupUi() does not call the
 * base version, so the line is the only widget it adds.
 */
#include "paramwidgets/choices/QVUXParameterDivider.h"

#include "paramform/parameter/QVUXParameterFactory.h"

#include <QFrame>
#include <QHBoxLayout>

namespace {
const QVUXParameterRegistration<QVUXParameterDivider> registration{"DIVIDER"};
}

QVUXParameterDivider::QVUXParameterDivider(ui::param::model::Parameter &parameter, QWidget *parent)
    : QVUXParameter(parameter, parent)
{
    setupUi();
}

void QVUXParameterDivider::setupUi()
{
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    mainLayout()->addWidget(line);
    setDisplayMode(DisplayMode::LabelInside);
}
