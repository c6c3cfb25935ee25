/*
 * Builds a dialog for browsing a web file system and controls when its contents are loaded,
 * dropped and accepted. The first show with a valid query form sets up the service's module and
 * opens the root, and a later change to the form starts over in the same way after a short delay.
 * Rows belong to the folder cache and are only lent to the list model, so they are taken out of
 * the model before they are deleted. A tree parameter gets path buttons and folder navigation, any
 * other a flat list with a text filter. The OK button depends on both the selection and the query
 * form.
 */
#include "connections/browser/QVUXWebSelectBrowserDlg.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryView.h"
#include "paramwidgets/paths/WebFileSystems.h"
#include "platform/connections/browser/QVUXPythonModule.h"
#include "platform/core/Passwords.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/core/Qapt.h"
#include "platform/formats/FormatUtil.h"
#include "platform/paramdef/settings/ChoiceSettings.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "util/FormatGuessing.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalMapper>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

using namespace ui::param;
using Kind = def::DynamicObjectBrowserSettings::SelectableKind;

const QString QVUXWebSelectBrowserDlg::kSearchResults = QStringLiteral("Search Results");

namespace {

// The KindRole text that marks a folder row. The sorting and the validator compare against it, and
// keyPressEvent spells out the same text, so the two must stay alike.
const QString kContainer = QStringLiteral("Container");
constexpr int kQueryDelayMs = 750;
constexpr int kSearchDelayMs = 250;
constexpr int kFilterDelayMs = 100;

void addSpacer(QBoxLayout *layout)
{
    layout->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

} // namespace

WebBrowserButton::WebBrowserButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    if (text.isEmpty()) {
        setIcon(QVUXResourceManager::getIcon(":images/homepage.png"));
        // The home button has only an icon, so assistive tools need this name to announce it.
        setAccessibleName(tr("Home"));
    }
}

// A folder counts as less than a file whatever their names, so in ascending order a folder "z"
// precedes a file "a". The names decide only between two rows of the same kind. A descending sort
// would put the folders last.
bool QVUXWebBrowserProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const bool leftContainer =
        left.data(QVUXWebSelectBrowserDlg::KindRole).toString() == kContainer;
    const bool rightContainer =
        right.data(QVUXWebSelectBrowserDlg::KindRole).toString() == kContainer;
    if (leftContainer != rightContainer)
        return leftContainer;
    return QVUXNaturalSortProxyModel::lessThan(left, right);
}

ItemSelectValidator::ItemSelectValidator(QAbstractItemView *view,
                                         const def::DynamicObjectBrowserSettings *settings)
    : view_(view)
    , settings_(settings)
{}

// Judges the view's current selection against the kinds the parameter accepts. It runs on each
// selection change and each time the dialog is shown.
void ItemSelectValidator::validate()
{
    const auto kinds = settings_->selectableKinds;
    const bool files = kinds.testFlag(Kind::File);
    const bool folders = kinds.testFlag(Kind::Folder);
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        // An empty selection is refused if only files may be chosen, or if ExplicitSelection is
        // set. With Folder alone, or File and Folder together, it passes unless ExplicitSelection
        // is set.
        if (kinds.testFlag(Kind::ExplicitSelection) || (files && !folders))
            setVerdict(false, tr("Please select a file."));
        else
            setVerdict(true);
        return;
    }
    if (files && folders) {
        setVerdict(true);
        return;
    }
    // From here at most one of the two flags is set, and the first row that does not fit settles
    // the verdict. With Folder set, a file among three folders is enough to refuse them all. With
    // Folder unset, a folder is what gets refused.
    for (const QModelIndex &index : selected) {
        const bool container =
            index.data(QVUXWebSelectBrowserDlg::KindRole).toString() == kContainer;
        if (folders && !container) {
            setVerdict(false, tr("Please select a folder."));
            return;
        }
        if (!folders && container) {
            setVerdict(false, tr("Please select a file."));
            return;
        }
    }
    setVerdict(true);
}

// The configuration is copied, but the parameter and the entries of queryParameters remain the
// caller's objects. The parameter is used throughout the dialog's life and must outlive it. Both
// members are set before setupUi, which reads them.
QVUXWebSelectBrowserDlg::QVUXWebSelectBrowserDlg(model::Parameter *parameter,
                                                 const WebSelectParameterConfig &config,
                                                 QWidget *parent)
    : QVUXDialog(parent)
    , parameter_(parameter)
    , config_(config)
{
    setupUi();
}

