/*
 * Edits text parameters either in a line edit or, when the settings ask for it, in an inline code
 * editor. Values travel both ways: updateFromParameter pushes the parameter's value into the
 * controls, and typed text goes through updateFromUserInputLiteralValue, which stores it and then
 * brings the controls into line with what was stored. The text settings select the language, the
 * validation and the URL start text, and are read afresh at each use. For a regex editor a
 * companion parameter decides whether the text is a regular expression, so its changes rebuild the
 * validators.
 */
#include "editors/QVUXParameterTextEdit.h"

#include "editors/QVUXParameterEditor.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validatefuncs/ExpressionValidateFunc.h"
#include "platform/parammodel/validatefuncs/MultiStringValidateFunc.h"
#include "platform/parammodel/validatefuncs/RegexValidateFunc.h"
#include "platform/parammodel/validatefuncs/UrlValidateFunc.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXPushButton.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>

#include <algorithm>

using namespace ui::param;

namespace {

using ContentsType = QVUXParameterTextEdit::ContentsType;
using Editor = QVUXParameterTextEdit::Editor;

// The widget does not look at these names again; how it behaves depends on the definition's text
// settings.
const QVUXParameterRegistration<QVUXParameterTextEdit> registration{
    "GQUERY",
    "LISTBOX_SERVERTOPICS",
    "NEW_ATTR",
    "NEW_LIST_ATTR",
    "REGEXP",
    "REGEXP_OR_STRING",
    "STRING",
    "STRING_OR_NUM",
    "STRING_READONLY",
    "TEXT",
    "TEXT_EDIT",
    "TEXT_EDIT_",
    "TEXT_EDIT_HTML",
    "TEXT_EDIT_JAVA",
    "TEXT_EDIT_JAVASCRIPT",
    "TEXT_EDIT_OR_NUM",
    "TEXT_EDIT_OR_NUM_MULTI_FEATURE",
    "TEXT_EDIT_PYTHON",
    "TEXT_EDIT_PYTHON_PARM",
    "TEXT_EDIT_TCL",
    "TEXT_EDIT_TCL_PARM",
    "TEXT_EDIT_XML",
    "TEXT_READONLY",
    "TEXT_TRIMMED",
    "URL"};

// One pairing, searched by editor in toContentsType and by contents in fromContentsType.
struct EditorLanguage
{
    Editor editor;
    ContentsType contents;
};

// Where editors share a language, the first one stands for it.
constexpr EditorLanguage kEditorLanguages[] = {
    {Editor::Text, ContentsType::Expression},
    {Editor::Xml, ContentsType::Xml},
    {Editor::GeometryQuery, ContentsType::Xml},
    {Editor::Regex, ContentsType::Expression},
    {Editor::Html, ContentsType::Html},
    {Editor::Java, ContentsType::Java},
    {Editor::JavaScript, ContentsType::JavaScript},
    {Editor::PointCloud, ContentsType::Expression},
    {Editor::Python, ContentsType::Python},
    {Editor::Raster, ContentsType::Expression},
    {Editor::R, ContentsType::R},
    {Editor::Sql, ContentsType::Sql},
    {Editor::Tcl, ContentsType::Tcl},
    {Editor::WebSocket, ContentsType::JavaScript},
    {Editor::XQuery, ContentsType::Xml},
    {Editor::Url, ContentsType::Expression},
    {Editor::Json, ContentsType::Json},
};

// Completes a scheme to the start of a URL, and also marks a text that has nothing after its
// scheme yet.
constexpr char kSchemeEnd[] = "://";
constexpr char kDefaultScheme[] = "http";

} // namespace

