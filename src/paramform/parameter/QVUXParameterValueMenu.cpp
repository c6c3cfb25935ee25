/*
 * Offers the values other than typed text in a menu of the parameter widget and puts the chosen
 * one into that widget. The top level is filled once, on first showing or when an accessor asks
 * for an entry, and each showing then decides by the number of attributes and cached values
 * whether a submenu or a dialog entry is visible. Submenus are filled when they open, and their
 * flags keep them from being rebuilt each time. Choices reach the parameter through the owner's
 * methods, except that a cached value picked from the submenu goes through the completer handler.
 */
#include "paramform/parameter/QVUXParameterValueMenu.h"

#include "paramform/parameter/QVUXBuiltInMacros.h"
#include "paramform/parameter/QVUXParameter.h"
#include "paramform/parameter/QVUXParameterCheckableCompleterHandler.h"
#include "paramform/parameter/ValueChoices.h"
#include "paramform/parameter/ValuePrompts.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/ValueText.h"
#include "platform/widgets/completion/QVUXCachedDataModel.h"
#include "platform/widgets/completion/QVUXSortedCachedDataProxyModel.h"
#include "util/Icons.h"

#include <utility>

using namespace ui::param;
using def::SupportedValueType;
using def::ValueType;
using Icon = QVUXParameter::Icon;

namespace {

// Longer lists are offered in a dialog.
constexpr int kMaxAttributeEntries = 39;
constexpr int kMaxCachedValueEntries = 40;

} // namespace

QVUXParameterValueMenu::QVUXParameterValueMenu(QVUXParameter &owner)
    : QMenu(&owner)
    , owner_(owner)
{
    setObjectName("menu_" + owner.parameter()->name());
    // populate() must run first: the two updates change entries that it creates, and the one for
    // cached values uses them without a null test.
    connect(this, &QMenu::aboutToShow, this, [this] {
        populate();
        updateAttributeAction();
        updateSetCachedValueAction();
    });
}

void QVUXParameterValueMenu::populate()
{
    // The flag is set before anything is added, so an accessor called while the owner adds its
    // custom entries returns what exists so far instead of filling the menu a second time.
    if (std::exchange(populated_, true))
        return;
    addLeadingEntries();
    owner_.addCustomEditActionsOrButtons(nullptr, this);
    addTrailingEntries();
}

// Fills the menu if need be, so the result does not depend on whether it has been shown. It is
// null where the parameter supports no attribute references.
QMenu *QVUXParameterValueMenu::attributeValueMenu()
{
    populate();
    return attributeValueMenu_;
}

QAction *QVUXParameterValueMenu::attributeValueAction()
{
    populate();
    return attributeValueAction_;
}

QAction *QVUXParameterValueMenu::setToNullAction()
{
    populate();
    return setToNullAction_;
}

// Works before and after the menu is filled: the choice is remembered for addTrailingEntries and
// applied at once to an entry that already exists.
void QVUXParameterValueMenu::setIncludeNoOp(bool include)
{
    includeNoOp_ = include;
    if (noOpAction_)
        noOpAction_->setVisible(include);
}

void QVUXParameterValueMenu::addLeadingEntries()
{
    if (owner_.parameter()->supportsAttributeReference())
        addAttributeEntries();
    addCachedValueEntries();
}

void QVUXParameterValueMenu::addAttributeEntries()
{
    const QIcon icon = QVUXParameter::icon(Icon::AttributeValue);

    // The submenu and the action are two forms of the same entry. Both are added, and
    // updateAttributeAction shows one of them at each opening.
    attributeValueMenu_ = new QMenu(tr("Attribute Value"), this);
    attributeValueMenu_->setObjectName("AttributeValueMenu");
    attributeValueMenu_->setIcon(icon);
    connect(attributeValueMenu_, &QMenu::aboutToShow, this,
            &QVUXParameterValueMenu::initializeAttributeMenu);

    attributeValueAction_ = new QAction(icon, tr("Attribute Value..."), this);
    connect(attributeValueAction_, &QAction::triggered, &owner_,
            &QVUXParameter::promptAttributeChoice);

    addMenu(attributeValueMenu_);
    addAction(attributeValueAction_);
    addSeparator();
}

// Added for every parameter, because whether there are cached values is known only when the menu
// opens. updateSetCachedValueAction then shows the submenu, the action or neither.
void QVUXParameterValueMenu::addCachedValueEntries()
{
    const QIcon icon = getIcon(":/images/cachedvalue_fresh.png");

    cachedValuesMenu_ = new QMenu(tr("Cached Values"), this);
    cachedValuesMenu_->setIcon(icon);
    connect(cachedValuesMenu_, &QMenu::aboutToShow, this,
            &QVUXParameterValueMenu::initializeCachedValueMenu);

    cachedValuesAction_ = new QAction(icon, tr("Cached Values..."), this);
    connect(cachedValuesAction_, &QAction::triggered, this,
            &QVUXParameterValueMenu::promptCachedDataValues);

    addMenu(cachedValuesMenu_);
    addAction(cachedValuesAction_);
    addSeparator();
}

