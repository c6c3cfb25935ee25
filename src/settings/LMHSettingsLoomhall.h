#pragma once

#include "settings/LoomhallSettingsPage.h"

class QCheckBox;
class QSpinBox;
class QVUXCheckBox;
class QVUXComboBox;

/// The "Loomhall" page: the authoring application's general behaviour, saving and recovery, data
/// inspection, feature types, transformers and the text editor. Its Reset Warning Dialogs button
/// acts at once, whether or not the dialog is then accepted.
class VUXPROMPTER_EXPORT LMHSettingsLoomhall : public LoomhallSettingsPage
{
    Q_OBJECT

public:
    explicit LMHSettingsLoomhall(QWidget *parent = nullptr);

protected:
    void setWidgetValue(QWidget *widget, const WidgetProperty &record,
                        const QVariant &value) override;
    QVariant getWidgetValue(QWidget *widget, const WidgetProperty &record) const override;

private slots:
    void onResetWarningsClicked();
    void onAllowReaderFeatureTypeEditing();
    void onLearnMoreClicked(const QString &link);

private:
    QWidget *createGeneralBox();
    QWidget *createSaveBox();
    QWidget *createDataInspectionBox();
    QWidget *createReaderWriterBox();
    QWidget *createTransformerBox();
    QWidget *createTextEditorBox();
    QCheckBox *addTextCheckBox(const QString &key, bool defaultValue, const QString &text);

    QVUXCheckBox *autosaveRecovery_ = nullptr;
    QSpinBox *recoveryInterval_ = nullptr;
    QVUXComboBox *startTab_ = nullptr;
    QVUXComboBox *saveFolder_ = nullptr;
    QCheckBox *readerEditing_ = nullptr;
};
