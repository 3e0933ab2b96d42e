#include "clientcore/app/Favorites.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "clientcore/app/LocalData.h"

namespace Poker {
namespace cc {

void CFavoriteSeats::set(std::int32_t size, std::uint32_t seat) {
    if (seat == 255)
        m_seats.erase(size);
    else
        m_seats[size] = seat;
}

std::uint32_t CFavoriteSeats::seatFor(std::int32_t size) const {
    auto it = m_seats.find(size);
    return it == m_seats.end() ? 255u : it->second;
}

tvl::base::CStringUtf8 CFavoriteSeats::toText() const {
    QStringList entries;
    for (const auto& entry : m_seats)
        entries << QString("%1:%2").arg(entry.first).arg(entry.second);
    return tvl::base::CStringUtf8(entries.join(' ').toUtf8().constData());
}

void CFavoriteSeats::fromText(const tvl::base::CStringUtf8& text) {
    const tvl::base::CStringUtf8 source = text.empty() ? CSettings().getString("FavoriteSeat", "") : text;
    m_seats.clear();
    for (const QString& entry : QString::fromUtf8(source.c_str()).split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(':');
        if (parts.size() < 2)
            continue;
        bool sizeOk = false, seatOk = false;
        const int size = parts[0].toInt(&sizeOk);
        const uint seat = parts[1].toUInt(&seatOk);
        if (sizeOk && seatOk)
            set(size, seat);
    }
}

void CFavoriteTables::add(std::uint32_t id) {
    if (id != 0)
        m_ids.insert(id);
}

tvl::base::CStringUtf8 CFavoriteTables::toText() const {
    QStringList ids;
    for (std::uint32_t id : m_ids)
        ids << QString::number(id);
    return tvl::base::CStringUtf8(ids.join(';').toUtf8().constData());
}

void CFavoriteTables::fromText(const tvl::base::CStringUtf8& text) {
    const tvl::base::CStringUtf8 source = text.empty() ? CSettings().getString("FavoriteTable", "") : text;
    m_ids.clear();
    for (const QString& part : QString::fromUtf8(source.c_str()).split(';', Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint id = part.toUInt(&ok);
        if (ok)
            add(id);
    }
}

}  // namespace cc
}  // namespace Poker