void QVUXParameterValueMenu::addTrailingEntries()
{
    const def::Parameter &definition = owner_.definition();

    if (owner_.offersUserParameters()) {
        addSeparator();
        userParameterMenu_ = addMenu(getIcon(":/images/userparameters.png"), tr("User Parameter"));
        userParameterMenu_->setObjectName("UserParameterMenu");
        connect(userParameterMenu_, &QMenu::aboutToShow, this,
                &QVUXParameterValueMenu::initializeParameterMenu);
    }

    // Separators are added without a check whether the section before them has entries; QMenu
    // collapses neighbouring ones by default.
    addSeparator();
    if (definition.supportsConditionals())
        addAction(QVUXParameter::icon(Icon::ConditionalValue), tr("Conditional Value..."), &owner_,
                  &QVUXParameter::setToConditional);

    addSeparator();
    if (definition.supportsValueType(SupportedValueType::Null))
        setToNullAction_ = addAction(QVUXParameter::icon(Icon::NullValue), tr("Null"), &owner_,
                                     &QVUXParameter::setToNull);
    if (definition.supportsValueType(SupportedValueType::NoAction)) {
        noOpAction_ = addAction(QVUXParameter::icon(Icon::NoAction), tr("No Action"), &owner_,
                                &QVUXParameter::setToNoOp);
        noOpAction_->setVisible(includeNoOp_);
    }
    if (definition.supportsAbort())
        addAction(QVUXParameter::icon(Icon::StopTranslation), tr("Stop Translation"), &owner_,
                  &QVUXParameter::setToAbort);

    if (owner_.supportsSpecialValues()) {
        addSeparator();
        addAction(getIcon(":/images/clear_value.png"), tr("Clear Value"), &owner_,
                  &QVUXParameter::setToLiteral);
    }
}

void QVUXParameterValueMenu::updateAttributeAction()
{
    if (!attributeValueMenu_)
        return;

    // With 1 to 39 attributes the submenu is shown; from 40 on it gives way to the action that
    // opens the dialog. With none, the action stays visible but disabled, and its text says why.
    const int count = owner_.parameter()->getAttributes().size();
    const bool asSubmenu = count > 0 && count <= kMaxAttributeEntries;
    attributeValueMenu_->menuAction()->setVisible(asSubmenu);
    attributeValueAction_->setVisible(!asSubmenu);
    attributeValueAction_->setEnabled(count > 0);
    attributeValueAction_->setText(count > 0 ? tr("Attribute Value...")
                                             : tr("No Attributes Available"));
}

void QVUXParameterValueMenu::initializeAttributeMenu()
{
    // While the flag is set the entries are kept; a later build clears the old ones first.
    if (std::exchange(attributeMenuBuilt_, true))
        return;

    attributeValueMenu_->clear();
    const QIcon icon = QVUXParameter::icon(Icon::AttributeValue);
    for (const QString &name : sortedAttributes(*owner_.parameter())) {
        // A list attribute gets a trailing " ..." and no icon, as an element still has to be
        // picked. Only the label has its mnemonics neutralised; the handler captures the real
        // name, by copy because it outlives the loop.
        QAction *entry = isListAttribute(name)
                             ? attributeValueMenu_->addAction(withoutMnemonics(name) + " ...")
                             : attributeValueMenu_->addAction(icon, withoutMnemonics(name));
        connect(entry, &QAction::triggered, this, [this, name] {
            if (const std::optional<QString> chosen = promptListElement(owner_, name))
                owner_.setToDisplayValue(*chosen, ValueType::Attribute);
        });
    }
}

