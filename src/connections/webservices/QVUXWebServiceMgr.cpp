/*
 * Builds the dialog's widgets, fills the list of services and keeps the Save button in step with
 * the edits. An edit of the name passes through the name validator and then marks the current pane
 * modified, while an edit in a pane arrives through its modificationChanged signal. Both paths end
 * in updateSaveButton, which needs a good verdict from each side. The constructor builds the
 * widgets first, since filling the menu and the list and selecting a row all use them.
 */
#include "connections/webservices/QVUXWebServiceMgr.h"

#include "connections/webservices/QVUXBasicServiceView.h"
#include "connections/webservices/QVUXOAuth1ServiceView.h"
#include "connections/webservices/QVUXOAuth2ServiceView.h"
#include "connections/webservices/QVUXTokenServiceView.h"
#include "connections/webservices/WebServiceMgrSupport.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/widgets/Cursors.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/controls/QVUXToolButton.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr char kHelpContext[] = "lmh_options_web_services";
constexpr int kIconSize = 32;

QVUXNamedConnectionMgr &manager()
{
    return *QVUXNamedConnectionMgr::instance();
}

// The area takes ownership of the content and, being resizable, stretches it to its own width,
// which lets a label with word wrap break its lines at the visible edge.
QScrollArea *scrolling(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

} // namespace

// The current item's own name passes before the search, so that a service under edit does not
// count as its own duplicate. The comparison is exact: with "Mail" and "News" in the list and
// "Mail" current, "Mail" and "news" pass and "News" is refused. Without a list every name passes.
bool QVUXValidateWebServiceName::operator()(const QString &name, QString &message) const
{
    lastResult_ = true;
    if (const QListWidgetItem *current = list_ ? list_->currentItem() : nullptr;
        current && current->data(QVUXWebServiceMgr::NameRole).toString() == name)
        return true;
    for (int row = 0; list_ && row < list_->count(); ++row) {
        if (list_->item(row)->data(QVUXWebServiceMgr::NameRole).toString() == name) {
            lastResult_ = false;
            return ui::param::model::refuse(
                message, QVUXWebServiceMgr::tr("A Web Service with this name already exists."));
        }
    }
    return true;
}

QVUXWebServiceMgr::QVUXWebServiceMgr(QWidget *parent)
    : QVUXDialog(kHelpContext, parent)
{
    setHelpContext(kHelpContext);
    setWindowTitle(tr("Manage Web Services"));
    setupUI();

    const QVUXSetCursor waitCursor;
    fillCreateFromMenu();
    fillList();
    listHubServices();
    // With at least one item this changes the current item and so runs onCurrentItemChanged,
    // connected in setupUI. With an empty list there is nothing to select, and the hint page from
    // setupUI stays.
    list_->setCurrentRow(0);
    if (currentPane_)
        currentPane_->setUnmodified();
    // Nothing has been edited yet, so Save starts disabled whatever the first selection did to it.
    saveButton_->setEnabled(false);
    // Qt would hold a window to two thirds of the screen, too little for the larger panes.
    resize(sizeHint());
}

QVUXWebServiceMgr::~QVUXWebServiceMgr() = default;

