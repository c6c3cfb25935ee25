/*
 * Lets a user pick the left value of a geometry query row from a combo box and writes the pick
 * back to the item model. The combo box fills itself from the cell when it is built, so the
 * delegate has nothing to load later. Activating a trait or appearance entry without extra data
 * opens a prompt, whose answer becomes the combo box's first entry and is committed at once. The
 * commit reaches setModelData, which stores type, extra data and text, and may add rows below the
 * cell. The flag promptOpen_ ties the prompt to the event filter.
 */
#include "editors/gquery/QVUXGQueryLhsDelegate.h"

#include "editors/gquery/GQueryVocabulary.h"
#include "paramform/view/QuickPrompts.h"
#include "platform/widgets/models/ProxyChain.h"

#include <QEvent>

using namespace gquery;

namespace {

using Vocabulary = GQueryVocabulary;

bool isTrait(const QString &type)
{
    return type == LhsType::kTrait || type == LhsType::kTraitType;
}

bool isAppearance(const QString &type)
{
    return type == LhsType::kAppearanceFront || type == LhsType::kAppearanceBack;
}

} // namespace

QVUXGQueryLhsComboBox::QVUXGQueryLhsComboBox(const QModelIndex &index, QWidget *parent)
    : QVUXComboBox("GQueryTestType", parent)
{
    const QString type = index.data(ItemRole::ComparisonOp).toString();
    if (Vocabulary::requiresExtraData(type)) {
        const QString extra = index.data(kExtraDataRole).toString();
        if (!extra.isEmpty())
            setSpecificItem(type, extra);
    }
    for (const QString &each : Vocabulary::lhsTypes())
        addTypeItem(each, type);
    // The specific entry sits at index 0, ahead of the plain entry of the same type, which
    // addTypeItem leaves unselected because it has no extra data yet.
    if (hasSpecificItem_)
        setCurrentIndex(0);
}

// Keeps at most one specific entry, always at index 0. Removing and inserting there shifts the
// other entries, so callers select index 0 again afterwards.
void QVUXGQueryLhsComboBox::setSpecificItem(const QString &type, const QString &extra)
{
    if (hasSpecificItem_)
        removeItem(0);
    insertItem(0, Vocabulary::lhsTextForType(type, extra), type);
    setItemData(0, extra, kExtraDataRole);
    hasSpecificItem_ = true;
}

/// An entry that still lacks its trait name or element is never current when the chooser opens.
void QVUXGQueryLhsComboBox::addTypeItem(const QString &type, const QString &currentType)
{
    addItem(Vocabulary::lhsTextForType(type, {}), type);
    if (type == currentType && !Vocabulary::requiresExtraData(type))
        setCurrentIndex(count() - 1);
}

QVUXGQueryLhsDelegate::QVUXGQueryLhsDelegate(QWidget *dialog, QObject *parent)
    : QVUXStyledItemDelegate(parent)
    , dialog_(dialog)
{}

QWidget *QVUXGQueryLhsDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                             const QModelIndex &index) const
{
    auto *box = new QVUXGQueryLhsComboBox(index, parent);
    // QComboBox emits activated only for a user's choice, even of the entry already current, so
    // the setCurrentIndex calls in this code never open a prompt.
    connect(box, qOverload<int>(&QComboBox::activated), this,
            &QVUXGQueryLhsDelegate::onComboBoxActivated);
    return box;
}

void QVUXGQueryLhsDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // The chooser took its entries and its current one from the cell when it was made.
    if (!qobject_cast<QVUXGQueryLhsComboBox *>(editor))
        QVUXStyledItemDelegate::setEditorData(editor, index);
}

