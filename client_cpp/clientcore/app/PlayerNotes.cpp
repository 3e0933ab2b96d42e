#include "clientcore/app/PlayerNotes.h"

#include <QtCore/QString>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>

#include "tvl/Core/Exception.h"

namespace Poker {
namespace cc {

const char* const CPlayerNote::kKeyPrefix = "player_note_";

tvl::base::CStringUtf8 CPlayerNote::optionKey() const {
    return tvl::base::CStringUtf8(kKeyPrefix) + std::to_string(playerId).c_str();
}

tvl::base::CStringUtf8 CPlayerNote::toXml() const {
    QString text;
    QXmlStreamWriter writer(&text);
    writer.writeStartElement("player-note");
    writer.writeAttribute("id", QString::number(playerId));
    writer.writeAttribute("nick", QString::fromUtf8(nick.c_str()));
    writer.writeAttribute("note", QString::fromUtf8(note.c_str()));
    writer.writeAttribute("modified", QString::fromUtf8(modified.c_str()));
    writer.writeEndElement();
    return tvl::base::CStringUtf8(text.toUtf8().constData());
}

void CPlayerNote::fromXml(const tvl::base::CStringUtf8& text) {
    QXmlStreamReader reader(QString::fromUtf8(text.c_str()));
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    if (reader.hasError() || reader.name() != QLatin1String("player-note"))
        throw tvl::base::EException("CPlayerNote: not a player note");
    const QXmlStreamAttributes attributes = reader.attributes();
    bool ok = false;
    const uint id = attributes.value("id").toUInt(&ok);
    if (!ok)
        throw tvl::base::EException("CPlayerNote: bad player id");
    playerId = id;
    nick = tvl::base::CStringUtf8(attributes.value("nick").toString().toUtf8().constData());
    note = tvl::base::CStringUtf8(attributes.value("note").toString().toUtf8().constData());
    modified = tvl::base::CStringUtf8(attributes.value("modified").toString().toUtf8().constData());
}

std::uint32_t CPlayerNote::playerIdOfKey(const tvl::base::CStringUtf8& key) {
    const std::string k = key.c_str();
    const std::string prefix = kKeyPrefix;
    if (k.rfind(prefix, 0) != 0)
        return 0;
    bool ok = false;
    const uint id = QString::fromStdString(k.substr(prefix.size())).toUInt(&ok);
    return ok ? id : 0;
}

}  // namespace cc
}  // namespace Poker
