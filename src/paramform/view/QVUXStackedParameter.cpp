/*
 * Stacks a page for each form parameter that the factory can make one for, and reports the value
 * and verdict of the page on top. Pages are looked up by name in a hash, but the current one is
 * always read from the stack itself. Value and verdict changes arrive from the pages by signal and
 * are checked against the current page before anything is passed on.
 */
#include "paramform/view/QVUXStackedParameter.h"

#include "paramform/parameter/QVUXParameter.h"
#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/parammodel/Form.h"
#include "platform/parammodel/validators/Validator.h"
#include "platform/widgets/WidgetUtils.h"

#include <QLayout>

using namespace ui::param;

namespace {

// Mirrors the validator of the page on top. A stack without pages, or a page without a validator,
// counts as valid and idle.
class QVUXStackedParameterValidator : public model::Validator
{
public:
    explicit QVUXStackedParameterValidator(QVUXStackedParameter *stack)
        : stack_(stack)
    {}

    bool isIdle() const override
    {
        const Validator *page = pageValidator();
        return !page || page->isIdle();
    }

    void validate() override
    {
        const Validator *page = pageValidator();
        QString message;
        // The call may come from a page that is not on top. Its verdict has no effect, because the
        // current page is asked anew.
        const bool valid = !page || page->isValid(message);
        setVerdict(valid, message);
    }

private:
    Validator *pageValidator() const
    {
        const QVUXParameter *page = stack_->currentParameter();
        return page ? page->getValidator() : nullptr;
    }

    QVUXStackedParameter *stack_;
};

} // namespace

QVUXStackedParameter::QVUXStackedParameter(model::Form *form, QWidget *parent)
    : QStackedWidget(parent)
    , validator_(std::make_unique<QVUXStackedParameterValidator>(this))
{
    setObjectName("parameterStack");
    layout()->setContentsMargins({});
    setLineWidth(0);

    // Connected before the loop: the first page added becomes current at once, and that signal
    // fetches the first verdict.
    connect(this, &QStackedWidget::currentChanged, validator(), &model::Validator::validate);
    for (model::Parameter *parameter : form->parameters())
        addParameter(parameter, false);
    // Connected after the loop, so that the first page coming up during construction emits no
    // pageChanged.
    connect(this, &QStackedWidget::currentChanged, this, &QVUXStackedParameter::emitPageChanged);
}

QVUXStackedParameter::~QVUXStackedParameter()
{
    // The pages go after this destructor, and each one that does turns the stack.
    disconnect(this, &QStackedWidget::currentChanged, this, nullptr);
    for (const QVUXParameter *page : findChildren<QVUXParameter *>())
        page->disconnect(this);
}

QVUXParameter *QVUXStackedParameter::addParameter(model::Parameter *parameter, bool makeCurrent)
{
    if (pages_.contains(parameter->name()))
        return makeCurrent ? setPageByName(parameter->name()) : nullptr;

    QVUXParameter *page = QVUXParameterFactory::createParameter(parameter, nullptr);
    if (!page)
        return nullptr;

    pages_.insert(parameter->name(), page);
    addWidget(page);
    if (const model::Validator *pageValidator = page->getValidator())
        connect(pageValidator, &model::Validator::verdictChanged, validator(),
                &model::Validator::validate);
    // The page is captured so that mapValueSignals() can drop changes of pages that are not on
    // top.
    connect(page, &QVUXParameter::valueChanged, this, [this, page] { mapValueSignals(page); });

    if (makeCurrent)
        setCurrentWidget(page);
    nameInputsOf(*page);
    return page;
}

void QVUXStackedParameter::showEvent(QShowEvent *event)
{
    // A page added before the stack had an accessible name was skipped by nameInputsOf(), so all
    // pages are gone through again here.
    QStackedWidget::showEvent(event);
    for (QVUXParameter *page : std::as_const(pages_))
        nameInputsOf(*page);
}

void QVUXStackedParameter::nameInputsOf(QWidget &page) const
{
    if (!accessibleName().isEmpty())
        nameInputsAfterText(page, accessibleName());
}

QVUXParameter *QVUXStackedParameter::setPageByName(const QString &name)
{
    QVUXParameter *page = parameter(name);
    if (page)
        setCurrentWidget(page);
    return page;
}

QVUXParameter *QVUXStackedParameter::parameter(int index) const
{
    return qobject_cast<QVUXParameter *>(widget(index));
}

QVUXParameter *QVUXStackedParameter::currentParameter() const
{
    // In an empty stack the index is -1, for which widget() gives null, so callers must test the
    // result.
    return parameter(currentIndex());
}

QString QVUXStackedParameter::currentParameterName() const
{
    const QVUXParameter *page = currentParameter();
    return page ? page->parameter()->name() : QString();
}

QString QVUXStackedParameter::currentValue() const
{
    const QVUXParameter *page = currentParameter();
    return page ? page->parameter()->value() : QString();
}

void QVUXStackedParameter::mapValueSignals(const QVUXParameter *page)
{
    if (page == currentParameter())
        emit valueChanged(currentValue());
}

void QVUXStackedParameter::emitPageChanged()
{
    // Null when the last page has gone; nothing is emitted then. Otherwise the caption goes out
    // before the value.
    if (const QVUXParameter *page = currentParameter()) {
        emit pageChanged(page->parameter()->caption());
        emit valueChanged(currentValue());
    }
}
