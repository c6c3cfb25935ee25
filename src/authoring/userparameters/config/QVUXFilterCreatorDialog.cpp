/*
 * Turns a configuration of name and value pairs into an editable two-column table, and back. The
 * source model holds the rows; the view shows them through a sorting proxy. Between model and text
 * the data travels as one flat list of cells in which names and values alternate, so position
 * alone decides which is which. Imports from datasets, coordinate systems and formats append to
 * the same model, and accepting is refused while a cell holds the character that separates
 * entries.
 */
#include "authoring/userparameters/config/QVUXFilterCreatorDialog.h"

#include "authoring/userparameters/config/DatasetImport.h"
#include "authoring/userparameters/config/TypeConfiguration.h"
#include "formatdialogs/formats/QVUXFormatGalleryMultiSelect.h"
#include "platform/coordsys/gallery/QVUXCoordSysGalleryMultiSelect.h"
#include "platform/core/Lists.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/Qapt.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/models/QVUXBlankRowModel.h"
#include "platform/widgets/models/QVUXNaturalSortProxyModel.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QMenu>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// The enumerators are also the positions within an entry and within each pair of the flat cell
// list, and ColumnCount is the step through that list.
enum Column { DisplayNameColumn, ValueColumn, ColumnCount };

QVUXFormatGalleryMultiSelect *createFormatGallery(QVUXFormatGallery::Mode mode,
                                                  const QString &title, QWidget *parent)
{
    auto *gallery = new QVUXFormatGalleryMultiSelect(
        mode, QVUXFormatGallery::ButtonMode::CustomFormats,
        QVUXFormatGallery::Option::AcceptFormatsWithErrors, parent);
    gallery->setWindowTitle(title);
    return gallery;
}

} // namespace

QVUXFilterCreatorDialog::QVUXFilterCreatorDialog(const QString &config,
                                                 ui::param::def::IUIContext *context,
                                                 QWidget *parent)
    : QVUXDialog(parent)
    , context_(context)
    , model_(new QStandardItemModel(0, ColumnCount, this))
{
    setWindowTitle(tr("Edit Choice with Display Name"));
    model_->setHorizontalHeaderLabels({tr("Display Name"), tr("Value")});
    setupUi();
    setConfigString(config);
}

void QVUXFilterCreatorDialog::setupUi()
{
    auto *sortModel = new QVUXNaturalSortProxyModel(this);
    // Only the view is sorted; model_ keeps the order in which rows arrived, and that is the order
    // written to the configuration.
    sortModel->setSourceModel(model_);

    auto *table = new QVUXTableWidget(this);
    table->setModel(sortModel, new QVUXBlankRowModel(this));
    table->setMinimumWidth(400);
    table->addButton(createImportButton());

    QVUXTableView *view = table->tableView();
    view->setColumnWidth(DisplayNameColumn, 100);
    view->setColumnWidth(ValueColumn, 200);
    view->setScaleMode(QVUXTableView::ScaleMode::Proportional);
    view->setResizeMode(QVUXTableView::ResizeMode::FitToView);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addSpacing(10);
    addButtonRow(layout);
}

QPushButton *QVUXFilterCreatorDialog::createImportButton()
{
    auto *button = new QVUXPushButton("Import", tr("&Import..."), this);
    auto *menu = new QMenu(button);
    menu->addAction(tr("From Dataset..."), this, &QVUXFilterCreatorDialog::import);
    menu->addAction(tr("Coordinate Systems..."), this,
                    &QVUXFilterCreatorDialog::addCoordinateSystem);
    menu->addAction(tr("Reader Formats..."), this, &QVUXFilterCreatorDialog::addSrcFormat);
    menu->addAction(tr("Writer Formats..."), this, &QVUXFilterCreatorDialog::addDstFormat);
    button->setMenu(menu);
    // Otherwise Enter in the dialog could open this menu instead of confirming.
    button->setAutoDefault(false);
    return button;
}

QString QVUXFilterCreatorDialog::getConfigString() const
{
    const QStringList cells = tableData();
    QStringList entries;
    for (int i = 1; i < cells.size(); i += ColumnCount)
        entries.append(userparameters::lookupEntry(cells[i - 1], cells[i]));
    return entries.join('%');
}

