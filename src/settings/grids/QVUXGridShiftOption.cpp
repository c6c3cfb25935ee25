/*
 * Lists the grid-interpolation transformations, one row each with an Edit and a Revert button, and
 * passes the user's changes to the grid transformation service. The row number ties everything
 * together: it is the index into the listed definitions, the row of the table model and the id of
 * both buttons. updateUi() therefore rebuilds all of them in one go, at construction and after an
 * edit or a revert has been sent to the service, whether that succeeded or not. The edit itself
 * takes place in QVUXGridFileDialog, whose result is compared with the old definition before
 * anything is stored.
 */
#include "settings/grids/QVUXGridShiftOption.h"

#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"
#include "settings/grids/GridTransformations.h"
#include "settings/grids/QVUXGridFileDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

constexpr int kRowMargin = 2;
constexpr int kMinimumTableHeight = 220;

/// Whether the widget offers the transformation for editing.
bool isListed(const GridTransformationDefinition &definition)
{
    // A definition in any state other than these two is left out.
    const bool usable = definition.state == GridTransformationDefinition::Original
                        || definition.state == GridTransformationDefinition::Overridden;
    // A single geocentric grid file is enough to leave the transformation out, while a definition
    // with no grid files at all passes this test.
    return usable && definition.method == GridTransformationService::kGridInterpolation
           && std::none_of(definition.gridFiles.begin(), definition.gridFiles.end(),
                           [](const GridFileEntry &grid) {
                               return grid.typeName == GridTransformationService::kGeocentricType;
                           });
}

/// The engine's grid types, NTv2 ahead of NTv1 as the more common of the two.
QList<QVUXGridFileDialog::GridType> orderedGridTypes(const QList<GridFileType> &types)
{
    QList<QVUXGridFileDialog::GridType> ordered;
    // Position of NTv1 in the ordered list, or -1 while it has not been met.
    int ntv1 = -1;
    for (const GridFileType &type : types) {
        const QVUXGridFileDialog::GridType entry{type.name, type.description, type.extension};
        // Inserting at NTv1's position pushes it down by one. For NTv1, X, NTv2 the position is 0
        // and the result is NTv2, NTv1, X. When NTv2 comes first the position is still -1, so it
        // is simply appended and the order is already right.
        if (type.name == "NTv2" && ntv1 >= 0) {
            ordered.insert(ntv1, entry);
        } else {
            ordered.append(entry);
            if (type.name == "NTv1")
                ntv1 = int(ordered.size()) - 1;
        }
    }
    return ordered;
}

} // namespace

struct QVUXGridShiftOptionPrivate
{
    // Not owned; this points to the shared instance.
    GridTransformationService *service = nullptr;
    QList<QVUXGridFileDialog::GridType> gridTypes;
    // Names of all definitions, including those not listed, offered as fallbacks in the dialog.
    QStringList names;
    // The definitions shown, where the index is the row number and the button id.
    QList<GridTransformationDefinition> listed;
    QVUXTableWidget *table = nullptr;
    QVUXTableView *view = nullptr;
    QStandardItemModel *model = nullptr;
    QButtonGroup *editButtons = nullptr;
    QButtonGroup *revertButtons = nullptr;

    /// False, with the reason in the service, when the definitions could not be read.
    bool fetchGridTransformations();
};

// Both lists are cleared before the service is asked, so after a failure they are empty and match
// the table that clearRows() has emptied.
bool QVUXGridShiftOptionPrivate::fetchGridTransformations()
{
    listed.clear();
    names.clear();
    QList<GridTransformationDefinition> definitions;
    if (service->definitions({}, {}, definitions) != VUX_Success)
        return false;
    for (const GridTransformationDefinition &definition : std::as_const(definitions)) {
        if (isListed(definition))
            listed.append(definition);
        // Added whether or not the definition is listed, because a transformation that cannot be
        // edited here can still serve as a fallback.
        names.append(definition.name);
    }
    return true;
}

QVUXGridShiftOption::QVUXGridShiftOption(QWidget *parent)
    : QWidget(parent)
    , d_(std::make_unique<QVUXGridShiftOptionPrivate>())
{
    // The service and the grid types have to be in place before updateUi(), which fetches the
    // definitions through the service. The types are read once and reused for each dialog.
    d_->service = &GridTransformationService::instance();
    d_->gridTypes = orderedGridTypes(d_->service->gridTypes());
    setupUi();
    updateUi();
}