void QVUXGQueryLhsDelegate::onComboBoxActivated(int entry)
{
    auto *box = qobject_cast<QVUXGQueryLhsComboBox *>(sender());
    // An entry that already carries extra data is complete and needs no prompt.
    if (!box || !box->itemData(entry, kExtraDataRole).toString().isEmpty())
        return;

    const QString type = box->itemData(entry).toString();
    if (!isTrait(type) && !isAppearance(type))
        return;

    // The combo box may be destroyed while a prompt is open; the QPointer then becomes null and
    // the slot returns without touching it.
    const QPointer guard(box);
    promptOpen_ = true;
    QString answer;
    bool accepted = false;
    if (isTrait(type)) {
        // An empty name counts as a cancelled prompt.
        accepted =
            promptForText(tr("Geometry Trait Name"), false, answer, dialog_) && !answer.isEmpty();
    } else {
        const QString prompt = type == LhsType::kAppearanceFront ? tr("Front Appearance Element")
                                                                 : tr("Back Appearance Element");
        QString chosen;
        accepted =
            promptForChoice(prompt, Vocabulary::appearanceGeneralDescs(), false, chosen, dialog_)
            == 1;
        if (accepted) {
            // The choice is held as the prefix plus its position in the list, so the third
            // description gives the prefix followed by 2. setModelData later resolves this to real
            // elements.
            const qsizetype n = Vocabulary::appearanceGeneralDescs().indexOf(chosen);
            answer = kNewAppearanceElementPrefix + QString::number(n);
        }
    }
    // Cleared before the early return below; otherwise the filter would go on ignoring focus loss
    // for later editors.
    promptOpen_ = false;
    if (!guard)
        return;
    if (accepted) {
        box->setSpecificItem(type, answer);
        box->setCurrentIndex(0);
        // Commits without closing the editor, so setModelData can run again for the same combo
        // box.
        emit commitData(box);
    }
    box->setFocus();
}

bool QVUXGQueryLhsDelegate::eventFilter(QObject *object, QEvent *event)
{
    // The prompt takes the focus; the chooser must stay open, neither committed nor closed.
    if (promptOpen_ && event->type() == QEvent::FocusOut)
        return false;
    // Returning false above still lets the combo box handle its own event; only the base class is
    // bypassed.
    return QVUXStyledItemDelegate::eventFilter(object, event);
}

void QVUXGQueryLhsDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                         const QModelIndex &index) const
{
    auto *box = qobject_cast<QVUXGQueryLhsComboBox *>(editor);
    if (!box) {
        QVUXStyledItemDelegate::setModelData(editor, model, index);
        return;
    }

    const int entry = box->currentIndex();
    QString text = box->currentText();
    const QString type = box->itemData(entry).toString();
    QString extra = box->itemData(entry, kExtraDataRole).toString();
    // An entry that still lacks its trait name or element, as a cancelled prompt leaves it.
    if (entry < 0 || (Vocabulary::requiresExtraData(type) && extra.isEmpty()))
        return;

    // Inserting rows can invalidate a plain index, while the persistent one keeps following its
    // cell.
    const QPersistentModelIndex cell = index;
    // Read before any write, because modelSet reports it as the previous text.
    const QString oldText = cell.data(Qt::DisplayRole).toString();
    QString general;
    if (isAppearance(type) && Vocabulary::isNewAppearanceElement(extra, general)) {
        const QStringList elements = Vocabulary::appearanceElemsForGeneralDesc(general);
        if (!elements.isEmpty()) {
            extra = elements.first();
            text = Vocabulary::lhsTextForType(type, extra);
            // The chooser may commit again; the description is spread over its rows already.
            box->setSpecificItem(type, extra);
            box->setCurrentIndex(0);
        }
        // The first element stays in the edited cell and the others go directly below it in order:
        // three elements for a cell in row 4 fill rows 4, 5 and 6.
        for (qsizetype j = 1; j < elements.size(); ++j) {
            const int row = cell.row() + int(j);
            model->insertRow(row, cell.parent());
            const QModelIndex added = model->index(row, cell.column(), cell.parent());
            const QString addedText = Vocabulary::lhsTextForType(type, elements.at(j));
            model->setData(added, type, ItemRole::ComparisonOp);
            model->setData(added, elements.at(j), kExtraDataRole);
            model->setData(added, addedText, Qt::EditRole);
            // An added row had no earlier text, so the old value is empty. These signals precede
            // the one for the edited cell.
            emit modelSet(added, {}, addedText);
        }
    }

    model->setData(cell, type, ItemRole::ComparisonOp);
    model->setData(cell, extra, kExtraDataRole);
    model->setData(cell, text, Qt::EditRole);
    emit modelSet(cell, oldText, text);
}
