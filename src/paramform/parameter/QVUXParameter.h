#pragma once

#include "platform/parammodel/Parameter.h"
#include "vuxprompter_export.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QDir;
class QFile;
class QHBoxLayout;
class QMenu;
class QVUXAccordionItem;
class QVUXFormatPrompt;
class QVUXLineEdit;
class QVUXParameterCompleterHandler;
class QVUXParameterValueMenu;
class QVUXQueryView;
class QVUXToolButton;
struct QVUXParameterCompleterData;

namespace ui::param::def {
struct Form;
} // namespace ui::param::def

namespace ui::param::model {
class ChoiceSet;
class MultiStringValidateFunc;
class NamedStringValidator;
class SingleStringValidator;
class Validator;
} // namespace ui::param::model

/// Base of every widget that shows and edits one parameter of a form.
///
/// A row holds the value editor, a browse button and the button of the value menu. The editor is
/// a line edit unless the subclass supplies its own; the line edit then only appears for special
/// values (attributes, user parameters, conditionals, null and the like). A subclass builds its
/// members, calls setupUi() last, and registers itself as QVUXParameterFactory describes:
///
///     QVUXParameterColor::QVUXParameterColor(Parameter &parameter, QWidget *parent)
///         : QVUXParameter(parameter, parent)
///     {
///         setupUi();
///     }
///
/// Forms have hundreds of rows, so buttons, menu entries and the completer are only made when they
/// are first shown or asked for: reach them through their accessors, not with findChild().
class VUXPROMPTER_EXPORT QVUXParameter : public QWidget, private ui::param::model::ParameterFollower
{
    Q_OBJECT

public:
    using ValueType = ui::param::model::ValueType;
    using ValueTypes = ui::param::model::ValueTypes;
    using BrowseFunction = std::function<void(QVUXParameter *)>;
    /// Pairs of title and link.
    using HelpLinks = QList<QPair<QString, QString>>;

    enum class DisplayMode {
        LabelOutside, ///< The view places a caption label beside the widget.
        LabelInside,  ///< The widget shows its caption itself.
    };

    enum class Icon {
        AttributeValue,
        UserParameter,
        PrivateParameter,
        PublishedParameter,
        ServerParameter,
        TextEditor,
        ArithmeticEditor,
        Constant,
        StopTranslation,
        NullValue,
        NoAction,
        ConditionalValue,
    };

    ~QVUXParameter() override;

    // The model

    ui::param::model::Parameter *parameter() const { return parameter_; }
    const ui::param::def::Parameter &definition() const { return parameter_->definition(); }
    /// The definition of the form that holds the parameter.
    ui::param::def::Form form() const;

    // The surroundings

    QVUXFormatPrompt *findFormatPrompt() const { return formatPrompt_; }
    void setFormatPrompt(QVUXFormatPrompt *prompt) { formatPrompt_ = prompt; }
    /// The nearest form view among the ancestors, or null.
    QVUXQueryView *findQueryWidget() const;
    /// The row of the table that embeds the widget, or -1.
    int tableRow() const { return tableRow_; }
    void setTableRow(int row) { tableRow_ = row; }

    // The parts; all but the line edit are null before setupUi().

    /// The line edit, made on this first call where the widget's own editor shows literal values.
    /// Code that only reads or shows a value needs no line edit: see lineEditText().
    QVUXLineEdit *lineEdit() const;
    /// Whether the line edit has been made.
    bool hasLineEdit() const { return lineEdit_ != nullptr; }
    /// What the line edit shows, or would show once made.
    QString lineEditText() const;
    /// The editor on show: the subclass's own, or the line edit.
    QWidget *currentWidget() const { return currentPage_; }
    QVUXToolButton *browseButton();
    QVUXToolButton *mainMenuButton();
    QMenu *mainMenu();
    /// The menu's "Null" entry, or null when the parameter cannot be null.
    QAction *setToNullAct();
    void setIncludeNoOpInMainMenu(bool include);
    bool isLineEditReadOnly() const { return lineEditReadOnly_; }
    virtual void setReadOnly();
    virtual void setDisabledToolTip(const QString &toolTip);
    virtual void setLineEditTooltip(const QString &toolTip, const QString &help);
    virtual void retranslateUi() = 0;

    // Layout