QVUXWebSelectBrowserDlg::~QVUXWebSelectBrowserDlg()
{
    // The module is held by a shared pointer and may live on after the dialog, so its signals to
    // this object are cut before the teardown goes further.
    if (module_)
        disconnect(module_.get(), nullptr, this, nullptr);
    clearBrowserView();
    emptyItemDict();
}

// Returns a reference, and createButtons hands its address to the validator, so the parameter's
// definition must stay in place while the dialog exists.
const def::DynamicObjectBrowserSettings &QVUXWebSelectBrowserDlg::settings() const
{
    return parameter_->definition().choiceSettings.dynamicObjectBrowserSettings();
}

// This one test separates the two forms of the dialog: path buttons, entering folders and the file
// type box for a tree, the text filter for anything else.
bool QVUXWebSelectBrowserDlg::treeSettings() const
{
    return std::holds_alternative<def::TreeSettings>(parameter_->definition().settings);
}

bool QVUXWebSelectBrowserDlg::formValid() const
{
    return queryView_->valid(true, nullptr);
}

// The order of the calls matters. createButtons needs the query view and the list view,
// layOutBrowser places widgets that the earlier steps have made and checks whether a search box
// exists, and orderTabs links them all at the end.
void QVUXWebSelectBrowserDlg::setupUi()
{
    setFocusPolicy(Qt::StrongFocus);
    setHelpContext("lmh_web_file_system_browser");
    auto *mainLayout = new QVBoxLayout(this);
    createQueryView(mainLayout);

    const bool useCaption = settings().useCaptionAsNoun;
    // The noun comes from the configuration unless the settings ask for the caption. A caption
    // "Input Folder" gives a title starting "Select Input Folder From", and an empty one falls
    // back to "Item".
    QString noun = config_.itemNoun;
    if (useCaption)
        noun = parameter_->captionNoColon().isEmpty() ? tr("Item") : parameter_->captionNoColon();
    setWindowTitle(tr("Select %1 From %2").arg(noun, getServiceDisplayName()));
    setMinimumWidth(550);

    createList();
    setupFilter();
    createSearch();
    createIndicators();
    createFilterCombo();
    layOutBrowser(mainLayout);
    createButtons(mainLayout);
    orderTabs();
}

void QVUXWebSelectBrowserDlg::createQueryView(QLayout *mainLayout)
{
    // A parameter without a query is allowed: the form then gets no UI context and is not
    // connected to another query.
    form_ = std::make_unique<model::Form>(parameter_->query() ? parameter_->query()->uiContext()
                                                              : nullptr);
    for (model::Parameter *linked : config_.queryParameters)
        form_->addParameter(*linked);
    if (parameter_->query())
        form_->connectQueries(*parameter_->query());
    queryView_ = new QVUXQueryView(*form_, this);

    // Each change restarts this single-shot timer, so typing five characters 200 ms apart causes
    // one reload, 750 ms after the last, instead of five requests.
    auto *queryTimer = new QTimer(queryView_);
    queryTimer->setSingleShot(true);
    queryTimer->setInterval(kQueryDelayMs);
    connect(queryView_, &QVUXQueryView::parameterChanged, queryTimer, qOverload<>(&QTimer::start));
    connect(queryTimer, &QTimer::timeout, this, [this] { onQueryParameterChanged(true); });

    auto *group = new QGroupBox(tr("Authentication"), this);
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(queryView_);
    // Without linked parameters only the frame is hidden. The empty query view must still exist,
    // because formValid, getParamVal and createButtons use it unchecked.
    group->setVisible(!form_->parameters().isEmpty());
    mainLayout->addWidget(group);
}

