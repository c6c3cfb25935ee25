#pragma once

#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

class QHBoxLayout;
class QSplitter;
class QVUXDefaultsButton;
class QVUXFormatPrompt;
class QVUXParameter;
class QVUXQueryView;

namespace ui::param::model {
class Form;
}

/// The modal OK/Cancel dialog around a form view. OK is enabled only while the form is valid. The
/// dialog takes over the views it is given; the form stays the caller's and must outlive it.
///
///     QVUXQueryDialog dialog(form, this);
///     if (dialog.exec() == QDialog::Accepted)
///         use(form.toDict());
class VUXPROMPTER_EXPORT QVUXQueryDialog : public QVUXDialog
{
    Q_OBJECT

public:
    /// How two views share the dialog. The primary view is the one that OK and the presets follow.
    enum class Pairing {
        Plain, ///< the first view is the primary one
        Titled ///< the second is the primary one, and each stands under its window title
    };

    explicit QVUXQueryDialog(ui::param::model::Form &form, QWidget *parent = nullptr,
                             QVUXFormatPrompt *formatPrompt = nullptr);
    QVUXQueryDialog(QVUXQueryView *view, QWidget *parent);
    /// Either view may be null, but not both.
    QVUXQueryDialog(QVUXQueryView *first, QVUXQueryView *second, Pairing pairing, QWidget *parent);

    ui::param::model::Form *query() const;
    QVUXQueryView *queryView() const { return view_; }
    QVUXParameter *parameterNamed(const QString &name) const;

    QDialogButtonBox *buttonBox() const { return buttonBox_; }
    QHBoxLayout *buttonLayout() const { return buttonLayout_; }
    /// Null when the form has no presets context.
    QVUXDefaultsButton *presetsButton() const { return presetsButton_; }
    /// Null with one view.
    QSplitter *splitter() const { return splitter_; }

    /// Names the parameter that gets the focus when the dialog is shown.
    void setFocusParameter(const QString &name) { focusParameter_ = name; }

    /// For when the view's contents have grown or shrunk. A dialog whose view limits its height
    /// takes the height of its contents, as far as the screen allows; any other may be resized
    /// freely.
    void followContentsHeight();

public slots:
    void accept() override;

signals:
    void dialogInitialized();

protected:
    /// For subclasses that make their view first and then call initialize().
    explicit QVUXQueryDialog(QWidget *parent);
    void initialize(QVUXQueryView *view);

    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void loadSettings() override;
    void saveSettings() override;

private:
    void setupUi();
    void createButtonRow();
    void createSplitter();
    void followValidity();
    void fitToContents();
    void updateMaximumHeight();
    void setInitialFocus();
    QString sizeSettingsKey() const;

    QVUXQueryView *view_ = nullptr;
    QVUXQueryView *secondaryView_ = nullptr;
    Pairing pairing_ = Pairing::Plain;
    QSplitter *splitter_ = nullptr;
    QHBoxLayout *buttonLayout_ = nullptr;
    QDialogButtonBox *buttonBox_ = nullptr;
    QVUXDefaultsButton *presetsButton_ = nullptr;
    QString focusParameter_;
    bool sizeRestored_ = false;
};
