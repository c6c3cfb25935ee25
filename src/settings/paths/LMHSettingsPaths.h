#pragma once

#include "settings/LoomhallSettingsPage.h"

#include <QHash>

#include <memory>

class QLabel;
class QVUXSettings;
class QVUXDirEdit;
class QVUXHelpUrlWidget;

/// The "Default Paths" page: where the named connections and their two encryption keys are kept,
/// the shared resource folders, and where the documentation is looked up.
///
/// The folders and the help address are saved with the page. The connection storage is changed
/// only through the "Change" menu, whose actions switch the connection manager and write the
/// settings at once, whether the dialog is then accepted or not.
class VUXPROMPTER_EXPORT LMHSettingsPaths : public LoomhallSettingsPage
{
    Q_OBJECT

public:
    explicit LMHSettingsPaths(QWidget *parent = nullptr);
    ~LMHSettingsPaths() override;

    bool saveSettings() override;
    void loadSettings() override;
    void loadDefaults() override;
    bool modified() const override;
    bool isValid(QString &message) const override;

    /// The subfolders that a shared folder needs, in the order in which they are made.
    static const QStringList &sharedSubfolders();

public slots:
    /// Moves the store to another directory, with its key files and their passwords.
    void changeStorageLocation();
    void changePublicDbEncryption();
    void changePrivateDbEncryption();
    /// Offers to make the subfolders that @p dirname lacks.
    void checkSharedSubDirs(const QString &dirname);

private:
    QWidget *createStorageBox();
    QWidget *createSharedFoldersBox();
    QWidget *createHelpBox();

    void changeDbEncryption(bool publicKey);
    void updateConnectionStorage(const QString &path, QHash<QString, QString> &values);
    /// False when the user gave up on the storage form.
    bool confirmedPasswords(const QHash<QString, QString> &values,
                            const QHash<QString, QString> &stored);

    /// The product's store, read and written by this page alone.
    std::unique_ptr<QVUXSettings> settings_;
    /// The shared folders as the page showed them when it was loaded or last saved.
    QString shownFolders_;
    QVUXDirEdit *sharedFolders_ = nullptr;
    QLabel *dataPath_ = nullptr;
    QLabel *publicKeyFile_ = nullptr;
    QLabel *privateKeyFile_ = nullptr;
    QHash<QString, QString> defaultKeyValues_;
    QVUXHelpUrlWidget *helpLocations_ = nullptr;
    /// The private key file that the storage form copied, until the new location is kept.
    QString copiedPrivateKey_;
};
