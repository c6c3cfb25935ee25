// The "Change" menu of the Default Paths page: moving the named-connection store and making new
// encryption keys. Each action acts on the connection manager and the settings at once.

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/view/QVUXQueryDialog.h"
#include "platform/connections/QVUXNamedConnectionMgr.h"
#include "platform/core/Lists.h"
#include "platform/core/Passwords.h"
#include "platform/core/QVUXSettings.h"
#include "platform/parammodel/DefaultManager.h"
#include "platform/parammodel/Form.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"
#include "platform/widgets/dialogs/ScopedDialog.h"
#include "settings/paths/ConnectionKeyValues.h"
#include "settings/paths/LMHSettingsPaths.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>

namespace cs = connectionstorage;
using ui::param::model::DefaultManager;
using ui::param::model::Form;

namespace {

// Ties the defaults set by changeStorageLocation() to the form it opens: updateDefaultSetValues()
// and setContextName() have to be given the same name.
constexpr char kDefaultsContext[] = "VUX_NAMEDCONNECTION_LOC_DEFS";
constexpr char kHelpTopic[] = "lmh_options_default_paths";
// Field names of the key form. Its text in changeDbEncryption() spells both out again, so a new
// name has to go into both places, or values would be set and read under a name that the form does
// not have.
constexpr char kKeyPassword[] = "KEY_FILE_PASSWORD";
constexpr char kKeyConfirm[] = "KEY_CONFIRM";
constexpr char kDisclosureOpen[] = "VUX_DISCLOSURE_OPEN";

using Key = QVUXNamedConnectionMgr::Key;

// Decodes one password entry. The form and the settings both hold passwords encoded, so
// comparisons go through here. A name that is absent is passed on as an empty string.
QString password(const QHash<QString, QString> &values, const QString &name)
{
    return QVUXRSADecrypt(values.value(name));
}

/// Reads the store, and one connection sealed with each key, so that a store that cannot be
/// opened, a wrong key file or a wrong password shows before the location is kept.
void probe(const QVUXNamedConnectionMgr &manager)
{
    // The result is dropped: the call is made for the exception it may raise, which passes through
    // to the caller's catch block.
    manager.getNamedConnectionsByService("asdf");
    bool publicRead = false;
    bool privateRead = false;
    for (const NamedConnectionInfo &info :
         manager.getNamedConnectionInfoByClass(VUX_NamedConnectionType::Any)) {
        // An empty owner selects the public key's flag, any other owner the private key's. For the
        // owners "", "", "u1", "u1" the first and third connections are read and the others passed
        // over. A kind with no connection leaves its key untried.
        bool &read = info.owner.isEmpty() ? publicRead : privateRead;
        if (!read)
            manager.getNamedConnection(info.name, info.owner);
        read = true;
    }
}

// Reads the text as it stands in the field, not the encoded value that the form returns. A field
// that is absent or has no line edit gives an empty string.
QString lineEditText(const QVUXQueryDialog &dialog, const QString &name)
{
    QVUXParameter *widget = dialog.parameterNamed(name);
    return widget && widget->lineEdit() ? widget->lineEdit()->text() : QString();
}

} // namespace