// With setUp false, the last two steps are left out, so that a subclass can run them from its own
// constructor: virtual calls made while this constructor runs do not reach a subclass's overrides.
QVUXParameterTextEdit::QVUXParameterTextEdit(model::Parameter &parameter, QWidget *parent,
                                             bool setUp)
    : QVUXParameter(parameter, parent)
{
    if (textSettings().showInlineEditor)
        QVUXParameter::setDisplayMode(DisplayMode::LabelInside);
    updateMultiFeatureAttributes();
    // Comes before the set-up because the validation functions depend on the regex mode found
    // here.
    updateFromRegexConfigString();
    if (setUp) {
        QVUXParameter::setupUi();
        configureLineEdit();
    }
}

ContentsType QVUXParameterTextEdit::toContentsType(Editor editor) const
{
    // An editor without a row is treated as plain text.
    const auto *entry = std::ranges::find(kEditorLanguages, editor, &EditorLanguage::editor);
    return entry == std::end(kEditorLanguages) ? ContentsType::PlainText : entry->contents;
}

Editor QVUXParameterTextEdit::fromContentsType(ContentsType type)
{
    // Not a full inverse: WebSocket maps to JavaScript contents, which map back to the JavaScript
    // editor, and Xml contents give Xml, not GeometryQuery or XQuery. Contents without a row, such
    // as PlainText, give Text.
    const auto *entry = std::ranges::find(kEditorLanguages, type, &EditorLanguage::contents);
    return entry == std::end(kEditorLanguages) ? Editor::Text : entry->editor;
}

QList<QAbstractButton *> QVUXParameterTextEdit::customEditorButtons() const
{
    return {};
}

void QVUXParameterTextEdit::retranslateUi()
{
    setLineEditTooltip(tr("Enter a text string"), {});
}

bool QVUXParameterTextEdit::launchEditDialogIfPossible() const
{
    return includeBrowseButton();
}

bool QVUXParameterTextEdit::includeBrowseButton() const
{
    // An inline editor already shows the full text, so it rules out the button and, through
    // launchEditDialogIfPossible, the dialog.
    return textSettings().showEditButton && !textSettings().showInlineEditor;
}

bool QVUXParameterTextEdit::isVerticallyExpandable() const
{
    return textSettings().showInlineEditor;
}

void QVUXParameterTextEdit::conserveHorizontalSpace()
{
    if (inlineEditor_)
        inlineEditor_->setAccordionVisible(false);
}

// True means that the answer is in `visible`; on false it is left untouched.
bool QVUXParameterTextEdit::overrideMenuButtonVisiblity(bool &visible)
{
    if (!inlineEditor_)
        return false;
    visible = false;
    return true;
}

const def::TextSettings &QVUXParameterTextEdit::textSettings() const
{
    // Stands in for a definition without text settings, so callers need no null check. It is
    // static because a reference to it is returned.
    static const def::TextSettings defaults;
    const auto *settings = definition().settingsIf<def::TextSettings>();
    return settings ? *settings : defaults;
}

ContentsType QVUXParameterTextEdit::contentsType() const
{
    return toContentsType(textSettings().editor);
}

QVUXParameterTextEdit::VuxParameterType QVUXParameterTextEdit::parameterType() const
{
    const Editor editor = textSettings().editor;
    // Point cloud and raster expressions count as arithmetic, so getCodeEditor gives them the
    // arithmetic help rather than the text editor's.
    return editor == Editor::PointCloud || editor == Editor::Raster ? VuxParameterType::Float
                                                                    : VuxParameterType::Text;
}

// Null when the widget is in no query view or the view has no such parameter; both callers allow
// for that.
QVUXParameter *QVUXParameterTextEdit::companionNamed(const QString &name) const
{
    const QVUXQueryView *view = findQueryWidget();
    return view ? view->parameterNamed(name) : nullptr;
}

