/*
 * Shows a searchable table of formats in a dialog, with buttons for custom formats and a button
 * box that depends on the mode. Rows come from a source model, pass through a sorting and
 * filtering proxy and reach the view, whose current row is what the buttons, the help and accept()
 * work on. A change of the current row or a reset of the proxy runs updateButtonStates(), whose
 * three steps are virtual so that a subclass can apply rules of its own. Work on custom format
 * files goes to QVUXCustomFormatManager, and the formats are reloaded when an import or a deletion
 * reports success.
 */
#include "formatdialogs/formats/QVUXFormatGallery.h"

#include "formatdialogs/customformats/QVUXCustomFormatManager.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/formats/CustomFormats.h"
#include "platform/formats/FormatProperties.h"
#include "platform/formats/RemoteFormatManager.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/delegates/QVUXDelegate.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/QVUXMoreInformationDialog.h"
#include "platform/widgets/formats/FormatHelp.h"
#include "platform/widgets/models/QVUXRowSelectModel.h"
#include "platform/widgets/tables/QVUXTableView.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QUrlQuery>

using ui::param::model::FormatUtil;
using Model = QVUXFormatModel;

namespace {

// What these columns still show when the dialog is too narrow for all.
constexpr int kDescriptionCharacters = 30;
constexpr int kDatasetTypeCharacters = 12;

constexpr int kSearchCharacters = 24;

// The group starts without a parent and gets one when the constructor adds it to a layout of the
// dialog. The widgets, which were made as children of the dialog, move into the group with
// addWidget().
QGroupBox *createGroup(const QString &title, const QWidgetList &widgets)
{
    auto *group = new QGroupBox(title);
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(11, 0, 11, 11);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    return group;
}

/// Return is to pick the format, whichever button was clicked last.
QPushButton *createButton(const QString &text, QVUXFormatGallery *gallery,
                          void (QVUXFormatGallery::*slot)())
{
    auto *button = new QPushButton(text, gallery);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, gallery, slot);
    return button;
}

QString hubInformation(const QString &format)
{
    return ui::hub::RemoteFormatManager::instance()->format(format).information;
}

} // namespace

QVUXFormatGallery::QVUXFormatGallery(Mode mode, ButtonMode buttonMode, Options options,
                                     QWidget *parent, Qt::WindowFlags flags)
    : QVUXDialog(parent, flags)
    , mode_(mode)
    , buttonMode_(buttonMode)
    , options_(options)
    , proxy_(new QVUXRowSelectModel(this))
    , view_(new QVUXTableView("Gallery", this))
{
    view_->setAccessibleName(tr("Formats"));
    setWindowTitle(tr("VUX ") + title());
    // The model comes before the view, because arrangeColumns() hides, sizes and moves columns
    // that exist only once the proxy has a source.
    setUpModel();
    setUpView();

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->addWidget(view_);
    // The buttons have a row of their own, so that the gallery fits a narrow screen.
    auto *groupRow = new QHBoxLayout;
    layout->addLayout(groupRow);
    groupRow->addWidget(createSearchGroup(), 1);
    moreFormatsButton_ =
        createButton(tr("Add &More Formats..."), this, &QVUXFormatGallery::moreFormats);
    // Stays hidden unless updateButtons() finds a button mode other than CustomFormats.
    moreFormatsButton_->hide();
    groupRow->addWidget(moreFormatsButton_);
    groupRow->addWidget(createCustomFormatsGroup());
    auto *buttonRow = new QHBoxLayout;
    layout->addLayout(buttonRow);
    buttonRow->addStretch();
    buttonRow->addWidget(createButtonBox());
    resize(900, 500);
    setSizeGripEnabled(true);

    // Both calls use the groups and buttons created above, so they come last. During construction
    // virtual calls reach this class's own versions; an override in a subclass takes effect from
    // the next update on.
    updateButtons();
    updateButtonStates();
    filterEdit_->setFocus();
}

QString QVUXFormatGallery::title() const
{
    if (mode_ == Mode::Writers)
        return tr("Writer Gallery");
    return mode_ == Mode::Readers ? tr("Reader Gallery") : tr("Reader and Writer Gallery");
}