void QVUXWebServiceMgr::setupUI()
{
    auto *icon = new QLabel(this);
    icon->setFixedSize(kIconSize, kIconSize);
    icon->setPixmap(
        QVUXResourceManager::getIcon(":/images/settings-network.png").pixmap(kIconSize, kIconSize));
    subTitle_ = new QLabel(this);
    subTitle_->setTextFormat(Qt::RichText);

    list_ = new QListWidget(this);
    list_->setObjectName("WebServiceList");
    connect(list_, &QListWidget::currentItemChanged, this,
            &QVUXWebServiceMgr::onCurrentItemChanged);

    auto *add = new QPushButton(QVUXResourceManager::getIcon(":/images/add.png"), "  ", this);
    add->setObjectName("addWebService");
    add->setFixedSize(40, 21);
    add->setToolTip(tr("Add Web Service"));
    add->setAccessibleName(tr("Add Web Service"));
    auto *addMenu = new QMenu(add);
    addMenu->addAction(tr("OAuth 2.0 Service"), this, &QVUXWebServiceMgr::onNewOAuthService);
    addMenu->addAction(tr("Token Service"), this, &QVUXWebServiceMgr::onNewTokenService);
    addMenu->addAction(tr("HTTP Authentication Service"), this,
                       &QVUXWebServiceMgr::onNewBasicService);
    addMenu->addSeparator();
    // Kept in a member because its entries come later, from fillCreateFromMenu.
    createFromMenu_ = addMenu->addMenu(tr("Create From"));
    addMenu->addSeparator();
    addMenu->addAction(tr("Import From File..."), this, &QVUXWebServiceMgr::onImport);
    add->setMenu(addMenu);

    removeButton_ = new QPushButton(QVUXResourceManager::getIcon(":/images/remove.png"), {}, this);
    removeButton_->setObjectName("removeWebService");
    removeButton_->setFixedSize(30, 21);
    removeButton_->setToolTip(tr("Remove Web Service"));
    removeButton_->setAccessibleName(tr("Remove Web Service"));
    removeButton_->setEnabled(false);
    connect(removeButton_, &QPushButton::clicked, this, &QVUXWebServiceMgr::onRemove);

    auto *editor = new QWidget(this);
    auto *editorLayout = new QVBoxLayout(editor);
    auto *heading = new QHBoxLayout;
    heading->addWidget(icon);
    heading->addWidget(subTitle_, 1);
    editorLayout->addLayout(heading);
    editorLayout->addWidget(createOverview());
    createPanes();
    editorLayout->addWidget(stack_);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Close,
                                         Qt::Horizontal, this);
    saveButton_ = buttons->button(QDialogButtonBox::Save);
    buttons->button(QDialogButtonBox::Close)->setDefault(true);
    // Save has the accept role and Close the reject role, so the two buttons arrive here as
    // accepted and rejected. Neither closes the dialog by itself: that is left to the slots.
    connect(buttons, &QDialogButtonBox::accepted, this, &QVUXWebServiceMgr::onSave);
    connect(buttons, &QDialogButtonBox::rejected, this, &QVUXWebServiceMgr::onClose);

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(add);
    listButtons->addWidget(removeButton_);
    listButtons->addStretch();
    auto *bottom = new QHBoxLayout;
    addHelpButton(bottom);
    bottom->addStretch();
    bottom->addWidget(buttons);

    auto *grid = new QGridLayout(this);
    grid->addWidget(list_, 0, 0);
    // Overview and panes share one scroll area, so a tall pane scrolls together with the heading
    // and the name. sizeHint measures this area later.
    editorArea_ = scrolling(editor, this);
    grid->addWidget(editorArea_, 0, 1);
    // Spare width is shared one to three: of 400 extra pixels the list gets about 100 and the
    // editor 300, as far as their minimum sizes allow.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 3);
    grid->addLayout(listButtons, 1, 0);
    grid->addLayout(bottom, 2, 0, 1, 2);
    // Needs both the overview and the stack, so it comes after createOverview and createPanes.
    showHint();
}