// Collects the new location in a form, copies the private key file if the new place lacks one, and
// leaves the switch itself to updateConnectionStorage(). Every check before the copy returns with
// the files, the manager and the stored location unchanged, so further checks belong ahead of it.
void LMHSettingsPaths::changeStorageLocation()
{
    DefaultManager(kDefaultsContext)
        .updateDefaultSetValues(DefaultManager::kVuxDefaultSetId, defaultKeyValues_);
    const cs::KeyValues stored = cs::storedKeyValues(*settings_);

    const QString filter = '"' + tr("Key_Store_Files(*.jceks)|*.jceks|All_Files(*)|*") + "\" ";
    // Each entry defines one field, message or group. A group lists its members by name, joined
    // with "%", and those names have to match the entries that follow it as well as the constants
    // used to set and read the values.
    Form form(QStringList{
        "GUI NAMEDGROUP PATH FILE_PATH " + tr("Connection Data Directory"),
        "GUI DIRNAME FILE_PATH " + tr("Connection Data Directory:"),
        "GUI NAMEDGROUP PUBLIC_KEY "
        "PUBLIC_MSG%PUBLIC_KEY_FILE%PUBLIC_KEY_FILE_PASSWORD%PUBLIC_KEY_CONFIRM "
            + tr("Public Encryption Key"),
        "GUI NAMEDMESSAGE PUBLIC_MSG "
            + tr("If you are changing the connection data location, the public key file location "
                 "should also change.  Since this file is used to encrypt data for connections "
                 "visible to all users, it will usually be located in the same directory as the "
                 "data."),
        "GUI FILENAME PUBLIC_KEY_FILE " + filter + tr("Public Key File"),
        "GUI OPTIONAL PASSWORD_ENCODED PUBLIC_KEY_FILE_PASSWORD " + tr("Public Key File Password"),
        "GUI OPTIONAL PASSWORD_ENCODED PUBLIC_KEY_CONFIRM "
            + tr("Confirm Public Key File Password"),
        "GUI NAMEDGROUP PRIVATE_KEY "
        "PRIVATE_MSG%PRIVATE_KEY_FILE%PRIVATE_KEY_FILE_PASSWORD%PRIVATE_KEY_CONFIRM "
            + tr("Private Encryption Key"),
        "GUI NAMEDMESSAGE PRIVATE_MSG "
            + tr("The private key file is used to encrypt connections visible only to yourself."),
        "GUI FILE PRIVATE_KEY_FILE " + filter + tr("Private Key File"),
        "GUI OPTIONAL PASSWORD_ENCODED PRIVATE_KEY_FILE_PASSWORD "
            + tr("Private Key File Password"),
        "GUI OPTIONAL PASSWORD_ENCODED PRIVATE_KEY_CONFIRM "
            + tr("Confirm Private Key File Password"),
    });
    // The paths come from the labels, which already have the fallbacks filled in where nothing is
    // stored. The passwords are not shown on the page, so they come from the settings, still
    // encoded.
    form.setValues({{cs::kFilePath, dataPath_->text()},
                    {cs::kPublicKeyFile, publicKeyFile_->text()},
                    {cs::kPrivateKeyFile, privateKeyFile_->text()},
                    {cs::kPublicKeyPassword, stored.value(cs::kPublicKeyPassword)},
                    {cs::kPrivateKeyPassword, stored.value(cs::kPrivateKeyPassword)}});
    form.setContextName(kDefaultsContext);

    // The path fields quote a path that holds a blank; what follows takes the paths themselves.
    const auto pathsOf = [](Form::Values values) {
        for (const char *name : {cs::kFilePath, cs::kPublicKeyFile, cs::kPrivateKeyFile}) {
            // Looked up with find() so that a field missing from the form's values stays missing
            // instead of gaining an empty entry.
            const auto path = values.find(QString::fromLatin1(name));
            if (path != values.end())
                *path = QVUXPathOfValue(*path);
        }
        return values;
    };
    // Taken from the form rather than from the values set above, so that it goes through the same
    // conversion as the later result. Otherwise a mere difference in quoting would look like a
    // change made by the user.
    const Form::Values before = pathsOf(form.toDict(Form::DisabledValues::Kept));
    Form::Values after;
    {
        const ScopedDialog<QVUXQueryDialog> dialog(form, this);
        dialog->setHelpContext(kHelpTopic);
        dialog->setWindowTitle(tr("Change Connection Storage"));
        // Leaving the dialog without accepting ends the whole action. A password that fails its
        // confirmation brings up the same dialog again, and the values are read afresh after each
        // round.
        do {
            if (!dialog.accepted())
                return;
            after = pathsOf(form.toDict(Form::DisabledValues::Kept));
        } while (!confirmedPasswords(after, stored));
    }
    if (after == before)
        return;

    const QString publicFile = after.value(cs::kPublicKeyFile);
    const QString privateFile = after.value(cs::kPrivateKeyFile);
    // One file cannot hold both keys. The test comes before the copy, so a refusal leaves no new
    // file behind.
    if (publicFile == privateFile) {
        QVUXMessageBox::showError(this, tr("Public and Private key files must be different"));
        return;
    }

    const QString oldPrivateFile = before.value(cs::kPrivateKeyFile);
    // Copies when the entered file differs from the recorded one, the old file exists and the new
    // one does not. Moving from /old/k.jceks to /new/k.jceks copies the key if /new has no such
    // file; if it has one, that file is used as it is. With no file recorded the first test holds,
    // and the other two decide.
    const bool copyPrivateKey = privateFile != stored.value(cs::kPrivateKeyFile)
                                && QFile::exists(oldPrivateFile) && !QFile::exists(privateFile);
    // A copied key file still opens with its old password. If the user entered a different one the
    // copy would not match it, so none is made. The decoded texts are compared, not the encoded
    // ones.
    const bool samePrivatePassword =
        password(stored, cs::kPrivateKeyPassword) == password(after, cs::kPrivateKeyPassword);
    if (copyPrivateKey && samePrivatePassword) {
        // QFile::copy() does not create folders, so the target's folder is made first. If that
        // fails, the copy fails too and the message below reports it.
        QDir().mkpath(QFileInfo(privateFile).absolutePath());
        if (!QFile::copy(oldPrivateFile, privateFile)) {
            QVUXMessageBox::showError(this,
                                      tr("Unable to copy private key file '%0' to '%1'.")
                                          .arg(oldPrivateFile, privateFile),
                                      {}, tr("Private Key Copy Error"));
            return;
        }
        // Set only after a copy has succeeded, so the clean-up further down can delete a file made
        // here but not one that was there before.
        copiedPrivateKey_ = privateFile;
    }
    // The outcome comes back through copiedPrivateKey_, which is emptied once the new location is
    // stored. After a missing directory, a cancelled question or a failed write it is still set,
    // and the copy is removed.
    updateConnectionStorage(after.value(cs::kFilePath), after);
    // A copy that the new location did not take up would only be a stray copy of a secret.
    if (!copiedPrivateKey_.isEmpty()) {
        QFile::remove(copiedPrivateKey_);
        copiedPrivateKey_.clear();
    }
}