QVUXGridShiftOption::~QVUXGridShiftOption() = default;

void QVUXGridShiftOption::setupUi()
{
    auto *box = new QGroupBox(tr("Maintain Grid Transformations"), this);
    d_->table = new QVUXTableWidget(this);
    d_->table->setMoveButtonsVisible(false);
    d_->table->setAddRemoveButtonsVisible(false);
    d_->view = d_->table->tableView();
    // One column is enough, since each row is filled by a single widget that holds the label and
    // both buttons.
    d_->model = new QStandardItemModel(0, 1, this);
    d_->table->setModel(d_->model);

    // Tab leaves the table for its buttons and the rest of the page; arrows move in it.
    d_->view->setTabKeyNavigation(false);
    d_->view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d_->view->setSelectionMode(QAbstractItemView::NoSelection);
    d_->view->horizontalHeader()->hide();
    d_->view->horizontalHeader()->setStretchLastSection(true);
    d_->view->verticalHeader()->hide();
    d_->view->setAlternatingRowColors(true);
    d_->view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    d_->view->setResizableColumns({0}, 0);
    // Nothing can be scrolled sideways, which is why createRow() lets the label shrink instead of
    // the buttons.
    d_->view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d_->table->setMinimumHeight(kMinimumTableHeight);

    // These groups are not connected yet: clearRows() replaces them and connects the new ones, and
    // the constructor reaches it through updateUi().
    d_->editButtons = new QButtonGroup(this);
    d_->revertButtons = new QButtonGroup(this);

    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(d_->table);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
}