void QVUXParameterTextEdit::configureLineEdit()
{
    const def::TextSettings &settings = textSettings();
    // A read-only parameter is also narrowed to literal values, so it cannot take an attribute or
    // a user parameter.
    if (settings.readOnly) {
        setLineEditReadOnly(true);
        parameter()->setSupportedValueTypes(def::Parameter::kLiteralValueType);
    }
    lineEdit()->setTrimWhitespace(settings.trimWhitespace);
    if (settings.editor == Editor::GeometryQuery)
        lineEdit()->setDefaultText(tr("<All parts>"));

    // Stays null unless getCustomValueEntryWidget has built an inline editor.
    if (inlineEditor_) {
        inlineEditor_->setTrimWhitespace(settings.trimWhitespace);
        inlineEditor_->setReadOnly(settings.readOnly);
    }
}

void QVUXParameterTextEdit::updateFromRegexConfigString()
{
    if (textSettings().editor != Editor::Regex)
        return;
    const auto links = textSettings().editorSettingsAs<def::RegexSettings>().modeLinks;
    const QVUXParameter *companion =
        links.isEmpty() ? nullptr : companionNamed(links.first().parameterName);
    // Without a companion there is nothing to watch, and the stored name and values stay as they
    // were.
    if (!companion)
        return;

    regexCompanionName_ = links.first().parameterName;
    regexModeValue_ = links.first().regexValue;
    // Read at once, so that isRegexMode is right before the companion first changes. The unique
    // connection keeps a second call from doubling the slot.
    regexCompanionValue_ = companion->parameter()->value();
    connect(companion, &QVUXParameter::valueChanged, this,
            &QVUXParameterTextEdit::regexFindModeChanged, Qt::UniqueConnection);
}

void QVUXParameterTextEdit::regexFindModeChanged()
{
    if (textSettings().editor == Editor::Regex) {
        const QVUXParameter *companion = companionNamed(regexCompanionName_);
        // Stored before the validators are rebuilt, since they read it. If the companion can no
        // longer be found the value is empty, which addValidationFunctions takes as regex.
        regexCompanionValue_ = companion ? companion->parameter()->value() : QString();
    }
    updateValidators();
    updateParametersOrAttributes();
    if (regexAction_)
        regexAction_->setVisible(isRegexMode());
}

bool QVUXParameterTextEdit::isRegexMode() const
{
    // If the link's regex value is "yes", a companion at "yes" gives true and one at "no" gives
    // false. Two empty strings match as well.
    return textSettings().editor == Editor::Regex && regexCompanionValue_ == regexModeValue_;
}

// The checks add up. A URL that may hold attributes gets an expression-only check plus the URL
// check; plain text that may hold them gets one check for text or expression; plain text that may
// not gets the base class's checks. With an inline editor no check is added.
void QVUXParameterTextEdit::addValidationFunctions(model::MultiStringValidateFunc *functions)
{
    using Expression = model::ExpressionValidateFunc;

    const def::TextSettings &settings = textSettings();
    if (settings.showInlineEditor)
        return;
    const bool url = settings.editor == Editor::Url;
    // An empty companion value counts as regex here, although isRegexMode is false for it when the
    // regex value is not empty.
    const bool regex =
        isRegexMode() || (settings.editor == Editor::Regex && regexCompanionValue_.isEmpty());
    const bool expressions = parameter()->supportsAttributeReference();

    if (expressions) {
        functions->addValidator(std::make_unique<Expression>(
            *parameter(), url || regex ? Expression::ValidationType::ExpressionOnly
                                       : Expression::ValidationType::TextOrExpression));
    }
    if (url) {
        functions->addValidator(std::make_unique<model::UrlValidateFunc>(
            settings.editorSettingsAs<def::UrlSettings>().schemes));
    } else if (regex) {
        functions->addValidator(std::make_unique<model::RegexValidateFunc>());
    } else if (!expressions) {
        QVUXParameter::addValidationFunctions(functions);
    }
}