// False means that a changed password and its confirmation differ; the caller then shows the form
// again. With "abc" stored, "abc" passes with an empty confirmation, while "xyz" passes only if
// "xyz" is confirmed too.
bool LMHSettingsPaths::confirmedPasswords(const QHash<QString, QString> &values,
                                          const QHash<QString, QString> &stored)
{
    // A password that the user left alone needs no confirmation; a new one does.
    const std::pair<QString, QString> fields[] = {
        {cs::kPublicKeyPassword, cs::kPublicKeyConfirm},
        {cs::kPrivateKeyPassword, cs::kPrivateKeyConfirm}};
    for (const auto &[field, confirmation] : fields) {
        const QString typed = password(values, field);
        // The first mismatch ends the check, so a round shows one message even if both pairs are
        // wrong.
        if (typed != password(stored, field) && typed != password(values, confirmation)) {
            QVUXMessageBox::showError(this, tr("Passwords do not match."), {},
                                      tr("Password Entry Error"));
            return false;
        }
    }
    return true;
}

// Switches the manager first, tries the new store, then writes the settings and updates the labels
// last. The order matters: the probe needs the manager on the new store, and switching back needs
// the labels to show the old one. The caller's values are reduced to the recorded entries on the
// way.
void LMHSettingsPaths::updateConnectionStorage(const QString &path, QHash<QString, QString> &values)
{
    Q_UNUSED(path)
    cs::KeyValues current = cs::storedKeyValues(*settings_);
    // Kept apart from current, which takes on the new values for the labels, so that switchBack
    // can restore the manager with the record as it was stored.
    const cs::KeyValues old = current;
    // Has to be read before FILE_PATH is removed: the directory is stored under a settings key of
    // its own and is no part of the record.
    const QString directory = values.value(cs::kFilePath);
    values.remove(cs::kPublicKeyConfirm);
    values.remove(cs::kPrivateKeyConfirm);
    values.remove(cs::kFilePath);
    // The form's groups and messages have entries too, which are no part of the record.
    const QStringList recorded{cs::kPublicKeyFile, cs::kPublicKeyPassword, cs::kPrivateKeyFile,
                               cs::kPrivateKeyPassword};
    // erase() returns the iterator after the removed entry; advancing an erased one would be
    // invalid.
    for (auto it = values.begin(); it != values.end();)
        it = recorded.contains(it.key()) ? std::next(it) : values.erase(it);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        current.insert(it.key(), it.value());

    // The test for an empty text is needed as well, because QDir takes an empty path for the
    // current directory, which exists.
    if (!QDir(directory).exists() || directory.isEmpty()) {
        QVUXMessageBox::showError(this, tr("Data path '%0' does not exist.").arg(directory),
                                  tr("Choose an existing directory."));
        return;
    }

    QVUXNamedConnectionMgr *manager = QVUXNamedConnectionMgr::instance();
    // Relies on dataPath_ still showing the previous directory, so the labels must not change
    // until no path leads back here.
    const auto switchBack = [&] { manager->setNamedConnectionDatabase(dataPath_->text(), old); };
    manager->setNamedConnectionDatabase(directory, values);
    try {
        probe(*manager);
    } catch (const WebServiceException &error) {
        const QPointer<LMHSettingsPaths> self(this);
        QVUXMessageBox::Options question;
        question.icon = QMessageBox::Warning;
        question.title = tr("Access Connections Failed");
        question.text = tr("Unable to access: '%0'.").arg(directory);
        question.informativeText =
            tr("Do you still wish to save this connection storage location?\n\n%0")
                .arg(QVUXNamedConnectionMgr::getWebServiceErrorMsg(error));
        question.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        // Cancel is the default, so pressing Enter does not keep a location that could not be
        // read.
        question.defaultButton = QMessageBox::Cancel;
        const bool keep = QVUXMessageBox::showMessageBox(this, question) == QMessageBox::Ok;
        if (!self)
            return;
        // OK goes on to the store below in spite of the error, so a location that cannot be read
        // for the moment can still be kept.
        if (!keep) {
            switchBack();
            return;
        }
    }

    if (!cs::store(*settings_, directory, values)) {
        // Without this the manager would work on the new store while the settings name the old
        // one, and the next start would go back to the old one.
        switchBack();
        QVUXMessageBox::showError(
            this, tr("The connection storage location could not be saved."),
            tr("The settings file '%0' cannot be written. The connections stay where they were.")
                .arg(settings_->fileName()),
            tr("Connection Storage Error"));
        return;
    }
    // Tells changeStorageLocation() that the copied key file is now in use; left set, it would
    // have the file deleted.
    copiedPrivateKey_.clear();
    dataPath_->setText(directory);
    publicKeyFile_->setText(current.value(cs::kPublicKeyFile));
    privateKeyFile_->setText(current.value(cs::kPrivateKeyFile));
}

