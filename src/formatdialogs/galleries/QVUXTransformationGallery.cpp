/*
 * Fills a table with datum transformations and lets the user filter, inspect and pick them by
 * name. Rows pass from model_ through textFilter_ to the view, with nameFilter_ in between while
 * the list is restricted. A change of filter or source can move or drop the current row, so the
 * slots note its name first and find it again through showName(), which also refreshes the
 * buttons. The constructor has to load the rows and create the widgets before it calls showName().
 */
#include "formatdialogs/galleries/QVUXTransformationGallery.h"

#include "platform/coordsys/QVUXCoordSysUtils.h"
#include "platform/coordsys/gallery/GalleryFilterBox.h"
#include "platform/coordsys/gallery/GalleryParts.h"
#include "platform/core/Connect.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/controls/QVUXCheckBox.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/tables/QVUXTableView.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Column numbers follow the headings in loadTransformations() and the texts in appendRow(); all of
// them must change together.
constexpr int kNameColumn = 0;
constexpr int kEpsgColumn = 3;
/// On a name: where its transformation stands in the platform's list.
constexpr int kPositionRole = Qt::UserRole;
// Applies to typed text only; a change of the filter column takes effect at once.
constexpr int kFilterDelayMs = 250;

constexpr char kSizeKey[] = "TransformationGallery";
constexpr QSize kDefaultSize(800, 600);
/// For the margins, the frame and the scroll bar.
constexpr int kWidthAroundColumns = 50;
// One width per column of the model. defaultWidth() indexes this without a bounds check, so a new
// column needs an entry here.
constexpr int kDefaultWidths[] = {300, 100, 100, 40, 85, 60, 60};

// The key holds the column's number, as in "Col3", so reordering the columns would give saved
// widths to the wrong ones.
QString widthKey(int column)
{
    return QString("GUI/TransformationGalleryColWidths/Col%1").arg(column);
}

/// Wider than planned where the font would otherwise clip the heading, or an EPSG code.
int defaultWidth(const QTableView &view, int column)
{
    // Zero for the other columns, which drops out of the maximum below.
    const int code = column == kEpsgColumn ? view.fontMetrics().horizontalAdvance(" 000000 ") : 0;
    return std::max(
        {kDefaultWidths[column], view.horizontalHeader()->sectionSizeHint(column), code});
}

} // namespace

QVUXTransformationGallery::QVUXTransformationGallery(Mode mode, const QStringList &allowedNames,
                                                     const QString &currentName, QWidget *parent)
    : QVUXDialog("lmh_cs_transformation", parent)
    , model_(new QStandardItemModel(this))
    , nameFilter_(new QSortFilterProxyModel(this))
    , textFilter_(new QSortFilterProxyModel(this))
{
    setWindowTitle(tr("Geographic Transformation Gallery"));
    loadTransformations();

    // An empty list of allowed names means no restriction, and browsing ignores the list.
    const bool restricted = mode == Mode::Pick && !allowedNames.isEmpty();
    if (restricted)
        restrictTo(allowedNames);
    textFilter_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    textFilter_->setSortCaseSensitivity(Qt::CaseInsensitive);
    textFilter_->setSourceModel(restricted ? static_cast<QAbstractItemModel *>(nameFilter_)
                                           : model_);

    createWidgets(mode);
    // Set before the connection below, so that onShowAll() does not run during construction.
    // Without a restriction the box is checked and disabled, as there is nothing to switch.
    showAll_->setChecked(!restricted);
    showAll_->setEnabled(restricted);
    connect(showAll_, &QCheckBox::stateChanged, this, &QVUXTransformationGallery::onShowAll);

    // Matches by prefix here, while later calls ask for the exact name. An empty name is a prefix
    // of every name and so selects the first row.
    showName(currentName, Qt::MatchStartsWith);
    filterBox_->setFocus();
}

void QVUXTransformationGallery::loadTransformations()
{
    model_->setHorizontalHeaderLabels({tr("Name"), tr("Source Datum"), tr("Destination Datum"),
                                       tr("EPSG"), tr("Method"), tr("Description"), tr("Group")});

    const QVector<DatumTransformation> &transformations =
        QVUXCoordSysUtils::instance()->transformations();
    // The position is stored with the row, and showProperties() uses it to find the transformation
    // again. The platform's list must therefore keep its order while the gallery is open. A
    // reversible transformation at position 5 gives two rows that both store 5.
    for (int position = 0; position < transformations.size(); ++position) {
        const DatumTransformation &transformation = transformations.at(position);
        appendRow(transformation, position, false);
        if (transformation.reversible)
            appendRow(transformation, position, true);
    }
}

