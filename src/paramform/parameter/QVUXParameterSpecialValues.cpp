// The values that are no literals: what the value menu's entries do, the clipboard and the icons.

#include "paramform/parameter/QVUXParameter.h"

#include "paramform/parameter/ValueChoices.h"
#include "paramform/parameter/ValuePrompts.h"
#include "platform/core/QVUXCore.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/ValueText.h"
#include "platform/widgets/controls/QVUXLineEdit.h"
#include "util/Icons.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>

#include <utility>

using namespace ui::param;

namespace {

// The clipboard format that marks a copied conditional. Copying writes it and canPasteConditional
// looks for it, so both must use the same string.
constexpr char kConditionalMimeType[] = "application/x-vux-parameter-conditional";
constexpr char kImageFolder[] = ":/images";

} // namespace

void QVUXParameter::setToLiteral()
{
    setToDisplayValue(blankValue());
}

void QVUXParameter::setToNull()
{
    setToValue(QVUXCore::kVUXNullValueString);
}

// The text is translated and only meant for display; the NoAction type passed with it is what
// tells this value from a literal with the same text.
void QVUXParameter::setToNoOp()
{
    setToDisplayValue(tr("<No Action>"), ValueType::NoAction);
}

void QVUXParameter::setToAbort()
{
    if (const std::optional<QString> message = promptTerminationMessage(*this))
        setToValue("@Abort(" + *message + ")");
}

// The prompt starts from the present conditional, or from an empty string when the value is of
// another type, so a literal is never handed to it as a condition. No result leaves the parameter
// unchanged. An empty result is stored as a Literal, so that an empty value does not count as a
// conditional.
void QVUXParameter::setToConditional()
{
    const QString current = holdsConditional() ? parameter_->displayValueString() : QString();
    if (const std::optional<QString> value = promptConditional(*this, current))
        setToDisplayValue(*value, value->isEmpty() ? ValueType::Literal : ValueType::Conditional);
}

void QVUXParameter::setToNewParameter()
{
    // The widget may be destroyed while the prompt is open. QPointer then turns null, so it is
    // tested before any member is touched again.
    const QPointer guard(this);
    const QString name = parameter_->query()->promptNewParameter(*parameter_, this);
    if (guard && !name.isEmpty())
        setToDisplayValue(model::userParameterReference(name), ValueType::UserParameter);
}

void QVUXParameter::promptAttributeChoice()
{
    if (const std::optional<QString> name = promptAttribute(*this))
        setToDisplayValue(*name, ValueType::Attribute);
}

// Replaces each selected list attribute by the element that the user picks for it, and keeps the
// other selections in their order. With selections A, L1, L2, where L1 and L2 are lists, the
// prompt gets L1 and L2; the answers X and Y give A, X, Y. If the prompt yields nothing, the lists
// are dropped and A alone remains.
void QVUXParameter::expandListSelections(QStringList &selections)
{
    const auto *attributes = definition().choiceSettings.getIf<def::AttributeSettings>();
    if (!parameter_->supportsAttributeReference() && !(attributes && attributes->expandLists()))
        return;

    // These two run in parallel: the selection as it was written, perhaps a reference expression,
    // and the bare attribute name inside it. The name is what the prompt needs, the full text is
    // what finds the selection again.
    QStringList lists;
    QStringList names;
    for (const QString &selection : std::as_const(selections)) {
        QString name = selection;
        const bool isReference = model::Parameter::extractAttributeFromAtValueExpression(name);
        // A bare name counts as an attribute only where the definition's choices are attributes.
        // Elsewhere it is plain text that happens to look like a list, and stays as it is.
        if (isListAttribute(name) && (isReference || attributes)) {
            lists.append(selection);
            names.append(name);
        }
    }
    if (lists.isEmpty())
        return;

    const std::optional<QStringList> elements = promptListElements(*this, names);
    QStringList expanded;
    for (QString selection : std::as_const(selections)) {
        // Only the name inside the selection is replaced, so an expression around it survives. The
        // prompt's answers must match `names` in number and order, because they are read by the
        // same index.
        const int list = lists.indexOf(selection);
        if (list < 0)
            expanded.append(selection);
        else if (elements)
            expanded.append(selection.replace(names.at(list), elements->at(list)));
    }
    // Two lists may have been resolved to the same element, or to one that was already selected.
    expanded.removeDuplicates();
    selections = expanded;
}

bool QVUXParameter::holdsConditional() const
{
    return parameter_->displayValueType() == ValueType::Conditional;
}

bool QVUXParameter::canPasteConditional() const
{
    if (!definition().supportsConditionals())
        return false;
    // The clipboard can have no data at all, hence the null test.
    const QMimeData *contents = QGuiApplication::clipboard()->mimeData();
    return contents && contents->hasFormat(kConditionalMimeType);
}

