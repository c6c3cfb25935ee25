#pragma once

#include "editors/gquery/GQueryVocabulary.h"
#include "platform/widgets/delegates/QVUXChoiceDelegate.h"

#include <functional>

/// The operator cells of the geometry query dialog: each row offers the operators of its test
/// type, and a cell shows an operator's display text ("string=" reads "=").
class QVUXGQueryOpDelegate : public QVUXChoiceDelegate
{
    Q_OBJECT

public:
    /// \a testType gives the test type of a row of the clause model.
    QVUXGQueryOpDelegate(std::function<gquery::TestType(int row)> testType, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    QString displayText(const QVariant &value, const QLocale &locale) const override;

private:
    std::function<gquery::TestType(int row)> testType_;
};
