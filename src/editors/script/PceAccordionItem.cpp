#include "editors/script/PceAccordionItem.h"

#include "platform/parammodel/ChoiceSet.h"
#include "platform/parammodel/Parameter.h"

#include <QIcon>
#include <QSet>

namespace {

constexpr char kComponentCall[] = "@Component(%1)";
constexpr const char *kCoordinates[] = {"x", "y", "z"};

} // namespace

PceAccordionItem::PceAccordionItem(const ui::param::model::Parameter &parameter, QWidget *parent)
    : QVUXListViewAccordionItem("pointCloud", parent)
{
    setTitle(tr("Point Cloud Components"));

    QSet<QString> listed;
    const auto addComponent = [&](const QString &name) {
        if (listed.contains(name))
            return;
        listed.insert(name);
        addItem({}, name, TextInsertion::plain(QString(kComponentCall).arg(name)));
    };
    for (const char *coordinate : kCoordinates)
        addComponent(QString::fromLatin1(coordinate));
    // The coordinates may be among the choices too; each component is listed once.
    if (const auto choices = ui::param::model::ChoiceSet::createChoiceSet(parameter)) {
        for (const ui::param::def::ChoiceElement &element : choices->elements())
            addComponent(element.value);
    }

    const QString placeholder = tr("<user component>");
    const QString call = QString(kComponentCall).arg(placeholder);
    addItem({}, placeholder, TextInsertion::selecting(call, placeholder));
}
