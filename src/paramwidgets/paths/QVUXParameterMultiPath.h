#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "platform/core/QVUXFileFilter.h"

#include <QHash>

class QMimeData;
struct WebFileSystemFolder;
class QSwizzler;

/// Base of the file and the folder widget.
///
/// The parameter's value separates its paths by blanks and the line edit by commas, each quoting
/// the paths that need it. The base converts between the two, takes dropped and pasted paths, and
/// has the value menu's entries for several paths, URLs, web file systems, zipped output and
/// database connections.
class VUXPROMPTER_EXPORT QVUXParameterMultiPath : public QVUXParameter
{
    Q_OBJECT

public:
    ~QVUXParameterMultiPath() override;

    /// False once the user has said that the chosen datasets all have one schema.
    bool mergeSchemas() const { return mergeSchemas_; }

    virtual void setIncludeWebBrowser(bool include);
    /// Whether an item chosen from a web file system brings the files that belong with it.
    void setDownloadSidecars(bool download) { downloadSidecars_ = download; }
    bool downloadSidecars() const { return downloadSidecars_; }
    void setSelectDatabaseConnectionVisible(bool visible);
    /// "Select Database Connection..." prompts for a copy of this parameter.
    void setNamedConnectionQuery(const ui::param::model::Parameter &connection);

    bool includeBrowseButton() const override { return true; }
    void updateFromParameterConfig() override;
    QSize sizeHint() const override;

public slots:
    /// Enables "Select Multiple Folders/Files...".
    void setSwizzlerEnabled(bool enable);
    virtual void showSwizzlerDialog() = 0;
    /// Whether the dialog for a separate destination lets the source folders be recreated.
    void setShowRecreateSourceTree(bool newVal) { showRecreateSourceTree_ = newVal; }

signals:
    /// The widget's own value stays as it is.
    void namedConnectionPicked(const QString &value, ui::param::model::Parameter::ValueType type);

protected:
    QVUXParameterMultiPath(ui::param::model::Parameter &parameter, QWidget *parent);
    /// A path that may come from the web offers the menu that holds "Select File From Web".
    bool overrideMenuButtonVisiblity(bool &visible) override;

    const ui::param::def::FileSettings &fileSettings() const;
    /// The caption, or nothing if it is too long for a title.
    QString titleCaption() const;
    /// "Select 'caption'", or `fallback` without such a caption.
    QString selectionTitle(const QString &fallback) const;
    /// The first path in the line edit.
    QString firstPath() const;
    /// Puts paths into the line edit as if they had been typed. No path changes nothing.
    void enterPaths(QStringList paths);
    void runSwizzler(QSwizzler &dialog);
    /// Lets the user pick from the web file system @p key; the choice becomes the value.
    void browseWebFileSystem(const QString &key, bool foldersOnly,
                             const QList<QVUXFileFilter> &filters);
    /// Whether the value was chosen from a web file system.
    bool isWebFileSystemValue() const;
    void promptForSeparateDestination();

    virtual bool cleanPaths() const = 0;
    virtual bool isZipOutputAllowed() const = 0;
    /// False leaves a paste to the line edit.
    virtual bool insertMimeData(const QMimeData *data, bool dropped);

    void setupUi() override;
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    ui::param::model::SingleStringValidator *createLiteralValidator() override;
    void updateFromLiteralParameterValue() override;
    QString shownPaths() const;
    void showTypedValueAsKept();
    void updateFromUserInputLiteralValue(const QString &text) override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void answerDrag(QDragMoveEvent *event);
    void dropEvent(QDropEvent *event) override;

protected slots:
    void updateZipState(bool checked);
    void openContainingFolder();
    void updateMenu();
    void specifyURL();
    void selectNamedConnection();
    bool doStringEditDialog();
    virtual void selectFileFromWeb(const QString &serviceName) = 0;
    /// Downloads and installs a web file system that a package on the hub offers.
    void getWFSFromHub();

private:
    QStringList cleaned(const QStringList &paths) const;
    void addWebEntries(QMenu &menu);
    void listWebFileSystemEntries();
    void learnWebFileSystemNames(const QList<WebFileSystemFolder> &folders);
    QAction *makeWebFileSystemAction(const QString &key, const QString &label, const QIcon &icon);
    void addZipToggle(QLayout &layout);
    void updateZipControls();

    QAction *openFolderAction_ = nullptr;
    QAction *swizzlerAction_ = nullptr;
    QAction *webAction_ = nullptr;
    QMenu *webMenu_ = nullptr;
    QAction *connectionAction_ = nullptr;
    QAction *zipAction_ = nullptr;
    bool zipButtonShown_ = false;
    bool swizzlerEnabled_ = true;
    bool databaseConnectionVisible_ = false;
    std::unique_ptr<ui::param::model::Form> connectionForm_;
    /// Key to name, for the web file systems that packages hold.
    QHash<QString, QString> webFileSystemNames_;
    bool webFileSystemsListed_ = false;
    bool webFileSystemNamesLearned_ = false;
    bool downloadSidecars_ = false;
    bool includeWebBrowser_ = false;
    bool setUp_ = false;
    bool mergeSchemas_ = true;
    bool showRecreateSourceTree_ = false;
};
