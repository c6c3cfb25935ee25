#include "editors/script/QVUXRSchemaProxyModel.h"

#include "editors/script/RScriptFiles.h"
#include "platform/widgets/codeeditor/accordion/AccordionEntry.h"

QString QVUXRSchemaProxyModel::referenceText(const QModelIndexList &indexes) const
{
    QStringList references;
    for (const QModelIndex &index : indexes) {
        if (!index.isValid())
            continue;
        const QModelIndex parent = index.parent();
        if (!parent.isValid())
            references.append(rReference(index.data().toString()));
        else if (!parent.parent().isValid())
            references.append(rReference(parent.data().toString(), index.data().toString()));
    }
    return references.join(',');
}

QMimeData *QVUXRSchemaProxyModel::mimeData(const QModelIndexList &indexes) const
{
    const QString text = referenceText(indexes);
    return text.isEmpty() ? nullptr : TextInsertion::plain(text).toMimeData();
}
