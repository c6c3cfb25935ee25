#pragma once

#include <QVector>
#include <QWidget>

class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QVUXAccordionItem;

/// A code editor's side panel: a filter field above a column of collapsible sections.
class QVUXAccordion : public QWidget
{
    Q_OBJECT

public:
    explicit QVUXAccordion(QWidget *parent = nullptr);

    void addItem(QVUXAccordionItem *item);
    QList<QVUXAccordionItem *> items() const;

    QSize sizeHint() const override;

private:
    struct Section
    {
        QToolButton *header;
        QVUXAccordionItem *item;
        /// The user's choice, which a filter overrides for as long as it lasts.
        bool open;
    };

    QToolButton *createHeader(QVUXAccordionItem *item);
    void onHeaderClicked(int sectionIndex, bool open);
    void applyFilter(const QString &text);
    static void setExpanded(const Section &section, bool expanded);

    QLineEdit *filter_;
    QScrollArea *scrollArea_;
    QVBoxLayout *column_;
    QVector<Section> sections_;
};
