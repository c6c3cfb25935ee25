/*
 * Builds the settings page from three boxes and moves its values between the widgets and the
 * stored settings. The constructor creates the widgets but fills none of them, so loadSettings()
 * has to run before the page shows anything. The shared folders are compared as text with
 * shownFolders_, the state at the last load or save, and that comparison decides both whether the
 * page counts as modified and whether a save writes them. The three storage labels take no part in
 * this: they show the location in use, and the storage actions read them back as their starting
 * values.
 */
#include "settings/paths/LMHSettingsPaths.h"

#include "platform/core/Paths.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/core/QVUXSettingsMgr.h"
#include "platform/widgets/controls/QVUXPushButton.h"
#include "settings/paths/ConnectionKeyValues.h"
#include "settings/paths/QVUXDirEdit.h"
#include "settings/paths/QVUXHelpUrlWidget.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QSettings>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace cs = connectionstorage;

namespace {

constexpr char kSharedFoldersKey[] = "Shared Resource Directory";

/// A row of the connection storage box: the caption and the label that shows the path.
struct StoragePath
{
    QString caption;
    QLabel *path;
};

// Setting the buddy makes the "&" in a caption work as a shortcut: with "&Data Path:", Alt+D moves
// the focus to the path label, which can take it because its text is selectable by keyboard.
QLabel *captionLabel(const QString &text, QWidget *field, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(field);
    return label;
}

/// A path on one line, elided in the middle where the page is too narrow for it. The label's text
/// stays the whole path, and shows as its tooltip.
class PathLabel : public QLabel
{
public:
    using QLabel::QLabel;

    // A plain QLabel asks for at least the width of its whole text, so the layout would never make
    // it narrow enough for eliding to happen. Twelve average characters are the floor here: at 7
    // pixels each, the label can shrink to 84 pixels.
    QSize minimumSizeHint() const override
    {
        constexpr int kShortestCharacters = 12;
        return {kShortestCharacters * fontMetrics().averageCharWidth(),
                QLabel::minimumSizeHint().height()};
    }

protected:
    // The tooltip is refreshed just before the base class shows it, so code that calls setText()
    // need not set a tooltip as well.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip)
            setToolTip(text());
        return QLabel::event(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        const QRect room = contentsRect();
        // Text that fits is left to QLabel. Otherwise a shortened copy is drawn: a text 320 pixels
        // wide in a room of 200 loses its middle and keeps both the start of the path and the file
        // name. text() itself is not touched, which matters because the storage form is filled
        // from it.
        if (fontMetrics().horizontalAdvance(text()) <= room.width()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width()),
                              foregroundRole());
    }
};

QLabel *pathLabel(const QString &name, QWidget *parent)
{
    auto *label = new PathLabel(parent);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

} // namespace

LMHSettingsPaths::LMHSettingsPaths(QWidget *parent)
    : LoomhallSettingsPage(parent)
    , settings_(QVUXSettingsMgr::getVUXSettings())
{
    setObjectName("VUXDefaultPathsOption");
    title_ = tr("Default Paths");
    setSubTitle(tr("Default Paths"));
    icon_ = QVUXResourceManager::getIcon(":/images/settings-paths.png");
    helpTopic_ = "lmh_options_default_paths";

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createStorageBox());
    layout->addWidget(createHelpBox());
    layout->addWidget(createSharedFoldersBox());
    layout->addStretch(1);

    // loadSettings() takes the fallback for the private key file from this record, and
    // changeStorageLocation() hands it to the form's defaults, so it must be set before either
    // runs.
    defaultKeyValues_ = cs::defaultKeyValues();
}

// Defined here rather than in the header because the header only forward-declares QVUXSettings,
// and the unique_ptr needs the complete type to delete it.
LMHSettingsPaths::~LMHSettingsPaths() = default;

QWidget *LMHSettingsPaths::createStorageBox()
{
    auto *box = new QGroupBox(tr("Connection Storage"), this);
    auto *grid = new QGridLayout(box);
    dataPath_ = pathLabel("DataPath", this);
    publicKeyFile_ = pathLabel("PublicKeyFile", this);
    privateKeyFile_ = pathLabel("PrivateKeyFile", this);
    const StoragePath paths[] = {
        {tr("&Data Path:"), dataPath_},
        {tr("&Public Key File:"), publicKeyFile_},
        {tr("Pri&vate Key File:"), privateKeyFile_},
    };
    int row = 0;
    // The row number advances with the second addWidget() call, so a caption and its path share a
    // row. The three paths take rows 0 to 2, and row is 3 afterwards, which puts the button
    // beneath them.
    for (const auto &[caption, path] : paths) {
        grid->addWidget(captionLabel(caption, path, this), row, 0);
        grid->addWidget(path, row++, 1);
    }

    auto *change = new QVUXPushButton("ConnectionStorage", tr("Change"), this);
    auto *menu = new QMenu(this);
    menu->setObjectName("ConnectionStorageMenu");
    connect(menu->addAction(tr("Data Path...")), &QAction::triggered, this,
            &LMHSettingsPaths::changeStorageLocation);
    menu->addSeparator();
    connect(menu->addAction(tr("Public Key...")), &QAction::triggered, this,
            &LMHSettingsPaths::changePublicDbEncryption);
    connect(menu->addAction(tr("Private Key...")), &QAction::triggered, this,
            &LMHSettingsPaths::changePrivateDbEncryption);
    change->setMenu(menu);
    grid->addWidget(change, row, 1, Qt::AlignRight | Qt::AlignHCenter);
    grid->setColumnStretch(1, 2);
    return box;
}

