#include "platform/widgets/controls/QVUXLabel.h"

#include "platform/widgets/QVUXWidgetSurvey.h"

QVUXLabel::QVUXLabel(const QString &name, const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setObjectName(name);
}

int QVUXLabel::alignLabels(QWidget *container, int leastRightEdge)
{
    return QVUXWidgetSurvey(*container).alignLabels(leastRightEdge);
}