void QVUXParameterValueMenu::initializeParameterMenu()
{
    if (std::exchange(userParameterMenuBuilt_, true))
        return;

    // clear() leaves submenus alive.
    qDeleteAll(userParameterMenu_->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly));
    userParameterMenu_->clear();

    const model::Parameter &parameter = *owner_.parameter();
    const QIcon published = QVUXParameter::icon(Icon::PublishedParameter);
    // The entry needs both the parameter's permission and a form that is able to prompt for a new
    // user parameter.
    if (parameter.allowCreateUserParameter() && model::Form::canPromptNewParameter()) {
        userParameterMenu_->addAction(published, tr("Create User Parameter..."), &owner_,
                                      &QVUXParameter::setToNewParameter);
        userParameterMenu_->addSeparator();
    }
    for (const ValueChoice &choice : userParameterChoices(*parameter.query()))
        addReference(*userParameterMenu_, QVUXParameter::icon(choice.icon), choice.name);
    userParameterMenu_->addSeparator();

    const QVUXBuiltInMacros &macros = QVUXBuiltInMacros::instance();
    const QIcon server = QVUXParameter::icon(Icon::ServerParameter);
    addMacroMenu(tr("Vux Parameters"), published, QVUXParameter::icon(Icon::PrivateParameter),
                 macros.macroNames());
    addMacroMenu(tr("Vux Server Parameters"), server, server, macros.serverMacroNames());
}

void QVUXParameterValueMenu::addMacroMenu(const QString &title, const QIcon &menuIcon,
                                          const QIcon &entryIcon, QStringList names)
{
    QMenu *menu = userParameterMenu_->addMenu(menuIcon, title);
    menu->setToolTipsVisible(true);
    // `names` is passed by value so that it can be sorted here without touching the caller's list.
    QVUXSortStringList(names);
    for (const QString &name : std::as_const(names))
        addReference(*menu, entryIcon, name)
            ->setToolTip(QVUXBuiltInMacros::instance().description(name));
}

QAction *QVUXParameterValueMenu::addReference(QMenu &menu, const QIcon &icon, const QString &name)
{
    // The entry shows the bare name, but the value set is the reference built from it, the same
    // form that the user parameter validator accepts.
    return menu.addAction(icon, name, this, [this, name] {
        owner_.setToDisplayValue(model::userParameterReference(name), ValueType::UserParameter);
    });
}

// Reads the owner's handler without creating it, so opening the menu does not make a completer.
// Null means that there is no handler yet, or that it has no cached data model.
QVUXCachedDataModel *QVUXParameterValueMenu::cachedValues() const
{
    const auto &handler = owner_.lineEditCompleterHandler_;
    return handler ? handler->cachedDataModel() : nullptr;
}

void QVUXParameterValueMenu::updateSetCachedValueAction()
{
    const QVUXCachedDataModel *values = cachedValues();
    // Without a model both entries are hidden. While values are still arriving the action is shown
    // and enabled. Once done, 0 rows disable it and change its text, 1 to 40 show the submenu
    // instead, and 41 or more bring back the action with its dialog.
    const bool done = values && values->isDone();
    const bool none = done && values->rowCount() == 0;
    const bool asSubmenu = done && !none && values->rowCount() <= kMaxCachedValueEntries;

    cachedValuesMenu_->menuAction()->setVisible(asSubmenu);
    cachedValuesAction_->setVisible(values && !asSubmenu);
    cachedValuesAction_->setEnabled(!none);
    cachedValuesAction_->setText(none ? tr("No Cached Values") : tr("Cached Values..."));
}

void QVUXParameterValueMenu::initializeCachedValueMenu()
{
    QVUXCachedDataModel *values = cachedValues();
    // The flag is exchanged last on purpose: if the values are missing or incomplete, the test
    // stops earlier and the submenu can still be built at a later opening.
    if (!values || !values->isDone() || std::exchange(cachedValuesMenuBuilt_, true))
        return;

    cachedValuesMenu_->clear();
    const QVUXSortedCachedDataProxyModel sorted(values);
    for (int row = 0; row < sorted.rowCount(); ++row) {
        const QModelIndex index = sorted.index(row, 0);
        const QString value = index.data().toString();
        cachedValuesMenu_->addAction(index.data(Qt::DecorationRole).value<QIcon>(),
                                     withoutMnemonics(value), this, [this, value] {
                                         // The value goes through the handler, which decides how
                                         // it enters the parameter, so the widget has to be
                                         // refreshed from the parameter afterwards.
                                         owner_.lineEditCompleterHandler()->applyValue(value);
                                         owner_.updateFromParameter();
                                     });
    }
}

void QVUXParameterValueMenu::promptCachedDataValues()
{
    const QVUXCachedDataModel *values = cachedValues();
    if (!values)
        return;

    // Set only when the completer handler is the checkable kind, whose delimiter is passed to the
    // prompt; for other handlers it stays empty.
    std::optional<QString> delimiter;
    if (const auto *list = qobject_cast<QVUXParameterCheckableCompleterHandler *>(
            owner_.lineEditCompleterHandler()))
        delimiter = list->delimiter();
    // No result from the prompt leaves the parameter as it was.
    if (const std::optional<QString> value = promptCachedValues(owner_, *values, delimiter))
        owner_.setToDisplayValue(*value);
}