void QVUXWebSelectBrowserDlg::createList()
{
    pathMapper_ = new QSignalMapper(this);
    // The lambda leaves the second argument at its default, so a path button does not ask for a
    // refetch as the reload button does.
    connect(pathMapper_, &QSignalMapper::mappedString, this,
            [this](const QString &id) { pathButtonClicked(id); });
    pathLayout_ = new QHBoxLayout;
    pathRow_ = new QHBoxLayout;
    if (treeSettings()) {
        // Empty text makes this the home button, and its empty id stands for the root, as it does
        // in currentContainerID.
        addContainerButton({}, {});
        addSpacer(pathLayout_);
        pathRow_->addLayout(pathLayout_, 1);
    }

    itemModel_ = new QStandardItemModel(this);
    proxyModel_ = new QVUXWebBrowserProxyModel(this);
    proxyModel_->setSourceModel(itemModel_);
    proxyModel_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxyModel_->setSortCaseSensitivity(Qt::CaseInsensitive);
    // A QSortFilterProxyModel without a sort column keeps the source order, so lessThan has no
    // effect until this call.
    proxyModel_->sort(0, Qt::AscendingOrder);
    listView_ = new QListView(this);
    listView_->setObjectName("RetrievedObjects");
    listView_->setModel(proxyModel_);
    listView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listView_->setSelectionMode(settings().multiSelect ? QAbstractItemView::ExtendedSelection
                                                       : QAbstractItemView::SingleSelection);
    connect(listView_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &QVUXWebSelectBrowserDlg::onScrolled);
    if (treeSettings())
        connect(listView_, &QListView::doubleClicked, this,
                &QVUXWebSelectBrowserDlg::onItemDoubleClicked);
}

// The filter box is created for both forms of the dialog, and layOutBrowser hides it for a tree.
// Its timer restarts on each edit, so keys pressed 60 ms apart lead to one filter pass, 100 ms
// after the last.
void QVUXWebSelectBrowserDlg::setupFilter()
{
    filterEdit_ = new QVUXLineEdit("ItemFilter", this);
    filterEdit_->setMinimumWidth(200);
    filterEdit_->setDefaultText(tr("Filter"));
    filterEdit_->setClearButtonEnabled(true);
    filterEdit_->setAccessibleName(tr("Filter"));
    filterTimer_ = new QTimer(this);
    filterTimer_->setSingleShot(true);
    filterTimer_->setInterval(kFilterDelayMs);
    connect(filterEdit_, &QLineEdit::textChanged, filterTimer_, qOverload<>(&QTimer::start));
    connect(filterTimer_, &QTimer::timeout, this, &QVUXWebSelectBrowserDlg::doFilter);
}

void QVUXWebSelectBrowserDlg::createSearch()
{
    searchRow_ = new QHBoxLayout;
    // Without search, searchEdit_ stays null, and layOutBrowser and orderTabs rely on that to
    // leave the search out.
    if (!settings().searchable)
        return;
    searchEdit_ = new QVUXLineEdit("searchQuery", this);
    searchEdit_->setDefaultText(tr("Search for files on %1").arg(getServiceDisplayName()));
    searchEdit_->setAccessibleName(tr("Search"));
    searchEdit_->setClearButtonEnabled(true);
    searchRow_->addWidget(searchEdit_);
    auto *searchTimer = new QTimer(this);
    searchTimer->setSingleShot(true);
    searchTimer->setInterval(kSearchDelayMs);
    connect(searchEdit_, &QLineEdit::textChanged, searchTimer, qOverload<>(&QTimer::start));
    connect(searchTimer, &QTimer::timeout, this, &QVUXWebSelectBrowserDlg::searchChanged);
}

