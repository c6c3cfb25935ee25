#pragma once

/// \file
/// The small dialogs behind a parameter's value menu. Each gives no value when it is cancelled,
/// or when the widget is deleted while it is open, as a cell editor may be.

#include <QStringList>

#include <optional>

class QVUXCachedDataModel;
class QVUXParameter;
class QWidget;

std::optional<QString> promptAttribute(QVUXParameter &widget);

/// Asks which element of a list attribute is meant. Any other name comes back as it is.
std::optional<QString> promptListElement(QVUXParameter &widget, const QString &name);
std::optional<QString> promptListElement(const QString &title, const QString &name,
                                         QWidget *parent);
/// One element for each name.
std::optional<QStringList> promptListElements(QVUXParameter &widget, const QStringList &names);

/// Waits until the values have been read. With a delimiter, several can be picked.
std::optional<QString> promptCachedValues(QVUXParameter &widget, const QVUXCachedDataModel &values,
                                          const std::optional<QString> &delimiter);

/// The message in its stored form.
std::optional<QString> promptTerminationMessage(QVUXParameter &widget);

/// Empty when the user left no condition and no Else value.
std::optional<QString> promptConditional(QVUXParameter &widget, const QString &current);