void QVUXParameter::onCopyConditionalMimeData()
{
    // The clipboard takes ownership of the object. Only the conditional format is set, so a paste
    // that asks for plain text finds nothing.
    auto *contents = new QMimeData;
    contents->setData(kConditionalMimeType, parameter_->value().toUtf8());
    QGuiApplication::clipboard()->setMimeData(contents);
}

void QVUXParameter::onCutConditionalMimeData()
{
    // The copy must come first, since setToLiteral replaces the value that it reads.
    onCopyConditionalMimeData();
    setToLiteral();
}

void QVUXParameter::onPasteConditionalData()
{
    // Tested again here because the clipboard may have changed since the menu entry was enabled.
    if (canPasteConditional())
        setToValue(QString::fromUtf8(
            QGuiApplication::clipboard()->mimeData()->data(kConditionalMimeType)));
}

void QVUXParameter::contextMenuEvent(QContextMenuEvent *event)
{
    if (!definition().supportsConditionals()) {
        event->ignore();
        return;
    }

    // A conditional is not text to be edited in place, so its menu starts empty instead of with
    // the line edit's standard entries. Either menu belongs to this method, and as popup() returns
    // at once, WA_DeleteOnClose has to dispose of it.
    QMenu *menu = holdsConditional() ? new QMenu(this) : lineEdit()->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSeparator();

    QAction *cut =
        menu->addAction(tr("Cut Conditional"), this, &QVUXParameter::onCutConditionalMimeData);
    cut->setEnabled(holdsConditional());
    QAction *copy =
        menu->addAction(tr("Copy Conditional"), this, &QVUXParameter::onCopyConditionalMimeData);
    copy->setShortcuts(QKeySequence::Copy);
    copy->setEnabled(holdsConditional());
    QAction *paste =
        menu->addAction(tr("Paste Conditional"), this, &QVUXParameter::onPasteConditionalData);
    paste->setShortcuts(QKeySequence::Paste);
    paste->setEnabled(canPasteConditional());

    event->accept();
    menu->popup(event->globalPos());
}

// An icon for the value shown, or a null icon if its type is not among `types`. Literals leave the
// switch and are judged by their text: line breaks come first, then an empty value or a parameter
// that takes literals only gets none, and the rest are split into arithmetic expressions and
// constants.
QIcon QVUXParameter::currentIcon(ValueTypes types) const
{
    const ValueType type = parameter_->displayValueType();
    if (!types.testFlag(type))
        return {};

    switch (type) {
    case ValueType::Attribute:
        return icon(Icon::AttributeValue);
    case ValueType::UserParameter:
        return icon(Icon::PublishedParameter);
    case ValueType::Abort:
        return icon(Icon::StopTranslation);
    case ValueType::Null:
        return icon(Icon::NullValue);
    case ValueType::Conditional:
        return icon(Icon::ConditionalValue);
    case ValueType::NoAction:
        return icon(Icon::NoAction);
    case ValueType::Literal:
        break;
    }

    if (parameter_->displayValueString().contains(QVUXLineEdit::kNewLineChars))
        return icon(Icon::TextEditor);
    if (parameter_->value().isEmpty() || parameter_->literalOnly())
        return {};
    return icon(isArithmeticExpression() ? Icon::ArithmeticEditor : Icon::Constant);
}

QIcon QVUXParameter::icon(Icon kind)
{
    switch (kind) {
    case Icon::AttributeValue:
        return getIcon(":/images/attributereference.png");
    case Icon::UserParameter:
    case Icon::PrivateParameter:
        return getIcon(":/images/parameter_private.png");
    case Icon::PublishedParameter:
        return getIcon(":/images/parameter_published.png");
    case Icon::ServerParameter:
        return getIcon(":/images/parameter_vuxserver.png");
    case Icon::TextEditor:
        return getIcon(":/images/texteditor.png");
    case Icon::ArithmeticEditor:
        return getIcon(":/images/arithmetic_editor.png");
    case Icon::Constant:
        return getIcon(":/images/constant.png");
    case Icon::StopTranslation:
        return getIcon(":/images/stop_small.png");
    case Icon::NullValue:
        return getIcon(":/images/null.png");
    case Icon::NoAction:
        return getIcon(":/images/noop.png");
    case Icon::ConditionalValue:
        return getIcon(":/images/conditional.png");
    }
    return {};
}

QIcon QVUXParameter::iconForChoice(const def::ChoiceElement &choice)
{
    // Takes a full resource path as it is and looks up a bare file name in the image folder:
    // `a.png` becomes `:/images/a.png`. What is left is loaded as a picture file, and one that
    // cannot be read gives a null icon.
    const QString &name = choice.icon;
    if (name.isEmpty())
        return {};
    if (name.startsWith(kImageFolder))
        return getIcon(name);
    if (!name.contains(u'"') && !name.contains(u'/'))
        return getIcon(QString(kImageFolder) + u'/' + name);

    const QPixmap picture(name);
    return picture.isNull() ? QIcon() : QIcon(picture);
}