void QVUXTransformationGallery::appendRow(const DatumTransformation &transformation, int position,
                                          bool reversed)
{
    // In the order of the headings. A reversed row swaps the two datums, and an EPSG code of 0
    // shows as an empty cell.
    const QString texts[] = {
        transformation.listedName(reversed),
        reversed ? transformation.destinationDatum : transformation.sourceDatum,
        reversed ? transformation.sourceDatum : transformation.destinationDatum,
        transformation.epsgCode == 0 ? QString() : QString::number(transformation.epsgCode),
        transformation.method,
        transformation.description,
        transformation.group,
    };

    QList<QStandardItem *> row;
    for (const QString &text : texts) {
        row += new QStandardItem(text);
        row.last()->setEditable(false);
        row.last()->setToolTip(text);
    }
    // Only the name's item carries the position, so readers must go to the name column first. The
    // model then takes ownership of the items.
    row.at(kNameColumn)->setData(position, kPositionRole);
    model_->appendRow(row);
}

void QVUXTransformationGallery::restrictTo(const QStringList &names)
{
    // Names are escaped and the pattern is anchored, so that only whole names match: "A_1" and
    // "B(2)" become "^(A_1|B\(2\))$". An empty list would let only empty names through, which is
    // why the constructor does not call this for one.
    QStringList patterns;
    for (const QString &name : names)
        patterns += QRegularExpression::escape(name);
    nameFilter_->setFilterRegularExpression("^(" + patterns.join('|') + ")$");
    nameFilter_->setSourceModel(model_);
}

void QVUXTransformationGallery::createWidgets(Mode mode)
{
    view_ = createGalleryView("Gallery", textFilter_, this);
    // Enabling sorting sorts at once by the indicator, so the indicator is set first.
    view_->horizontalHeader()->setSortIndicator(kNameColumn, Qt::AscendingOrder);
    view_->setSortingEnabled(true);
    view_->setStretchColumn(kNameColumn);
    view_->setMinimumColumnSize(kNameColumn, kDefaultWidths[kNameColumn]);

    filterBox_ = new GalleryFilterBox(tr("Show Transformations:"), view_, this);
    showAll_ = new QVUXCheckBox("ShowAll", tr("&Show all"), this);
    propertiesButton_ = new QVUXPushButton("Properties", tr("&Properties..."), this);
    // Otherwise this button could become the default on focus and take the Enter key from OK.
    propertiesButton_->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox(this);
    buttons->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    if (mode == Mode::Pick) {
        // Stays null when browsing, so other methods must test it before use.
        okButton_ = buttons->addButton(QDialogButtonBox::Ok);
        okButton_->setDefault(true);
    } else {
        // Browsing ends with a button too, not only with Escape or the title bar.
        buttons->addButton(QDialogButtonBox::Close)->setAutoDefault(false);
    }

    // The buttons have a row of their own, so that the gallery fits a narrow screen.
    auto *filterRow = new QHBoxLayout;
    auto *buttonRow = new QHBoxLayout;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addLayout(filterRow);
    layout->addLayout(buttonRow);
    filterRow->addWidget(filterBox_, 1);
    filterRow->addWidget(showAll_);
    addHelpButton(buttonRow);
    buttonRow->addStretch();
    buttonRow->addWidget(propertiesButton_);
    buttonRow->addWidget(buttons);

    using Gallery = QVUXTransformationGallery;
    connect(propertiesButton_, &QPushButton::clicked, this, &Gallery::showProperties);
    connect(buttons, &QDialogButtonBox::accepted, this, &Gallery::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &Gallery::reject);
    connect(filterBox_, &GalleryFilterBox::columnChanged, this, &Gallery::updateFilter);
    QVUXTimedConnect(filterBox_, &GalleryFilterBox::textChanged, this, &Gallery::updateFilter,
                     kFilterDelayMs);
    // onShowAll() swaps the source behind textFilter_, not the view's own model, so this selection
    // model and its connection remain valid.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Gallery::updateButtonStates);
    connect(view_, &QTableView::doubleClicked, this,
            mode == Mode::Pick ? &Gallery::accept : &Gallery::showProperties);
}