void QVUXWebSelectBrowserDlg::createIndicators()
{
    // An indeterminate bar stands for the busy image.
    auto *busy = new QProgressBar(this);
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(48, 12);
    busy->setAccessibleName(tr("Loading"));
    loadingLabel_ = new QLabel(this);
    loadingLabel_->setObjectName("Loading");
    auto *busyLayout = new QHBoxLayout(loadingLabel_);
    // The label is fixed to the bar's own size, so default margins would leave the bar too little
    // room. Showing or hiding the label takes the bar with it.
    busyLayout->setContentsMargins(0, 0, 0, 0);
    busyLayout->addWidget(busy);
    loadingLabel_->setFixedSize(busy->size());
    loadingLabel_->hide();

    errorIcon_ = new QLabel(this);
    const QPixmap exclamation = QVUXResourceManager::getIcon(":/images/exclamation.png").pixmap(16);
    errorIcon_->setPixmap(exclamation);
    errorIcon_->setFixedSize(exclamation.size());
    errorIcon_->hide();
    errorLabel_ = new QLabel(tr("Failed to load contents"), this);
    errorLabel_->hide();

    reloadButton_ = new QToolButton(this);
    reloadButton_->setObjectName("browserReload");
    reloadButton_->setIcon(QVUXResourceManager::getIcon(":/images/reload_small.png"));
    reloadButton_->setToolTip(tr("Refresh contents of current folder (F5)"));
    reloadButton_->setAccessibleName(tr("Refresh"));
    // The folder is looked up at the click, not when the button is made, so the reload applies to
    // whichever folder is open by then. At the root the id is empty.
    connect(reloadButton_, &QToolButton::clicked, this,
            [this] { pathButtonClicked(currentContainerID(), true); });

    fetchPageButton_ = new QToolButton(this);
    fetchPageButton_->setObjectName("browserFetchPage");
    fetchPageButton_->setIcon(QVUXResourceManager::getIcon(":/images/fetch_next.png"));
    fetchPageButton_->setToolTip(tr("Contents are paged. Click to load the next page."));
    fetchPageButton_->setAccessibleName(tr("Next page"));
    fetchPageButton_->hide();
    connect(fetchPageButton_, &QToolButton::clicked, this, &QVUXWebSelectBrowserDlg::fetchNextPage);
}

void QVUXWebSelectBrowserDlg::createFilterCombo()
{
    filterCombo_ = new QComboBox(this);
    filterCombo_->setObjectName("filterBox");
    filterCombo_->setAccessibleName(tr("File types"));
    // The patterns travel as the entry's data in one string: "*.csv" and "*.txt" are stored as
    // "*.csv;*.txt".
    for (const QVUXFileFilter &filter : config_.filters)
        filterCombo_->addItem(filter.description, filter.patterns.join(';'));
    // The last filter is preselected, and before the signal is connected, so filterChanged does
    // not run while the dialog is still being built. With no filters the index is -1, which
    // selects nothing.
    filterCombo_->setCurrentIndex(filterCombo_->count() - 1);
    connect(filterCombo_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QVUXWebSelectBrowserDlg::filterChanged);
}

void QVUXWebSelectBrowserDlg::layOutBrowser(QLayout *mainLayout)
{
    auto *browserGroup = new QGroupBox(parameter_->captionNoColon(), this);
    auto *browserLayout = new QVBoxLayout(browserGroup);
    if (treeSettings())
        browserLayout->addLayout(pathRow_);

    auto *errorRow = new QHBoxLayout;
    errorRow->addWidget(errorIcon_);
    errorRow->addWidget(errorLabel_);
    errorRow->addStretch(1);
    bottomRow_ = new QHBoxLayout;
    bottomRow_->setSpacing(6);
    bottomRow_->addLayout(errorRow, 1);
    // A tree has the paging and reload buttons beside the path and keeps the file type box below
    // the list. A flat list has no path row, so the buttons move below it, next to the text
    // filter.
    if (treeSettings()) {
        pathRow_->addWidget(fetchPageButton_, 0, Qt::AlignRight);
        pathRow_->addWidget(reloadButton_, 0, Qt::AlignRight);
        filterEdit_->hide();
    } else {
        bottomRow_->addWidget(fetchPageButton_, 0, Qt::AlignRight);
        bottomRow_->addWidget(reloadButton_, 0, Qt::AlignRight);
        bottomRow_->addWidget(filterEdit_);
        filterCombo_->hide();
    }
    // The busy indicator sits beside the search box if there is one, otherwise in the bottom row.
    // The search row joins the layout only in the first case.
    if (searchEdit_) {
        searchRow_->addWidget(loadingLabel_);
        browserLayout->addLayout(searchRow_);
    } else {
        bottomRow_->addWidget(loadingLabel_, 1);
    }
    bottomRow_->addWidget(filterCombo_, 2);
    browserLayout->addWidget(listView_, 1);
    browserLayout->addLayout(bottomRow_);
    // The cast is unchecked, so callers must pass a box layout; setupUi passes a QVBoxLayout. The
    // stretch of 1 gives the browser the spare height.
    static_cast<QBoxLayout *>(mainLayout)->addWidget(browserGroup, 1);
}

