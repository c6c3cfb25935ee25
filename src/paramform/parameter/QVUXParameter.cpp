// Construction, layout and enabling. The flow of values, the special values, the validators and
// the handling of input each have a file of their own.

#include "paramform/parameter/QVUXParameter.h"

#include "paramform/parameter/QVUXParameterCompleterData.h"
#include "paramform/parameter/QVUXParameterCompleterHandler.h"
#include "paramform/parameter/QVUXParameterValueMenu.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramform/view/QVUXQueryView.h"
#include "platform/core/QVUXCore.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/paramdef/Form.h"
#include "platform/parammodel/ChoiceSet.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/NamedStringValidator.h"
#include "platform/widgets/WidgetUtils.h"
#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLabel.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "platform/widgets/controls/QVUXToolButton.h"

#include <QEvent>
#include <QHBoxLayout>

#include <algorithm>
#include <utility>

using namespace ui::param;

namespace {

constexpr int kLongestUnwrappedCaption = 60;
constexpr int kWrappedCaptionLineLength = 40;

void showCaption(QLabel &label, const model::Parameter &parameter)
{
    // Only a label with a buddy takes "&" for a mnemonic.
    const QString caption = parameter.captionAddColon();
    label.setText(label.buddy() ? withoutMnemonics(caption) : caption);
    nameBuddyAfterLabel(label);

    // On one line, a whole sentence would push every field of the form off the screen.
    if (caption.size() > kLongestUnwrappedCaption) {
        label.setWordWrap(true);
        label.setMinimumWidth(kWrappedCaptionLineLength * label.fontMetrics().averageCharWidth());
    }
}

QLabel *createCaptionLabel(const model::Parameter &parameter, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setBuddy(buddy);
    showCaption(*label, parameter);
    return label;
}

} // namespace

QVUXParameter::QVUXParameter(model::Parameter &parameter, QWidget *parent)
    : QWidget(parent)
    , parameter_(&parameter)
    , mainLayout_(new QHBoxLayout)
    , namedStringValidator_(new model::NamedStringValidator(this))
    , validator_(namedStringValidator_)
{
    setObjectName(parameter.name());
    mainLayout_->setContentsMargins({});
    // A layout that a widget takes posts it a layout request, unless it has been invalidated, and
    // Qt merges the request by searching every event still to be delivered, which in a new form is
    // one for each widget made so far. The request only does what showing the row does anyway.
    mainLayout_->invalidate();
    setLayout(mainLayout_);

    parameter_->follow(this);
}

QVUXParameter::~QVUXParameter()
{
    if (followsParameter_)
        parameter_->unfollow(this);
    // The line edit may still finish an edit while QWidget takes the focus away from it.
    if (lineEdit_) {
        lineEdit_->setTextChangedHandler({});
        lineEdit_->disconnect(this);
    }
}

QVUXLineEdit *QVUXParameter::lineEdit() const
{
    if (lineEdit_)
        return lineEdit_;

    // Made on demand like any cache: the widget's constness is about the value it shows.
    auto *self = const_cast<QVUXParameter *>(this);
    lineEdit_ = new QVUXLineEdit(parameter_->name(), self);
    lineEdit_->hide();
    // An encoded value keeps its line breaks; any other is one line.
    lineEdit_->setLineBreaksAllowed(parameter_->encodedOrPartsEncoded());

    const DeferredLineEdit &state = deferredLineEdit_;
    if (!state.text.isEmpty()) {
        const QSignalBlocker blocker(lineEdit_);
        lineEdit_->setText(state.text);
    }
    lineEdit_->setReadOnly(state.readOnly);
    lineEdit_->setIcon(QVUXResourceManager::IconType(state.iconType));
    lineEdit_->setContextMenuPolicy(state.menuPolicy);
    if (const DeferredLineEdit::Tips *tips = state.tips.get()) {
        if (tips->disabledToolTip)
            lineEdit_->setDisabledToolTip(*tips->disabledToolTip);
        if (tips->tooltipHint)
            lineEdit_->setTooltipHint(*tips->tooltipHint);
        if (tips->whatsThis)
            lineEdit_->setWhatsThis(*tips->whatsThis);
    }
    self->deferredLineEdit_ = {};

    if (stage_ != Stage::Constructed)
        self->wireLineEdit();
    if (stage_ == Stage::Ready) {
        self->connectLineEditInput();
        // The form may have put the row in its tab order already, and a new widget joins the end
        // of the window's chain. The line edit stands in for the literal page, so it follows it.
        if (literalPage_ && literalPage_ != lineEdit_ && literalPage_->focusPolicy() != Qt::NoFocus)
            QWidget::setTabOrder(literalPage_, lineEdit_);
    }
    return lineEdit_;
}