QString QVUXTransformationGallery::selectedTransformationName() const
{
    // Works from any cell of the current row; an invalid index gives an empty string.
    return view_->currentIndex().siblingAtColumn(kNameColumn).data().toString();
}

void QVUXTransformationGallery::showName(const QString &name, Qt::MatchFlags flags)
{
    // Searches the rows that pass the filters, in the order shown, and stops at the first hit.
    // Without a hit, value(0) is an invalid index and the row passed on is -1.
    const QModelIndexList found =
        textFilter_->match(textFilter_->index(0, kNameColumn), Qt::DisplayRole, name, 1, flags);
    showGalleryRow(view_, found.value(0).row());
    updateButtonStates();
}

void QVUXTransformationGallery::updateFilter()
{
    // Has to be read before the filter changes the rows.
    const QString current = selectedTransformationName();
    // Setting the column filters the rows again, which is needless when only the text has changed.
    if (textFilter_->filterKeyColumn() != filterBox_->column())
        textFilter_->setFilterKeyColumn(filterBox_->column());
    // Taken literally, so "(" or "." in the text matches itself; empty text lets every row
    // through.
    textFilter_->setFilterFixedString(filterBox_->text());
    showName(current);
}

void QVUXTransformationGallery::onShowAll(int state)
{
    const QString current = selectedTransformationName();
    // A new source model resets the header, so the widths are saved before the swap and restored
    // after it. nameFilter_ has a source only for a restricted list, and the box is enabled only
    // then.
    const QByteArray columns = view_->horizontalHeader()->saveState();
    textFilter_->setSourceModel(state == Qt::Checked ? static_cast<QAbstractItemModel *>(model_)
                                                     : nameFilter_);
    view_->horizontalHeader()->restoreState(columns);
    showName(current);
}

void QVUXTransformationGallery::updateButtonStates()
{
    const bool hasRow = view_->currentIndex().isValid();
    propertiesButton_->setEnabled(hasRow);
    if (okButton_)
        okButton_->setEnabled(hasRow);
}

void QVUXTransformationGallery::showProperties()
{
    const QModelIndex name = view_->currentIndex().siblingAtColumn(kNameColumn);
    // Without this, an invalid index would read as position 0 and show the first transformation.
    if (!name.isValid())
        return;

    QVUXCoordSysUtils *catalogue = QVUXCoordSysUtils::instance();
    const DatumTransformation &transformation =
        catalogue->transformations().at(name.data(kPositionRole).toInt());
    showGalleryProperties(this, name.data().toString(), transformation.name,
                          catalogue->parameters(transformation));
}

void QVUXTransformationGallery::loadSettings()
{
    const std::unique_ptr<QSettings> settings = QVUXSettingsMgr::getVUXSettings();
    for (int column = 0; column < model_->columnCount(); ++column)
        view_->setColumnWidth(
            column, settings->value(widthKey(column), defaultWidth(*view_, column)).toInt());

    // Planned widths add up to 745, and 745 + 50 = 795 stays below 800; only wider columns widen
    // the dialog. The height of 0 leaves the default 600. This comes before loadSizeSettings() so
    // that it cannot override a size set there.
    resize(kDefaultSize.expandedTo({view_->horizontalHeader()->length() + kWidthAroundColumns, 0}));
    loadSizeSettings(kSizeKey);
}

void QVUXTransformationGallery::saveSettings()
{
    const std::unique_ptr<QSettings> settings = QVUXSettingsMgr::getVUXSettings();
    for (int column = 0; column < model_->columnCount(); ++column)
        settings->setValue(widthKey(column), view_->columnWidth(column));
    saveSizeSettings(kSizeKey);
}

void QVUXTransformationGallery::showEvent(QShowEvent *event)
{
    QVUXDialog::showEvent(event);
    // The constructor chose the current row before the dialog had its final size, so centring it
    // waits until now.
    view_->scrollTo(view_->currentIndex(), QAbstractItemView::PositionAtCenter);
}