    QWidget *label() const { return label_; }
    void setLabel(QWidget *label);
    /// Makes the caption label, unless there is one or the widget shows its caption itself.
    void createLabel();
    virtual DisplayMode displayMode() const { return displayMode_; }
    virtual void setDisplayMode(DisplayMode mode) { displayMode_ = mode; }
    virtual QStringList groupedParameters() const { return {}; }
    virtual void conserveHorizontalSpace() {}
    virtual bool allowRowWrap() const { return true; }
    virtual bool isVerticallyExpandable() const { return false; }
    virtual void layoutParameters() {}
    /// The inner widget that shows the value on this widget's behalf, or null.
    virtual QVUXParameter *proxyParameter() const { return nullptr; }

    // State that presets keep beside the value

    virtual QString getCurrentGuiState() const { return {}; }
    virtual void setCurrentGuiState(const QString &value, const QString &state);
    virtual QString getDefaultGuiState() const { return {}; }

    // Edit dialogs

    /// Whether a prompt for this parameter alone opens the edit dialog in place of a form.
    virtual bool launchEditDialogIfPossible() const { return false; }
    virtual bool includeBrowseButton() const { return false; }
    /// Opens the widget's edit dialog and answers whether it was accepted.
    virtual bool doEditDialog(QWidget *parent);
    /// Replaces what the browse button does, by default doEditDialog(). Must not be empty.
    void setBrowseFunction(BrowseFunction function);
    virtual bool isArithmeticExpression() const { return false; }
    virtual void getAccordionItems(QList<QVUXAccordionItem *> &items);
    virtual void getHelpLinks(HelpLinks &links);
    virtual bool populateHelpLinks(const QDir &folder, QFile &file, HelpLinks &links);

    // How a value reads outside the widget, as in a table cell

    virtual QString localizedDisplayText(const QString &text) const { return text; }
    /// The icon of the current value, if its kind is among `types`.
    virtual QIcon currentIcon(ValueTypes types) const;
    /// "3 Possible Values", or nothing when the conditional value does not say how many it has.
    static std::optional<QString> conditionalSummary(const QString &conditional);
    static QIcon icon(Icon kind);
    static QIcon iconForChoice(const ui::param::def::ChoiceElement &choice);

    // Validation

    virtual bool allowOKIfInvalid() const;
    /// The validator that the view watches: the named set unless replaced.
    ui::param::model::Validator *getValidator() const { return validator_; }
    /// Takes no ownership.
    void setValidator(ui::param::model::Validator *validator) { validator_ = validator; }
    /// One validator for each kind of value, of which that of the shown kind is current.
    ui::param::model::NamedStringValidator *getNamedStringValidator() const
    {
        return namedStringValidator_;
    }
    /// Null when createLiteralValidator() gave none.
    ui::param::model::SingleStringValidator *getLiteralValidator() const;
    ui::param::model::SingleStringValidator *getAttributeValidator();
    bool isAttributeName(const QString &text);
    static bool isAttributeName(ui::param::model::SingleStringValidator *validator,
                                const QString &text);
    /// The caller owns the result.
    static ui::param::model::SingleStringValidator *
    createAttributeValidator(const QStringList &attrList);

    // Completion

    /// Made on this first call; null when the line edit carries a completer that no handler drives.
    QVUXParameterCompleterHandler *lineEditCompleterHandler();
    void setLineEditCompleterHandler(std::unique_ptr<QVUXParameterCompleterHandler> handler);
    using CompleterHandlerMaker = std::function<std::unique_ptr<QVUXParameterCompleterHandler>()>;
    /// Gives the line edit a completer of another kind than the default, made when the line edit
    /// first takes the focus or the completer is first asked for.
    void setCompleterHandlerMaker(CompleterHandlerMaker maker);
    /// The completer's handler, or null while it has not been made.
    QVUXParameterCompleterHandler *madeCompleterHandler() const
    {
        return lineEditCompleterHandler_.get();
    }
    bool hasCompleterChoices() const;
    /// Names the attribute expression whose cached values the menu and the completer offer.
    void setExpressionToCache(const QString &expression);
    /// Asks which elements are meant by the list attributes ("a{}") among the selections.
    void expandListSelections(QStringList &selections);

    /// In a cell editor, answers false at either end so that the table can move to the next cell.
    bool focusNextPrevChild(bool next) override;

public slots:
    /// Shows the model's value.
    virtual void updateFromParameter();
    /// Follows a change of the parameter's configuration or caption.
    virtual void updateFromParameterConfig();
    /// Follows a change of the form's user parameters or attributes.
    virtual void updateParametersOrAttributes();
    virtual void updateAttributesFromParameter();

