#pragma once

// A Chinese poker table for the scene tests: the host answers as a table of
// the chosen game type (the graphics then read the Chinese layouts of the
// shipped skin), may be a replay, and says whether the client's turn still
// has time.

#include <QQuickItem>

#include <memory>

#include "QuickSceneTestSupport.h"
#include "ShownPicture.h"

namespace quickscenetest {

class CChineseHost : public CSceneHost {
public:
    CChineseHost(std::size_t seats, std::uint32_t game) : CSceneHost(seats), game(game) { state.gameType = game; }

    std::uint32_t gameType() const override { return game; }
    bool isReplay() const override { return replay; }
    bool isClientTurnWithTimeLeft() const override { return turnWithTime; }

    std::uint32_t game;
    bool replay = false;
    bool turnWithTime = false;
};

// A seat's card set: rows of the given sizes, then the unplaced cards.
inline Poker::CCardsSet chineseCards(const std::vector<int>& cards, const std::vector<std::uint64_t>& rowSizes) {
    Poker::CCardsSet set(cards);
    if (!rowSizes.empty()) {
        set.setSplitMode(Poker::CCardsSet::SPLIT_CHINESE);
        set.setValues(rowSizes);
    }
    return set;
}

class CChineseSceneTest : public CSceneTest {
protected:
    void makeChineseScene(std::size_t seats, std::uint32_t game) {
        auto host = std::make_unique<CChineseHost>(seats, game);
        m_chinese = host.get();
        m_host = std::move(host);
        m_graphics = m_skins.load(*m_host, static_cast<std::uint32_t>(seats));
        m_host->widget.resize(m_graphics->width(), m_graphics->height());
        m_host->widget.show();
        m_scene = std::make_unique<Poker::gui::CTableQuickScene>(*m_host, *m_graphics);
        m_scene->initialize();
    }

    Poker::gui::CTableQuickSceneItemGroup& group(std::size_t seat) { return *m_scene->seatItemGroup(seat); }

    template <class TIndex>
    QQuickItem* item(std::size_t seat, const char* name, TIndex index) {
        auto* found = group(seat).findItem(name, index);
        return found == nullptr ? nullptr : found->qItem();
    }
    QQuickItem* item(std::size_t seat, const char* name) {
        auto* found = group(seat).findItem(name);
        return found == nullptr ? nullptr : found->qItem();
    }
    std::size_t count(std::size_t seat, const char* name) { return group(seat).itemsWithName(name).size(); }
    CStringUtf8 textOf(std::size_t seat, const char* name, std::int32_t index) {
        auto* found = group(seat).findItem(name, index);
        if (found == nullptr) return CStringUtf8();
        CStringUtf8 text;
        found->getText(text);
        return text;
    }

    // The card a seat's mixed-card item shows: a code, -1 for the back, -2
    // for none of the seat's pictures.
    int cardShown(std::size_t seat, std::uint64_t index, bool own) {
        auto* found = group(seat).findItem("playersMixedCards", index);
        const Poker::scl::CImageMatrix& set = m_graphics->seatCardImages(own);
        for (int card = 0; card < 52; ++card) {
            if (showsPicture(found, set.imageAt(card >> 2, card & 3))) return card;
        }
        return showsPicture(found, set.imageAt(13, 0)) ? -1 : -2;
    }

    // The top-left of a seat's rows box.
    Poker::scl::CPoint rowsOrigin(std::size_t seat, bool own) {
        Poker::scl::CPosition box = m_graphics->seatAt(static_cast<std::int32_t>(seat)).layout(own).shownCardsPos;
        const Poker::scl::CSize cell = m_graphics->cardSize(own);
        box.width = 5 * cell.width;
        box.height = 3 * cell.height;
        return box.topLeft();
    }

    CChineseHost* m_chinese = nullptr;
};

}  // namespace quickscenetest
