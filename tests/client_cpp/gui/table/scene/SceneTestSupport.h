#pragma once

// A table for the graphics data to ask about, and solid test pictures.

#include <QColor>
#include <QImage>
#include <QPixmap>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/config/PokerConfiguration.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
#include "gui/table/scene/TableGraphicsHelper.h"
#include "scl/base/sclimage.h"
#include "tvl/Core/StringUtf8.h"

namespace scenetest {

class CFakeTable : public Poker::gui::ITableGraphicsHelper {
public:
    std::uint32_t seats = 6;
    std::uint32_t game = 72;
    std::uint32_t flags = 0;
    std::uint32_t client = kNoSeat;
    std::uint32_t money = 'R';
    std::map<std::uint32_t, Poker::CCardsSet> cards;
    std::set<std::uint32_t> seatsWithCards;
    Poker::CCards board;
    Poker::CCards secondBoard;
    char runItTwice = '_';
    std::uint32_t pot = 'F';

    std::uint32_t maxPlayers() const override { return seats; }
    std::uint32_t gameType() const override { return game; }
    std::uint32_t tableFlags() const override { return flags; }
    std::uint32_t moneyType() const override { return money; }
    std::uint32_t clientSeat() const override { return client; }
    bool seatHasCards(std::uint32_t seat) const override { return seatsWithCards.count(seat) != 0; }
    Poker::CCardsSet playerCards(std::uint32_t seat) const override {
        const auto it = cards.find(seat);
        return it == cards.end() ? Poker::CCardsSet() : it->second;
    }
    Poker::CCards boardCards() const override { return board; }
    Poker::CCards secondBoardCards() const override { return secondBoard; }
    char runItTwiceMode() const override { return runItTwice; }
    std::uint32_t potType() const override { return pot; }
    tvl::base::CStringUtf8 formatTableFunds(std::int64_t amount) const override {
        return tvl::base::formatArg("$%1", amount);
    }

    // A spin-and-go table: its background picture (when wide) stands in for
    // the skin's, and the calls of the two spin-and-go readers are kept.
    std::uint64_t tournament = 0;
    bool spinAndGo = false;
    int spinAndGoBackgroundWidth = 0;
    mutable std::vector<std::string> spinAndGoCalls;
    std::uint64_t tournamentId() const override { return tournament; }
    bool usesSpinAndGoLook() const override { return spinAndGo; }
    void loadSpinAndGoTableBackground(const tvl::base::CStringUtf8& nodePath, Poker::gui::CTableGraphicsDataBase& data,
                                      const Poker::gui::CResLoader&,
                                      const tvl::base::CStringUtf8& backgroundRoot) const override {
        spinAndGoCalls.push_back("background " + std::string(nodePath.c_str()) + " " + backgroundRoot.c_str());
        if (spinAndGoBackgroundWidth > 0) {
            QImage image(spinAndGoBackgroundWidth, 10, QImage::Format_ARGB32);
            image.fill(Qt::blue);
            Poker::scl::CImage picture;
            picture.setPixmap(QPixmap::fromImage(image));
            data.m_tableBackground = Poker::scl::CImageWithPoint(Poker::scl::CPoint(), picture);
        }
    }
    void loadSpinAndGoTableInfo(const tvl::base::CStringUtf8& nodePath, Poker::gui::CTableGraphicsDataBase& data,
                                const Poker::gui::CResLoader&, const Poker::gui::CSkinLSBase&) const override {
        // The felt is read before the centre elements, the cards after.
        spinAndGoCalls.push_back("info " + std::string(nodePath.c_str()) + (data.m_felt.isNull() ? " no-felt" : " felt") +
                                 (data.m_cardBack.isNull() ? " no-cards" : " cards"));
    }
};

// Turns a product configuration switch on for the life of the object.
class CSwitchOn {
public:
    explicit CSwitchOn(const char* name) : m_name(name) { set(true); }
    ~CSwitchOn() { set(false); }
    CSwitchOn(const CSwitchOn&) = delete;
    CSwitchOn& operator=(const CSwitchOn&) = delete;

private:
    void set(bool on) { Poker::common::CPokerConfiguration::instance()->setProperty(m_name, on); }
    const char* m_name;
};

inline Poker::scl::CImage solid(int width, int height, QColor colour = Qt::red) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    Poker::scl::CImage out;
    out.setPixmap(QPixmap::fromImage(image));
    return out;
}

inline QColor pixelAt(const Poker::scl::CImage& image, int x, int y) {
    return QColor::fromRgba(image.getPixmap().toImage().pixel(x, y));
}

}  // namespace scenetest
