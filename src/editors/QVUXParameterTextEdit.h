#pragma once

#include "paramform/parameter/QVUXParameter.h"
#include "platform/widgets/codeeditor/FunctionFileReader.h"
#include "platform/widgets/codeeditor/QVUXCodeEditor.h"
#include "vuxprompter_export.h"

#include <optional>

class QAbstractButton;

/// The widget of every text-like parameter: plain text, regular expressions, URLs and scripts.
///
/// The value is shown in a line edit or, when the settings ask for it, in an inline code editor.
/// Subclasses add side panels with getAccordionItems(), help links with getHelpLinks() and buttons
/// with customEditorButtons().
class VUXPROMPTER_EXPORT QVUXParameterTextEdit : public QVUXParameter
{
    Q_OBJECT

public:
    using ContentsType = QVUXCodeEditor::ContentsType;
    using Editor = ui::param::def::TextSettings::Editor;

    /// A subclass whose own members must exist first passes false for `setUp`, and then calls
    /// setupUi() and configureLineEdit() itself.
    QVUXParameterTextEdit(ui::param::model::Parameter &parameter, QWidget *parent,
                          bool setUp = true);

    virtual ContentsType toContentsType(Editor editor) const;
    static Editor fromContentsType(ContentsType type);
    /// New buttons for the editor dialog or the inline editor's bottom row, which adopts them.
    virtual QList<QAbstractButton *> customEditorButtons() const;

    /// The parameter's attribute names without prefixes such as "feature[+1].", each once.
    static QStringList extractOriginalAttributeNames(const ui::param::model::Parameter &parameter);
    /// The prefixes such as "feature[+1]" that occur in the parameter's attribute names.
    static QStringList extractMultiFeaturePrefixList(const ui::param::model::Parameter &parameter);
    /// The attribute names of this feature and its neighbours; nothing if the settings count none.
    std::optional<QStringList>
    generateMultiFeatureAttributes(const ui::param::def::ExpressionSettings &settings) const;

    /// Builds the checks of a literal value anew.
    void updateValidators();

    void retranslateUi() override;
    void updateFromParameter() override;
    void updateFromParameterConfig() override;
    void updateParametersOrAttributes() override;
    bool launchEditDialogIfPossible() const override;
    bool includeBrowseButton() const override;
    bool doEditDialog(QWidget *parent) override;
    bool isArithmeticExpression() const override;
    void conserveHorizontalSpace() override;
    bool isVerticallyExpandable() const override;

protected slots:
    bool doStringEditDialog();
    bool doArithmeticEditDialog();
    bool doRegexpEditDialog();
    bool doGQueryEditDialog(QWidget *parent = nullptr);
    void regexFindModeChanged();
    void inlineEditorChanged();

protected:
    /// Default settings if the definition has another kind.
    const ui::param::def::TextSettings &textSettings() const;
    void configureLineEdit();

    void updateFromLiteralParameterValue() override;
    void updateFromUserInputLiteralValue(const QString &text) override;
    QWidget *getCustomValueEntryWidget(bool &hostsLineEdit) override;
    void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu) override;
    void addValidationFunctions(ui::param::model::MultiStringValidateFunc *functions) override;
    bool overrideMenuButtonVisiblity(bool &visible) override;

private:
    using VuxParameterType = ui::param::model::FunctionFileReader::VuxParameterType;

    ContentsType contentsType() const;
    VuxParameterType parameterType() const;
    QVUXParameter *companionNamed(const QString &name) const;

    void updateFromRegexConfigString();
    bool isRegexMode() const;

    QStringList
    generateMultiFeaturePrefixList(const ui::param::def::ExpressionSettings &settings) const;
    bool updateMultiFeatureAttributes();

    void startEmptyUrl();
    void startUrlFromChoices();
    void showValueInInlineEditor();
    void showArithmeticIcon();
    bool launchCodeEditor(VuxParameterType type, QWidget *parent);

    QString regexCompanionName_;
    QString regexModeValue_;
    QString regexCompanionValue_;
    QAction *regexAction_ = nullptr;
    QAction *arithmeticAction_ = nullptr;
    QVUXCodeEditor *inlineEditor_ = nullptr;
    bool includeCurrentFeature_ = false;
};
