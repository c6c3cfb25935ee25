/*
 * Shows the systems of VornCoordSysList as a tree, from which one is picked, inspected or added by
 * importing a .prj file. The tree holds only paths; selectedEntry() looks the selected path up in
 * the shared list, and the Details button and dialog both depend on that lookup. An import goes
 * into the list first and into the tree second, so that the path selected afterwards has an entry
 * behind it. Since the list belongs to the process and not to the dialog, an imported system stays
 * in it even when the dialog is cancelled.
 */
#include "paramwidgets/coordsys/VornCoordSysDialog.h"

#include "platform/core/RegularFile.h"
#include "platform/core/Strings.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/FileChoosers.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/selection/QVUXSelectionTreeWidget.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "util/Icons.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr QSize kDefaultSize(560, 520);
constexpr QSize kDetailsSize(620, 560);
// Appended to the text of both columns. The first column is sized to its contents, so these blanks
// become the gap between label and value.
constexpr char kCellPadding[] = "       ";
constexpr char kGeographicLabel[] = "Geographic Coordinate System";

IQVUXSelectionWidget::ItemProperties systemProperties()
{
    return {.icon = getIcon(":/images/select_coordinate_system.png")};
}

// The model is a child of the table and the table a child of the parent, so the caller has nothing
// to delete.
QTableView *createDetailsTable(const CoordSysProperties &details, QWidget *parent)
{
    auto *table = new QVUXTableView(parent);
    auto *model = new QStandardItemModel(0, 2, table);
    for (const auto &[label, value] : details) {
        // A blank row sets the geographic part off from the rows above it. When that label comes
        // first there is nothing to separate, and no blank row is added.
        if (label == kGeographicLabel && model->rowCount() > 0)
            model->insertRow(model->rowCount());
        model->appendRow(
            {new QStandardItem(label + kCellPadding), new QStandardItem(value + kCellPadding)});
        // The count is taken after the append, so this is the row just added, whether or not a
        // blank row went in before it: with 4 rows and a blank one, the new row has index 5 of 6.
        model->item(model->rowCount() - 1, 1)->setToolTip(value.toHtmlEscaped());
    }

    table->setModel(model);
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setAlternatingRowColors(true);
    table->setShowGrid(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Has to come after the model is filled and set, because the width is measured from the cells
    // present at the time of the call.
    table->resizeColumnToContents(0);
    return table;
}

} // namespace

VornCoordSysDialog::VornCoordSysDialog(const QString &currentPath, const QString &helpContext,
                                       QWidget *parent)
    : QVUXDialog(helpContext, parent)
    , tree_(new QVUXSelectionTreeWidget({.singleSelection = true}, this))
    , detailsButton_(new QVUXPushButton("DetailsButton", tr("Details..."), this))
    , importButton_(new QVUXPushButton("ImportButton", tr("Import..."), this))
{
    // The order matters: a path can be selected only once the tree has its items. The signals are
    // connected after that, so the initial selection does not reach the slot, and the explicit
    // call at the end gives the Details button its first state.
    layOut();
    fillTree();
    tree_->setSingleSelection(currentPath);

    connect(detailsButton_, &QPushButton::clicked, this,
            &VornCoordSysDialog::onDetailsButtonPushed);
    connect(importButton_, &QPushButton::clicked, this, &VornCoordSysDialog::onImportButtonPushed);
    connect(tree_, &IQVUXSelectionWidget::selectionChanged, this,
            &VornCoordSysDialog::onSelectionChanged);
    onSelectionChanged();
}

void VornCoordSysDialog::layOut()
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *row = new QHBoxLayout;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addLayout(row);

    addHelpButton(row);
    // A push button in a dialog is an auto-default button unless told otherwise, and could then
    // take the Enter key from OK. Without focus and auto-default, these two react only to a click
    // or a shortcut.
    for (QPushButton *button : {detailsButton_, importButton_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addSpacing(importButton_->sizeHint().width() / 3);
    row->addStretch();
    row->addWidget(buttons);
    resize(kDefaultSize);
}

void VornCoordSysDialog::fillTree()
{
    QStringList paths;
    IQVUXSelectionWidget::ItemPropertiesMap properties;
    const IQVUXSelectionWidget::ItemProperties look = systemProperties();
    for (const VornCoordSysList::Entry &entry : VornCoordSysList::instance().entries()) {
        paths += entry.path;
        properties.insert(entry.path, look);
    }
    // Entry paths are split at this character: "Custom/My Zone" becomes the leaf "My Zone" below
    // the node "Custom".
    tree_->setNodeDelimiter('/');
    tree_->setSelectedItemGroupVisible(false);
    tree_->setItems(paths, properties);
}

// The pointer leads into the vector of the shared list. Adding a custom system may move that
// vector's elements, so fetch the entry anew after an import and do not store it.
const VornCoordSysList::Entry *VornCoordSysDialog::selectedEntry() const
{
    return VornCoordSysList::instance().entryAt(tree_->singleSelection());
}

void VornCoordSysDialog::onSelectionChanged()
{
    detailsButton_->setEnabled(selectedEntry() != nullptr);
}

void VornCoordSysDialog::onDetailsButtonPushed()
{
    const VornCoordSysList::Entry *entry = selectedEntry();
    // No entry and an entry without details end the same way: the list is empty and no dialog
    // opens.
    const CoordSysProperties details = entry ? entry->details() : CoordSysProperties();
    if (details.isEmpty())
        return;

    const ScopedDialog<QVUXDialog> dialog(tree_);
    dialog->setWindowTitle(tr("Vorn Coordinate System Details"));
    auto *layout = new QVBoxLayout(dialog.get());
    layout->addWidget(createDetailsTable(details, dialog.get()));
    dialog->resize(kDetailsSize);
    dialog->exec();
}

// Each early return leaves list and tree as they were. The name is taken from the file name up to
// its first dot, with bars replaced: "site_a|b.prj" gives the name "site_a_b", which addCustom()
// files under "Custom/site a b".
void VornCoordSysDialog::onImportButtonPushed()
{
    const QString fileName = QVUXSelectFileToOpen(this, tr("Select Coordinate System File"), {},
                                                  tr("Coordinate System Files (*.prj)"));
    if (fileName.isEmpty())
        return;

    // A definition is a line of text: what is larger, or no file at all, is not read.
    constexpr qint64 kMaxDefinitionSize = 1024 * 1024;
    const qvux::RegularFileContents file = qvux::readRegularFile(fileName, kMaxDefinitionSize);
    if (!file.bytes) {
        const QString shown = QDir::toNativeSeparators(fileName);
        QVUXMessageBox::showInformation(
            this, tr("Failed to open Coordinate System file."),
            file.problem == qvux::RegularFileProblem::NotAFile
                ? tr("\"%1\" is not a file but a folder, a device or a pipe.").arg(shown)
            : file.problem == qvux::RegularFileProblem::TooLarge
                ? tr("\"%1\" is larger than 1 MB, which no coordinate system definition is.")
                      .arg(shown)
                : tr("Please ensure the file is accesible."));
        return;
    }

    // The value is one line, in which the first bar after the name starts the definition.
    const QString path = VornCoordSysList::instance().addCustom(
        {.name = QFileInfo(fileName).baseName().replace('|', '_'),
         .definition = QVUXReplaceNewlines(QString::fromUtf8(*file.bytes).trimmed())});
    // Importing a second file of the same name yields the same path. The list entry has then been
    // replaced already, and the tree must not get the item twice.
    if (!tree_->items().contains(path))
        tree_->addItem(path, systemProperties());
    tree_->setSingleSelection(path);
}