void QVUXGridShiftOption::clearRows()
{
    for (int row = 0; row < d_->model->rowCount(); ++row) {
        const QModelIndex index = d_->model->index(row, 0);
        // The row widget is detached at once but deleted later, because this code can run from a
        // click on a button inside that widget, whose signal is still being delivered.
        if (QWidget *widget = d_->view->indexWidget(index)) {
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        d_->view->setIndexWidget(index, nullptr);
    }
    d_->model->removeRows(0, d_->model->rowCount());

    delete d_->editButtons;
    delete d_->revertButtons;
    // Fresh groups let the ids start again at 0 for the new rows. The connections went with the
    // old groups, so they are made again here.
    d_->editButtons = new QButtonGroup(this);
    d_->revertButtons = new QButtonGroup(this);
    connect(d_->editButtons, &QButtonGroup::idClicked, this,
            &QVUXGridShiftOption::onEditButtonClicked);
    connect(d_->revertButtons, &QButtonGroup::idClicked, this,
            &QVUXGridShiftOption::onRevertButtonClicked);
}

// The old rows go first, so if the fetch fails the table stays empty rather than showing rows with
// no definition behind them.
void QVUXGridShiftOption::updateUi()
{
    clearRows();
    if (!d_->fetchGridTransformations()) {
        showCoordSysError(tr("Failed to fetch Grid-based transformations"),
                          d_->service->lastError());
        return;
    }
    // The rows must exist before the widgets are set, as index() gives an invalid index for a row
    // the model does not have.
    d_->model->setRowCount(int(d_->listed.size()));
    for (int row = 0; row < d_->listed.size(); ++row)
        d_->view->setIndexWidget(d_->model->index(row, 0), createRow(row));
    // Sizes are worked out only now, because they depend on the widgets in the rows.
    d_->view->resizeColumnsToContents();
    d_->view->resizeRowsToContents();
}

QWidget *QVUXGridShiftOption::createRow(int row)
{
    const GridTransformationDefinition &definition = d_->listed[row];
    auto *widget = new QWidget(d_->view);
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(kRowMargin, kRowMargin, kRowMargin, kRowMargin);
    // Long names give way, so that the buttons stay in view without scrolling sideways.
    auto *label = new QVUXLabel("Grid Row Label", definition.name, widget);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The tooltip gives the full name when the label is too narrow for it.
    label->setToolTip(definition.name);
    layout->addWidget(label, 1);
    layout->addStretch(0);
    auto *edit = new QVUXPushButton("Grid Edit Button", tr("Edit..."), widget);
    auto *revert = new QVUXPushButton("Grid Revert Button", tr("Revert"), widget);
    // An original definition has nothing to go back to.
    revert->setEnabled(definition.state == GridTransformationDefinition::Overridden);
    edit->setAccessibleName(tr("Edit %1").arg(definition.name));
    revert->setAccessibleName(tr("Revert %1").arg(definition.name));
    layout->addWidget(edit);
    layout->addWidget(revert);
    // The row serves as the button id, so a click in row 3 arrives in the slots as 3 and selects
    // the fourth listed definition.
    d_->editButtons->addButton(edit, row);
    d_->revertButtons->addButton(revert, row);
    return widget;
}

void QVUXGridShiftOption::onEditButtonClicked(int row)
{
    if (row < 0 || row >= d_->listed.size())
        return;
    // A copy, because updateUi() rebuilds the list and a reference into it would not outlive that.
    const GridTransformationDefinition definition = d_->listed[row];
    QList<QVUXGridFileDialog::GridFile> files;
    // The two structs order their fields differently: the dialog takes path, forward, type, while
    // GridFileEntry takes type, path, forward. Since the fields are given by position, keep this
    // in mind when changing either one.
    for (const GridFileEntry &grid : definition.gridFiles)
        files.append({grid.path, grid.forward, grid.typeName});

    QPointer<QVUXGridShiftOption> self(this);
    QVUXGridFileDialog dialog(definition.name, d_->names, definition.fallback, d_->gridTypes, this);
    dialog.setGridFiles(files);
    if (dialog.exec() != QDialog::Accepted || !self)
        return;

    // The same files are kept twice: in the form the service reads, and as entries that can be
    // compared with the definition. The first list owns the bytes behind typeName() and path(), so
    // it has to live until overrideDefinition() returns.
    QVUXGridShiftOptionGridList grids;
    QList<GridFileEntry> chosen;
    for (const QVUXGridFileDialog::GridFile &file : dialog.gridFiles()) {
        grids.emplace_back(file.type, file.path, file.forward);
        chosen.append({file.type, file.path, file.forward});
    }
    const QString fallback = dialog.fallbackXform();
    // Pressing OK without a change stores no override. The comparison covers type, path, direction
    // and the order of the files, so switching one file from forward to reverse is enough to count
    // as a change.
    if (chosen == definition.gridFiles && fallback == definition.fallback)
        return;

    // The error is shown before updateUi(), which calls the service again and could replace the
    // reason in lastError().
    if (d_->service->overrideDefinition(definition.name, grids, fallback) != VUX_Success)
        showCoordSysError(tr("Failed to override grid transformation"), d_->service->lastError());
    updateUi();
}

void QVUXGridShiftOption::onRevertButtonClicked(int row)
{
    if (row < 0 || row >= d_->listed.size())
        return;
    // Copied for use in the question and the call, independent of the list that updateUi()
    // rebuilds.
    const QString name = d_->listed[row].name;
    const bool yes = QVUXMessageBox::showQuestion(
        this,
        tr("Do you want to revert the %1 grid transformation to its original definition?")
            .arg(name),
        {}, tr("Revert Grid File changes?"));
    if (!yes)
        return;
    if (d_->service->revert(name) != VUX_Success)
        showCoordSysError(tr("Failed to revert grid transformation"), d_->service->lastError());
    updateUi();
}

// Shows the message with the service's reason, if there is one, above a line with the support
// link.
void QVUXGridShiftOption::showCoordSysError(const QString &message, const QString &reason)
{
    const QString support =
        QVUXSettingsMgr::webAddress(QVUXSettingsMgr::WebAddress::Support).toString();
    // arg() replaces both places marked %1, so the address becomes the link target as well as its
    // text.
    QString details = tr("Please contact Dorvane support at <a href=\"%1\">%1</a> if the "
                         "problem persists.")
                          .arg(support.toHtmlEscaped());
    // The details are HTML, so the reason is escaped first; a "<" in a file name would otherwise
    // be read as the start of a tag. The line breaks are added after escaping so that they keep
    // working as markup.
    if (!reason.isEmpty())
        details = reason.toHtmlEscaped() + "<br><br>" + details;
    QVUXMessageBox::showError(this, message, details, tr("Coordinate System Options"));
}
