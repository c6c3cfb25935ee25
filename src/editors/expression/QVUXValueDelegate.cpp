/*
 * Chooses and drives the editor for a value cell according to the type of its row. createEditor()
 * notes that type in editedType_, which getComboBox() reads, and makes a text editor for a
 * constant or a combo box of names for the other types. setEditorData() and setModelData() then go
 * by the class of the widget. A constant is kept twice, whole under FullText and as the cell's own
 * text, and modelSet is emitted after both are written.
 */
#include "editors/expression/QVUXValueDelegate.h"

#include "editors/QVUXAttributeComboBox.h"
#include "editors/expression/ExpressionParts.h"
#include "paramform/parameter/QVUXBuiltInMacros.h"
#include "platform/core/Strings.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/Parameter.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>

#include <algorithm>

namespace {

constexpr char kConstantEditorName[] = "constantEditor";

bool isMultiLine(const QString &text)
{
    return text.contains('\n') || text.contains('\r') || text.contains('\f');
}

} // namespace

QVUXValueDelegate::QVUXValueDelegate(QStandardItemModel *model,
                                     ui::param::model::Parameter *parameter, QObject *parent)
    : QVUXChoiceDelegate(parent)
    , model_(model)
    , parameter_(parameter)
{}

QString QVUXValueDelegate::typeKeyOf(const QModelIndex &index) const
{
    return model_->index(index.row(), ExpressionParts::TypeColumn)
        .data(ExpressionParts::TypeKey)
        .toString();
}

QWidget *QVUXValueDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    editedType_ = typeKeyOf(index);
    if (editedType_ == ExpressionParts::kConstant) {
        // A constant of several lines is edited whole, so that it cannot come back shortened to
        // the line that the cell shows.
        const QString full = index.data(ExpressionParts::FullText).toString();
        if (parameter_->encodedOrPartsEncoded() || isMultiLine(full)) {
            auto *editor = new QPlainTextEdit(parent);
            editor->setObjectName(kConstantEditorName);
            editor->setTabChangesFocus(true);
            return editor;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    QStringList names = choices();
    if (editedType_ == ExpressionParts::kUserParameter)
        names = parameter_->query()->userParameterNames();
    else if (editedType_ == ExpressionParts::kSystem)
        names = QVUXBuiltInMacros::instance().allMacroNames();
    else if (editedType_ == ExpressionParts::kAttribute)
        names = parameter_->getAttributes();
    std::sort(names.begin(), names.end(), QVUXAttributeStringCompare);
    // Without names the combo box still gets one blank entry.
    if (names.isEmpty())
        names.append(QString());
    setChoicesInternal(names);
    return QVUXChoiceDelegate::createEditor(parent, option, index);
}

QVUXComboBox *QVUXValueDelegate::getComboBox(QWidget *parent) const
{
    if (editedType_ == ExpressionParts::kAttribute)
        return new QVUXAttributeComboBox(parameter_->captionNoColon(), "valueDelegate", parent);
    return new QVUXComboBox("acombo", parent);
}

void QVUXValueDelegate::updateValidity(const QString &, QAbstractItemModel *,
                                       const QModelIndex &) const
{}

// A multi-line constant is loaded from FullText, since the cell may show only one of its lines.
void QVUXValueDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (qobject_cast<QComboBox *>(editor))
        QVUXChoiceDelegate::setEditorData(editor, index);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(editor))
        text->setPlainText(index.data(ExpressionParts::FullText).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void QVUXValueDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    if (qobject_cast<QComboBox *>(editor)) {
        QVUXChoiceDelegate::setModelData(editor, model, index);
        return;
    }
    // A persistent index follows its cell if the writes below lead to rows being inserted or
    // moved.
    const QPersistentModelIndex cell = index;
    if (auto *editorText = qobject_cast<QPlainTextEdit *>(editor)) {
        // Read once: the view reloads an open editor whenever its cell changes.
        QString text = editorText->toPlainText();
        // The text editor returns line breaks as \n. A constant stored as a\r\nb would come back
        // as a\nb, so its former line ends are restored.
        if (cell.data(ExpressionParts::FullText).toString().contains("\r\n"))
            text.replace('\n', "\r\n");
        // The full text goes first, because the reload reads it. In the other order, writing the
        // cell's text would put the old constant back into the open editor.
        model->setData(cell, text, ExpressionParts::FullText);
        model->setData(cell, text, Qt::EditRole);
    } else {
        QStyledItemDelegate::setModelData(editor, model, cell);
        model->setData(cell, cell.data(Qt::EditRole), ExpressionParts::FullText);
    }
    // The names stay empty, so onModelIndexChange() in the builder sees no change of type and
    // keeps the value.
    emit modelSet(cell, {}, {});
}
