#pragma once

#include "vuxprompter_export.h"

#include <QHash>
#include <QStackedWidget>

#include <memory>

class QVUXParameter;

namespace ui::param::model {
class Form;
class Parameter;
class Validator;
} // namespace ui::param::model

/// Shows one parameter of a form at a time, each on a page that is chosen by the parameter's name.
class VUXPROMPTER_EXPORT QVUXStackedParameter : public QStackedWidget
{
    Q_OBJECT

public:
    explicit QVUXStackedParameter(ui::param::model::Form *form, QWidget *parent = nullptr);
    ~QVUXStackedParameter() override;

    /// Returns the new page. When the name has a page already, that page is returned only if it is
    /// to become the current one.
    QVUXParameter *addParameter(ui::param::model::Parameter *parameter, bool makeCurrent);

    QVUXParameter *parameter(const QString &name) const { return pages_.value(name); }
    QVUXParameter *parameter(int index) const;
    QVUXParameter *currentParameter() const;
    QString currentParameterName() const;
    QString currentValue() const;

    /// Valid while the current page is.
    ui::param::model::Validator *validator() const { return validator_.get(); }

public slots:
    /// Returns the page, or null, changing nothing, when the name has none.
    QVUXParameter *setPageByName(const QString &name);

signals:
    /// The current page's value changed, or another page came up.
    void valueChanged(const QString &value);
    void pageChanged(const QString &caption);

protected:
    void showEvent(QShowEvent *event) override;

private:
    /// The inputs of a page are announced by the name of the stack, which its label gives it.
    void nameInputsOf(QWidget &page) const;
    void mapValueSignals(const QVUXParameter *page);
    void emitPageChanged();

    QHash<QString, QVUXParameter *> pages_;
    std::unique_ptr<ui::param::model::Validator> validator_;
};