void QVUXFormatGallery::setUpModel()
{
    const Model::Kind kind = options_.testFlag(Option::ShowHiddenFormats)
                                 ? Model::Kind::GalleryWithHiddenFormats
                                 : Model::Kind::Gallery;
    proxy_->setSourceModel(Model::getFilteredFormatModel(
        mode_, kind, {FormatFilter::ListMode::Exclude, {"GUESS_FROM_EXTENSION"}}, this));
    proxy_->setSortCaseSensitivity(Qt::CaseInsensitive);
    proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    // With a key column of -1 the filter reads all columns, so a row stays when the search text
    // occurs in any one of them.
    proxy_->setFilterKeyColumn(-1);
    proxy_->setFilterRole(Model::FilterRole);
    proxy_->setSortRole(Model::SortRole);
}

void QVUXFormatGallery::setUpView()
{
    view_->setModel(proxy_);
    view_->setAlternatingRowColors(true);
    view_->setShowGrid(false);
    view_->setWordWrap(false);
    // Tab moves on to the next control instead of stepping through the cells.
    view_->setTabKeyNavigation(false);
    view_->verticalHeader()->hide();
    // The sort column is chosen first, because setSortingEnabled() sorts at once by the column and
    // order that the header holds.
    view_->sortByColumn(Model::LongNameColumn, Qt::AscendingOrder);
    view_->setSortingEnabled(true);
    view_->setScaleMode(QVUXTableView::ScaleMode::Proportional);
    view_->setResizeMode(QVUXTableView::ResizeMode::FitToView);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setItemDelegate(new QVUXDelegate(view_));
    arrangeColumns();

    // setModel() gives the view a new selection model, so this connection has to follow it. It
    // survives setFormatModel(), which changes the proxy's source but not the view's model.
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &QVUXFormatGallery::updateButtonStates);
    // A reset takes the current row away without a word.
    connect(proxy_, &QAbstractItemModel::modelReset, this, &QVUXFormatGallery::updateButtonStates);
    // A gallery of both kinds has no OK button, so a double click does not accept there either.
    if (mode_ != Mode::ReadersAndWriters)
        connect(view_, &QAbstractItemView::doubleClicked, this, &QVUXFormatGallery::accept);
}

// Runs at construction and again for each new source model, so it must give the same layout from
// whatever state the header is in.
void QVUXFormatGallery::arrangeColumns()
{
    view_->hideColumn(Model::FamilyColumn);
    view_->resizeColumnsToContents();
    // The minimum widths grow with the font: at an average character width of 7 pixels, 30
    // characters keep 210 pixels for the description.
    view_->setMinimumColumnSize(Model::LongNameColumn,
                                kDescriptionCharacters * fontMetrics().averageCharWidth());
    view_->setMinimumColumnSize(Model::DatasetTypeColumn,
                                kDatasetTypeCharacters * fontMetrics().averageCharWidth());
    for (const int column : {Model::ReadColumn, Model::WriteColumn})
        view_->setColumnHidden(column, options_.testFlag(Option::HideReadWriteColumns));

    const QList<int> leading{Model::LongNameColumn, Model::ShortNameColumn, Model::ExtensionsColumn,
                             Model::DatasetTypeColumn};
    view_->setResizableColumns(leading, Model::LongNameColumn);
    QHeaderView *header = view_->horizontalHeader();
    // The list holds logical columns, while moveSection() wants visual positions, hence the lookup
    // in each pass. If DatasetTypeColumn stands at visual position 5, the last pass moves it from
    // 5 to 3. Working from left to right matters: a move shifts only the sections between the two
    // positions, so columns already placed stay put.
    for (int position = 0; position < leading.size(); ++position)
        header->moveSection(header->visualIndex(leading[position]), position);
}

QWidget *QVUXFormatGallery::createSearchGroup()
{
    filterEdit_ = new QVUXLineEdit("Filter", this);
    filterEdit_->setAccessibleName(tr("Search"));
    filterEdit_->setMinimumWidth(kSearchCharacters * fontMetrics().averageCharWidth());
    // textEdited reports typing but not setText(), so a text set by code would not filter the
    // rows. The text is matched literally, not as a pattern.
    connect(filterEdit_, &QLineEdit::textEdited, proxy_,
            &QSortFilterProxyModel::setFilterFixedString);
    return searchGroup_ = createGroup(tr("Search"), {filterEdit_});
}

QWidget *QVUXFormatGallery::createCustomFormatsGroup()
{
    // These buttons are kept in fields because their state changes later. The import button needs
    // none, as it is only ever enabled or disabled together with its group.
    newButton_ = createButton(tr("&New..."), this, &QVUXFormatGallery::createCustomFormat);
    QPushButton *importButton =
        createButton(tr("&Import..."), this, &QVUXFormatGallery::loadCustomFormat);
    editButton_ = createButton(tr("&Edit"), this, &QVUXFormatGallery::editCustomFormat);
    deleteButton_ = createButton(tr("&Delete..."), this, &QVUXFormatGallery::deleteCustomFormat);
    return customFormatsGroup_ = createGroup(
               tr("Custom Formats"), {newButton_, importButton, editButton_, deleteButton_});
}

