#include "editors/script/RasterAccordionItem.h"

#include <QIcon>

namespace {

constexpr char kIndexPlaceholder[] = "<INDEX>";

} // namespace

RasterAccordionItem::RasterAccordionItem(const QStringList &names, QWidget *parent)
    : QVUXListViewAccordionItem("rasterBands", parent)
{
    setTitle(tr("Raster Bands"));
    for (const QString &name : names) {
        addItem({}, name + "[]",
                TextInsertion::selecting(name + '[' + kIndexPlaceholder + ']', kIndexPlaceholder));
    }
}
