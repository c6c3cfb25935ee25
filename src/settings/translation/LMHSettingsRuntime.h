#pragma once

#include "settings/LoomhallSettingsPage.h"

class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVUXComboBox;

/// The "Translation" page: how translations run and log, which Python interpreter and Python
/// home they use, the R interpreter, and how large the web file cache may grow. Its settings live
/// in the product's store, where the engine and the settings manager read them.
///
/// The interpreter combo box stands for three settings: the preferred built-in interpreter,
/// whether a custom one is used instead, and the custom interpreter's file.
class VUXPROMPTER_EXPORT LMHSettingsRuntime : public LoomhallSettingsPage
{
    Q_OBJECT

public:
    explicit LMHSettingsRuntime(QWidget *parent = nullptr);

    bool saveSettings() override;
    void loadSettings() override;

protected:
    void setWidgetValue(QWidget *widget, const WidgetProperty &record,
                        const QVariant &value) override;
    QVariant getWidgetValue(QWidget *widget, const WidgetProperty &record) const override;

private slots:
    void onChangePythonInterpreter(int index);
    void showRFileDialog();
    void showPythonHomeFolderPicker();

private:
    QWidget *createGeneralBox();
    QWidget *createLogBox();
    QWidget *createLogFilterBox();
    QWidget *createPythonBox();
    QWidget *createRBox();
    QWidget *createCacheBox();

    QCheckBox *bindCheckBox(const QString &key, bool defaultValue, const QString &group = {});
    QLineEdit *bindLineEdit(const QString &key, const QString &group);

    void refreshInterpreterList();
    void enablePythonHome(bool on);
    bool isBuiltIn(const QString &text) const;
    void selectCustomInterpreter();
    void reportPythonChoice();

    QLineEdit *rInterpreter_ = nullptr;
    QLabel *pythonHomeLabel_ = nullptr;
    QLineEdit *pythonHome_ = nullptr;
    QToolButton *pythonHomeButton_ = nullptr;
    QVUXComboBox *interpreter_ = nullptr;
    QCheckBox *useCustomPython_ = nullptr;
    QLineEdit *customPythonPath_ = nullptr;
    QStringList builtInInterpreters_;
    QString customInterpreterPath_;
    int previousIndex_ = 0;
    bool custom_ = false;
};