    virtual void enableParameter(bool enable, const QString &disabledToolTip);
    /// Enables one part of a compound widget, such as a table's column.
    virtual void enableParameterPart(const QString &part, bool enable,
                                     const QString &disabledToolTip);

    /// Stores a text as if the user had typed it.
    void changeParameterValueFromUserInput(const QString &newValue);
    /// Stores a value in its stored form, from which the model decodes its kind, and shows it.
    void setToValue(const QString &value);
    /// Clears the value.
    void setToLiteral();
    void setToNull();
    void setToNoOp();
    void setToAbort();
    void setToConditional();
    virtual void setToNewParameter();
    void promptAttributeChoice();
    void doBrowseButton();

    void onCutConditionalMimeData();
    void onCopyConditionalMimeData();
    void onPasteConditionalData();

signals:
    /// The shown value changed, through the user or the model.
    void valueChanged(const QString &value);
    void enabledChanged(bool enable, const QString &disabledTooltip);
    void configChanged(const QString &paramName);

protected:
    QVUXParameter(ui::param::model::Parameter &parameter, QWidget *parent);

    /// Builds the common parts and shows the value. Call it once, when your own members exist.
    virtual void setupUi();

    // What setupUi() asks of a subclass

    /// The editor of literal values; null leaves that to the line edit. Set `hostsLineEdit` if the
    /// editor has taken the line edit in.
    virtual QWidget *getCustomValueEntryWidget(bool &hostsLineEdit);
    /// Adds the widget's own buttons and value-menu entries, in two calls that each pass one of the
    /// two. setupUi() passes the row's layout: add the buttons that the row shows. The first time
    /// the menu opens or mainMenu() is asked for, the menu is passed, between its attribute and
    /// cached-value entries and those for user parameters and the other special values: add the
    /// entries. Give them the state of that moment, and keep in members whatever changes them
    /// before. A connection to the menu's aboutToShow made then serves from the next opening on.
    virtual void addCustomEditActionsOrButtons(QLayout *layout, QMenu *menu);
    /// Answer true to decide, through `visible`, whether the value menu's button shows.
    virtual bool overrideMenuButtonVisiblity(bool &visible);
    /// A new validator without a parent, or null for none.
    virtual ui::param::model::SingleStringValidator *createLiteralValidator();
    virtual void addValidationFunctions(ui::param::model::MultiStringValidateFunc *functions);

    // The flow of literal values

    /// Shows the model's literal value.
    virtual void updateFromLiteralParameterValue();
    /// Stores a text that the user entered and that is no user-parameter reference.
    virtual void updateFromUserInputLiteralValue(const QString &text);
    /// Stores the text if it spells an attribute, null or no action, and answers whether it did.
    bool updateFromUserInputSpecialValue(const QString &text);
    virtual QString getInactiveDisplayText() const { return {}; }
    /// What "Clear Value" stores.
    virtual QString blankValue() const { return {}; }
    virtual void onShown() {}

    /// Stores a value that the user picked, and shows it.
    void setToDisplayValue(const QString &text, ValueType type = ValueType::Literal);
    /// Shows a text in the line edit, validates it and emits valueChanged(); the model is left.
    void setLineEdit(const QString &text);
    /// The same without the signal.
    void showInLineEdit(const QString &text);
    /// Puts a text into the line edit as if the user had typed it.
    void enterText(const QString &text);
    /// Stores what the line edit shows already, and answers whether that changed the value.
    bool storeUserInput(const QString &text, ValueType type);
    void setLineEditReadOnly(bool readOnly);
    /// Asks includeBrowseButton() again.
    void updateBrowseButton();

    QHBoxLayout *mainLayout() const { return mainLayout_; }
    /// The choices that the definition's choice settings yield, or null when it has none.
    ui::param::model::ChoiceSet *choiceSet() const;
    /// Makes the next choiceSet() build a new one.
    void discardChoiceSet();

    /// Makes the validator of one kind of value the current one.
    void setCurrentValidator(ValueType type);
    /// Builds the attribute validator if it is missing or `force` is set. The menu follows.
    void setupAttributeValidator(bool force);
    /// Builds the validator of user-parameter references anew. The menu follows.
    void setupParameterValidator();

    /// The value menu's two ways to an attribute, null without attribute references.
    QMenu *attributeValueMenu();
    QAction *attributeValueAction();

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    friend class QVUXParameterCompleterHandler;
    friend class QVUXParameterValueMenu;

