#pragma once

#include "vuxprompter_export.h"

#include <QtGlobal>

class IVUXString;
class IVUXStringArray;
class QObject;
class QWidget;

/// \file
/// The single-purpose dialogs. See DialogApi.h for what all exported functions share. A dialog that
/// is cancelled leaves its output alone.

extern "C" {

/// Lets the user pick from \a items and appends the choice to \a selection. Each item reads as the
/// entry at its position in \a displayTexts, if there is one.
VUXPROMPTER_EXPORT int selectionDialog(const IVUXStringArray &items,
                                       const IVUXStringArray &initialSelection,
                                       const IVUXStringArray &displayTexts, const IVUXString &title,
                                       bool singleSelection, bool sorted,
                                       IVUXStringArray &selection, quint64 parent);
/// Edits \a text in the code editor for \a contentsType, such as "SQL". \a editedText is UTF-8.
VUXPROMPTER_EXPORT int textEditDialog(const IVUXString &text, const IVUXString &contentsType,
                                      const IVUXString &title, IVUXString &editedText,
                                      quint64 parent);
/// Both texts are Latin-1.
VUXPROMPTER_EXPORT void showMessage(const IVUXString &message, const IVUXString &title,
                                    quint64 parent);

/// Opens a web or mail address in the browser; refuses any other, and an address that is none,
/// with a message. 1 when the browser was given the address, else 0.
VUXPROMPTER_EXPORT int showWebPage(const char *address);
VUXPROMPTER_EXPORT void showAboutDialog(const char *applicationName, quint64 parent,
                                        bool useProductName);
/// Opens the maker's support page in the browser, with the facts of the about dialog filled in.
/// Returns 0, after a message with the address, when no browser could be started.
VUXPROMPTER_EXPORT int showContactSupportPage(const char *applicationName,
                                              QWidget *parent = nullptr);
/// Returns 1 when the version service named a newer build before the user closed the dialog.
VUXPROMPTER_EXPORT int checkForUpdates(QWidget *parent);
/// Opens the options dialog at the page \a pageId (an OptionsPageId; 0 is the page that was in
/// front when the dialog last closed), without the pages whose ids \a excludedPages holds. After
/// each Apply or OK, \a slot of \a receiver runs if both are given; \a slot is a signature such as
/// SLOT(reloadSettings()).
VUXPROMPTER_EXPORT void showLoomhallOptions(QWidget *parent, int pageId, int excludedPages,
                                            QObject *receiver, const char *slot);
}
