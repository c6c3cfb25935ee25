#pragma once

#include <QCoreApplication>

class QVUXComboBox;
class QVUXLineEdit;
class QWidget;

/// Where API calls carry the access token, shared by the OAuth 2.0 and token panes. The box's
/// entries are Header, Query String and Both; its read-only line edit shows an inherited choice
/// as default text.
class TokenPlacement
{
    Q_DECLARE_TR_FUNCTIONS(TokenPlacement)

public:
    enum Index { None = -1, Header = 0, QueryString = 1, Both = 2 };

    static QVUXComboBox *createBox(QWidget *parent, QVUXLineEdit *&edit);
    static Index indexOf(bool inHeader, bool inQueryString);
    /// An inherited placement selects no entry and shows the base's choice greyed.
    static void show(QVUXComboBox &box, QVUXLineEdit &edit, Index index, bool inherited);
    /// Whether the box shows an inherited placement, which store() leaves alone.
    static bool isInherited(const QVUXComboBox &box);
};
