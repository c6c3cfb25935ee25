#pragma once

#include "platform/widgets/completion/QVUXCachedDataModel.h"
#include "platform/widgets/completion/QVUXConcatenateListsModel.h"

#include <QCompleter>
#include <QStandardItemModel>

#include <memory>

/// The completer of a parameter widget's line edit and its models. The widget keeps them, so that
/// cached values stay on offer when one handler replaces another.
struct QVUXParameterCompleterData
{
    QVUXParameterCompleterData() { concatenatedModel.appendSourceModel(&choicesModel); }

    QStandardItemModel choicesModel;
    std::unique_ptr<QVUXCachedDataModel> cachedDataModel;
    /// The cached values, sorted, and then the choices.
    QVUXConcatenateListsModel concatenatedModel;
    std::unique_ptr<QCompleter> completer;
};
