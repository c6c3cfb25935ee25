/*
 * Builds the options dialog from one ordered table of page factories, and works out from the same
 * table at which index a page will show. Both functions filter the table with the same mask, so an
 * index is right only for a dialog built with the same excluded pages.
 */
#include "settings/OptionsDialogBuilder.h"

#include "settings/LMHSettingsCoordSys.h"
#include "settings/LMHSettingsLoomhall.h"
#include "settings/LMHSettingsToolBar.h"
#include "settings/LMHSettingsWorkspace.h"
#include "settings/appearance/LMHSettingsAppearance.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettings.h"
#include "settings/backgroundmaps/QVUXBackgroundMapSettingsPage.h"
#include "settings/connections/QVUXNamedConnectionPage.h"
#include "settings/framework/OptionsDialog.h"
#include "settings/packages/QVUXPackageManagerPage.h"
#include "settings/paths/LMHSettingsPaths.h"
#include "settings/proxy/LMHSettingsNetwork.h"
#include "settings/translation/LMHSettingsRuntime.h"

#include <QCoreApplication>

#include <functional>

namespace {

struct PageEntry
{
    /// The id that asks for the page, and the bit that leaves it out; 0 for neither.
    int id;
    std::function<OptionsPage *(QWidget *parent)> create;

    // An id of 0 shares no bit with a mask, so such a page stays in. A mask of 5 leaves out the
    // pages with ids 1 and 4.
    bool shownWith(int excludedPages) const { return (id & excludedPages) == 0; }
};

template<typename Page>
OptionsPage *make(QWidget *parent)
{
    return new Page(parent);
}

template<VUX_NamedConnectionType kinds>
OptionsPage *makeConnectionPage(QWidget *parent)
{
    return new QVUXNamedConnectionPage(kinds, parent);
}

/// The page works on a store that the dialog owns, and so deletes with it.
OptionsPage *makeBackgroundMapsPage(QWidget *parent)
{
    return new QVUXBackgroundMapSettingsPage(new QVUXBackgroundMapSettings(parent), parent);
}

// The row order is the page order, so moving a row changes the indices that callers pass as the
// start index.
const PageEntry kPages[] = {
    {0, make<LMHSettingsLoomhall>},
    {kOptionsTranslationPage, make<LMHSettingsRuntime>},
    {0, make<LMHSettingsWorkspace>},
    {0, make<LMHSettingsAppearance>},
    {kOptionsToolbarPage, make<LMHSettingsToolBar>},
    {0, make<LMHSettingsPaths>},
    {0, make<LMHSettingsNetwork>},
    {0, make<LMHSettingsCoordSys>},
    {0, makeConnectionPage<VUX_NamedConnectionType::Database>},
    {0, makeConnectionPage<VUX_NamedConnectionType::AnyWeb>},
    {kOptionsPackagesPage, make<QVUXPackageManagerPage>},
    {kOptionsBackgroundMapsPage, makeBackgroundMapsPage},
};

} // namespace

OptionsDialog *createOptionsDialog(QWidget *parent, int startIndex, int excludedPages)
{
    auto *dialog = new OptionsDialog(parent);
    dialog->setWindowTitle(QCoreApplication::translate("VUXPrompter", "VUX Options"));
    dialog->setStartIndex(startIndex);
    for (const PageEntry &entry : kPages) {
        if (entry.shownWith(excludedPages))
            dialog->addPage(entry.create(dialog));
    }
    return dialog;
}

int optionsPageIndexForId(int pageId, int excludedPages)
{
    int index = 0;
    for (const PageEntry &entry : kPages) {
        // The id 0 is tested first, since it would otherwise match the first row without an id.
        // Asked for page 2 with mask 1, the loop counts three pages and returns 3; with mask 0 it
        // returns 4.
        if (entry.id != 0 && entry.id == pageId)
            return index;
        if (entry.shownWith(excludedPages))
            ++index;
    }
    return 0;
}
