#pragma once

#include "platform/parammodel/StdParameterFactory.h"
#include "vuxprompter_export.h"

#include <initializer_list>
#include <list>

class QVUXParameter;
class QWidget;

namespace ui::param::model {
class Parameter;
}

/// Makes the widget for a parameter.
///
/// The kind of the definition's settings picks the widget class; where it picks none, the type
/// keyword does. Either way the class is found in the type registry, so a new widget class needs
/// only a constructor `(Parameter &, QWidget *parent)` that leaves it fully set up, and one line
/// in its own source file that lists all its keywords:
///
///     const QVUXParameterRegistration<QVUXParameterFont> registration{"FONT", "FONTPICK"};
///
/// The decision table names each class by one of those keywords. A class that is not registered
/// yields no widget.
struct VUXPROMPTER_EXPORT QVUXParameterFactory
{
    /// A new widget, owned by `parent`, or null when the parameter has none.
    static QVUXParameter *createParameter(ui::param::model::Parameter *parameter, QWidget *parent);
    /// Whether the parameter's widget is a row to itself: it holds, switches and follows no other
    /// row, keeps its height, and leaves the parameter as it is when it is made. A long form may
    /// make such a widget only once it is needed.
    static bool makesSelfContainedRow(const ui::param::model::Parameter &parameter);
};

/// Keeps a widget class registered under its type keywords for as long as it lives.
template<typename Widget>
class QVUXParameterRegistration
{
public:
    // Runs once, as the library is loaded. Cold code lies together, so that loading touches a
    // few pages of the library rather than one beside every widget class.
    [[gnu::cold]] QVUXParameterRegistration(std::initializer_list<const char *> keywords)
    {
        for (const char *keyword : keywords)
            factories_.emplace_back(QString::fromLatin1(keyword));
    }

private:
    std::list<ui::param::model::StdParameterFactory<Widget>> factories_;
};
