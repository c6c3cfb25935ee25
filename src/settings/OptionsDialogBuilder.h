#pragma once

#include "vuxprompter_export.h"

class OptionsDialog;
class QWidget;

/// The pages that a caller can ask for by id, and leave out by the same bits.
enum OptionsPageId {
    kOptionsLastPage = 0,
    kOptionsTranslationPage = 1,
    kOptionsToolbarPage = 2,
    kOptionsPackagesPage = 4,
    kOptionsBackgroundMapsPage = 8,
};

/// A new options dialog with its pages in their fixed order, less those that @p excludedPages
/// names, showing the page at @p startIndex first. The caller owns it.
VUXPROMPTER_EXPORT OptionsDialog *createOptionsDialog(QWidget *parent, int startIndex,
                                                      int excludedPages);

/// The index at which the page @p pageId shows, which is the number of pages in front of it that
/// @p excludedPages leaves in; 0 for an id that names no page. Whether the page itself is left out
/// is not looked at, so the index is then that of the page after it.
VUXPROMPTER_EXPORT int optionsPageIndexForId(int pageId, int excludedPages);