QString QVUXParameter::lineEditText() const
{
    return lineEdit_ ? lineEdit_->text() : deferredLineEdit_.text;
}

void QVUXParameter::showLineEditText(const QString &text)
{
    if (!lineEdit_) {
        deferredLineEdit_.text = text;
        return;
    }
    const QSignalBlocker blocker(lineEdit_);
    lineEdit_->setText(text);
}

void QVUXParameter::setLineEditIcon(int iconType)
{
    if (lineEdit_)
        lineEdit_->setIcon(QVUXResourceManager::IconType(iconType));
    else
        deferredLineEdit_.iconType = iconType;
}

void QVUXParameter::setLineEditReadOnlyState(bool readOnly)
{
    if (lineEdit_)
        lineEdit_->setReadOnly(readOnly);
    else
        deferredLineEdit_.readOnly = readOnly;
}

bool QVUXParameter::lineEditShowsReadOnly() const
{
    return lineEdit_ ? lineEdit_->isReadOnly() : deferredLineEdit_.readOnly;
}

void QVUXParameter::setLineEditContextMenuPolicy(Qt::ContextMenuPolicy policy)
{
    if (lineEdit_)
        lineEdit_->setContextMenuPolicy(policy);
    else
        deferredLineEdit_.menuPolicy = policy;
}

def::Form QVUXParameter::form() const
{
    return parameter_->query()->definition();
}

QVUXQueryView *QVUXParameter::findQueryWidget() const
{
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto *view = qobject_cast<QVUXQueryView *>(ancestor))
            return view;
    }
    return nullptr;
}

void QVUXParameter::setupUi()
{
    createLiteralValidation();
    createSpecialValueValidators();
    createValuePages();
    updateBrowseButton();
    addCustomEditActionsOrButtons(mainLayout_, nullptr);

    bool showMenuButton = false;
    if (!overrideMenuButtonVisiblity(showMenuButton))
        showMenuButton = supportsSpecialValues();
    if (showMenuButton)
        mainMenuButton()->show();

    if (parameter_->supportsAttributeReference() || offersUserParameters()
        || definition().choiceSettings.is<def::AttributeSettings>()) {
        connect(parameter_->query(), &model::Form::userParametersOrAttributesChanged, this,
                &QVUXParameter::updateParametersOrAttributes, Qt::UniqueConnection);
    }

    updateFromParameter();
    if (lineEdit_) {
        wireLineEdit();
        connectLineEditInput();
    }
    stage_ = Stage::Ready;
    retranslateUi();
    if (isHiddenByDefinition())
        hide();
}

void QVUXParameter::createValuePages()
{
    // The pages stand side by side at the start of the row's own layout rather than in a stacked
    // layout: a hidden page then has no say in the row's size, and a row needs no second layout.
    QWidget *const page = getCustomValueEntryWidget(lineEditInCustomWidget_);
    lineEditInCustomWidget_ = lineEditInCustomWidget_ && page;
    separateLiteralPage_ = page && !lineEditInCustomWidget_;
    literalPage_ = page ? page : createLineEditPage();

    mainLayout_->insertWidget(0, literalPage_, 1);
    if (separateLiteralPage_) {
        // The line edit and its page wait for a special value, which most rows never get.
        setLineEditReadOnlyState(true);
    } else {
        specialValuePage_ = literalPage_;
        lineEdit()->show();
    }
    showPage(literalPage_);

    stage_ = Stage::PagesMade;
    wireLineEdit();
}

QWidget *QVUXParameter::specialValuePage()
{
    if (!specialValuePage_) {
        specialValuePage_ = createLineEditPage();
        specialValuePage_->hide();
        mainLayout_->insertWidget(valuePagesEnd(), specialValuePage_, 1);
    }
    return specialValuePage_;
}

void QVUXParameter::wireLineEdit()
{
    if (!lineEdit_ || lineEditWired_)
        return;
    lineEditWired_ = true;

    const auto *host =
        lineEditInCustomWidget_ ? qobject_cast<QVUXComboBox *>(literalPage_) : nullptr;
    if (!host || !host->handlesLineEditKeys())
        lineEdit_->installEventFilter(this);
    lineEdit_->setVUXValidator(namedStringValidator_);
}

void QVUXParameter::connectLineEditInput()
{
    lineEdit_->setTextChangedHandler(
        [this](const QString &text) { changeParameterValueFromUserInput(text); });
}

QWidget *QVUXParameter::createLineEditPage()
{
    QVUXLineEdit *field = lineEdit();
    if (displayMode() == DisplayMode::LabelOutside)
        return field;

    auto *page = new QWidget(this);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins({});
    layout->addWidget(createCaptionLabel(*parameter_, field, page));
    layout->addWidget(field);
    field->show();
    return page;
}

