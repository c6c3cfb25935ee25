#pragma once

#include <QString>

#include <optional>

class QWidget;

/// Whether the name holds "{}", the place of an element that is yet to be chosen.
bool isListAttribute(const QString &name);

/// Asks which element of a list attribute is meant. Empty when the user cancels.
std::optional<QString> promptListElement(const QString &title, const QString &listAttribute,
                                         QWidget *parent);