void QVUXWebSelectBrowserDlg::createButtons(QBoxLayout *mainLayout)
{
    buttonBox_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *row = new QHBoxLayout;
    addHelpButton(row);
    row->addSpacing(15);
    row->addStretch(1);
    row->addWidget(buttonBox_);
    mainLayout->addLayout(row);
    connect(buttonBox_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The selection's validator and the query form's validator are combined, and the OK button
    // follows the combined verdict.
    auto *fields = new model::ValidateFields(this);
    itemValidator_ = new ItemSelectValidator(listView_, &settings());
    itemValidator_->setParent(this);
    fields->add(itemValidator_);
    fields->add(queryView_->validator());
    QVUXEnableWhenValid(buttonBox_->button(QDialogButtonBox::Ok), fields);
    // The view has a selection model only once createList has set its model. Setting another model
    // later would replace the selection model and leave this connection on the old one.
    connect(listView_->selectionModel(), &QItemSelectionModel::selectionChanged, itemValidator_,
            &ItemSelectValidator::validate);
}

// Reads the browser's own form, not the caller's. An unknown name gives an empty string.
QString QVUXWebSelectBrowserDlg::getParamVal(const QString &name) const
{
    const QVUXParameter *widget = queryView_->parameterNamed(name);
    return widget ? widget->parameter()->value() : QString();
}

// An unknown name is ignored. The value is set on the parameter first, since the widget then
// refreshes itself from it.
void QVUXWebSelectBrowserDlg::setParamVal(const QString &name, const QString &value)
{
    if (QVUXParameter *widget = queryView_->parameterNamed(name)) {
        widget->parameter()->setValue(value);
        widget->updateFromParameter();
    }
}

void QVUXWebSelectBrowserDlg::showEvent(QShowEvent *event)
{
    QVUXDialog::showEvent(event);
    // Only the first show loads contents, so a dialog opened again keeps its list. exec clears the
    // flag when the next show has to load anew. With an invalid form nothing is requested and the
    // error icon appears instead.
    if (!shownOnce_) {
        shownOnce_ = true;
        if (formValid()) {
            onQueryParameterChanged(true);
        } else {
            errorIcon_->show();
            errorIcon_->setToolTip(tr("Failed to load contents."));
        }
    }
    // Run on each show, because the OK button needs a verdict even if no selection change has
    // occurred yet.
    itemValidator_->validate();
}

int QVUXWebSelectBrowserDlg::exec()
{
    // The dialog may be deleted while its event loop runs, for instance along with its parent. The
    // guarded pointer then turns null, and the method returns without touching a member.
    QPointer<QVUXWebSelectBrowserDlg> self(this);
    const int result = QVUXDialog::exec();
    if (!self)
        return result;
    // Nothing is fetched for a cancelled browser: showing it again loads the root afresh.
    if (resetPending_ && result == QDialog::Rejected) {
        // Passing false empties the list, and with a valid form the cache too, but starts no
        // module. Clearing shownOnce_ afterwards is what makes the next showEvent load.
        onQueryParameterChanged(false);
        shownOnce_ = false;
        resetPending_ = false;
    }
    return result;
}

// A browser with a selection is left as it is. Otherwise the list and the next-page marks go at
// once, while the cached rows stay until exec sees the pending flag after a cancelled run.
void QVUXWebSelectBrowserDlg::resetBrowser()
{
    if (!listView_->selectionModel()->selectedIndexes().isEmpty())
        return;
    clearBrowserView();
    folders_.forgetNextPages();
    fetchPageButton_->hide();
    resetPending_ = true;
}

// Starts browsing over after the query form has changed. The list is emptied even if the new
// values are invalid, so contents fetched with the old values do not stay on show.
void QVUXWebSelectBrowserDlg::onQueryParameterChanged(bool execModule)
{
    clearBrowserView();
    folders_.forgetNextPages();
    fetchPageButton_->hide();
    if (!formValid())
        return;
    // The cached rows came from the earlier parameter values, so they are deleted before anything
    // is requested with the new ones.
    emptyItemDict();
    if (!execModule)
        return;
    initializeModule();
    // If the setup left no module, nothing is requested and the list stays empty. Otherwise the
    // empty id opens the root, and true asks for a refetch.
    if (module_)
        pathButtonClicked({}, true);
}

// Takes rows out instead of calling clear or removeRows, which would delete items that the folder
// cache still points to.
void QVUXWebSelectBrowserDlg::clearBrowserView()
{
    while (itemModel_->rowCount() > 0)
        itemModel_->takeRow(0);
}

// The rows must leave the model before they are deleted, as the model would otherwise still hold
// them.
void QVUXWebSelectBrowserDlg::emptyItemDict()
{
    clearBrowserView();
    qDeleteAll(folders_.takeAllRows());
}

void QVUXWebSelectBrowserDlg::dropRows(const QString &id)
{
    const QList<QStandardItem *> rows = folders_.takeRows(id);
    for (QStandardItem *row : rows) {
        // A cached row that is not on show has no model and needs only deleting. The position is
        // asked for each time because removals shift the rest: after row 0 is taken, the former
        // row 1 is at 0.
        if (row->model())
            itemModel_->takeRow(row->row());
    }
    qDeleteAll(rows);
}

// An empty path means the root, whose id is the empty string.
QString QVUXWebSelectBrowserDlg::currentContainerID() const
{
    return path_.isEmpty() ? QString() : path_.constLast().id;
}

QString QVUXWebSelectBrowserDlg::currentContainerName() const
{
    return path_.isEmpty() ? QString() : path_.constLast().name;
}

bool QVUXWebSelectBrowserDlg::isCurrentContainer(const QString &id) const
{
    return currentContainerID() == id;
}

QString QVUXWebSelectBrowserDlg::getServiceDisplayName() const
{
    return webFileSystemDisplayName(settings().serviceName);
}

// The service name stands in for a missing module name. Spaces are removed and the rest is put in
// lower case, so "My Files" becomes "myfiles". remove changes a string in place, hence the copy of
// the constant.
QString QVUXWebSelectBrowserDlg::moduleName() const
{
    const QString name =
        settings().moduleName.isEmpty() ? settings().serviceName : settings().moduleName;
    return QString(name).remove(' ').toLower();
}

void QVUXWebSelectBrowserDlg::keyPressEvent(QKeyEvent *event)
{
    // F5 does what the reload button does, and the event then still goes on to the base class.
    if (event->key() == Qt::Key_F5)
        pathButtonClicked(currentContainerID(), true);
    // Return on a folder enters it, as a double-click does; on anything else it is the dialog's.
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QModelIndex current = listView_->currentIndex();
    // The list must have the focus, so Return in the search or filter box is not taken for
    // entering the folder that happens to be current. The early return keeps the key from also
    // pressing the dialog's default button.
    if (isReturn && treeSettings() && listView_->hasFocus() && current.isValid()
        && current.data(KindRole).toString() == QLatin1String("Container")) {
        onItemDoubleClicked(current);
        return;
    }
    QVUXDialog::keyPressEvent(event);
}

void QVUXWebSelectBrowserDlg::orderTabs()
{
    // The order in which the dialog draws them: the path, the search, the list, what is below.
    QList<QWidget *> chain;
    // The spacer in the path layout has no widget and is skipped. The buttons are read as they are
    // now, so the order has to be set again after the path changes.
    for (int i = 0; i < pathLayout_->count(); ++i) {
        if (QWidget *button = pathLayout_->itemAt(i)->widget())
            chain << button;
    }
    chain << fetchPageButton_ << reloadButton_;
    if (searchEdit_)
        chain << searchEdit_;
    chain << listView_ << filterEdit_ << filterCombo_;
    // setTabOrder links two widgets at a time, so a chain A, B, C takes the calls A to B and B to
    // C. Hidden widgets may stay in the chain, since Qt passes over them.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

// A list with no scroll bar cannot be scrolled to ask for more, so a window that grows has to
// request the next page itself.
void QVUXWebSelectBrowserDlg::resizeEvent(QResizeEvent *event)
{
    QVUXDialog::resizeEvent(event);
    if (!shownOnce_ || listView_->verticalScrollBar()->isVisible())
        return;
    const int size = calculatePageSize();
    if (size > pageSize_)
        fetchNextPage();
    // Stored after shrinking as well: going from 30 to 20 fetches nothing, but growing back to 30
    // then counts as growth and fetches again.
    pageSize_ = size;
}
