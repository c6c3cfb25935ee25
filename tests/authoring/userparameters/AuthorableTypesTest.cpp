#include "authoring/userparameters/config/AuthorableTypes.h"
#include "platform/paramdef/Parser.h"
#include "support/TestSupport.h"

#include <QSet>

using namespace userparameters;

// A row whose keyword the parser does not know would offer a type that cannot be read back.
TEST(AuthorableTypes, EveryRowNamesARegisteredKeywordOnce)
{
    const QStringList registered = ui::param::def::typeKeywords();
    QSet<QString> seen;
    for (const AuthorableType &type : authorableTypes()) {
        const QString keyword = QLatin1String(type.keyword);
        SCOPED_TRACE(keyword.toStdString());
        EXPECT_TRUE(registered.contains(keyword));
        EXPECT_FALSE(seen.contains(keyword));
        seen.insert(keyword);
        EXPECT_EQ(findAuthorableType(keyword), &type);
        // A type with a default but no editor would show a configuration that cannot be changed.
        if (type.editor == ConfigEditorKind::None && type.label)
            EXPECT_FALSE(type.configOptional);
    }
    EXPECT_EQ(findAuthorableType("NO_SUCH_TYPE"), nullptr);
}
