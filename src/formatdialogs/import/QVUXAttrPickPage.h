#pragma once

#include <QIcon>
#include <QWizardPage>

class QComboBox;
class QLabel;
class QVUXSelectionWidget;

/// The import wizard's last page. For each column it takes either any number of attribute names, or
/// the one attribute whose values are wanted.
class QVUXAttrPickPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit QVUXAttrPickPage(const QStringList &columnNames, QWidget *parent = nullptr);

    void setPicksNames(bool names);

    /// Names that were selected stay so. \a icons go by position.
    void offerNames(const QStringList &names, const QList<QIcon> &icons = {});
    /// The columns' selections side by side, the shorter ones padded with empty texts.
    QList<QStringList> nameRows() const;

    void offerValueAttributes(QStringList names, const QString &preferred);
    /// One for each column; empty where a column is to stay empty.
    QStringList valueAttributes() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Column
    {
        QLabel *label;
        QComboBox *comboBox;
        QVUXSelectionWidget *tree;
    };

    QWidget *createColumn(const QString &name);

    QLayout *groupLayout_ = nullptr;
    QList<Column> columns_;
};