void QVUXParameterTextEdit::updateValidators()
{
    model::SingleStringValidator *validator = getLiteralValidator();
    auto *functions =
        validator ? dynamic_cast<model::MultiStringValidateFunc *>(validator->function()) : nullptr;
    // There is no literal validator, or its function is of a kind that holds no list; it is left
    // as it is.
    if (!functions)
        return;
    // addValidationFunctions only adds, so without this a switch from regex to plain text would
    // keep the regex check.
    for (const model::StringValidateFunc *function : functions->getList())
        functions->removeValidator(function);
    addValidationFunctions(functions);
    // Judges the text already present by the new rules, without waiting for the next edit.
    validator->validate();
}

QWidget *QVUXParameterTextEdit::getCustomValueEntryWidget(bool &hostsLineEdit)
{
    // Null means that this class supplies no entry widget of its own.
    if (!textSettings().showInlineEditor)
        return nullptr;

    auto *container = new QWidget(this);
    const auto [editor, helpLinks] =
        QVUXParameterEditor::getCodeEditor(this, contentsType(), parameterType(), container);
    inlineEditor_ = editor;
    inlineEditor_->setObjectName("inlineEditor_" + parameter()->name());
    // Connected after getCodeEditor has set the first text, so that filling the editor is not
    // taken for typing.
    connect(inlineEditor_, &QVUXCodeEditor::textChanged, this,
            &QVUXParameterTextEdit::inlineEditorChanged);
    if (!helpLinks.isEmpty())
        parameter()->query()->setHelpContexts(helpLinks);

    auto *caption = new QLabel(withoutMnemonics(parameter()->captionAddColon()), container);
    caption->setBuddy(inlineEditor_);

    auto *optionsButton = new QVUXPushButton("optionsBtn", tr("&Options"), container);
    auto *optionsMenu = new QMenu(optionsButton);
    optionsMenu->setObjectName("OptionsMenu");
    inlineEditor_->populateMenu(optionsMenu);
    optionsButton->setMenu(optionsMenu);
    // In a dialog, Enter could otherwise press this button, as push buttons there are
    // auto-default.
    optionsButton->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(optionsButton);
    for (QAbstractButton *button : customEditorButtons())
        buttons->addWidget(button);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins({});
    layout->addWidget(caption);
    // The stretch gives all spare height to the editor, in keeping with isVerticallyExpandable.
    layout->addWidget(inlineEditor_, 1);
    layout->addLayout(buttons);
    // Focus given to the container goes on to the editor.
    container->setFocusProxy(inlineEditor_);

    // Tells the caller that the line edit is not inside this container.
    hostsLineEdit = false;
    return container;
}

void QVUXParameterTextEdit::inlineEditorChanged()
{
    updateFromUserInputLiteralValue(inlineEditor_->text());
}

void QVUXParameterTextEdit::showValueInInlineEditor()
{
    if (!inlineEditor_)
        return;
    // The editor shows some values, such as a conditional one, as nothing; that is no edit.
    const QSignalBlocker blocker(inlineEditor_);
    QVUXParameterEditor::updateCodeEditorValue(inlineEditor_, this);
}

void QVUXParameterTextEdit::updateFromParameter()
{
    // Comes first, so that the base class and the inline editor show the scheme it may put in.
    startEmptyUrl();
    QVUXParameter::updateFromParameter();
    showValueInInlineEditor();

    // Runs once: the first value such as "feature[0].width" sets the flag, which is not cleared
    // here, and the attributes are then gathered again with the current feature included.
    if (!includeCurrentFeature_
        && parameter()->displayValueString().contains(QLatin1String("feature[0]."))) {
        includeCurrentFeature_ = true;
        updateMultiFeatureAttributes();
        updateParametersOrAttributes();
    }
}

