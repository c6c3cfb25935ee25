#pragma once

#include "platform/paramdef/PublishedParameter.h"
#include "platform/widgets/dialogs/QVUXDialog.h"
#include "vuxprompter_export.h"

#include <QHash>
#include <QStringList>

class QGridLayout;
class QLabel;
class QVUXCheckBox;
class QVUXComboBox;
class QVUXLineEdit;
class QVUXParameter;
class QVUXStackedParameter;
class QVUXToolButton;

namespace ui::param::def {
class IUIContext;
}

namespace ui::param::def::guitype {
class Type;
}

namespace ui::param::model {
class Form;
class Parameter;
class SingleStringValidator;
} // namespace ui::param::model

/// Defines one user parameter. Its default value is edited with the very widget that the type and
/// configuration call for.
///
///     QVUXPublishedParameterDlg dialog(context, true, this);
///     dialog.setInvalidNames(namesInUse);
///     if (dialog.exec() == QDialog::Accepted)
///         store(dialog.values());
class VUXPROMPTER_EXPORT QVUXPublishedParameterDlg : public QVUXDialog
{
    Q_OBJECT

public:
    /// The attribute types are offered only with a \a context. Without \a showTypeControls the user
    /// can change neither the type nor its configuration.
    QVUXPublishedParameterDlg(ui::param::def::IUIContext *context, bool showTypeControls,
                              QWidget *parent = nullptr);

    // Call these before setValues().

    /// The names of the built-in macros are refused along with \a names.
    void setInvalidNames(const QStringList &names);
    void setDefaultable(bool defaultable);
    void setLiteralOnly();
    void setPublishable(bool publishable);
    /// A published parameter becomes optional, a private one required.
    void setPublished(bool published);
    /// Keeps the configuration editable for this type, although the dialog does not list it.
    void setAllowCfgStringEditingForType(const QString &keyword);

    /// A type that the dialog does not list can't be changed, and gets its widget from \a guiLine,
    /// the parameter's definition line.
    void setValues(const ui::param::def::PublishedParameter &parameter,
                   const QString &guiLine = {});
    /// A default that a definition line could not hold as it stands (a line break, or a blank at
    /// either end) comes back encoded, with the type's encoded spelling.
    ui::param::def::PublishedParameter values() const;
    /// The lines that define @p parameter: its default, then its GUI line when it is published.
    static QStringList definitionLines(const ui::param::def::PublishedParameter &parameter);

    /// The values of other parameters that the configuration refers to, by name.
    void setQueryDefaultValues(const QHash<QString, QString> &values);

public slots:
    int exec() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillTypeCombo(bool withAttributeTypes);
    void setupUi();
    QLabel *addRow(QGridLayout *grid, const QString &text, const QList<QWidget *> &fields);
    void setupValidation();
    void connectFields();

    void hideTypeControls();
    void showAttrAssignment(bool visible);
    void showConfigStringEditor(bool visible);
    void showDefaultValue();

    void addSuffixesToTypes(const QString &loadedType);
    int addOtherType(const QString &type, const QString &guiLine);
    QString loadConfig(const ui::param::def::PublishedParameter &parameter);

    void setTypeComboBoxIndex(int index);
    void onCurrentIndexChanged();
    void addPage(const QString &keyword, const ui::param::def::guitype::Type &guiType);
    QVUXParameter *currentPage() const;
    void applyConfigRule(const QString &previousType);
    void applyScriptRule();

    void onCfgStringChanged(const QString &config);
    void onPublishedCheckChange();
    void setCurrentParameterOptional();
    void setCurrentParameterLiteral();
    void execEditDialog();
    QString connectionSuffix() const;

    ui::param::model::Form *const form_;
    ui::param::model::SingleStringValidator *const identifierValidator_;
    ui::param::model::SingleStringValidator *const promptValidator_;
    ui::param::model::SingleStringValidator *const configValidator_;

    QVUXComboBox *const typeCombo_;
    QVUXLineEdit *const identifierEdit_;
    QVUXCheckBox *const publishedCheck_;
    QVUXCheckBox *const requiredCheck_;
    QVUXLineEdit *const promptEdit_;
    QVUXCheckBox *const attrAssignmentCheck_;
    QVUXLineEdit *const configEdit_;
    QVUXToolButton *const configButton_;
    QVUXStackedParameter *const defaultValueStack_;
    QLabel *typeLabel_ = nullptr;
    QLabel *promptLabel_ = nullptr;
    QLabel *attrAssignmentLabel_ = nullptr;
    QLabel *configLabel_ = nullptr;
    QLabel *defaultLabel_ = nullptr;

    /// What holds the configuration and default value of each type that was visited.
    QHash<QString, ui::param::model::Parameter *> parametersByKeyword_;
    ui::param::model::Parameter *current_ = nullptr;
    QString otherTypeKeyword_;
    QString cfgEditableType_;
    QString namedConnectionSuffix_;
    const bool showTypeControls_;
    bool typeSelectable_ = true;
    bool defaultable_ = true;
};
