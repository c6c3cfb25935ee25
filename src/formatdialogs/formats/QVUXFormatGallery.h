#pragma once

#include "platform/formats/FormatUtil.h"
#include "platform/formats/QVUXFormatModel.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

class QAbstractButton;
class QGroupBox;
class QVUXLineEdit;
class QVUXRowSelectModel;
class QVUXTableView;

/// Lists the reader or writer formats to search, read about and pick from, and lets the user manage
/// custom formats. A gallery of both readers and writers is only for browsing.
///
///     QVUXFormatGallery gallery(FormatGalleryMode::Readers,
///                               FormatGalleryButtons::CustomFormats, {}, this);
///     if (gallery.exec() == QDialog::Accepted)
///         use(gallery.selectedFormatName());
class VUXPROMPTER_EXPORT QVUXFormatGallery : public QVUXDialog
{
    Q_OBJECT

public:
    using Mode = ui::param::model::FormatGalleryMode;
    using ButtonMode = ui::param::model::FormatGalleryButtons;

    enum class Option {
        AcceptFormatsWithErrors = 0x1,
        HideReadWriteColumns = 0x2,
        ShowHiddenFormats = 0x4,
    };
    Q_DECLARE_FLAGS(Options, Option)

    QVUXFormatGallery(Mode mode, ButtonMode buttonMode, Options options = {},
                      QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    /// Of the current row; empty without one.
    QString selectedFormatName() const;
    QString selectedFormatDesc() const;

    /// The short names of the rows that pass the filter, in the order shown.
    QStringList getValidFormats() const;

    /// The model, which is not adopted, has the columns and roles of QVUXFormatModel.
    void setFormatModel(QAbstractItemModel *model);
    void setButtonMode(ButtonMode buttonMode);
    void updateButtons();

    QString text(const QModelIndex &index, int column) const;
    QString text(int row, int column) const;
    /// The data of the first column in the index's row.
    QVariant data(const QModelIndex &index, int role) const;
    ui::param::model::FormatUtil::HelpContentType helpContent() const;

    virtual void updateCustomFormatButtonStates();

    /// A disabled button gets \a reason as its tool tip. \a button may be null.
    static void setButtonState(QAbstractButton *button, bool enabled, const QString &reason);

public slots:
    void accept() override;
    void setAllowNewFormatCreation(bool allow);
    void createCustomFormat();
    void loadCustomFormat();
    void editCustomFormat();
    void deleteCustomFormat();
    void showCurrentHelp();
    void moreFormats();
    void updateButtonStates();

protected:
    virtual void updateOkButtonState();
    virtual void updateDetailsButtonState();

    /// Whether the format in the index's row may be accepted. If not, the user is told why.
    bool checkUsable(const QModelIndex &index);

    QVUXTableView *view() const { return view_; }
    QVUXRowSelectModel *proxyModel() const { return proxy_; }
    QAbstractButton *okButton() const { return okButton_; }
    QGroupBox *searchGroup() const { return searchGroup_; }
    QGroupBox *customFormatsGroup() const { return customFormatsGroup_; }

private:
    QString title() const;
    void setUpModel();
    void setUpView();
    void arrangeColumns();
    QWidget *createSearchGroup();
    QWidget *createCustomFormatsGroup();
    QWidget *createButtonBox();

    const Mode mode_;
    ButtonMode buttonMode_;
    const Options options_;
    QVUXRowSelectModel *const proxy_;
    QVUXTableView *const view_;
    QVUXLineEdit *filterEdit_ = nullptr;
    QGroupBox *searchGroup_ = nullptr;
    QGroupBox *customFormatsGroup_ = nullptr;
    QAbstractButton *newButton_ = nullptr;
    QAbstractButton *editButton_ = nullptr;
    QAbstractButton *deleteButton_ = nullptr;
    QAbstractButton *moreFormatsButton_ = nullptr;
    QAbstractButton *okButton_ = nullptr;
    QAbstractButton *detailsButton_ = nullptr;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(QVUXFormatGallery::Options)