bool QVUXParameter::hasSeparateLiteralPage() const
{
    return separateLiteralPage_;
}

void QVUXParameter::showPage(QWidget *page)
{
    if (page == currentPage_)
        return;

    QWidget *const previous = std::exchange(currentPage_, page);
    const bool hadFocus =
        previous && previous->isAncestorOf(focusWidget()) && focusWidget()->hasFocus();
    setFocusProxy(page == specialValuePage_ ? lineEdit() : page);
    if (page->isHidden())
        page->show();
    if (hadFocus)
        setFocus();
    if (previous)
        previous->hide();
}

QVUXToolButton *QVUXParameter::browseButton()
{
    if (!browseButton_ && literalPage_) {
        browseButton_ = new QVUXToolButton("browse_" + parameter_->name(), this);
        browseButton_->setHorizontalEllipsis();
        browseButton_->hide();
        mainLayout_->insertWidget(valuePagesEnd(), browseButton_);
        connect(browseButton_, &QToolButton::clicked, this, &QVUXParameter::doBrowseButton);
    }
    return browseButton_;
}

void QVUXParameter::updateBrowseButton()
{
    const bool wanted = literalPage_ && includeBrowseButton();
    if (wanted || browseButton_)
        browseButton()->setVisible(wanted);
}

void QVUXParameter::setBrowseFunction(BrowseFunction function)
{
    browseFunction_ = std::make_unique<BrowseFunction>(std::move(function));
}

void QVUXParameter::doBrowseButton()
{
    if (holdsConditional())
        setToConditional();
    else if (browseFunction_)
        (*browseFunction_)(this);
    else
        doEditDialog(this);
}

std::pair<int, int> QVUXParameter::valuePages() const
{
    const int literal = mainLayout_->indexOf(literalPage_);
    const int special = specialValuePage_ && specialValuePage_ != literalPage_
                            ? mainLayout_->indexOf(specialValuePage_)
                            : literal;
    return {std::min(literal, special), std::max(literal, special)};
}

int QVUXParameter::valuePagesEnd() const
{
    return valuePages().second + 1;
}

QVUXParameterValueMenu *QVUXParameter::valueMenu()
{
    // Most rows never open their menu: it is made for the button that shows it, or when asked for.
    if (!valueMenu_ && stage_ != Stage::Constructed) {
        valueMenu_ = new QVUXParameterValueMenu(*this);
        valueMenu_->setIncludeNoOp(includeNoOpInMenu_);
    }
    return valueMenu_;
}

QVUXToolButton *QVUXParameter::mainMenuButton()
{
    if (!mainMenuButton_ && stage_ != Stage::Constructed) {
        mainMenuButton_ = new QVUXToolButton("menu_" + parameter_->name(), this);
        mainMenuButton_->setAccessibleName(tr("Value menu"));
        mainMenuButton_->setMenu(valueMenu());
        mainMenuButton_->hide();
        mainLayout_->addWidget(mainMenuButton_);
    }
    return mainMenuButton_;
}

QMenu *QVUXParameter::mainMenu()
{
    if (QVUXParameterValueMenu *menu = valueMenu())
        menu->populate();
    return valueMenu_;
}

QAction *QVUXParameter::setToNullAct()
{
    QVUXParameterValueMenu *menu = valueMenu();
    return menu ? menu->setToNullAction() : nullptr;
}

void QVUXParameter::setIncludeNoOpInMainMenu(bool include)
{
    includeNoOpInMenu_ = include;
    if (valueMenu_)
        valueMenu_->setIncludeNoOp(include);
}

QMenu *QVUXParameter::attributeValueMenu()
{
    QVUXParameterValueMenu *menu = valueMenu();
    return menu ? menu->attributeValueMenu() : nullptr;
}

QAction *QVUXParameter::attributeValueAction()
{
    QVUXParameterValueMenu *menu = valueMenu();
    return menu ? menu->attributeValueAction() : nullptr;
}

