/*
 * Edits one entry of the proxy map in the caller's list of texts. The constructor checks the list,
 * builds the inputs from it and only then attaches the validators, which decide when OK can be
 * pressed. The login and port inputs follow the proxy address through onProxyURLChanged(). Nothing
 * is written to the list before accept(), which normalises the texts and then drops the pointer to
 * the list. A list of the wrong size leaves a dialog without inputs, whose accept() rejects.
 */
#include "settings/proxy/QVUXNetworkProxyDlg.h"

#include "platform/core/NetworkProxy.h"
#include "platform/core/Passwords.h"
#include "platform/parammodel/validators/SingleStringValidator.h"
#include "platform/parammodel/validators/ValidateFields.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXEnableWhenValid.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "settings/proxy/ProxyUrlValidators.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using ui::param::model::SingleStringValidator;

namespace {

// The values are positions in the entry's list and so part of the stored form; reordering them
// would misread saved maps.
enum Field { Source, ProxyUrl, Port, AuthRequired, User, Password, Method };

/// Stored as they stand, shown translated.
const char *const kMethodNames[] = {QT_TRANSLATE_NOOP("QVUXNetworkProxyDlg", "Basic"),
                                    QT_TRANSLATE_NOOP("QVUXNetworkProxyDlg", "Digest"),
                                    QT_TRANSLATE_NOOP("QVUXNetworkProxyDlg", "NTLM")};
// accept() picks the text to store from here by the index of the combo box, and methodIndex()
// returns positions in it, so its numbers must follow this order.
const QStringList kMethods = {QString::fromLatin1(kMethodNames[0]),
                              QString::fromLatin1(kMethodNames[1]),
                              QString::fromLatin1(kMethodNames[2])};

const QString kHttp = QStringLiteral("http://");

QLabel *rowLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(buddy);
    return label;
}

int methodIndex(const QString &stored)
{
    if (stored.compare(kMethods[2], Qt::CaseInsensitive) == 0)
        return 2;
    if (stored.compare(kMethods[1], Qt::CaseInsensitive) == 0)
        return 1;
    // An empty or unknown method falls back to "Basic".
    return 0;
}

SingleStringValidator *commaFreeValidator(QObject *parent)
{
    auto *validator = new SingleStringValidator(parent);
    // Port and user name are optional, so only a comma makes them invalid.
    validator->setOption(SingleStringValidator::AllowEmpty);
    validator->setFunction(std::make_unique<ProxyMapFieldValidator>());
    return validator;
}

} // namespace

QVUXNetworkProxyDlg::QVUXNetworkProxyDlg(QStringList *fields, const QSet<QString> &usedSourceURLs,
                                         QWidget *parent)
    : QVUXDialog(QVUXStringPairList{{QStringLiteral("lmh_options_network"), QString()}}, parent)
    , fields_(fields)
{
    setupUi(usedSourceURLs);
}