QWidget *QVUXFormatGallery::createButtonBox()
{
    using Box = QDialogButtonBox;
    auto *box = new Box(mode_ == Mode::ReadersAndWriters ? Box::Help | Box::Close
                                                         : Box::Ok | Box::Cancel | Box::Help,
                        this);
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // Null in a gallery of both kinds, which has Close instead of OK; setButtonState() accepts
    // that.
    okButton_ = box->button(Box::Ok);
    detailsButton_ = box->button(Box::Help);
    // Only the label changes. The button keeps its help role, so a click still arrives as
    // helpRequested.
    detailsButton_->setText(tr("Details..."));
    connect(box, &Box::accepted, this, &QVUXFormatGallery::accept);
    connect(box, &Box::rejected, this, &QVUXFormatGallery::reject);
    connect(box, &Box::helpRequested, this, &QVUXFormatGallery::showCurrentHelp);
    return box;
}

QString QVUXFormatGallery::selectedFormatName() const
{
    return text(view_->currentIndex(), Model::ShortNameColumn);
}

QString QVUXFormatGallery::selectedFormatDesc() const
{
    return text(view_->currentIndex(), Model::LongNameColumn);
}

QStringList QVUXFormatGallery::getValidFormats() const
{
    QStringList formats;
    for (int row = 0; row < proxy_->rowCount(); ++row)
        formats << text(row, Model::ShortNameColumn);
    return formats;
}

QString QVUXFormatGallery::text(const QModelIndex &index, int column) const
{
    // An invalid index has an invalid sibling, whose data converts to an empty string; this is how
    // the selected name comes out empty without a current row. The lookup goes through the index's
    // own model, so indexes of the proxy and of its source both work.
    return index.siblingAtColumn(column).data().toString();
}

QString QVUXFormatGallery::text(int row, int column) const
{
    // The row counts in the proxy, that is, among the rows that pass the filter and in their
    // sorted order.
    return proxy_->index(row, column).data().toString();
}

QVariant QVUXFormatGallery::data(const QModelIndex &index, int role) const
{
    return index.siblingAtColumn(0).data(role);
}

FormatUtil::HelpContentType QVUXFormatGallery::helpContent() const
{
    using Type = FormatUtil::HelpContentType;
    if (mode_ == Mode::Readers)
        return Type::ReaderOverview;
    return mode_ == Mode::Writers ? Type::WriterOverview : Type::Overview;
}

void QVUXFormatGallery::setFormatModel(QAbstractItemModel *model)
{
    // The proxy merely points at the model, so the caller has to keep it alive for as long as its
    // rows are to be shown. The swap resets the proxy, which also refreshes the buttons.
    proxy_->setSourceModel(model);
    arrangeColumns();
}

void QVUXFormatGallery::setButtonMode(ButtonMode buttonMode)
{
    buttonMode_ = buttonMode;
    updateButtons();
}

void QVUXFormatGallery::updateButtons()
{
    if (buttonMode_ == ButtonMode::CustomFormats)
        return;
    customFormatsGroup_->setEnabled(false);
    customFormatsGroup_->hide();
    moreFormatsButton_->show();
}

void QVUXFormatGallery::setButtonState(QAbstractButton *button, bool enabled, const QString &reason)
{
    if (!button)
        return;
    button->setEnabled(enabled);
    // An enabled button loses its tool tip, so that an earlier reason does not linger.
    button->setToolTip(enabled ? QString() : reason);
}

void QVUXFormatGallery::updateButtonStates()
{
    updateOkButtonState();
    updateDetailsButtonState();
    updateCustomFormatButtonStates();
}

void QVUXFormatGallery::updateOkButtonState()
{
    setButtonState(okButton_, view_->currentIndex().isValid(), tr("A format must be selected"));
}

void QVUXFormatGallery::updateDetailsButtonState()
{
    const QString format = selectedFormatName();
    // Makes the same choice between hub text and ordinary help as showCurrentHelp(), so the two
    // must change together. Otherwise the button could be enabled with nothing to show.
    const bool hasDetails = FormatUtil::instance()->isVUXStoreFormat(format)
                                ? !hubInformation(format).isEmpty()
                                : formatHasHelp(format, helpContent());
    setButtonState(detailsButton_, hasDetails, tr("A format must be selected"));
}