void LMHSettingsPaths::changePublicDbEncryption()
{
    changeDbEncryption(true);
}

void LMHSettingsPaths::changePrivateDbEncryption()
{
    changeDbEncryption(false);
}

// Makes a new key for one of the two kinds and then records its password. The manager goes first,
// so a failure there returns with the settings untouched; a failure to write the settings is
// answered by making yet another key under the stored password.
void LMHSettingsPaths::changeDbEncryption(bool publicKey)
{
    // The whole record is loaded and later written back with one entry replaced, so the other
    // key's password and both file entries survive.
    cs::KeyValues record = cs::storedKeyValues(*settings_);
    const QString entry =
        publicKey ? QString(cs::kPublicKeyPassword) : QString(cs::kPrivateKeyPassword);
    const QString storedPassword = record.value(entry);

    const QString message =
        publicKey ? tr("The public key is used to encrypt data associated with connections "
                       "visible to all users.  Changing it will cause the connection data to be "
                       "read and recrypted using the new key.<br><br>You can optionally password "
                       "protect the key.")
                  : tr("The private key is used to encrypt data associated with connections "
                       "visible only to yourself.  Changing it will cause the connection data to "
                       "be read and recrypted using the new key.<br><br>You can optionally "
                       "password protect your key.");
    Form form(QStringList{
        "GUI NAMEDMESSAGE KEY_MSG " + message,
        "GUI DISCLOSUREGROUP KEY_GRP KEY_FILE_PASSWORD%KEY_CONFIRM " + tr("Password Protect Key"),
        "GUI OPTIONAL PASSWORD_ENCODED KEY_FILE_PASSWORD " + tr("New Password:"),
        "GUI OPTIONAL PASSWORD_ENCODED KEY_CONFIRM " + tr("Confirm Password:"),
    });
    // Both fields start with the stored password, so accepting the form without typing makes a new
    // key under the same password.
    form.setValues({{kKeyPassword, storedPassword}, {kKeyConfirm, storedPassword}});
    // Opens the password group when a password is already set, so that the user sees that the new
    // key will have one.
    if (!form.toDict(Form::DisabledValues::Kept).value(kKeyPassword).isEmpty())
        form.setValues({{"KEY_GRP", kDisclosureOpen}});

    {
        const ScopedDialog<QVUXQueryDialog> dialog(form, this);
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->setText(tr("Regenerate"));
        dialog->setHelpContext(kHelpTopic);
        dialog->setWindowTitle(tr("Regenerate Key"));
        for (;;) {
            if (!dialog.accepted())
                return;
            // Compares what stands in the two fields rather than their encoded values. Two empty
            // fields match, which gives a key without a password.
            if (lineEditText(*dialog.get(), kKeyPassword)
                == lineEditText(*dialog.get(), kKeyConfirm))
                break;
            QVUXMessageBox::showError(this, tr("Passwords do not match."), {},
                                      tr("Password Entry Error"));
        }
    }

    // Still in the encoded form; the manager and the settings are given the same value.
    const QString newPassword = form.toDict(Form::DisabledValues::Kept).value(kKeyPassword);
    const Key key = publicKey ? Key::Public : Key::Private;
    QVUXNamedConnectionMgr *manager = QVUXNamedConnectionMgr::instance();
    try {
        manager->regenerateEncryptionKey(key, newPassword);
    } catch (const WebServiceException &error) {
        QVUXMessageBox::showError(
            this, tr("Unable to change encryption key.  Check the log file for more details."),
            QVUXNamedConnectionMgr::getWebServiceErrorMsg(error), tr("Generate Key Failure"));
        return;
    }

    record.insert(entry, newPassword);
    if (cs::storeKeyValues(*settings_, record))
        return;
    // The key file now wants the new password while the settings still hold the old one, which
    // would lock the connections out at the next start. A key under the old password puts the
    // two in step again.
    QString details =
        tr("The settings file '%0' cannot be written, so the key keeps its former password.")
            .arg(settings_->fileName());
    // If this attempt fails as well, the key did not get its former password back, so the error's
    // text replaces the sentence prepared above.
    try {
        manager->regenerateEncryptionKey(key, storedPassword);
    } catch (const WebServiceException &error) {
        details = QVUXNamedConnectionMgr::getWebServiceErrorMsg(error);
    }
    QVUXMessageBox::showError(this, tr("The new key's password could not be saved."), details,
                              tr("Generate Key Failure"));
}
