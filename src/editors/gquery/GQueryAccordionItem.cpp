/*
 * Lists sample texts for insertion and works out which part of a sample is to be selected.
 */
#include "editors/gquery/GQueryAccordionItem.h"

#include <QIcon>
#include <QRegularExpression>

GQueryAccordionItem::GQueryAccordionItem(const QString &title, QWidget *parent)
    : QVUXListViewAccordionItem("gQuery", parent)
{
    setTitle(title);
}

void GQueryAccordionItem::addSampleItem(const QString &name, const QString &sample)
{
    // In "find NAME here" the match starts at 5 and is 4 long; a sample without capitals goes in
    // plain.
    static const QRegularExpression placeholder("[A-Z]+");
    const QRegularExpressionMatch match = placeholder.match(sample);
    const TextInsertion insertion =
        match.hasMatch()
            ? TextInsertion{sample, int(match.capturedStart()), int(match.capturedLength())}
            : TextInsertion::plain(sample);
    addItem(QIcon(), name, insertion, {}, Completion::NotOffered);
}