    void followedDefinitionChanged() override { updateFromParameterConfig(); }
    void followedDefaultApplied() override { updateFromParameter(); }
    void followedDestroyed() override { followsParameter_ = false; }

    QVUXParameterValueMenu *valueMenu();
    void createValuePages();
    QWidget *createLineEditPage();
    QWidget *specialValuePage();
    void wireLineEdit();
    void connectLineEditInput();
    // The line edit's state, kept aside while it has not been made.
    void showLineEditText(const QString &text);
    void setLineEditIcon(int iconType);
    void setLineEditReadOnlyState(bool readOnly);
    bool lineEditShowsReadOnly() const;
    void setLineEditContextMenuPolicy(Qt::ContextMenuPolicy policy);
    void showPage(QWidget *page);
    /// Where the value pages stand in the row's layout: the first and the last index.
    std::pair<int, int> valuePages() const;
    int valuePagesEnd() const;
    bool hasSeparateLiteralPage() const;
    void createLiteralValidation();
    void createSpecialValueValidators();
    void setNamedValidator(ValueType type, ui::param::model::SingleStringValidator *validator);

    void restoreLineEditReadOnly();
    void setValueKind(ValueType type);
    void showDisabledState();
    void showLiteralValue(ValueType previousType);
    void showSpecialValue(bool typeChanged);

    bool handleLineEditKey(const QKeyEvent &event);
    bool handleLineEditDoubleClick();
    bool canBrowse() const;
    bool isAtEndOfTabChain(bool forward) const;

    QVUXParameterCompleterData &completerData();
    bool supportsSpecialValues() const;
    bool offersUserParameters() const;
    bool isHiddenByDefinition() const;
    bool holdsConditional() const;
    bool canPasteConditional() const;

    ui::param::model::Parameter *const parameter_;
    QVUXFormatPrompt *formatPrompt_ = nullptr;
    DisplayMode displayMode_ = DisplayMode::LabelOutside;
    int tableRow_ = -1;
    ValueType shownValueType_{};
    bool lineEditReadOnly_ = false;
    bool lineEditInCustomWidget_ = false;
    /// Told by the parameter itself, without connections, until it is destroyed.
    bool followsParameter_ = true;
    QString expressionToCache_;
    /// Null for the default, doEditDialog(): a few words of every row, most of them rarely set.
    std::unique_ptr<BrowseFunction> browseFunction_;

    QHBoxLayout *const mainLayout_;
    mutable QVUXLineEdit *lineEdit_ = nullptr;
    /// What the line edit takes on when it is made.
    struct DeferredLineEdit
    {
        QString text;
        bool readOnly = false;
        int iconType = 0;
        Qt::ContextMenuPolicy menuPolicy = Qt::DefaultContextMenu;
        struct Tips
        {
            std::optional<QString> disabledToolTip;
            std::optional<QString> tooltipHint;
            std::optional<QString> whatsThis;
        };
        /// Made once one is set.
        std::unique_ptr<Tips> tips;

        Tips &editTips()
        {
            if (!tips)
                tips = std::make_unique<Tips>();
            return *tips;
        }
    };
    DeferredLineEdit deferredLineEdit_;
    /// How far setupUi() has come; a line edit made later is wired up at once.
    enum class Stage { Constructed, PagesMade, Ready };
    Stage stage_ = Stage::Constructed;
    bool lineEditWired_ = false;
    /// The widget's own editor shows literal values, and the line edit only special ones.
    bool separateLiteralPage_ = false;
    QWidget *literalPage_ = nullptr;
    QWidget *specialValuePage_ = nullptr;
    QWidget *currentPage_ = nullptr;
    QVUXToolButton *browseButton_ = nullptr;
    QVUXToolButton *mainMenuButton_ = nullptr;
    QVUXParameterValueMenu *valueMenu_ = nullptr;
    bool includeNoOpInMenu_ = true;
    QPointer<QWidget> label_;

    ui::param::model::NamedStringValidator *const namedStringValidator_;
    ui::param::model::Validator *validator_;
    mutable std::unique_ptr<ui::param::model::ChoiceSet> choiceSet_;
    std::unique_ptr<QVUXParameterCompleterData> completerData_;
    std::unique_ptr<QVUXParameterCompleterHandler> lineEditCompleterHandler_;
    std::unique_ptr<CompleterHandlerMaker> completerHandlerMaker_;
};
