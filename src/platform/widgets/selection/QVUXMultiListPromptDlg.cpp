/*
 * Turns each name into a row of labels with a spin box inside every pair of braces, and later
 * joins the same pieces around the chosen numbers. addRow() records both in rows_, from which
 * selectedListAttributes() rebuilds the names. A row has one piece more than it has spin boxes.
 */
#include "platform/widgets/selection/QVUXMultiListPromptDlg.h"

#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr int kHighestElement = 999'999;
}

QVUXMultiListPromptDlg::QVUXMultiListPromptDlg(const QString &title,
                                               const QStringList &listAttributes, QWidget *parent)
    : QVUXDialog(parent)
{
    setWindowTitle(title);

    auto *names = new QWidget;
    auto *namesLayout = new QVBoxLayout(names);
    for (const QString &listAttribute : listAttributes)
        namesLayout->addLayout(addRow(listAttribute));
    namesLayout->addStretch();

    auto *scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    scroller->setWidget(names);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(tr("Which element of the list is meant? The first is number 0."), this));
    layout->addWidget(scroller);
    addButtonRow(layout);
}

QLayout *QVUXMultiListPromptDlg::addRow(const QString &listAttribute)
{
    auto *layout = new QHBoxLayout;
    layout->setSpacing(2);
    const auto addText = [layout](const QString &text) {
        // The labels and spin boxes start without a parent; the names widget adopts them once the
        // row joins its layout.
        auto *label = new QLabel(text);
        // Otherwise a name that looks like markup would be rendered as rich text.
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    };

    // "roads{}.lanes{}.id" splits into "roads", ".lanes" and ".id", with two spin boxes between
    // them.
    Row row{listAttribute.split("{}"), {}};
    QString text = row.pieces.first();
    for (const QString &piece : row.pieces.mid(1)) {
        // The closing brace waits in text for the next label, so the labels of that example read
        // "roads{", "}.lanes{" and "}.id".
        addText(text + '{');
        auto *element = new QSpinBox;
        // A spin box stops at 99 by default.
        element->setMaximum(kHighestElement);
        element->setAccessibleName(tr("Element of %1").arg(listAttribute));
        layout->addWidget(element);
        row.elements += element;
        text = '}' + piece;
    }
    addText(text);
    layout->addStretch();
    rows_ += row;
    return layout;
}

QStringList QVUXMultiListPromptDlg::selectedListAttributes() const
{
    QStringList names;
    for (const Row &row : rows_) {
        QString name = row.pieces.first();
        // Piece i + 1 follows number i. A name without "{}" has no spin boxes and comes back
        // unchanged.
        for (int i = 0; i < row.elements.size(); ++i)
            name += '{' + QString::number(row.elements[i]->value()) + '}' + row.pieces[i + 1];
        names += name;
    }
    return names;
}
