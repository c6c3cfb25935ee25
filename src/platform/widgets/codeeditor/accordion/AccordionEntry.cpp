/*
 * Describes a text to insert together with the range to select afterwards, and carries it between
 * model items, drag data and the code editor. createAccordionEntry() stores it in item roles that
 * fromIndex() reads back, while toMimeData() and fromMimeData() form the matching pair for
 * dragging.
 */
#include "platform/widgets/codeeditor/accordion/AccordionEntry.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QMimeData>
#include <QStandardItem>

#include <limits>

namespace {

constexpr char kMimeType[] = "application/lmh.accordion.insert";

} // namespace

TextInsertion TextInsertion::plain(const QString &text)
{
    return {text, text.size(), 0};
}

TextInsertion TextInsertion::selecting(const QString &text, const QString &placeholder)
{
    // For "[^abc]" and "abc" this gives start 2 and length 3.
    const int start = text.indexOf(placeholder);
    return start < 0 ? plain(text) : TextInsertion{text, start, placeholder.size()};
}

// A role that was not set reads as empty text or 0; createAccordionEntry() relies on this when it
// leaves out a start of 0.
TextInsertion TextInsertion::fromIndex(const QModelIndex &index)
{
    return {index.data(AccordionRole::InsertText).toString(),
            index.data(AccordionRole::SelectionStart).toInt(),
            index.data(AccordionRole::SelectionLength).toInt()};
}

bool TextInsertion::isHeldBy(const QMimeData *data)
{
    return data->hasFormat(kMimeType);
}

TextInsertion TextInsertion::fromMimeData(const QMimeData *data)
{
    qint16 start = 0;
    qint32 length = 0;
    // Types and order must mirror toMimeData(): 16 bits of start, then 32 bits of length. If the
    // format is absent, both read as 0.
    QDataStream(data->data(kMimeType)) >> start >> length;
    return {data->text(), start, length};
}

QMimeData *TextInsertion::toMimeData() const
{
    // The start travels in 16 bits, so larger values are capped at 32767; a plain cast would turn
    // 40000 into -25536.
    const auto start = qint16(qMin<int>(selectionStart, std::numeric_limits<qint16>::max()));
    QByteArray selection;
    QDataStream(&selection, QIODevice::WriteOnly) << start << qint32(selectionLength);

    auto *data = new QMimeData;
    // The text goes in the standard format as well, so that other drop targets can take it.
    data->setText(text);
    data->setData(kMimeType, selection);
    return data;
}

QStandardItem *createAccordionEntry(const QIcon &icon, const QString &text,
                                    const TextInsertion &insertion, const QString &toolTip,
                                    Completion completion)
{
    // An entry without insert text, such as a heading, is for display and cannot be dragged.
    const bool inserts = !insertion.text.isEmpty();
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    item->setDropEnabled(false);
    item->setDragEnabled(inserts);
    if (!icon.isNull())
        item->setIcon(icon);

    // The tip is the given one, else the insert text, else the label; the hint about dragging
    // follows if there is something to insert.
    QString tip = !toolTip.isEmpty() ? toolTip : inserts ? insertion.text : text;
    if (inserts) {
        item->setData(insertion.text, AccordionRole::InsertText);
        tip += "\n\n"
               + QCoreApplication::translate("QVUXAccordionItem", "Drag or double-click to add");
    }
    item->setToolTip(tip);

    if (insertion.selectionStart != 0)
        item->setData(insertion.selectionStart, AccordionRole::SelectionStart);
    item->setData(insertion.selectionLength, AccordionRole::SelectionLength);
    item->setData(completion == Completion::Offered, AccordionRole::Completes);
    return item;
}