void QVUXFilterCreatorDialog::setConfigString(const QString &config)
{
    QStringList cells;
    for (const QString &entry : config.split('%')) {
        const QStringList fields = entry.split(',');
        // An empty configuration splits into one empty entry and is dropped here, as is any entry
        // without exactly one comma. "A,1%B%C,3" leaves the rows A/1 and C/3.
        if (fields.size() != ColumnCount)
            continue;
        // Decoding follows the split, so a separator that it brings out stays inside its cell.
        for (const QString &field : fields)
            cells.append(QVUXQaptDecode(QVUXDeQuotifyString(field)));
    }
    setTableData(cells, false);
}

QStringList QVUXFilterCreatorDialog::tableData() const
{
    QStringList cells;
    for (int row = 0; row < model_->rowCount(); ++row) {
        for (const int column : {DisplayNameColumn, ValueColumn})
            cells.append(model_->index(row, column).data().toString());
    }
    return cells;
}

void QVUXFilterCreatorDialog::setTableData(const QStringList &cells, bool append)
{
    if (!append)
        model_->setRowCount(0);
    // The index stands on the value and looks back at the name, so a last cell without a partner
    // is left out: five cells make two rows. The model takes ownership of the items.
    for (int i = 1; i < cells.size(); i += ColumnCount)
        model_->appendRow({new QStandardItem(cells[i - 1]), new QStandardItem(cells[i])});
}

void QVUXFilterCreatorDialog::accept()
{
    // "%" separates the entries in the configuration, so no cell may hold it. On refusal the
    // dialog stays open with its rows as they are.
    if (tableData().filter("%").isEmpty())
        QVUXDialog::accept();
    else
        QVUXMessageBox::showInformation(this, tr("The following character(s) are invalid: %"), {},
                                        tr("Invalid Characters"));
}

void QVUXFilterCreatorDialog::import()
{
    const auto rows =
        userparameters::importFromDataset({tr("Display Alias"), tr("Value")}, context_, this);
    if (!rows)
        return;

    QStringList cells;
    for (const QStringList &row : *rows) {
        for (const QString &value : row) {
            // A null in a full row becomes an empty cell. Leaving it out would shift every later
            // name and value by one place, since setTableData pairs them by position.
            const bool isNull = row.size() == ColumnCount && value == QVUXCore::kVUXNullValueString;
            cells.append(isNull ? QString() : value);
        }
    }
    setTableData(cells, true);
}

void QVUXFilterCreatorDialog::addCoordinateSystem()
{
    // Made on first use and kept for the next; as a child of this dialog it is deleted with it.
    if (!coordSysGallery_) {
        coordSysGallery_ =
            new QVUXCoordSysGalleryMultiSelect(QVUXCoordSysGallery::Mode::Pick, this);
        coordSysGallery_->setWindowTitle(tr("Select Coordinate System(s) to Add to List"));
    }
    // The gallery is reused, so the last selection could otherwise be added again.
    coordSysGallery_->deselectAll();
    if (coordSysGallery_->exec() != QDialog::Accepted)
        return;

    QStringList displayNames;
    QStringList values;
    coordSysGallery_->selectedCoordSystems(displayNames, values);
    // The gallery fills names first, while addRows takes values first; both are string lists, so
    // the compiler would not notice a swap.
    addRows(values, displayNames);
}

void QVUXFilterCreatorDialog::addSrcFormat()
{
    if (!srcFormatGallery_)
        srcFormatGallery_ = createFormatGallery(QVUXFormatGallery::Mode::Readers,
                                                tr("Select Reader Format(s) to Add to List"), this);
    addFormat(srcFormatGallery_);
}

void QVUXFilterCreatorDialog::addDstFormat()
{
    if (!dstFormatGallery_)
        dstFormatGallery_ = createFormatGallery(QVUXFormatGallery::Mode::Writers,
                                                tr("Select Writer Format(s) to Add to List"), this);
    addFormat(dstFormatGallery_);
}

void QVUXFilterCreatorDialog::addFormat(QVUXFormatGalleryMultiSelect *gallery)
{
    gallery->deselectAll();
    if (gallery->exec() != QDialog::Accepted)
        return;

    QStringList longNames;
    QStringList shortNames;
    gallery->selectedFormats(longNames, shortNames);
    addRows(shortNames, longNames);
}

void QVUXFilterCreatorDialog::addRows(const QStringList &values, const QStringList &displayNames)
{
    // Lists of unequal length are cut to the shorter one, so no row lacks a half.
    for (int i = 0; i < qMin(values.size(), displayNames.size()); ++i) {
        auto *value = new QStandardItem(values[i]);
        // The value identifies what was picked in the gallery, so only the display name is left
        // open to editing.
        value->setEditable(false);
        model_->appendRow({new QStandardItem(displayNames[i]), value});
    }
}
