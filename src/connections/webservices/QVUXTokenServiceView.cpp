#include "connections/webservices/QVUXTokenServiceView.h"

#include "authoring/userparameters/QVUXPublishedParameterDlg.h"
#include "connections/webservices/ServiceFieldGrid.h"
#include "connections/webservices/TokenPlacement.h"
#include "platform/connections/objects/IVUXTokenService.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXDisclosureGroupBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "platform/widgets/tables/QVUXHttpHeaderTable.h"
#include "platform/widgets/tables/QVUXTableView.h"
#include "platform/widgets/tables/QVUXTableWidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPointer>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

using Expiry = IVUXTokenService::ExpiryFormat;

constexpr char kDefaultDateFormat[] = "%Y-%m-%d %H:%M:%S";
constexpr char kDefaultHeaderFormat[] = "Authorization: token=[TOKEN]";
constexpr char kDefaultTokenItemKey[] = "token";
/// Rows that show without scrolling, besides the heading.
constexpr int kShownParameterRows = 5;

} // namespace

/// What the parameter dialog gives for one row.
struct PublishedRow
{
    QString key;
    QString prompt;
    QString config;
    QString type;
    bool optional = false;
};

QVUXTokenServiceView::QVUXTokenServiceView(QWidget *parent)
    : QVUXWebServiceView(parent)
    , parameterTable_(new QVUXTableWidget("TokenParameters", this))
    , parameterModel_(new QStandardItemModel(0, ColumnCount, this))
    , editButton_(new QVUXPushButton(tr("Edit..."), this))
    , requestHeaders_(new QVUXHttpHeaderTable(this))
    , generationGroup_(new QGroupBox(tr("Token Generation REST API"), this))
    , requestUrl_(createServiceEdit(this, true, "RequestUrl"))
    , requestData_(createServiceEdit(this, true, "RequestData"))
    , tokenObjectKey_(createServiceEdit(this, true, "TokenObjectKey"))
    , expiryObjectKey_(createServiceEdit(this, false, "ExpiryObjectKey"))
    , placement_(TokenPlacement::createBox(this, placementEdit_))
    , tokenItemKey_(createServiceEdit(this, false, "TokenItemKey"))
    , headerFormat_(createServiceEdit(this, false, "HeaderFormat"))
    , expiryFormat_(new QVUXComboBox(this))
    , expiryFormatEdit_(new QVUXLineEdit("WebServiceExpiryEdit", this))
{
    expiryFormat_->setObjectName("format");
    expiryFormat_->setEditable(true);
    expiryFormat_->setLineEdit(expiryFormatEdit_);
    expiryFormat_->addItems({tr("Duration (Seconds)"), tr("Date"), tr("Timestamp")});
    expiryFormat_->setItemData(int(Expiry::Kind::Date), kDefaultDateFormat, kProposedFormatRole);
    expiryFormat_->setToolTip(tr("The time format of the returned expiry in the response"));
    expiryFormatEdit_->setReadOnly(true);

    for (QVUXLineEdit *edit : {requestUrl_, requestData_, tokenObjectKey_, expiryObjectKey_,
                               tokenItemKey_, headerFormat_, expiryFormatEdit_})
        connect(edit, &QLineEdit::textEdited, this, &QVUXWebServiceView::onModified);
    connect(parameterModel_, &QStandardItemModel::itemChanged, this,
            &QVUXWebServiceView::onModified);
    connect(requestHeaders_, &QVUXHttpHeaderTable::modified, this, &QVUXWebServiceView::onModified);
    connect(expiryFormat_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QVUXWebServiceView::onModified);
    connect(expiryFormat_, qOverload<int>(&QComboBox::activated), this,
            &QVUXTokenServiceView::onExpiryTimeFormatActivated);
    connect(placement_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QVUXWebServiceView::onModified);
    connect(placement_, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QVUXTokenServiceView::accessTokenPlacementChanged);

    createExportButton();
    createUploadButton();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(createParameterGroup());
    layout->addWidget(createGenerationGroup());
    layout->addWidget(createApiCallGroup());
    layout->addLayout(createButtonRow());
    layout->addStretch();
    setObjectName("TokenWebServiceWidget");
}

