#pragma once

#include <QString>

class QPushButton;
class QUrl;
class QWidget;

/// What the about, update and support dialogs have in common.
namespace about {

/// A button that never grows beyond its text.
QPushButton *createButton(const QString &name, const QString &text, QWidget *parent);

/// Rich text that links \a text to \a address.
QString link(const QUrl &address, const QString &text);
/// A link to the maker's home page that reads as its host name.
QString homePageLink();

} // namespace about
