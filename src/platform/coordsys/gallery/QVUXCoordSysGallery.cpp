#include "platform/coordsys/gallery/QVUXCoordSysGallery.h"

#include "platform/coordsys/CoordSysTableModel.h"
#include "platform/coordsys/ProjCoordsysTableModel.h"
#include "platform/coordsys/QVUXCoordSysUtils.h"
#include "platform/coordsys/gallery/GalleryFilterBox.h"
#include "platform/coordsys/gallery/GalleryParts.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/tables/QVUXTableView.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

using ui::param::model::ProjCoordsysTableModel;

namespace {

constexpr char kSizeKey[] = "CoordSysGallery";
constexpr QSize kDefaultSize(1000, 600);
constexpr int kColumnWidths[CoordSysTableModel::ColumnCount] = {140, 320, 115, 160, 100, 130};
/// Of a long definition, such as WKT, the label shows the beginning; its tool tip shows all.
constexpr int kShownDefinitionLength = 100;

} // namespace

QVUXCoordSysGallery::QVUXCoordSysGallery(Mode mode, QWidget *parent)
    : QVUXDialog("lmh_cs_gallery", parent)
    , mode_(mode)
    , model_(mode == Mode::Proj ? new ProjCoordsysTableModel(this)
                                : new CoordSysTableModel(CoordSysTableModel::Scope::All, this))
    , view_(createGalleryView("Gallery", model_, this))
    , filter_(new GalleryFilterBox(tr("Show Coordinate Systems:"), view_, this))
{
    setWindowTitle(tr("Coordinate System Gallery"));
    for (int column = 0; column < CoordSysTableModel::ColumnCount; ++column)
        view_->setColumnWidth(column, kColumnWidths[column]);
    using enum CoordSysTableModel::Column;
    view_->setResizableColumns({Description, Type, Datum, Ellipsoid, Area});
    view_->setScaleMode(QVUXTableView::ScaleMode::Proportional);
    view_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    view_->setSortingEnabled(true);
    layOut();

    connect(filter_, &GalleryFilterBox::columnChanged, this, &QVUXCoordSysGallery::updateFilter);
    connect(filter_, &GalleryFilterBox::textChanged, this, &QVUXCoordSysGallery::updateFilter);
    connect(propertiesButton_, &QPushButton::clicked, this, &QVUXCoordSysGallery::showProperties);
    connect(view_, &QTableView::doubleClicked, this, &QVUXCoordSysGallery::onDoubleClicked);
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &QVUXCoordSysGallery::updateButtonStates);
    showGalleryRow(view_, 0);
}

void QVUXCoordSysGallery::layOut()
{
    propertiesButton_ = new QVUXPushButton("Properties", tr("&Properties..."), this);
    propertiesButton_->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    ownDefinitionLabel_ = new QLabel(this);
    ownDefinitionLabel_->setObjectName("OwnDefinition");
    ownDefinitionLabel_->setWordWrap(true);
    ownDefinitionLabel_->setTextFormat(Qt::PlainText);
    ownDefinitionLabel_->hide();
    layout->addWidget(ownDefinitionLabel_);
    if (model_->rowCount() == 0)
        layout->addWidget(new QLabel(
            tr("The coordinate systems could not be loaded. See the log for the reason."), this));
    layout->addWidget(view_, 1);
    layout->addWidget(filter_);
    QDialogButtonBox *buttons = mode_ == Mode::Browse
                                    ? addButtonRow(layout, QDialogButtonBox::Close)
                                    : addButtonRow(layout);
    buttons->addButton(propertiesButton_, QDialogButtonBox::ActionRole);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    if (okButton_)
        okButton_->setDefault(true);
    else
        buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
}

void QVUXCoordSysGallery::setCurrentCoordSys(const QString &name)
{
    ownDefinition_.clear();
    filter_->clear();
    const int row = model_->rowOf(name);
    // Another system in its place would replace the user's without a word.
    if (row < 0 && !name.trimmed().isEmpty() && mode_ != Mode::Browse) {
        ownDefinition_ = name;
        view_->selectionModel()->clear();
        const QString shown = name.size() > kShownDefinitionLength
                                  ? name.left(kShownDefinitionLength) + QChar(0x2026)
                                  : name;
        ownDefinitionLabel_->setText(
            tr("The current coordinate system is your own definition, which the list does not "
               "hold: %1\nOK keeps it; pick a row to choose another.")
                .arg(shown));
        ownDefinitionLabel_->setToolTip(name);
    } else {
        showGalleryRow(view_, row);
    }
    ownDefinitionLabel_->setVisible(!ownDefinition_.isEmpty());
    updateButtonStates();
}

QString QVUXCoordSysGallery::currentName() const
{
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? model_->system(current.row()).name : QString();
}

QString QVUXCoordSysGallery::selectedCoordSys() const
{
    if (!view_->currentIndex().isValid())
        return ownDefinition_;
    return mode_ == Mode::Proj ? ProjCoordsysTableModel::valueToDisplayString(currentName())
                               : currentName();
}

bool QVUXCoordSysGallery::hasChoice() const
{
    return view_->currentIndex().isValid() || !ownDefinition_.isEmpty();
}

void QVUXCoordSysGallery::onDoubleClicked(const QModelIndex &)
{
    if (mode_ == Mode::Browse)
        showProperties();
    else
        accept();
}

void QVUXCoordSysGallery::updateButtonStates()
{
    propertiesButton_->setEnabled(view_->currentIndex().isValid());
    if (okButton_)
        okButton_->setEnabled(hasChoice());
}

void QVUXCoordSysGallery::updateFilter()
{
    const QString current = currentName();
    model_->setFilter(filter_->column(), filter_->text());
    // The user's own definition stays chosen until a filter offers rows to pick from.
    if (current.isEmpty() && !ownDefinition_.isEmpty() && filter_->text().isEmpty())
        view_->selectionModel()->clear();
    else
        showGalleryRow(view_, model_->rowOf(current));
    updateButtonStates();
}

void QVUXCoordSysGallery::showProperties()
{
    const CoordSysRecord &system = model_->system(view_->currentIndex().row());
    showGalleryProperties(this, system.name, system.name,
                          QVUXCoordSysUtils::instance()->properties(system.name));
}

void QVUXCoordSysGallery::loadSettings()
{
    resize(kDefaultSize);
    loadSizeSettings(kSizeKey);
}

void QVUXCoordSysGallery::saveSettings()
{
    saveSizeSettings(kSizeKey);
}

void QVUXCoordSysGallery::showEvent(QShowEvent *event)
{
    QVUXDialog::showEvent(event);
    view_->scrollTo(view_->currentIndex(), QAbstractItemView::PositionAtCenter);
    filter_->setFocus();
    updateButtonStates();
}