QWidget *QVUXWebServiceMgr::createOverview()
{
    overview_ = new QGroupBox(tr("Overview"), this);
    auto *layout = new QVBoxLayout(overview_);

    nameEdit_ = new QVUXLineEdit("WebServiceName", overview_);
    auto rule = std::make_unique<QVUXValidateWebServiceName>();
    // Taken before the move below, which leaves the unique pointer empty. The validator owns the
    // rule from then on, and this pointer only serves to give it the list.
    nameRule_ = rule.get();
    nameRule_->setList(nullptr);
    nameValidator_ = new ui::param::model::SingleStringValidator(overview_);
    nameValidator_->setFunction(std::move(rule));
    nameEdit_->setVUXValidator(nameValidator_);
    // textEdited reports typing only, not setText, so putting a loaded service's name into the
    // field does not count as a change.
    connect(nameEdit_, &QLineEdit::textEdited, this, qOverload<>(&QVUXWebServiceMgr::onModified));
    auto *nameLabel = new QLabel(tr("Web Service Name:"), overview_);
    nameLabel->setBuddy(nameEdit_);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(nameEdit_);
    layout->addLayout(nameRow);

    createdFromCaption_ = new QLabel(tr("Created From:"), overview_);
    createdFromValue_ = new QLabel(overview_);
    // The name of the base service is shown literally, even when it contains something that looks
    // like markup.
    createdFromValue_->setTextFormat(Qt::PlainText);
    auto *createdRow = new QHBoxLayout;
    createdRow->setAlignment(Qt::AlignLeft);
    createdRow->addWidget(createdFromCaption_);
    createdRow->addWidget(createdFromValue_);
    layout->addLayout(createdRow);

    setupLabel_ = new QLabel(overview_);
    auto *setupGroup = new QGroupBox(tr("Web Service Setup Instructions"), overview_);
    setupGroup->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *setupLayout = new QVBoxLayout(setupGroup);
    setupLayout->addWidget(createDescriptionBox(setupLabel_, "editsetupinstructions", setupArea_),
                           1);
    layout->addWidget(setupGroup);

    connectionLabel_ = new QLabel(overview_);
    connectionBox_ = new QVUXDisclosureGroupBox(tr("Connection Description"), overview_);
    auto *connectionLayout = new QVBoxLayout;
    connectionLayout->addWidget(
        createDescriptionBox(connectionLabel_, "editconnectiondescription", connectionArea_));
    connectionBox_->setLayout(connectionLayout);
    layout->addWidget(connectionBox_);

    helpLabel_ = new QLabel(overview_);
    helpLabel_->setTextFormat(Qt::RichText);
    helpLabel_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    helpLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                        | Qt::LinksAccessibleByKeyboard);
    connect(helpLabel_, &QLabel::linkActivated, this, &openSafeLink);
    auto *helpArea = scrolling(helpLabel_, overview_);
    // Room for two lines of links: at a line spacing of 16 pixels the area is at least 32 high.
    helpArea->setMinimumHeight(2 * QFontMetrics(helpLabel_->font()).lineSpacing());
    editHelpButton_ = new QVUXPushButton(tr("Edit..."), overview_);
    editHelpButton_->setObjectName("edithelp");
    editHelpButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(editHelpButton_, &QPushButton::clicked, this, &QVUXWebServiceMgr::onEditHelp);
    auto *helpBox = new QVUXDisclosureGroupBox(tr("External Help Links"), overview_);
    auto *helpLayout = new QVBoxLayout;
    helpLayout->addWidget(helpArea);
    auto *helpButtons = new QHBoxLayout;
    helpButtons->addStretch(1);
    helpButtons->addWidget(editHelpButton_);
    helpLayout->addLayout(helpButtons);
    helpBox->setLayout(helpLayout);
    layout->addWidget(helpBox);

    // createDescriptionBox makes these two buttons and returns only the box around them, so they
    // are looked up by object name. The names must match those passed above, or the lookup gives
    // null and the button stays unconnected.
    editSetupButton_ = overview_->findChild<QPushButton *>("editsetupinstructions");
    editConnectionButton_ = overview_->findChild<QPushButton *>("editconnectiondescription");
    connect(editSetupButton_, &QPushButton::clicked, this,
            &QVUXWebServiceMgr::onEditSetupInstructions);
    connect(editConnectionButton_, &QPushButton::clicked, this,
            &QVUXWebServiceMgr::onEditConnectionDescription);
    return overview_;
}

// The scroll area goes back through the reference, which is how setupArea_ and connectionArea_ are
// set. The label must already exist; it moves from the overview into the area.
QWidget *QVUXWebServiceMgr::createDescriptionBox(QLabel *label, const QString &editName,
                                                 QScrollArea *&area)
{
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // Descriptions come from files and the hub, so their links are opened only when they are
    // web or mail addresses.
    label->setOpenExternalLinks(false);
    connect(label, &QLabel::linkActivated, this, &openSafeLink);

    auto *box = new QWidget(overview_);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    area = scrolling(label, box);
    layout->addWidget(area, 1);
    auto *edit = new QVUXPushButton(tr("Edit..."), box);
    edit->setObjectName(editName);
    edit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(edit, 2, Qt::AlignRight);
    layout->addLayout(row);
    return box;
}

void QVUXWebServiceMgr::createPanes()
{
    stack_ = new QStackedWidget(this);
    stack_->setObjectName("WebServiceStack");
    // The order must follow the Page enum, because pages are chosen by number: the OAuth 2 pane is
    // page 0, the OAuth 1 pane page 4, and the hint added at the end page 5. A new pane needs its
    // place in both.
    QVUXWebServiceView *panes[] = {new QVUXOAuth2ServiceView(stack_),
                                   new QVUXBasicServiceView(stack_),
                                   new QVUXTokenServiceView(stack_), new QVUXHubServiceView(stack_),
                                   new QVUXOAuth1ServiceView(stack_)};
    for (QVUXWebServiceView *pane : panes) {
        stack_->addWidget(pane);
        // The hub pane gets its page but no connections, so it neither drives the Save button nor
        // offers export, test or upload through the slots below.
        if (qobject_cast<QVUXHubServiceView *>(pane))
            continue;
        connect(pane, &QVUXWebServiceView::modificationChanged, this,
                &QVUXWebServiceMgr::onPaneModified);
        // A pane may lack any of these three buttons, so each is checked before it is connected.
        if (pane->exportButton())
            connect(pane->exportButton(), &QPushButton::clicked, this,
                    &QVUXWebServiceMgr::onExport);
        if (pane->testButton())
            connect(pane->testButton(), &QPushButton::clicked, this, &QVUXWebServiceMgr::onTest);
        if (pane->uploadButton())
            connect(pane->uploadButton(), &QPushButton::clicked, this,
                    &QVUXWebServiceMgr::onUploadWebService);
    }
    // Points at a real pane even while the hint page is showing, so currentPane_ does not tell
    // which page is visible.
    currentPane_ = panes[0];

    auto *hint = new QGroupBox(stack_);
    auto *hintLayout = new QHBoxLayout(hint);
    hintLayout->addWidget(new QLabel(
        tr("Click + button to add a web service or select a service from the list"), hint));
    stack_->addWidget(hint);
}

