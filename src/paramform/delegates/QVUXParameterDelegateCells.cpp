// The part of QVUXParameterDelegate that draws cells, and toggles those that are check boxes.

#include "paramform/delegates/QVUXParameterDelegate.h"

#include "paramform/parameter/QVUXParameter.h"
#include "platform/core/QVUXResourceManager.h"
#include "platform/parammodel/ValueText.h"
#include "platform/widgets/ItemRole.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>

using namespace ui::param;
using def::ValueType;

namespace {

// Fixed, so that the mask does not show how long the hidden text is.
constexpr int kMaskLength = 8;

// An option need not carry a widget, and then the application's style stands in.
QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

// Both paintCheckBox() and editorEvent() take the box from here, so that the area that reacts to a
// click is the one that is drawn. The indicator keeps the size its style gives it and is centred
// in the cell.
QRect checkBoxRect(const QStyleOptionViewItem &option)
{
    const QStyleOptionButton button;
    const QSize size =
        styleOf(option)->subElementRect(QStyle::SE_CheckBoxIndicator, &button).size();
    return QStyle::alignedRect(option.direction, Qt::AlignCenter, size, option.rect);
}

// True only when all of the given flags are set, not just one of them.
bool hasFlags(const QModelIndex &index, Qt::ItemFlags flags)
{
    return (index.flags() & flags) == flags;
}

// The order of the tests matters: a secret is masked before its text can be cut or unwrapped, so
// no part of it reaches the cell. An empty value returns first, so an empty password shows as
// empty and not as a mask.
QString literalText(const QVUXParameter &widget)
{
    const model::Parameter &parameter = *widget.parameter();
    const QString text = model::Parameter::stripUIStringPrefix(parameter.displayValueString());
    if (text.isEmpty())
        return text;

    if (widget.definition().is<def::PasswordSettings>() || text.startsWith("vux_decrypt"))
        return QString(kMaskLength,
                       QChar(widget.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter)));

    // Only the first line fits a cell: "one", a line break and "two" give "one... (MultiLine)". A
    // text that begins with a line break leaves the suffix alone.
    if (const int lineEnd = text.indexOf(QVUXLineEdit::kNewLineChars); lineEnd >= 0)
        return text.left(lineEnd) + QVUXParameterDelegate::tr("... (MultiLine)");

    const QLatin1String evaluate("@Evaluate(");
    // Drops the wrapper and its closing bracket: "@Evaluate(1+2)" loses ten characters in front
    // and one at the end, which leaves "1+2".
    if (widget.isArithmeticExpression() && text.startsWith(evaluate))
        return text.mid(evaluate.size()).chopped(1);
    return text;
}

/// Such a parameter shows the attribute icon for a name as well, so a reference is spelt out.
bool choosesAttributeName(const def::Parameter &definition)
{
    return definition.choiceSettings.is<def::AttributeSettings>()
           && (definition.is<def::DropdownSettings>() || definition.is<def::TextSettings>());
}

} // namespace

// One template parameter serves all the cells, so it has to take on this cell's value before the
// overload below reads its text, icon and enabled state. Without a template the base class does
// all the work.
void QVUXParameterDelegate::initStyleOption(QStyleOptionViewItem *option,
                                            const QModelIndex &index) const
{
    if (!template_) {
        QVUXStyledItemDelegate::initStyleOption(option, index);
        return;
    }
    template_->setToValue(index.data(Qt::EditRole).toString());
    initStyleOption(option, index, *template_);
}

void QVUXParameterDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index,
                                            const QVUXParameter &widget) const
{
    const bool enabled = hasFlags(index, Qt::ItemIsEnabled) && widget.parameter()->enabled();
    // The option stays without text, icon or a check box of the base class, because paint() draws
    // the box itself. A disabled cell goes on, since it still needs its background.
    if (enabled && isShowCheckboxOnly())
        return;

    QVUXStyledItemDelegate::initStyleOption(option, index);
    if (!enabled) {
        initDisabledCell(*option, widget);
        return;
    }

    // The cell is emptied under an open editor, or its text and icon could show around or through
    // it.
    if (isBeingEdited(index)) {
        option->text.clear();
        option->decorationSize = {0, 0};
        option->features.setFlag(QStyleOptionViewItem::HasDecoration, false);
    } else {
        // The icon is settled before the text, because cellText() words an attribute differently
        // when no icon marks it as one.
        const QIcon icon =
            index.data(ItemRole::NoIcon).toBool() ? QIcon() : widget.currentIcon(iconKinds_);
        option->text = widget.localizedDisplayText(cellText(widget, !icon.isNull()));
        option->features |= QStyleOptionViewItem::HasDisplay;
        if (!icon.isNull()) {
            option->icon = icon;
            option->features =
                QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
        }
    }
    // The cell is still enabled here, so only its text takes the disabled colour, while the
    // background stays as it was.
    if (!hasFlags(index, Qt::ItemIsEditable))
        option->palette.setBrush(QPalette::Text,
                                 option->palette.brush(QPalette::Disabled, QPalette::Text));
}

