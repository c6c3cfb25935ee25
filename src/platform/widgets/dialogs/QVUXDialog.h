#pragma once

#include "platform/widgets/dialogs/QVUXHelpAssistant.h"
#include "vuxplatform_export.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>

class QBoxLayout;
class QPushButton;
class QVUXHelpButton;

namespace ui::param::model {
class ValidateFields;
}

/// The base of every dialog: it offers help, can remember its size, opens no larger than its screen
/// and is not accepted while one of its validated fields is invalid.
///
///     QVUXDialog dialog("lmh_topic", parent);
///     auto *layout = new QVBoxLayout(&dialog);
///     layout->addWidget(content);
///     dialog.addButtonRow(layout);
class VUXPLATFORM_EXPORT QVUXDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QVUXDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    QVUXDialog(const QString &helpContext, QWidget *parent, Qt::WindowFlags flags = {});
    QVUXDialog(const QVUXStringPairList &helpContexts, QWidget *parent, Qt::WindowFlags flags = {});
    ~QVUXDialog() override;

    QVUXStringPairList helpContexts() const;
    void setHelpContext(const QString &context);

    /// The dialog's help button, appended to @p layout if one is given. It shows while there is
    /// help to offer.
    QPushButton *addHelpButton(QBoxLayout *layout = nullptr);

    /// Appends the usual bottom row: the help button, a stretch and a button box that accepts and
    /// rejects.
    QDialogButtonBox *
    addButtonRow(QBoxLayout *layout,
                 QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok
                                                             | QDialogButtonBox::Cancel);

    /// Made on first use, unless one was set.
    ui::param::model::ValidateFields *validatedFields();
    /// Does not take ownership.
    void setValidatedFields(ui::param::model::ValidateFields *fields);

    void setResizable(bool resizable);

    /// The largest size that leaves a dialog and its frame whole on the screen at @p
    /// globalPosition.
    static QSize maximumVuxDialogSize(const QPoint &globalPosition = {});

    void setVisible(bool visible) override;

public slots:
    void setHelpContexts(const QVUXStringPairList &contexts);
    void accept() override;
    void done(int result) override;

protected:
    /// Called just before the dialog first shows.
    virtual void loadSettings();
    /// Called when the dialog closes, accepted or not.
    virtual void saveSettings();

    void loadSizeSettings(const QString &key);
    void saveSizeSettings(const QString &key);

private:
    void prepareFirstShow();
    /// Puts the content above the buttons into a scroll area where it needs more than @p room.
    void scrollContentBeyond(const QSize &room);

    QVUXHelpButton *helpButton_ = nullptr;
    QVUXStringPairList helpContexts_;
    QPointer<ui::param::model::ValidateFields> validatedFields_;
    bool resizable_ = true;
    bool wasShown_ = false;
};