void QVUXWebServiceMgr::fillCreateFromMenu()
{
    QStringList names;
    // A failed query is reported and leaves the names empty: the submenu then has no entries, but
    // the dialog still opens.
    try {
        names = manager().getWebServices(QVUXNamedConnectionMgr::WebServiceFilter::NotDerived);
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showWarning(this, tr("Unable to retrieve web services"),
                                    QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
    }
    std::sort(names.begin(), names.end(), QVUXNaturalStringCompare);
    // Each action keeps its own copy of the name, since the list it comes from is gone when the
    // function returns.
    for (const QString &name : std::as_const(names))
        createFromMenu_->addAction(name, this, [this, name] { onCreateFromService(name); });
}

void QVUXWebServiceMgr::fillList()
{
    QVector<QVUXNamedConnectionMgr::DisplayWebService> services;
    // As with the menu, a failure gives a warning and an empty list, and the steps below still
    // run, so that the name rule gets its list either way.
    try {
        services = manager().getDisplayWebServices();
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showWarning(this, tr("Unable to retrieve web services"),
                                    QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
    }
    int widest = 0;
    const QFontMetrics metrics(list_->font());
    for (const auto &service : std::as_const(services)) {
        // Giving the list to the constructor appends the item and hands over its ownership. The
        // order is therefore the one in which the manager returned the services.
        auto *item = new QListWidgetItem(QVUXResourceManager::getIcon(":/images/web.png"),
                                         service.displayName, list_);
        // The visible text is the display name, which may differ from the name. The name rule and
        // the sorted insertion compare this role instead.
        item->setData(NameRole, service.name);
        widest = std::max(widest, metrics.horizontalAdvance(service.displayName));
    }
    // Until this call the rule accepts every name. It keeps looking at the live list, so items
    // added or removed later count without another call.
    nameRule_->setList(list_);
    // Room for the icon, the frame and a vertical scroll bar beside the widest name.
    list_->setMinimumWidth(widest + list_->iconSize().width() + 8 * metrics.averageCharWidth());
    list_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
}

QListWidgetItem *QVUXWebServiceMgr::createWebServiceItem(const QString &name, QListWidget *list)
{
    // A hub item of the same name is passed over, so a local service can stand beside the hub's.
    for (QListWidgetItem *item : list->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive)) {
        if (!isVUXHubItem(item))
            return item;
    }
    // Before the first local service that does not sort before it; past them all, after the
    // hub's items too.
    int row = 0;
    // With local items B and D followed by hub items, C stops at D and gets row 1, while E passes
    // D and the hub items and goes to the end.
    while (row < list->count()
           && (isVUXHubItem(list->item(row))
               || QVUXNaturalStringCompare(list->item(row)->data(NameRole).toString(), name)))
        ++row;
    // Made without the list, since that constructor would append it. insertItem puts it in its row
    // and takes ownership.
    auto *item = new QListWidgetItem(QVUXResourceManager::getIcon(":/images/web.png"), name);
    item->setData(NameRole, name);
    list->insertItem(row, item);
    return item;
}

bool QVUXWebServiceMgr::isVUXHubItem(const QListWidgetItem *item)
{
    // An item without the role yields an empty string and so counts as local.
    return item && !item->data(DownloadUrlRole).toString().isEmpty();
}

void QVUXWebServiceMgr::setSubTitle(const IVUXWebService &service)
{
    setSubTitle(service.isReadOnly(), service.hasBaseService(), service.getDisplayName());
}

// Read-only wins over derived: "Billing" made from "Base" becomes "Billing (Created From Base)",
// but just "Billing (Read Only)" when it is read-only. The base name is read from
// createdFromValue_, which must be filled before this call.
void QVUXWebServiceMgr::setSubTitle(bool readOnly, bool createdFrom, const QString &title)
{
    QString text = title;
    if (readOnly)
        text += tr(" (Read Only)");
    else if (createdFrom)
        text += tr(" (Created From %1)").arg(createdFromValue_->text());
    // The names may come from a file or the hub, so they are shown as text.
    subTitle_->setText("<b>" + text.toHtmlEscaped() + "</b>");
}

// Makes the stack ask only for the room of its current page. A stacked layout otherwise reserves
// space for its largest page, but counts a page with an Ignored policy as zero. Call it after the
// page has changed, since it goes by the current index.
void QVUXWebServiceMgr::setWebServiceSize()
{
    for (int index = 0; index < stack_->count(); ++index) {
        const auto policy =
            index == stack_->currentIndex() ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        stack_->widget(index)->setSizePolicy(policy, policy);
    }
    // Tells the surrounding layouts that their cached hints are out of date, from the inner
    // widgets to the overview that holds two of them.
    for (QWidget *widget :
         {static_cast<QWidget *>(stack_), static_cast<QWidget *>(setupArea_),
          static_cast<QWidget *>(connectionArea_), static_cast<QWidget *>(overview_)})
        widget->updateGeometry();
}

QSize QVUXWebServiceMgr::sizeHint() const
{
    // A scroll area hints at a small size whatever it holds, and the stack at the pane shown
    // first: the dialog asks for room for the largest pane instead, so that no service's
    // fields are cut off, within the screen.
    QSize largest = stack_->sizeHint();
    // Each page is asked directly, because the stack's own hint leaves out the pages that
    // setWebServiceSize has set to Ignored.
    for (int index = 0; index < stack_->count(); ++index)
        largest = largest.expandedTo(stack_->widget(index)->sizeHint());
    const QSize scrollBars(editorArea_->verticalScrollBar()->sizeHint().width(), 0);
    // Swaps the stack's share of the editor for that of the largest pane. With a stack hint of 400
    // x 300, a largest pane of 500 x 450 and an editor of 700 x 600, the result is 800 x 750.
    const QSize editor = editorArea_->widget()->sizeHint() + (largest - stack_->sizeHint());
    // What the area's own hint falls short of. Continuing the example, an area hint of 300 x 200
    // and a scroll bar 15 wide leave 515 x 550 missing. The lower bound of zero keeps a generous
    // area hint from shrinking the dialog.
    const QSize missing = (editor + scrollBars - editorArea_->sizeHint()).expandedTo(QSize(0, 0));
    return (QVUXDialog::sizeHint() + missing)
        .boundedTo(maximumVuxDialogSize(mapToGlobal(QPoint())));
}

void QVUXWebServiceMgr::showHint()
{
    // The overview lies outside the stack, so changing the page does not hide it. It stays hidden
    // until it is shown again explicitly.
    stack_->setCurrentIndex(HintPage);
    overview_->hide();
}

void QVUXWebServiceMgr::updateSaveButton()
{
    // isValid needs somewhere to put its message; only the verdict is used here. It judges the
    // text last given to setString, not what the field holds now.
    QString message;
    saveButton_->setEnabled(paneValid_ && nameValidator_->isValid(message));
}

void QVUXWebServiceMgr::markEditorModified()
{
    // The pane can answer onModified with modificationChanged, which arrives in onPaneModified
    // before the call returns. The flag makes that slot ignore it, so paneValid_ keeps the verdict
    // on the user's last edit in the pane.
    markingModified_ = true;
    if (currentPane_)
        currentPane_->onModified();
    markingModified_ = false;
    updateSaveButton();
}

void QVUXWebServiceMgr::onModified()
{
    // Comes first, because markEditorModified ends in updateSaveButton, which asks the validator
    // about this text.
    nameValidator_->setString(nameEdit_->text());
    markEditorModified();
}

void QVUXWebServiceMgr::onPaneModified(bool valid)
{
    // Every pane except the hub's is connected to this slot, but only the current one may decide
    // about Save. A signal from another pane changes nothing.
    if (markingModified_ || sender() != currentPane_)
        return;
    // An unmodified pane also clears an earlier bad verdict, so that a service loaded after an
    // invalid edit does not inherit it.
    if (!currentPane_ || !currentPane_->isModified()) {
        // A load: nothing to save.
        paneValid_ = true;
        saveButton_->setEnabled(false);
        return;
    }
    // A valid pane is not enough: with a name that the rule refuses, Save stays disabled until the
    // name changes too.
    paneValid_ = valid;
    updateSaveButton();
}