QWidget *LMHSettingsPaths::createSharedFoldersBox()
{
    auto *box = new QGroupBox(tr("Shared VUX Folders"), this);
    auto *column = new QVBoxLayout(box);
    sharedFolders_ = new QVUXDirEdit(this);
    column->addWidget(sharedFolders_);
    // directoryAdded comes from addFolder() alone, so loading a stored list through setDirString()
    // reports a changed text but does not ask about missing subfolders.
    connect(sharedFolders_, &QVUXDirEdit::directoryAdded, this,
            &LMHSettingsPaths::checkSharedSubDirs);
    connect(sharedFolders_, &QVUXDirEdit::dirStringChanged, this,
            &LMHSettingsPaths::checkModificationStatus);
    return box;
}

QWidget *LMHSettingsPaths::createHelpBox()
{
    auto *box = new QGroupBox(tr("Documentation Help Locations"), this);
    auto *row = new QHBoxLayout(box);
    helpLocations_ = new QVUXHelpUrlWidget(this);
    row->addWidget(helpLocations_);
    connect(helpLocations_, &QVUXHelpUrlWidget::changed, this,
            &LMHSettingsPaths::checkModificationStatus);
    return box;
}

const QStringList &LMHSettingsPaths::sharedSubfolders()
{
    // Built once, on the first call, and shared from then on, so the returned reference stays
    // valid for callers.
    static const QStringList names{"Transformers",
                                   "Formats",
                                   "CoordinateSystems",
                                   "CoordinateSystemExceptions",
                                   "CoordinateSystemGridOverrides",
                                   "CsmapTransformationExceptions",
                                   "TransformerCategories",
                                   "Workspaces",
                                   "ProjData"};
    return names;
}

// Each of the three parts is saved even when an earlier one failed, and the results are combined
// at the end. Joining the calls directly with && would skip the later parts after a failure.
bool LMHSettingsPaths::saveSettings()
{
    const bool pageSaved = LoomhallSettingsPage::saveSettings();
    const QString folders = sharedFolders_->dirString();
    // Only a change made on the page is written: what another window stored meanwhile stays.
    bool foldersSaved = true;
    if (folders != shownFolders_) {
        foldersSaved = QVUXSettings::store(*settings_, kSharedFoldersKey, folders);
        // The reference text moves on only after a successful write. After a failed one modified()
        // still reports the folders, and the next save tries them again.
        if (foldersSaved)
            shownFolders_ = folders;
    }
    const bool helpSaved = helpLocations_->saveSettings();
    return pageSaved && foldersSaved && helpSaved;
}

void LMHSettingsPaths::loadSettings()
{
    LoomhallSettingsPage::loadSettings();
    sharedFolders_->setDirString(settings_->value(kSharedFoldersKey).toString());
    // Read back from the widget instead of the settings, because the widget drops empty items. A
    // stored "a;;b" is held as the two folders a and b, and comparing with the raw text would show
    // the page as modified straight after loading.
    shownFolders_ = sharedFolders_->dirString();
    helpLocations_->loadSettings();

    QString directory = cs::storedDirectory(*settings_);
    const cs::KeyValues record = cs::storedKeyValues(*settings_);
    if (directory.isEmpty())
        directory = QVUXUserAppDataDirectory();
    dataPath_->setText(directory);
    // Without a recorded file the public key is looked for beside the data: the directory
    // D:/shared gives vux_publicKey.jceks in that directory. The private key's fallback does not
    // follow the directory but comes from the default record.
    publicKeyFile_->setText(record.contains(cs::kPublicKeyFile)
                                ? record.value(cs::kPublicKeyFile)
                                : cs::withSeparator(directory) + cs::kPublicKeyName);
    privateKeyFile_->setText(record.contains(cs::kPrivateKeyFile)
                                 ? record.value(cs::kPrivateKeyFile)
                                 : defaultKeyValues_.value(cs::kPrivateKeyFile));
}

// Changes the widgets and leaves shownFolders_ alone, so clearing a non-empty list counts as a
// modification and is written by the next save. The connection storage keeps its location.
void LMHSettingsPaths::loadDefaults()
{
    LoomhallSettingsPage::loadDefaults();
    sharedFolders_->clearData();
    helpLocations_->loadDefaults();
}

bool LMHSettingsPaths::modified() const
{
    if (LoomhallSettingsPage::modified() || helpLocations_->modified())
        return true;
    // Compares whole texts, so adding a folder and removing it again leaves the page unmodified,
    // while the same folders in another order count as a change.
    return shownFolders_ != sharedFolders_->dirString();
}

bool LMHSettingsPaths::isValid(QString &message) const
{
    message = helpLocations_->problem();
    return message.isEmpty();
}

void LMHSettingsPaths::checkSharedSubDirs(const QString &dirname)
{
    const QDir folder(dirname);
    const QStringList &names = sharedSubfolders();
    // A plain file that bears one of the names does not count, since isDir() is false for it. One
    // missing name is enough to bring up the question.
    const bool complete = std::all_of(names.begin(), names.end(), [&folder](const QString &name) {
        return QFileInfo(folder.filePath(name)).isDir();
    });
    if (complete)
        return;

    QMessageBox question(QMessageBox::Question, tr("Subfolders Not Found"),
                         tr("One or more of the required subfolders does not exist. Would you "
                            "like them to be created?"),
                         QMessageBox::Yes | QMessageBox::No, this);
    // Any answer but Yes leaves the disk as it is. The folder stays in the list all the same,
    // because it was added before the signal that led here.
    if (question.exec() != QMessageBox::Yes)
        return;
    // The whole list is gone through, not just the missing names: mkdir() on a subfolder that
    // exists fails without changing it.
    for (const QString &name : names)
        folder.mkdir(name);
}
