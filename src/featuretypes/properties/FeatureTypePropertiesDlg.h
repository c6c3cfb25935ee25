#pragma once

#include "featuretypes/properties/FeatureTypeChanges.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

class FeatureTypeProperties;
class IVUXSession;
class QPushButton;
class QVUXPushButton;
class VUXFormat;
class VUXSchema;

namespace ui::param::def {
class IUIContext;
}

/// The modal dialog in which a user edits one feature type and, with "Apply to...", carries the
/// changes over to others. After OK, getChanges() holds a record for each feature type changed.
///
///     FeatureTypePropertiesDlg dialog(session, &schema, others, writers, readers, false, context);
///     if (dialog.exec() == QDialog::Accepted)
///         for (const auto &record : dialog.getChanges()) applyFeatureTypeChanges(*record, false);
class VUXPROMPTER_EXPORT FeatureTypePropertiesDlg : public QVUXDialog
{
    Q_OBJECT

public:
    FeatureTypePropertiesDlg(IVUXSession *session, VUXSchema *schema,
                             const QList<VUXSchema *> &otherSchemas,
                             const QList<VUXFormat *> &formats, const QList<VUXFormat *> &readers,
                             bool isReader, ui::param::def::IUIContext *context,
                             QWidget *parent = nullptr);

    FeatureTypeChangeList &getChanges();
    QPushButton *okButton() const;
    FeatureTypeProperties *properties() const { return props_; }
    void editAttribute(const QString &name, bool formatAttribute);
    void editParameter(const QString &name);
    /// The key under which the dialog keeps its size: one for each format and side.
    QString dialogSizeContext() const;

protected:
    void loadSettings() override;
    void saveSettings() override;
    bool event(QEvent *event) override;

private:
    void onApplyTo();
    void onOk();
    void setupValidatedFields();
    void validationChanged(bool valid);
    /// The widest the dialog may be on its screen.
    int roomWidth() const;

    FeatureTypeProperties *props_;
    QDialogButtonBox *buttonBox_;
    QVUXPushButton *applyToButton_;
    bool isReader_;
    VUXSchema *schema_;
    QList<VUXSchema *> otherSchemas_;
};
