/*
 * Runs a selection widget in a modal dialog and returns what was chosen. The overload for a
 * request builds a flat or a tree widget, fills it and passes it to the overload for a widget,
 * which does the rest.
 */
#include "platform/widgets/selection/QVUXSelectionDialog.h"

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "platform/widgets/selection/QVUXSelectionTreeWidget.h"

#include <QVBoxLayout>

namespace {

constexpr QSize kSmallestInitialSize(360, 400);

QVUXSelectionWidget *createWidget(const QVUXSelectionRequest &request)
{
    const QVUXSelectionOptions options{.singleSelection = request.singleSelection};
    // A null delimiter asks for the flat list.
    if (request.nodeDelimiter.isNull())
        return new QVUXSelectionWidget(options);
    auto *tree = new QVUXSelectionTreeWidget(options);
    tree->setNodeDelimiter(request.nodeDelimiter);
    return tree;
}

} // namespace

std::optional<QStringList> QVUXSelectionDialog(const QVUXSelectionRequest &request, QWidget *parent)
{
    QVUXSelectionWidget *widget = createWidget(request);
    widget->setItems(request.items, request.icons);
    // Has to follow setItems(), which clears the selection.
    widget->setSelection(request.selected);
    return QVUXSelectionDialog(widget, request.title, parent);
}

std::optional<QStringList> QVUXSelectionDialog(IQVUXSelectionWidget *widget, const QString &title,
                                               QWidget *parent)
{
    // The parent may be destroyed, and the dialog with it, while exec() runs its event loop. The
    // pointer then turns null and the delete below does nothing.
    const QPointer<QVUXDialog> dialog = new QVUXDialog(parent);
    dialog->setWindowTitle(title);
    dialog->setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(dialog);
    // The layout makes the widget a child of the dialog, which is why it is deleted along with it.
    layout->addWidget(widget);
    dialog->addButtonRow(layout);
    dialog->resize(dialog->sizeHint().expandedTo(kSmallestInitialSize));
    QObject::connect(widget, &IQVUXSelectionWidget::doubleClicked, dialog, &QVUXDialog::accept);

    // Stays without a value on cancel, unlike an accepted dialog with nothing selected, which
    // gives an empty list.
    std::optional<QStringList> selection;
    if (dialog->exec() == QDialog::Accepted)
        selection = widget->selection();
    // The selection has been copied by now, as this also destroys the widget.
    delete dialog;
    return selection;
}