void QVUXParameterTextEdit::updateFromParameterConfig()
{
    configureLineEdit();
    const Editor editor = textSettings().editor;
    // updateMultiFeatureAttributes is called for every kind of editor; the rest follows only when
    // it returns false. startUrlFromChoices does nothing for a regex editor, so that one only gets
    // its validators rebuilt.
    if (!updateMultiFeatureAttributes() && (editor == Editor::Regex || editor == Editor::Url)) {
        startUrlFromChoices();
        updateValidators();
    }
    if (inlineEditor_ && inlineEditor_->contentsType() != contentsType())
        inlineEditor_->setContentsType(contentsType());
    if (arithmeticAction_)
        arithmeticAction_->setVisible(textSettings().showArithmeticEditor);

    updateParametersOrAttributes();
    QVUXParameter::updateFromParameterConfig();
    // Calls the base version directly, so startEmptyUrl does not run after startUrlFromChoices.
    QVUXParameter::updateFromParameter();
}

void QVUXParameterTextEdit::updateParametersOrAttributes()
{
    const def::ExpressionSettings &expression = definition().expressionSettings;
    // Only a parameter that can refer to both prior and subsequent features sets up its validators
    // here; any other leaves it to the base class.
    if (expression.priorFeatures && expression.subsequentFeatures) {
        if (parameter()->supportsValueType(def::SupportedValueType::UserParameter))
            setupParameterValidator();
        if (parameter()->supportsAttributeReference()) {
            updateMultiFeatureAttributes();
            setupAttributeValidator(true);
        }
        // Comes after both set-ups, so the text is judged against the new names.
        getNamedStringValidator()->validate();
    } else {
        QVUXParameter::updateParametersOrAttributes();
    }
    if (inlineEditor_)
        QVUXParameterEditor::updateAttributes(inlineEditor_, this);
}

void QVUXParameterTextEdit::startEmptyUrl()
{
    if (textSettings().editor != Editor::Url || parameter()->optional()
        || parameter()->query()->isCellMode()
        || parameter()->displayValue() != model::ParameterValue{})
        return;
    const QStringList schemes = textSettings().editorSettingsAs<def::UrlSettings>().schemes;
    parameter()->setDisplayValue(schemes.value(0, kDefaultScheme) + kSchemeEnd);
}

void QVUXParameterTextEdit::startUrlFromChoices()
{
    if (textSettings().editor != Editor::Url || parameter()->optional())
        return;
    const QString text = parameter()->displayValueString();
    const QList<def::ChoiceElement> &schemes = definition().choices;
    if (schemes.isEmpty() && text.isEmpty())
        parameter()->setDisplayValue(QString(kDefaultScheme) + kSchemeEnd);
    else if (!schemes.isEmpty() && (text.isEmpty() || text.endsWith(kSchemeEnd)))
        parameter()->setDisplayValue(schemes.first().value + kSchemeEnd);
}

void QVUXParameterTextEdit::updateFromLiteralParameterValue()
{
    const QLatin1String inactive(QVUXCore::kInactiveString);
    const QString current = lineEdit()->text();
    QString shown = parameter()->displayValueString();
    if (shown == inactive)
        shown = current == inactive ? QString() : current;
    if (shown != current)
        setLineEdit(shown);
    showArithmeticIcon();
}

void QVUXParameterTextEdit::updateFromUserInputLiteralValue(const QString &text)
{
    const QString before = parameter()->displayValueString();
    QVUXParameter::updateFromUserInputLiteralValue(
        parameter()->encodedOrPartsEncoded() ? text : QVUXReplaceNewlines(text));
    const QString after = parameter()->displayValueString();

    // Trimming can make the stored value differ from the typed one, so the editor is set to what
    // was stored. If typing "a " still stores "a", nothing has changed and the editor keeps the
    // space, which lets the user go on to a next word.
    if (textSettings().trimWhitespace && after != before)
        showValueInInlineEditor();
    if (lineEdit()->text() != after)
        setLineEdit(after);
    else if (after != before)
        emit valueChanged(after);
    showArithmeticIcon();
}

void QVUXParameterTextEdit::showArithmeticIcon()
{
    if (isArithmeticExpression())
        lineEdit()->setIcon(QVUXResourceManager::IconType::Arithmetic);
}