void QVUXFormatGallery::updateCustomFormatButtonStates()
{
    // Edit and Delete act on the current row's file, so they need a format that isUserVXS()
    // accepts. New and Import do not depend on the row.
    for (QAbstractButton *button : {editButton_, deleteButton_})
        setButtonState(button, FormatUtil::instance()->isUserVXS(selectedFormatName()),
                       tr("A custom format must be selected"));
}

bool QVUXFormatGallery::checkUsable(const QModelIndex &index)
{
    const QString format = text(index, Model::ShortNameColumn);
    // The option skips the error lookup altogether. Otherwise errors are looked up for one
    // direction, and only the Writers mode asks for writing; a gallery of both kinds is checked as
    // for reading.
    if (options_.testFlag(Option::AcceptFormatsWithErrors)
        || FormatUtil::instance()
               ->errorMessages(format, formatDirection(mode_ != Mode::Writers))
               .isEmpty())
        return true;

    // The tool tip that the model gives for this index doubles as the explanation in the message
    // box.
    const QString reason = index.data(Qt::ToolTipRole).toString();
    if (!reason.isEmpty()) {
        QVUXMessageBox::showError(
            this, tr("Unable to use format '%0'.").arg(text(index, Model::LongNameColumn)), reason,
            tr("Format Unavailable"));
    }
    return false;
}

void QVUXFormatGallery::accept()
{
    // A refused format leaves the dialog open and is not recorded as recent.
    if (!checkUsable(view_->currentIndex()))
        return;
    // Recorded before the dialog closes, under the keys that
    // QVUXParameterFormatPick::updateRecentList() reads, so a picker that rebuilds its list after
    // exec() finds the new entry.
    if (mode_ == Mode::Readers)
        setVUXRecent(QVUXCore::kRecentSrcFormatsRegKey, selectedFormatName());
    else if (mode_ == Mode::Writers)
        setVUXRecent(QVUXCore::kRecentDestFormatsRegKey, selectedFormatName());
    QVUXDialog::accept();
}

void QVUXFormatGallery::showCurrentHelp()
{
    const QString format = selectedFormatName();
    if (!FormatUtil::instance()->isVUXStoreFormat(format)) {
        showFormatHelp(format, helpContent(), this);
    } else if (!hubInformation(format).isEmpty()) {
        // exec() runs a nested event loop, in which the gallery can be destroyed and take this
        // child dialog with it. The QPointer is then null, and the delete below does nothing.
        const QPointer dialog = new QVUXMoreInformationDialog(this);
        dialog->setWindowTitle(selectedFormatDesc());
        dialog->setContent(hubInformation(format));
        dialog->exec();
        delete dialog;
    }
}

void QVUXFormatGallery::setAllowNewFormatCreation(bool allow)
{
    // Affects New alone; the other custom format buttons keep their state.
    newButton_->setEnabled(allow);
}

void QVUXFormatGallery::createCustomFormat()
{
    QVUXCustomFormatManager::instance()->createCustomFormat(window());
}

void QVUXFormatGallery::editCustomFormat()
{
    const QString format = selectedFormatName();
    QVUXCustomFormatManager::instance()->editCustomFormat(
        format, ui::param::model::getFormatProperty(format, kCustomFormatFileKey), window());
}

void QVUXFormatGallery::loadCustomFormat()
{
    if (QVUXCustomFormatManager::instance()->importCustomFormats(window()))
        Model::updateFormats();
}

void QVUXFormatGallery::deleteCustomFormat()
{
    const QString format = selectedFormatName();
    // The manager needs the file as well as the name, and the file is found as a property of the
    // format, so it is looked up while the format still exists.
    const QString file = ui::param::model::getFormatProperty(format, kCustomFormatFileKey);
    if (QVUXCustomFormatManager::instance()->removeCustomFormat(format, selectedFormatDesc(), file,
                                                                window()))
        Model::updateFormats();
}

void QVUXFormatGallery::moreFormats()
{
    QUrl page = QVUXSettingsMgr::webAddress(QVUXSettingsMgr::WebAddress::Home);
    page.setPath("/vuxredirect/index.php");
    // The keyword is the file name of the running program in lower case: a program file called
    // Prompter.exe gives keyword=prompter.exe.
    page.setQuery(QUrlQuery{
        {"keyword", QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLower()}});
    QDesktopServices::openUrl(page);
}
