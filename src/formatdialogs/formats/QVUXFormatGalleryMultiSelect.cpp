/*
 * Turns the gallery into one where formats are picked with check boxes, whose state the proxy
 * model keeps. The current row still decides about the details button, while OK, accept() and the
 * result go by the checked rows. A changed check box arrives as dataChanged from the proxy and
 * refreshes the buttons.
 */
#include "formatdialogs/formats/QVUXFormatGalleryMultiSelect.h"

#include "platform/widgets/models/QVUXRowSelectModel.h"
#include "platform/widgets/tables/QVUXSelectAllCheckBox.h"
#include "platform/widgets/tables/QVUXTableView.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QMap>

QVUXFormatGalleryMultiSelect::QVUXFormatGalleryMultiSelect(Mode mode, ButtonMode buttonMode,
                                                           Options options, QWidget *parent,
                                                           Qt::WindowFlags flags)
    : QVUXFormatGallery(mode, buttonMode, options, parent, flags)
{
    proxyModel()->setCheckable(true);
    view()->resizeColumnsToContents({QVUXFormatModel::LongNameColumn});
    view()->installEventFilter(this);

    auto *selectAllBox = new QVUXSelectAllCheckBox(this);
    selectAllBox->setModel(proxyModel());
    searchGroup()->layout()->addWidget(selectAllBox);
    customFormatsGroup()->hide();

    connect(proxyModel(), &QAbstractItemModel::dataChanged, this,
            &QVUXFormatGallery::updateButtonStates);
    // Undoes the base class's connection to accept(), since a double click would close the dialog
    // while the user is still checking rows.
    disconnect(view(), &QAbstractItemView::doubleClicked, this, nullptr);
}

QModelIndexList QVUXFormatGalleryMultiSelect::checkedRows() const
{
    QModelIndexList rows;
    // These row numbers belong to the source model, so sorting and filtering do not shift them.
    for (const int row : proxyModel()->selected())
        rows << proxyModel()->sourceModel()->index(row, 0);
    return rows;
}

void QVUXFormatGalleryMultiSelect::selectedFormats(QStringList &longNames,
                                                   QStringList &shortNames) const
{
    // The map orders the formats by short name and keeps each once. values() follows the order of
    // keys(), so the two lists match entry by entry.
    QMap<QString, QString> formats;
    for (const QModelIndex &row : checkedRows())
        formats.insert(text(row, QVUXFormatModel::ShortNameColumn),
                       text(row, QVUXFormatModel::LongNameColumn));
    longNames = formats.values();
    shortNames = formats.keys();
}

void QVUXFormatGalleryMultiSelect::accept()
{
    // One unusable format is enough to keep the dialog open.
    for (const QModelIndex &row : checkedRows()) {
        if (!checkUsable(row))
            return;
    }
    // Bypasses QVUXFormatGallery::accept(), which would check and record the current row instead
    // of the checked ones.
    QVUXDialog::accept();
}

void QVUXFormatGalleryMultiSelect::selectAll()
{
    proxyModel()->selectAll();
}

void QVUXFormatGalleryMultiSelect::deselectAll()
{
    proxyModel()->deselectAll();
}

void QVUXFormatGalleryMultiSelect::updateOkButtonState()
{
    setButtonState(okButton(), proxyModel()->numSelected() > 0, tr("A format must be selected"));
}

bool QVUXFormatGalleryMultiSelect::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != view() || event->type() != QEvent::KeyPress
        || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Space)
        return QVUXFormatGallery::eventFilter(watched, event);

    // The check state sits in the first column, so Space toggles it from whichever column is
    // current.
    const QModelIndex box = view()->currentIndex().siblingAtColumn(0);
    const bool isChecked = box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    if (box.isValid())
        proxyModel()->setData(box, isChecked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    return true;
}