// A column of check boxes shows no text even when disabled, whatever showUnusedOnDisabled_ says.
// Otherwise the cell reads "<Unused>" or keeps its value, on the disabled background.
void QVUXParameterDelegate::initDisabledCell(QStyleOptionViewItem &option,
                                             const QVUXParameter &widget) const
{
    if (isShowCheckboxOnly())
        option.text.clear();
    else
        option.text = showUnusedOnDisabled_ ? tr("<Unused>") : cellText(widget, true);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.backgroundBrush = option.palette.brush(QPalette::Disabled, QPalette::Base);
}

// The type of the value, not its text, decides the wording. Types without a case of their own end
// at the last return and show their text unchanged.
QString QVUXParameterDelegate::cellText(const QVUXParameter &widget, bool withIcon) const
{
    const auto &[text, kind] = widget.parameter()->displayValue();
    switch (kind) {
    case ValueType::Literal:
    case ValueType::Abort:
        return literalText(widget);
    case ValueType::Attribute:
        // A bare name could be taken for a literal when no icon stands beside it, so it is then
        // written as a reference.
        return !withIcon || choosesAttributeName(widget.definition())
                   ? model::attributeReference(text)
                   : text;
    case ValueType::Null:
        return oldAttributeMapper_ ? tr("<Null Or Missing>") : text;
    case ValueType::Conditional:
        // A conditional for which no summary can be made shows its full text.
        return QVUXParameter::conditionalSummary(text).value_or(text);
    case ValueType::UserParameter:
    case ValueType::NoAction:
        break;
    }
    return text;
}

// The box comes second, so that the background drawn by the base class does not cover it.
void QVUXParameterDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QVUXStyledItemDelegate::paint(painter, option, index);
    if (isShowCheckboxOnly() && hasFlags(index, Qt::ItemIsUserCheckable))
        paintCheckBox(*painter, option, index);
}

// Needs template_, whose definition holds the two values that stand for checked and unchecked.
void QVUXParameterDelegate::paintCheckBox(QPainter &painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const auto &settings = template_->definition().settingsAs<def::CheckboxSettings>();
    const QString value = index.data(Qt::EditRole).toString();
    const bool enabled = hasFlags(index, Qt::ItemIsEnabled | Qt::ItemIsEditable)
                         && template_->parameter()->enabled();

    QStyleOptionButton box;
    box.rect = checkBoxRect(option);
    box.palette = option.palette;
    box.palette.setCurrentColorGroup(enabled ? QPalette::Active : QPalette::Disabled);
    box.state.setFlag(QStyle::State_Enabled, enabled);
    // A value that equals neither setting leaves both flags off, so the box is drawn as neither
    // checked nor unchecked.
    box.state.setFlag(QStyle::State_On, value == settings.checkedValue);
    box.state.setFlag(QStyle::State_Off, value == settings.uncheckedValue);
    styleOf(option)->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);

    // Styles draw the frame darker than the background, which a dark palette hides.
    if (QVUXResourceManager::darkMode()) {
        painter.save();
        painter.setPen(option.palette.color(QPalette::Disabled, QPalette::Text));
        // A one pixel pen draws one pixel beyond the width and height of a rectangle: a box of 16
        // by 16 is passed as 15 by 15, so that the frame stays inside it.
        painter.drawRect(box.rect.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}

// Toggles on the release of the left button inside the box, or on Space or Select. False leaves
// the event to the view.
bool QVUXParameterDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                        const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    if (!isShowCheckboxOnly())
        return QVUXStyledItemDelegate::editorEvent(event, model, option, index);
    if (!hasFlags(index, Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsEditable))
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton || !checkBoxRect(option).contains(mouse->pos()))
            return false;
        // The release before the double click has toggled the box already, and the one after it
        // will do so again. The double click itself is only consumed, which also keeps the view
        // from opening an editor.
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default:
        return false;
    }

    const auto &settings = template_->definition().settingsAs<def::CheckboxSettings>();
    // Anything but the checked value counts as unchecked, so a cell with a foreign value becomes
    // checked at the first toggle. The result is false when the model refuses the new value.
    const bool checked = index.data(Qt::EditRole).toString() == settings.checkedValue;
    return model->setData(index, checked ? settings.uncheckedValue : settings.checkedValue,
                          Qt::EditRole);
}
