#include "platform/widgets/controls/QVUXLabel.h"

#include "platform/widgets/QVUXWidgetSurvey.h"

#include <QVariant>

QVUXLabel::QVUXLabel(const QString &name, const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setObjectName(name);
}

int QVUXLabel::alignLabels(QWidget *container, int leastRightEdge)
{
    return QVUXWidgetSurvey(*container).alignLabels(leastRightEdge);
}

bool QVUXLabel::isExcludedFromAlignment(const QWidget &label)
{
    // The mark is only ever a dynamic property: asked for by name, QObject::property() would first
    // search the label's declared ones, which costs more than the rest of lining up a row.
    return label.dynamicPropertyNames().contains(kExcludeAlignmentPropName)
           && label.property(kExcludeAlignmentPropName).toBool();
}
