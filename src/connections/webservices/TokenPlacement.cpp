#include "connections/webservices/TokenPlacement.h"

#include "platform/widgets/controls/QVUXComboBox.h"
#include "platform/widgets/controls/QVUXLineEdit.h"

QVUXComboBox *TokenPlacement::createBox(QWidget *parent, QVUXLineEdit *&edit)
{
    auto *box = new QVUXComboBox(parent);
    box->setObjectName("placement");
    box->setEditable(true);
    edit = new QVUXLineEdit(box);
    edit->setReadOnly(true);
    box->setLineEdit(edit);
    box->addItems({tr("Header"), tr("Query String"), tr("Both")});
    box->setToolTip(tr("Where the authorization information is placed when making a web service "
                       "call"));
    return box;
}

TokenPlacement::Index TokenPlacement::indexOf(bool inHeader, bool inQueryString)
{
    if (inHeader && inQueryString)
        return Both;
    if (inHeader)
        return Header;
    return inQueryString ? QueryString : None;
}

void TokenPlacement::show(QVUXComboBox &box, QVUXLineEdit &edit, Index index, bool inherited)
{
    if (inherited) {
        edit.setDefaultText(index == None ? QString() : box.itemText(index));
        box.setCurrentIndex(-1);
        box.setEditText({});
        return;
    }
    edit.setDefaultText({});
    // A service with neither flag leaves the box as it was.
    if (index != None)
        box.setCurrentIndex(index);
}

bool TokenPlacement::isInherited(const QVUXComboBox &box)
{
    return box.currentText().isEmpty();
}