QWidget *QVUXTokenServiceView::createParameterGroup()
{
    parameterModel_->setHorizontalHeaderLabels(
        {tr("Prompt"), tr("Key"), tr("Type"), tr("Cfg"), tr("Optional")});
    parameterModel_->setHorizontalHeaderLabels({tr("Prompt"), tr("Key Name")});
    parameterTable_->setModel(parameterModel_);
    QVUXTableView *view = parameterTable_->tableView();
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (const int hidden : {TypeColumn, ConfigColumn, OptionalColumn})
        view->setColumnHidden(hidden, true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setMinimumHeight(view->verticalHeader()->defaultSectionSize() * kShownParameterRows);
    parameterTable_->setMoveButtonsVisible(true);

    editButton_->setObjectName("edit");
    editButton_->setEnabled(false);
    parameterTable_->addButton(editButton_);
    connect(editButton_, &QPushButton::clicked, this, &QVUXTokenServiceView::onEdit);
    parameterTable_->connectCustomAddRemove([this] { onAdd(); }, nullptr);

    auto *group = new QGroupBox(tr("Parameters"), this);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(parameterTable_);
    return group;
}

QWidget *QVUXTokenServiceView::createGenerationGroup()
{
    generationGroup_->setCheckable(true);
    generationGroup_->setChecked(true);

    auto *request = new QGroupBox(tr("Access Token Request"), generationGroup_);
    auto *requestGrid = new QGridLayout(request);
    requestGrid->setColumnStretch(1, 1);
    addFieldRows(*requestGrid,
                 {{tr("Request URL:"), requestUrl_}, {tr("Request Data:"), requestData_}});
    requestGrid->addWidget(requestHeaders_, 2, 0, 1, 2);

    auto *response = new QGroupBox(tr("Access Token Response"), generationGroup_);
    auto *responseGrid = new QGridLayout(response);
    responseGrid->setColumnStretch(1, 1);
    addFieldRows(*responseGrid, {{tr("Token Object Key:"), tokenObjectKey_},
                                 {tr("Expiry Time Object Key:"), expiryObjectKey_},
                                 {tr("Expiry Time Format:"), expiryFormat_}});

    auto *layout = new QVBoxLayout(generationGroup_);
    layout->addWidget(request);
    layout->addWidget(response);
    return generationGroup_;
}

QWidget *QVUXTokenServiceView::createApiCallGroup()
{
    auto *group = new QVUXDisclosureGroupBox(tr("API Call Parameters"), this);
    auto *grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    addFieldRows(*grid, {{tr("Placement:"), placement_},
                         {tr("Header Format:"), headerFormat_},
                         {tr("Token Item Key:"), tokenItemKey_}});
    group->setLayout(grid);
    group->setIsOpen(true);
    return group;
}

QString QVUXTokenServiceView::guiLine(int row) const
{
    const auto cell = [&](int column) { return parameterModel_->index(row, column).data(); };
    QString line = "GUI ";
    if (cell(OptionalColumn).toBool())
        line += "OPTIONAL ";
    line += cell(TypeColumn).toString() + ' ' + cell(KeyColumn).toString();
    if (const QString config = cell(ConfigColumn).toString(); !config.isEmpty())
        line += ' ' + config;
    return line + ' ' + cell(PromptColumn).toString();
}

void QVUXTokenServiceView::load(IVUXWebService *service, bool readOnly)
{
    const auto *token = dynamic_cast<IVUXTokenService *>(service);
    if (!token)
        return;
    parameterModel_->setRowCount(0);
    const bool derived = token->hasBaseService();
    const std::unique_ptr<IVUXWebService> fetched = derived ? fetchBaseService(*token) : nullptr;
    const auto *base = dynamic_cast<const IVUXTokenService *>(fetched.get());

    generationGroup_->setChecked(token->isTokenGenerationEnabled());
    for (const auto &[edit, get] :
         {std::pair{requestUrl_, &IVUXTokenService::getTokenRequestUrl},
          std::pair{requestData_, &IVUXTokenService::getTokenRequestData},
          std::pair{tokenObjectKey_, &IVUXTokenService::getTokenObjectKey},
          std::pair{expiryObjectKey_, &IVUXTokenService::getExpiryTimeObjectKey}})
        showField(*edit, *token, base, get);

    const Expiry expiry = token->getExpiryTimeFormat();
    expiryFormat_->setItemData(int(Expiry::Kind::Date), kDefaultDateFormat, kProposedFormatRole);
    Origin expiryOrigin = Origin::Own;
    if (base) {
        const Expiry inherited = base->getExpiryTimeFormat();
        if (inherited == expiry)
            expiryOrigin = Origin::Inherited;
        if (expiry.kind == Expiry::Kind::Date && !inherited.dateFormat.isEmpty())
            expiryFormat_->setItemData(int(Expiry::Kind::Date), inherited.dateFormat,
                                       kProposedFormatRole);
    }
    expiryFormat_->setCurrentIndex(int(expiry.kind));
    expiryFormatEdit_->setReadOnly(expiry.kind != Expiry::Kind::Date);
    setFieldValue(*expiryFormatEdit_,
                  expiry.kind == Expiry::Kind::Date ? expiry.dateFormat
                                                    : expiryFormat_->itemText(int(expiry.kind)),
                  expiryOrigin, derived);

    const bool inHeader = token->isTokenInHeader();
    const bool inQuery = token->isTokenInQueryString();
    TokenPlacement::show(*placement_, *placementEdit_, TokenPlacement::indexOf(inHeader, inQuery),
                         base && base->isTokenInHeader() == inHeader
                             && base->isTokenInQueryString() == inQuery);

    QString itemKey = token->getTokenItemKey();
    const Origin itemKeyOrigin = originOf(*token, base, &IVUXTokenService::getTokenItemKey);
    if (itemKey.isEmpty() && inQuery)
        itemKey = kDefaultTokenItemKey;
    tokenItemKey_->setEnabled(!readOnly && inQuery);
    setFieldValue(*tokenItemKey_, itemKey, itemKeyOrigin, derived);

    QString headerFormat = token->getHeaderFormat();
    const Origin headerOrigin = originOf(*token, base, &IVUXTokenService::getHeaderFormat);
    if (headerFormat.isEmpty() && inHeader)
        headerFormat = kDefaultHeaderFormat;
    headerFormat_->setEnabled(!readOnly && inHeader);
    setFieldValue(*headerFormat_, headerFormat, headerOrigin, derived);

    const bool locked = readOnly || token->isReadOnly();
    placement_->setEnabled(!locked);
    loadParameters(*token, locked);

    parameterTable_->setAddRemoveButtonsVisible(!locked);
    parameterTable_->setMoveButtonsVisible(!locked);
    editButton_->setHidden(locked);
    editButton_->setEnabled(!locked);
    for (QVUXLineEdit *edit : {requestUrl_, requestData_, tokenObjectKey_, expiryObjectKey_,
                               headerFormat_, tokenItemKey_})
        edit->setReadOnly(locked);
    for (QVUXLineEdit *edit : {requestUrl_, requestData_, tokenObjectKey_, expiryObjectKey_})
        edit->setEnabled(!readOnly);
    expiryFormat_->setEnabled(!locked);
    requestHeaders_->setValues(token->getRequestHeaders(), locked);
    setUnmodified();
}

void QVUXTokenServiceView::loadParameters(const IVUXWebService &service, bool locked)
{
    const auto &token = static_cast<const IVUXTokenService &>(service);
    const ui::param::model::Form form(token.getParameterGuiLines());
    for (const QString &name : token.getParameterNames()) {
        const ui::param::model::Parameter *parameter = form.parameterByName(name);
        if (!parameter)
            continue;
        auto *key = new QStandardItem(name);
        auto *prompt = new QStandardItem(parameter->captionNoColon());
        key->setEditable(!locked);
        prompt->setEditable(!locked);
        auto *optional = new QStandardItem;
        optional->setData(parameter->optional(), Qt::EditRole);
        parameterModel_->appendRow({prompt, key, new QStandardItem(parameter->guiType().getType()),
                                    new QStandardItem(parameter->configString()), optional});
    }
}

void QVUXTokenServiceView::store(IVUXWebService *service)
{
    auto *token = dynamic_cast<IVUXTokenService *>(service);
    if (!token)
        return;
    const bool storeAlways = token->getBaseServiceName().isEmpty();

    storeField(*requestData_, *token, &IVUXTokenService::setTokenRequestData);
    storeField(*tokenObjectKey_, *token, &IVUXTokenService::setTokenObjectKey);
    if (storeAlways || !TokenPlacement::isInherited(*placement_)) {
        switch (placement_->currentIndex()) {
        case TokenPlacement::Header:
            token->setTokenInHeader(true);
            token->setTokenInQueryString(false);
            token->setTokenItemKey({});
            storeField(*headerFormat_, *token, &IVUXTokenService::setHeaderFormat);
            break;
        case TokenPlacement::QueryString:
            token->setTokenInQueryString(true);
            token->setTokenInHeader(false);
            token->setHeaderFormat({});
            storeField(*tokenItemKey_, *token, &IVUXTokenService::setTokenItemKey);
            break;
        case TokenPlacement::Both:
            token->setTokenInHeader(true);
            token->setTokenInQueryString(true);
            storeField(*tokenItemKey_, *token, &IVUXTokenService::setTokenItemKey);
            storeField(*headerFormat_, *token, &IVUXTokenService::setHeaderFormat);
            break;
        default:
            break;
        }
    }
    storeField(*expiryObjectKey_, *token, &IVUXTokenService::setExpiryTimeObjectKey);
    storeField(*requestUrl_, *token, &IVUXTokenService::setTokenRequestUrl);
    if (shouldStoreField(*expiryFormatEdit_, storeAlways)) {
        switch (expiryFormat_->currentIndex()) {
        case int(Expiry::Kind::Date):
            token->setExpiryTimeFormat({Expiry::Kind::Date, fieldValue(*expiryFormatEdit_)});
            break;
        case int(Expiry::Kind::Timestamp):
            token->setExpiryTimeFormat({Expiry::Kind::Timestamp, {}});
            break;
        default:
            token->setExpiryTimeFormat({Expiry::Kind::Seconds, {}});
        }
    }

    token->clearParameters();
    for (int row = 0; row < parameterModel_->rowCount(); ++row)
        token->addParameter(parameterModel_->index(row, KeyColumn).data().toString(), guiLine(row));
    token->setRequestHeaders(requestHeaders_->getValues());
}

QStringList QVUXTokenServiceView::keysExcept(int row) const
{
    QStringList keys;
    for (int other = 0; other < parameterModel_->rowCount(); ++other)
        keys << parameterModel_->index(other, KeyColumn).data().toString();
    if (row >= 0)
        keys.removeAll(parameterModel_->index(row, KeyColumn).data().toString());
    return keys;
}

void QVUXTokenServiceView::writeRow(int row, const PublishedRow &values)
{
    const auto set = [&](int column, const QVariant &value) {
        parameterModel_->setData(parameterModel_->index(row, column), value, Qt::EditRole);
    };
    set(KeyColumn, values.key);
    set(PromptColumn, values.prompt);
    set(ConfigColumn, values.config);
    set(TypeColumn, values.type);
    set(OptionalColumn, values.optional);
}

void QVUXTokenServiceView::onAdd()
{
    const QPointer self(this);
    const ScopedDialog<QVUXPublishedParameterDlg> dialog(nullptr, true, this);
    dialog->setLiteralOnly();
    dialog->setPublishable(false);
    dialog->setDefaultable(false);
    dialog->setInvalidNames(keysExcept(-1));
    if (!dialog.accepted() || !self)
        return;

    const ui::param::def::PublishedParameter values = dialog->values();
    const QModelIndex current = parameterTable_->tableView()->currentIndex();
    const int row = current.isValid() ? current.row() + 1 : parameterModel_->rowCount();
    parameterModel_->insertRow(row);
    writeRow(row, {values.name, values.prompt, values.config, values.type, values.optional});
}

void QVUXTokenServiceView::onEdit()
{
    const QModelIndex current = parameterTable_->tableView()->currentIndex();
    if (!current.isValid())
        return;
    const int row = current.row();
    const auto cell = [&](int column) { return parameterModel_->index(row, column).data(); };

    const QPointer self(this);
    const ScopedDialog<QVUXPublishedParameterDlg> dialog(nullptr, true, this);
    dialog->setLiteralOnly();
    dialog->setPublishable(false);
    dialog->setDefaultable(false);
    dialog->setInvalidNames(keysExcept(row));
    dialog->setValues({.optional = cell(OptionalColumn).toBool(),
                       .published = false,
                       .type = cell(TypeColumn).toString(),
                       .name = cell(KeyColumn).toString(),
                       .prompt = cell(PromptColumn).toString(),
                       .config = cell(ConfigColumn).toString()},
                      guiLine(row));
    if (!dialog.accepted() || !self)
        return;
    const ui::param::def::PublishedParameter values = dialog->values();
    writeRow(row, {values.name, values.prompt, values.config, values.type, values.optional});
}

void QVUXTokenServiceView::onExpiryTimeFormatActivated(int index)
{
    if (index == int(Expiry::Kind::Date)) {
        expiryFormatEdit_->setReadOnly(false);
        expiryFormatEdit_->setText(expiryFormat_->itemData(index, kProposedFormatRole).toString());
        onModified();
    } else if (index == int(Expiry::Kind::Seconds) || index == int(Expiry::Kind::Timestamp)) {
        expiryFormatEdit_->setReadOnly(true);
    }
}

void QVUXTokenServiceView::accessTokenPlacementChanged()
{
    const int index = placement_->currentIndex();
    tokenItemKey_->setEnabled(index != TokenPlacement::Header);
    headerFormat_->setEnabled(index != TokenPlacement::QueryString);
}