void QVUXNetworkProxyDlg::setupUi(const QSet<QString> &usedSourceURLs)
{
    if (!fields_ || fields_->size() != QVUXProxyMapFieldCount) {
        QVUXMessageBox::showError(this, tr("Error opening dialog."));
        // Marks the dialog as unusable: accept() then rejects, and userNameEdit() stays null
        // because no input was created.
        fields_ = nullptr;
        return;
    }
    setWindowTitle(tr("Add Custom Proxy"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createSourceBox());
    layout->addWidget(createProxyBox());
    QPushButton *ok = addButtonRow(layout)->button(QDialogButtonBox::Ok);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Taken once all boxes are in the layout, so that the height limit fits them.
    setMaximumHeight(sizeHint().height());
    // Last, so that filling in the stored texts above does not run onProxyURLChanged().
    setupValidation(usedSourceURLs, ok);
}

QWidget *QVUXNetworkProxyDlg::createSourceBox()
{
    auto *box = new QGroupBox(this);
    auto *grid = new QGridLayout(box);
    sourceUrl_ = new QVUXLineEdit("sourceUrl", box);
    sourceUrl_->setText((*fields_)[Source]);
    grid->addWidget(rowLabel(tr("URL:"), sourceUrl_, box), 0, 0);
    grid->addWidget(sourceUrl_, 0, 1);
    return box;
}

QWidget *QVUXNetworkProxyDlg::createProxyBox()
{
    auto *box = new QGroupBox(tr("Proxy Information"), this);
    auto *column = new QVBoxLayout(box);
    auto *grid = new QGridLayout;
    proxyUrl_ = new QVUXLineEdit("proxyUrl", box);
    proxyUrl_->setText((*fields_)[ProxyUrl]);
    port_ = new QVUXLineEdit("port", box);
    port_->setText((*fields_)[Port]);
    grid->addWidget(rowLabel(tr("Proxy URL:"), proxyUrl_, box), 0, 0);
    grid->addWidget(proxyUrl_, 0, 1);
    grid->addWidget(rowLabel(tr("Port:"), port_, box), 1, 0);
    grid->addWidget(port_, 1, 1);
    column->addLayout(grid);
    column->addWidget(createAuthenticationBox());

    // Needs port_ and authentication_, so it follows their creation. An entry without a proxy
    // starts with both disabled, and a stored "true" for the login is then ignored.
    if (proxyUrl_->text().isEmpty())
        onProxyURLChanged(false);
    else
        authentication_->setChecked((*fields_)[AuthRequired] == "true");
    return box;
}

QWidget *QVUXNetworkProxyDlg::createAuthenticationBox()
{
    authentication_ = new QGroupBox(tr("Proxy server requires authentication"), this);
    authentication_->setObjectName("authentication");
    authentication_->setCheckable(true);
    authentication_->setChecked(false);

    auto *grid = new QGridLayout(authentication_);
    userName_ = new QVUXLineEdit("userName", authentication_);
    userName_->setText((*fields_)[User]);
    password_ = new QVUXLineEdit("password", authentication_);
    password_->setEchoMode(QLineEdit::Password);
    password_->setText(QVUXRSADecrypt((*fields_)[Password]));
    method_ = new QVUXComboBox("format", authentication_);
    for (const char *method : kMethodNames)
        method_->addItem(tr(method), QString::fromLatin1(method));
    method_->setCurrentIndex(methodIndex((*fields_)[Method]));

    grid->addWidget(rowLabel(tr("Username:"), userName_, authentication_), 0, 0);
    grid->addWidget(userName_, 0, 1);
    grid->addWidget(rowLabel(tr("Password:"), password_, authentication_), 1, 0);
    grid->addWidget(password_, 1, 1);
    grid->addWidget(rowLabel(tr("Authentication Method:"), method_, authentication_), 2, 0);
    grid->addWidget(method_, 2, 1);
    return authentication_;
}

void QVUXNetworkProxyDlg::setupValidation(const QSet<QString> &usedSourceURLs, QPushButton *ok)
{
    // The entry being changed may keep its own address.
    QSet<QString> others = usedSourceURLs;
    others.remove((*fields_)[Source]);
    auto *source = new SingleStringValidator(this);
    source->setFunction(std::make_unique<URLValidator>(others));
    sourceUrl_->setVUXValidator(source);

    auto *proxy = new QVUXProxyURLStringValidator(proxyUrl_);
    proxyUrl_->setVUXValidator(proxy);
    auto *port = commaFreeValidator(port_);
    port_->setVUXValidator(port);
    auto *user = commaFreeValidator(userName_);
    userName_->setVUXValidator(user);

    auto *fields = validatedFields();
    for (ui::param::model::Validator *validator :
         std::initializer_list<ui::param::model::Validator *>{source, proxy, port, user})
        fields->add(validator);
    QVUXEnableWhenValid(ok, fields);
    // On every edit, not only when validity flips: an empty field and a bare host are both valid.
    connect(proxyUrl_, &QLineEdit::textChanged, this,
            [this](const QString &text) { onProxyURLChanged(isAcceptedProxyText(text)); });
}

void QVUXNetworkProxyDlg::onProxyURLChanged(bool isValid)
{
    authentication_->setEnabled(isValid);
    port_->setEnabled(isValid);
    // Clearing as well as disabling keeps accept() from storing a port or a login demand that can
    // no longer be edited.
    if (!isValid) {
        authentication_->setChecked(false);
        port_->clear();
    }
}

void QVUXNetworkProxyDlg::accept()
{
    // Null after a failed setup or an earlier accept().
    if (!fields_) {
        QVUXDialog::reject();
        return;
    }
    QStringList &fields = *fields_;
    const QString source = sourceUrl_->text();
    // URLValidator looks for duplicates with the same prefix added to a bare host; the two have to
    // agree.
    fields[Source] = isValidURL(source) ? source : kHttp + source;

    QString proxy = proxyUrl_->text();
    if (!isValidProxyURL(proxy))
        proxy = kHttp + proxy;
    const QString portInUrl = takeProxyPort(proxy);
    fields[ProxyUrl] = proxy;

    QString port = port_->text();
    // A port typed in its own field wins over the one in the address, which is removed either way:
    // "proxy:8080" with 3128 in the field stores 3128.
    if (port.isEmpty())
        port = portInUrl;
    fields[Port] = port.isEmpty() ? QStringLiteral("0") : port;
    fields[AuthRequired] = QLatin1String(authentication_->isChecked() ? "true" : "false");
    fields[User] = userName_->text();
    fields[Password] = QVUXProtectPassword(password_->text());
    const int method = method_->currentIndex();
    // With nothing selected the index is -1, and an empty method is stored.
    fields[Method] = method >= 0 && method < kMethods.size() ? kMethods[method] : QString();

    // A second accept() then rejects instead of writing to the caller's list again.
    fields_ = nullptr;
    QVUXDialog::accept();
}
