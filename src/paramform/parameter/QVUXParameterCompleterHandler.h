#pragma once

#include "platform/paramdef/IUIContext.h"
#include "vuxprompter_export.h"

#include <QObject>

#include <memory>

class QCompleter;
class QModelIndex;
class QStandardItem;
class QVUXCachedDataModel;
class QVUXConcatenateListsModel;
class QVUXParameter;
struct QVUXParameterCompleterData;

namespace ui::param::model {
class ChoiceSet;
}

/// Drives the completer of a parameter widget's line edit. It offers the cached values of the
/// widget's expression, the attributes and the user parameters, and stores the one that is picked.
class VUXPROMPTER_EXPORT QVUXParameterCompleterHandler : public QObject
{
    Q_OBJECT

public:
    explicit QVUXParameterCompleterHandler(QVUXParameter *widget);

    /// A handler of the same kind for another widget.
    virtual std::unique_ptr<QVUXParameterCompleterHandler> cloneFor(QVUXParameter *target) const;

    /// Stores a value that was picked outside the completer. The widget is not refreshed.
    virtual void applyValue(const QString &value);
    virtual void refreshChoices();
    virtual void showCompletions();
    virtual bool isCheckable() const { return false; }

    /// Offers the values that the expression has in the caches, in place of any offered before.
    void setCachedData(const QList<ui::param::def::IUIContext::FeatureCache> &featureCaches,
                       const QString &expression);
    /// Null while no cached values are offered.
    QVUXCachedDataModel *cachedDataModel() const;
    /// Everything on offer.
    QVUXConcatenateListsModel *concatenatedModel();
    QCompleter *completer() const;

protected:
    enum class Fill { Now, Later };
    QVUXParameterCompleterHandler(QVUXParameter *widget, Fill fill);

    virtual void onCompleterActivated(const QModelIndex &index);
    /// Called before anyone is given the model, for a handler that puts off filling it.
    virtual void prepareChoices() {}

    QVUXParameter *parameterWidget() const { return parameterWidget_; }
    const ui::param::model::ChoiceSet *choiceSet() const;
    /// Replaces the fixed choices, which follow the cached values. Takes ownership of the items.
    void setChoices(const QList<QStandardItem *> &items);

private:
    void setCompleter(std::unique_ptr<QCompleter> completer);

    QVUXParameter *const parameterWidget_;
    QVUXParameterCompleterData &data_;
};
