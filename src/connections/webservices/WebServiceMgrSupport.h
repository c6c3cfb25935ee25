#pragma once

#include "platform/parammodel/validatefuncs/StringValidateFunc.h"

#include <QPair>
#include <QString>

class QListWidget;

/// A web service's name must differ from every other one in the manager's list, the hub's
/// included; the current item keeps its own.
class QVUXValidateWebServiceName : public ui::param::model::StringValidateFunc
{
public:
    void setList(const QListWidget *list) { list_ = list; }
    bool operator()(const QString &name, QString &message) const override;
    /// Whether the last name judged was free.
    bool lastResult() const { return lastResult_; }

private:
    const QListWidget *list_ = nullptr;
    mutable bool lastResult_ = true;
};

/// Opens web and mail addresses; any other kind, such as a local file, is refused and logged.
void openSafeLink(const QString &link);

/// The target and text of an HTML anchor; both empty when @p link is none.
QPair<QString, QString> getHTMLLinkParts(const QString &link);