void QVUXParameter::createLabel()
{
    if (label_ || displayMode() == DisplayMode::LabelInside)
        return;

    // Unnamed: nothing looks a caption up by name, and a name would cost each row an object's
    // extra data and a string.
    QLabel *label = createCaptionLabel(*parameter_, this, this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setLabel(label);
}

void QVUXParameter::setLabel(QWidget *label)
{
    label_ = label;
    // Left unset the mark reads as false, and setting it tells the label of a change.
    const char *const mark = QVUXLabel::kExcludeAlignmentPropName;
    const bool excluded = isHiddenByDefinition() || displayMode() == DisplayMode::LabelInside;
    // The mark is only ever a dynamic property: asked for by name, it would first be searched for
    // among the label's declared ones.
    if (excluded || label->dynamicPropertyNames().contains(mark))
        label->setProperty(mark, excluded);
    if (isHiddenByDefinition())
        label->hide();
    label->setEnabled(isEnabled() && parameter_->enabled());
}

void QVUXParameter::setReadOnly()
{
    setLineEditReadOnly(true);
}

void QVUXParameter::setLineEditReadOnly(bool readOnly)
{
    lineEditReadOnly_ = readOnly;
    setLineEditReadOnlyState(readOnly);
}

void QVUXParameter::setDisabledToolTip(const QString &toolTip)
{
    if (lineEdit_)
        lineEdit_->setDisabledToolTip(toolTip);
    else
        deferredLineEdit_.editTips().disabledToolTip = toolTip;
}

void QVUXParameter::setLineEditTooltip(const QString &toolTip, const QString &help)
{
    QString hint = toolTip;
    if (!lineEditShowsReadOnly() && parameter_->supportsAttributeReference()
        && hasCompleterChoices())
        hint += tr(".  Use double-click or down arrow to select an attribute");

    const QString whatsThis = help + "\n\n" + hint;
    if (lineEdit_) {
        lineEdit_->setTooltipHint(hint);
        if (!help.isEmpty())
            lineEdit_->setWhatsThis(whatsThis);
        return;
    }
    DeferredLineEdit::Tips &tips = deferredLineEdit_.editTips();
    tips.tooltipHint = hint;
    if (!help.isEmpty())
        tips.whatsThis = whatsThis;
}

void QVUXParameter::updateFromParameterConfig()
{
    if (auto *caption = qobject_cast<QLabel *>(label_))
        showCaption(*caption, *parameter_);
    discardChoiceSet();
    updateBrowseButton();
    retranslateUi();
    namedStringValidator_->validate();
    emit configChanged(parameter_->name());
}

model::ChoiceSet *QVUXParameter::choiceSet() const
{
    if (!choiceSet_ && definition().hasChoiceSettings())
        choiceSet_ = model::ChoiceSet::createChoiceSet(*parameter_);
    return choiceSet_.get();
}

void QVUXParameter::discardChoiceSet()
{
    choiceSet_.reset();
}

void QVUXParameter::enableParameter(bool enable, const QString &disabledToolTip)
{
    // Also when an ancestor has disabled the widget already, or it would come back on with that.
    setEnabled(enable);
    parameter_->setEnabled(isEnabled());
    if (!enable)
        setDisabledToolTip(disabledToolTip);
    if (label_)
        label_->setEnabled(enable);
    emit enabledChanged(enable, disabledToolTip);
}

void QVUXParameter::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        parameter_->setEnabled(isEnabled());
        if (isEnabled()) {
            updateFromParameter();
        } else {
            validator_->setEnabled(false);
            showInLineEdit(getInactiveDisplayText());
            emit valueChanged(QVUXCore::kInactiveString);
        }
        if (label_)
            label_->setEnabled(isEnabled());
    }
    QWidget::changeEvent(event);
}

bool QVUXParameter::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    else if (event->type() == QEvent::Show)
        onShown();
    return QWidget::event(event);
}

bool QVUXParameter::supportsSpecialValues() const
{
    return !parameter_->literalOnly();
}

bool QVUXParameter::offersUserParameters() const
{
    return parameter_->supportsValueType(def::SupportedValueType::UserParameter)
           && parameter_->query()->uiContext();
}

bool QVUXParameter::isHiddenByDefinition() const
{
    return definition().deprecatedFlags().testFlag(def::guitype::Flag::HiddenWidget);
}

// What a subclass may override and the base leaves undone.

void QVUXParameter::setCurrentGuiState(const QString &, const QString &) {}
void QVUXParameter::enableParameterPart(const QString &, bool, const QString &) {}
void QVUXParameter::getAccordionItems(QList<QVUXAccordionItem *> &) {}
void QVUXParameter::getHelpLinks(HelpLinks &) {}
void QVUXParameter::addCustomEditActionsOrButtons(QLayout *, QMenu *) {}

bool QVUXParameter::doEditDialog(QWidget *)
{
    return false;
}

bool QVUXParameter::populateHelpLinks(const QDir &, QFile &, HelpLinks &)
{
    return false;
}

QWidget *QVUXParameter::getCustomValueEntryWidget(bool &)
{
    return nullptr;
}

bool QVUXParameter::overrideMenuButtonVisiblity(bool &)
{
    return false;
}
