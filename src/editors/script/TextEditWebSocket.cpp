#include "editors/script/TextEditWebSocket.h"

#include "paramform/parameter/QVUXParameterFactory.h"
#include "platform/widgets/codeeditor/accordion/QVUXListViewAccordionItem.h"

#include <QIcon>

namespace {

const QVUXParameterRegistration<TextEditWebSocket> registration{"TEXT_EDIT_WEBSOCKET"};

constexpr char kOpenStreams[] = "{\n"
                                "   \"ws_op\"         : \"open\",\n"
                                "   \"ws_stream_ids\" : [\"<STREAMID>\", \"<STREAMID>\", "
                                "\"<STREAMID>\", ...]\n"
                                "}\n";
constexpr char kSendMessage[] = "{\n"
                                "   \"ws_op\"  : \"send\",\n"
                                "   \"ws_msg\" : \"<MESSAGE>\"\n"
                                "}\n";
constexpr char kStreamPlaceholder[] = "<STREAMID>";
constexpr char kMessagePlaceholder[] = "<MESSAGE>";

QVUXListViewAccordionItem *templatePanel(const QString &name, const QString &title,
                                         const QString &entry, const QString &text,
                                         const QString &placeholder, QWidget *parent)
{
    auto *panel = new QVUXListViewAccordionItem(name, parent);
    panel->setTitle(title);
    panel->addItem({}, entry, TextInsertion::selecting(text, placeholder), text,
                   Completion::NotOffered);
    return panel;
}

} // namespace

TextEditWebSocket::TextEditWebSocket(ui::param::model::Parameter &parameter, QWidget *parent)
    : QVUXParameterTextEdit(parameter, parent)
{}

void TextEditWebSocket::getAccordionItems(QList<QVUXAccordionItem *> &items)
{
    const auto settings = textSettings().editorSettingsAs<ui::param::def::WebSocketSettings>();
    if (settings.showPreambles) {
        items.append(templatePanel("webSockets", tr("Vux Server WebSocket Preambles"),
                                   tr("Open Public Streams"), kOpenStreams, kStreamPlaceholder,
                                   this));
    }
    if (settings.showMessages) {
        items.append(templatePanel("socketMsgs", tr("Vux Server WebSocket Messages"),
                                   tr("Send Message"), kSendMessage, kMessagePlaceholder, this));
    }
}
