#pragma once

#include "vuxplatform_export.h"

#include <QString>
#include <QUrl>

class QLabel;
class QTextBrowser;
class QWidget;

/// Every link and address that the product hands to the desktop goes through here. Links come
/// from definition files, format information and service descriptions that others wrote, and the
/// desktop would open anything, a script or a launcher file too; only web and mail addresses are
/// meant for the browser.
///
///     connect(label, &QLabel::linkActivated, this, [this](const QString &link) {
///         QVUXOpenLink(QUrl(link), this);
///     });
///
/// or, for a label or text box whose text holds links, QVUXRouteLinks(label).

/// The longest address that is handed on.
inline constexpr int kMaxLinkLength = 8192;

/// Why @p address is not one for the browser; empty when it is: an http or https address that
/// names a host, or a mailto address.
VUXPLATFORM_EXPORT QString QVUXLinkProblem(const QUrl &address);

/// Opens @p address in the browser or mail program. Any other address is refused, and so is one
/// that the desktop cannot open: a warning on @p parent says so and shows the address. True when
/// the desktop took it.
VUXPLATFORM_EXPORT bool QVUXOpenLink(const QUrl &address, QWidget *parent);
/// The same for an address as text, which is read strictly: text that is no address at all is
/// refused rather than guessed at.
VUXPLATFORM_EXPORT bool QVUXOpenLink(const QString &address, QWidget *parent);

/// Has the links of @p label go to QVUXOpenLink instead of the desktop, and show the address they
/// lead to as a tool tip, so that a link's text cannot hide where it points.
VUXPLATFORM_EXPORT void QVUXRouteLinks(QLabel *label);
VUXPLATFORM_EXPORT void QVUXRouteLinks(QTextBrowser *browser);
