// Gives the platform's sessions their dialog object as soon as the library is loaded.

#include "api/FormatDialogs.h"
#include "platform/core/Directives.h"
#include "platform/core/IVUXDialog.h"
#include "platform/core/QVUXString.h"
#include "platform/core/Session.h"
#include "util/QuotedLists.h"

namespace {

// Shows the source dialog on behalf of a session. On cancel sourcePrompt() returns before it
// writes to directives.
class SessionDialog final : public IVUXDialog
{
public:
    void setParentWindow(quint64 handle) override { parent_ = handle; }

    int sourcePrompt(const IVUXString &defaultFormat, const IVUXString &defaultDataset,
                     IVUXString &format, IVUXString &dataset, IVUXStringArray &directives) override
    {
        // The order matters: TITLE and COORDSYS are looked up in the flattened list first, and
        // macros is then joined from that same list as the lookups leave it.
        QStringList given = QVUXFlattenDirectives(QVUXStringArray(directives).toQStringList());
        const QVUXString title(QVUXRemoveDirectiveNameAndValue(given, "TITLE"));
        QVUXString coordSys(QVUXRemoveDirectiveNameAndValue(given, "COORDSYS"));
        QVUXString macros(QVUXJoinQuotedList(given));
        QVUXString metafile;
        QVUXString metaMacros;
        QVUXString idList;
        if (!showSourceDialog(defaultFormat, defaultDataset, title, format, metafile, dataset,
                              coordSys, macros, metaMacros, idList, nullptr, parent_))
            return 0;

        // The answers go back as alternating names and values, five pairs in all. The title is
        // input for the dialog and is not among them.
        QVUXStringArray(QStringList{"RUNTIME_MACROS", macros.toQString(), "META_MACROS",
                                    metaMacros.toQString(), "METAFILE", metafile.toQString(),
                                    "COORDSYS", coordSys.toQString(), "IDLIST", idList.toQString()})
            .toIVUXStringArray(directives);
        return 1;
    }

private:
    quint64 parent_ = 0;
};

// A static object ties the factory to the library's lifetime: the lambda is code of this library,
// so the destructor withdraws it before that code can be unloaded.
const struct Installation
{
    Installation()
    {
        IVUXSession::setDialogFactory([]() -> IVUXDialog * { return new SessionDialog; });
    }
    ~Installation() { IVUXSession::setDialogFactory(nullptr); }
} installation;

} // namespace
