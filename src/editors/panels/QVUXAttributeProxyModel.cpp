#include "editors/panels/QVUXAttributeProxyModel.h"

#include "platform/core/Strings.h"
#include "platform/widgets/codeeditor/accordion/AccordionEntry.h"

bool QVUXAttributeProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    bool leftHasKey = false;
    bool rightHasKey = false;
    const int leftKey = left.data(AccordionRole::SortKey).toInt(&leftHasKey);
    const int rightKey = right.data(AccordionRole::SortKey).toInt(&rightHasKey);

    if (leftHasKey)
        return rightHasKey && leftKey < rightKey;
    return rightHasKey
           || QVUXAttributeStringCompare(left.data().toString(), right.data().toString());
}
