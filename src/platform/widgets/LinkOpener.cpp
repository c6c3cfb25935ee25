/*
 * Checks an address, then hands it to the desktop or refuses it with a warning. The text overload
 * of QVUXOpenLink parses strictly and passes on to the QUrl overload, which asks QVUXLinkProblem
 * before it calls QDesktopServices. QVUXRouteLinks turns off the widget's own link opening and
 * leads its signals here, so that clicks in labels and text boxes meet the same checks.
 */
#include "platform/widgets/LinkOpener.h"

#include "platform/core/QVUXLogManager.h"
#include "platform/widgets/dialogs/QVUXMessageBox.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QLabel>
#include <QTextBrowser>
#include <QToolTip>

namespace {

/// An address of more is cut, so that the message stays within the screen: a message box cannot
/// wrap an address, which has no blanks.
constexpr int kShownLength = 100;

QString text(const char *source)
{
    return QCoreApplication::translate("QVUXLinkOpener", source);
}

/// The address as the user should see it: whole, unless it is very long.
QString shown(const QString &address)
{
    return address.size() > kShownLength ? address.left(kShownLength) + "..." : address;
}

/// The same in lines short enough for a message box, which breaks text only at blanks.
QString inLines(const QString &address)
{
    // A break goes in after every 64 characters; the step of 65 counts the break just inserted. An
    // address of 150 characters is cut to 103, dots included, and splits into 64 and 39.
    constexpr int kLine = 64;
    QString text = shown(address);
    for (int at = kLine; at < text.size(); at += kLine + 1)
        text.insert(at, '\n');
    return text;
}

void refuse(const QString &address, const QString &scheme, const QString &problem, QWidget *parent)
{
    // Only the scheme goes into the log entry; the address itself appears in the message box.
    QVUXLogManager::instance()->log(
        QVUXLogLevel::Warning,
        text("A link that is no web or mail address was not opened: %1").arg(scheme));
    QVUXMessageBox::showWarning(parent, text("The link was not opened."),
                                problem + "\n\n" + inLines(address));
}

void showAddress(QWidget *widget, const QString &address)
{
    // An empty link means that the mouse has left one, which clears the tool tip. showText()
    // brings the address up at once, without the usual delay.
    widget->setToolTip(address.isEmpty() ? QString() : shown(address));
    if (!address.isEmpty())
        QToolTip::showText(QCursor::pos(), shown(address), widget);
}

} // namespace

QString QVUXLinkProblem(const QUrl &address)
{
    if (address.isEmpty() || !address.isValid())
        return text("It is not a valid address.");
    // Measured in encoded form, where one character can take several: a blank counts as the three
    // of "%20".
    if (address.toEncoded().size() > kMaxLinkLength)
        return text("It is longer than %1 characters.").arg(kMaxLinkLength);
    const QString scheme = address.scheme().toLower();
    if (scheme == "mailto" && !address.path().isEmpty())
        return {};
    if ((scheme == "http" || scheme == "https") && !address.host().isEmpty())
        return {};
    return text("Only web addresses (http and https) and mail addresses (mailto) are opened.");
}

bool QVUXOpenLink(const QUrl &address, QWidget *parent)
{
    const QString problem = QVUXLinkProblem(address);
    const QString asText = address.toDisplayString();
    if (!problem.isEmpty()) {
        refuse(asText, address.scheme(), problem, parent);
        return false;
    }
    if (QDesktopServices::openUrl(address))
        return true;
    QVUXMessageBox::showWarning(parent, text("The page could not be opened in a browser."),
                                inLines(asText));
    return false;
}

bool QVUXOpenLink(const QString &address, QWidget *parent)
{
    const QUrl url(address, QUrl::StrictMode);
    // An invalid QUrl gives back no text, so bad input is refused here, where the message can
    // still show what was given. Too long wins over invalid as the reason. Empty text counts as
    // invalid.
    if (!url.isValid() || address.size() > kMaxLinkLength) {
        refuse(address, url.scheme(),
               address.size() > kMaxLinkLength
                   ? text("It is longer than %1 characters.").arg(kMaxLinkLength)
                   : text("It is not a valid address."),
               parent);
        return false;
    }
    return QVUXOpenLink(url, parent);
}

void QVUXRouteLinks(QLabel *label)
{
    // With this on, the label would open links itself and not emit linkActivated.
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [label](const QString &link) { QVUXOpenLink(link, label->window()); });
    QObject::connect(label, &QLabel::linkHovered, label,
                     [label](const QString &link) { showAddress(label, link); });
}

void QVUXRouteLinks(QTextBrowser *browser)
{
    // Left to itself, the box would show a file that a link names in place of its text.
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser,
                     [browser](const QUrl &link) { QVUXOpenLink(link, browser->window()); });
    QObject::connect(browser, qOverload<const QUrl &>(&QTextBrowser::highlighted), browser,
                     [browser](const QUrl &link) { showAddress(browser, link.toDisplayString()); });
}
