#include "gui/table/scene/TableGraphicsLoader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinls.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/scene/BalloonPositions.h"
#include "gui/table/scene/CardImageSource.h"
#include "gui/table/scene/RummyGraphicsLoader.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/table/scene/TableGraphicsDataRummy.h"
#include "scl/ui/iform.h"
#include "tvl/Core/Exception.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace gui {

using tvl::base::CStringUtf8;
using tvl::base::formatArg;
using CXmlElem = tvl::base::xml::CXmlElem;

namespace tableloader {

// The rectangle a missing position element leaves in its target.
scl::CPosition defaultTablePosition() { return scl::CPosition(0, 0, 100, 20, 0, 0); }

// The path of element `name` under `base`, its name chosen for the game.
CStringUtf8 childPath(const CTableGraphicsDataBase& data, const CResLoader& loader, const CStringUtf8& base,
                      const CStringUtf8& name) {
    return base + "/" + gameSpecificNodeName(data, loader, base, name);
}

void offsetPoint(const CResLoader& loader, scl::CPoint& point) { loader.applySafeAreaOffset(nullptr, point); }

void offsetPosition(const CResLoader& loader, scl::CPosition& position) {
    scl::CPoint point(position.x, position.y);
    offsetPoint(loader, point);
    position.x = point.x;
    position.y = point.y;
}

CStringUtf8 lastComponent(const CStringUtf8& folder) {
    std::string text(folder.c_str(), folder.size());
    while (!text.empty() && text.back() == '/') text.pop_back();
    const auto slash = text.rfind('/');
    return CStringUtf8((slash == std::string::npos ? text : text.substr(slash + 1)).c_str());
}

bool skinFolderExists(const CResLoader& loader, const CStringUtf8& relative) {
    try {
        return directoryExists(loader.getFullPath(relative));
    } catch (const tvl::base::EException&) {
        // A folder outside the content folder is no folder of this skin.
        return false;
    }
}

// Table background and felt: the picture of node `nodeName` under R with its
// source in `folder`/<skin name> of the table skin.
bool readSharedPicture(const CTableGraphicsDataBase& data, const CResLoader& loader, const CStringUtf8& root,
                       const CSkinsManagerBase& skin, const CStringUtf8& folderName, const CStringUtf8& nodeName,
                       scl::CImage& out) {
    CStringUtf8 name = lastComponent(skin.getSkinRootPath());
    CStringUtf8 folder = folderName + "/";
    if (!skinFolderExists(loader, folder)) {
        folder = CStringUtf8("../../../") + folderName;
        if (skinEnvironment().idiom != ELayoutIdiom::desktop) folder += "_mobile";
        folder += "/";
    }
    if (name != CStringUtf8("base") && !skinFolderExists(loader, folder + name)) name = "base";
    const CStringUtf8 path = childPath(data, loader, root, nodeName);
    if (!loader.hasNode(path)) return false;
    const CXmlElem node = loader.getNode(path);
    const CXmlElem img = node.findChild("img");
    if (img.isNull()) return false;
    return loader.parseImageAttribute(img, out, sharedImageSource(loader, img, folder + name));
}

CStringUtf8 chineseName(const CTableGraphicsDataBase& data, const char* name) {
    const CStringUtf8 plain(name);
    return isChineseGameType(data.dataHelper().gameType()) ? plain + "-chinese" : plain;
}

// "left" 0, "right" 2 (any letter case); anything else leaves the value.
void readTextPlacement(const CXmlElem& element, std::int32_t& placement) {
    if (element.isNull() || !element.hasAttribute("text-placement")) return;
    const CStringUtf8 value = element.attribute("text-placement").text().toLower();
    if (value == CStringUtf8("left")) placement = 0;
    if (value == CStringUtf8("right")) placement = 2;
}

bool readChipsPosition(const CResLoader& loader, const CStringUtf8& path, scl::CPosition& position,
                       std::uint32_t& placement, const CStringUtf8& name) {
    if (!readTablePosition(loader, path, position, name)) return false;
    auto value = static_cast<std::int32_t>(placement);
    readTextPlacement(loader.getNode(path).findChild(name), value);
    placement = static_cast<std::uint32_t>(value);
    return true;
}

void readTableText(const CTableGraphicsDataBase& data, const CResLoader& loader, const CStringUtf8& root,
                   const CStringUtf8& name, scl::CGraphicsText& text, const CStringUtf8& defaultText) {
    scl::CPosition reset(-1, -1, -1, -1, 0, 0);
    reset.widthSet = true;
    reset.heightSet = true;
    text.setTextPosition(reset);
    const CStringUtf8 path = childPath(data, loader, root, name);
    if (loader.hasNode(path)) readGraphicsTextWithOffset(loader, path, defaultText, text);
}

// The table-wide turn time bar: its kind from "common_loadbar-props" (a plain
// bar when the node is missing), then its background, bar pictures and
// seconds text, each taken only when its place reads.
std::shared_ptr<CTimeBar> readCommonTimeBar(const CSkinsManagerBase& skin, const CTableGraphicsDataBase& data,
                                            const CResLoader& loader, const CStringUtf8& root) {
    const CStringUtf8 props = childPath(data, loader, root, "common_loadbar-props");
    std::shared_ptr<CTimeBar> bar;
    bool round = false;
    if (!loader.hasNode(props)) {
        bar = std::make_shared<CTimeBar>();
    } else {
        const CXmlElem node = loader.getNode(props);
        const CStringUtf8 type = node.hasAttribute("type") ? node.attribute("type").text() : CStringUtf8();
        if (type == CStringUtf8("bar")) {
            bar = std::make_shared<CTimeBar>();
        } else if (type == CStringUtf8("round")) {
            bar = std::make_shared<CRoundedTimeBar>(node.attribute("range").asFloat(),
                                                    node.attribute("angleStart").asFloat(),
                                                    node.attribute("angleProgress").asFloat());
            bar->warningDivisor = 6;
            round = true;
        } else {
            throwTableGraphicsError(skin, "Unknown time bar type: '%1'", type);
        }
    }
    const CStringUtf8 background = childPath(data, loader, root, "common_loadbar_bg");
    if (loader.hasNode(background)) {
        scl::CImage picture;
        if (loader.getNode(background).hasChild("img")) loader.readImage(background, picture, "img");
        scl::CPosition position;
        if (readTablePosition(loader, background, position)) {
            bar->background = picture;
            bar->backgroundPos = position;
        }
    }
    const CStringUtf8 pictures = childPath(data, loader, root, "common_loadbar");
    if (loader.hasNode(pictures)) {
        scl::CImageMatrix images;
        scl::CImage picture;
        if (loader.getNode(pictures).hasChild("img") && loader.readImage(pictures, picture, "img")) {
            images.loadImage(picture, 1, round ? 2 : 1);
        }
        scl::CPosition position;
        if (readTablePosition(loader, pictures, position)) {
            bar->barImages = images;
            bar->barPos = position;
        }
    }
    const CStringUtf8 time = childPath(data, loader, root, "common_loadbar_time");
    if (loader.hasNode(time)) {
        scl::CPosition position;
        scl::CFont font;
        if (readTablePosition(loader, time, position) && loader.readFont(time, font, "font")) {
            CResLoader::applyAnchorOffset(position);
            bar->showText = true;
            bar->textPos = position;
            bar->textFont = font;
        }
    }
    return bar;
}

// The table texts in the order of the graphics data, with their default texts.
struct CTableTextEntry {
    CTableGraphicsDataBase::ETableText which;
    const char* element;
    bool chinese;
    const char* defaultKey;
};
constexpr std::array<CTableTextEntry, CTableGraphicsDataBase::kTableTextCount> kTableTexts{{
    {CTableGraphicsDataBase::kTableInfo, "table-info", false, nullptr},
    {CTableGraphicsDataBase::kTournamentInfo, "table-info-tournament", false, nullptr},
    {CTableGraphicsDataBase::kPotLabel, "pot-label", false, "dlg.table.tablegraphics.pot-label"},
    {CTableGraphicsDataBase::kPotValue, "pot-value", false, nullptr},
    {CTableGraphicsDataBase::kRakeLabel, "rake-label", true, "dlg.table.tablegraphics.rake-label"},
    {CTableGraphicsDataBase::kRakeValue, "rake-value", true, nullptr},
    {CTableGraphicsDataBase::kTableMessage, "table-message", false, nullptr},
    {CTableGraphicsDataBase::kGameType, "table-game-type", false, nullptr},
    {CTableGraphicsDataBase::kTournamentGameType, "table-game-type-tournament", false, nullptr},
    {CTableGraphicsDataBase::kTableName, "table-name", false, nullptr},
    {CTableGraphicsDataBase::kClubName, "club-name", false, nullptr},
    {CTableGraphicsDataBase::kStakes, "table-stakes", false, nullptr},
    {CTableGraphicsDataBase::kPlacePlayer, "table-place-player", false, nullptr},
    {CTableGraphicsDataBase::kPlayersAndPrizes, "table-num-players-and-prizes", false, nullptr},
    {CTableGraphicsDataBase::kRestriction, "table-restriction", false, nullptr},
}};

// The pictures with point at the table centre.
struct CCentrePicture {
    scl::CImageWithPoint CTableGraphicsDataBase::*member;
    const char* element;
    bool chinese;
};
constexpr std::array<CCentrePicture, 7> kCentrePictures{{
    {&CTableGraphicsDataBase::m_tableImage, "table", false},
    {&CTableGraphicsDataBase::m_logImage, "log", false},
    {&CTableGraphicsDataBase::m_potBackground, "pot-background", true},
    {&CTableGraphicsDataBase::m_rakeInfoImage, "rake-info", true},
    {&CTableGraphicsDataBase::m_sharePrizeBackground, "share-prize-background", false},
    {&CTableGraphicsDataBase::m_widowImage, "widow-image", false},
    {&CTableGraphicsDataBase::m_jackpotLogo, "jackpot-logo", false},
}};

// A text the skin does not place: at the "not given" point with no size.
void resetUnplacedText(scl::CGraphicsText& text) {
    text.setTextPosition(scl::CPosition(kPositionNotGiven, kPositionNotGiven, 0, 0, 0, 0));
}

// The Chinese grids, combination pictures and results panels of a poker
// table; a picture the skin leaves out copies the one it stands in for.
void loadPokerCentreElements(const CResLoader& loader, const CStringUtf8& root, CTableGraphicsData& data) {
    data.m_chineseResultsMargin = scl::CSize(0, 0);
    const CStringUtf8 margin = childPath(data, loader, root, "chinese_results_margin");
    if (loader.hasNode(margin)) {
        scl::CPosition position;
        readTablePosition(loader, margin, position);
        data.m_chineseResultsMargin = scl::CSize(position.width, position.height);
    }
    auto picture = [&](const CStringUtf8& path, scl::CImage& target) {
        if (loader.hasNode(path)) loader.readImage(path, target, "img");
    };
    auto named = [&](const char* name) { return childPath(data, loader, root, name); };
    picture(named("grid"), data.m_ownGrid);
    data.m_ownGridInactive = data.m_ownGrid;
    picture(named("grid-inactive"), data.m_ownGridInactive);
    picture(named("opponent_grid"), data.m_opponentGrid);
    data.m_ownGrid27 = data.m_ownGrid;
    picture(root + "/grid_27", data.m_ownGrid27);
    data.m_opponentGrid27 = data.m_opponentGrid;
    picture(root + "/opponent_grid_27", data.m_opponentGrid27);
    data.m_ownGridInactive27 = data.m_ownGrid27;
    picture(root + "/grid_inactive_27", data.m_ownGridInactive27);
    picture(named("combination"), data.m_combinationImage);
    data.m_ownCombinationImage = data.m_combinationImage;
    picture(named("owncombination"), data.m_ownCombinationImage);
    static constexpr std::array<const char*, 3> kResults{
        {"chinese-results-1-opponent", "chinese-results-2-opponents", "chinese-results-3-opponents"}};
    for (std::size_t i = 0; i < kResults.size(); ++i) picture(named(kResults[i]), data.m_chineseResultsImages[i]);
}

// The dealer's chat popups: the pictures "popup-1", "popup-2", ... and the
// text places "text-1", "text-2", ..., each numbering ending at its first gap.
void loadDealerChatPopups(CTableGraphicsDataBase& data, const CResLoader& loader, const CStringUtf8& root) {
    data.m_dealerChatImages.clear();
    data.m_dealerChatTextPositions.clear();
    const CStringUtf8 popup = childPath(data, loader, root, "dealer-chat-msg-popup");
    if (!loader.hasNode(popup)) return;
    scl::CFont font;
    if (loader.readFont(popup, font, "font")) data.m_dealerChatFont = font;
    for (int i = 1; i <= 99; ++i) {
        const CStringUtf8 node = popup + formatArg("/popup-%1", i);
        if (!loader.hasNode(node)) break;
        scl::CImageWithPoint picture;
        if (readImageWithPoint(loader, node, picture)) data.m_dealerChatImages.push_back(picture);
    }
    for (int i = 1; i <= 99; ++i) {
        const CStringUtf8 node = popup + formatArg("/text-%1", i);
        if (!loader.hasNode(node)) break;
        scl::CPosition position;
        if (loader.parsePosition(loader.getNode(node), position, "pos")) {
            offsetPosition(loader, position);
            data.m_dealerChatTextPositions.push_back(position);
        }
    }
}

// The insurance texts of a poker table. The label and value of a skin
// without them sit at a small box anchored right and bottom.
void loadInsuranceTexts(const CSkinLSImpl& texts, const CResLoader& loader, const CStringUtf8& root,
                        CTableGraphicsData& data) {
    data.resetTableInsuranceText();
    readTableText(data, loader, root, "table-insurance", data.m_tableInsuranceText, CStringUtf8());
    scl::CPosition corner(-1, -1, 10, 10, 2, 2);
    corner.widthSet = true;
    corner.heightSet = true;
    const std::array<std::pair<const char*, scl::CGraphicsText*>, 2> boxes{{
        {"insurance-label", &data.m_insuranceLabel},
        {"insurance-value", &data.m_insuranceValue},
    }};
    for (const auto& box : boxes) {
        const CStringUtf8 path = childPath(data, loader, root, box.first);
        if (loader.hasNode(path)) {
            const CStringUtf8 text = box.second == &data.m_insuranceLabel
                                         ? texts.getString("dlg.table.tablegraphics.insurance-label")
                                         : CStringUtf8();
            readGraphicsTextWithOffset(loader, path, text, *box.second);
        } else {
            box.second->setTextPosition(corner);
        }
    }
    data.m_insuranceBackground = scl::CImageWithPoint();
    readImageWithPoint(loader, childPath(data, loader, root, "insurance-background"), data.m_insuranceBackground);
}

// The number of the player action a balloon's "type" names; 0 for none or
// an action the converter does not know.
std::uint32_t balloonAction(const CXmlElem& balloon) {
    if (!balloon.hasAttribute("type")) return 0;
    return static_cast<std::uint32_t>(playerActionOfKey(balloon.attribute("type").text()));
}

// The info balloon pictures of the table by player action; without an
// "infoballoons" node the single "infoballoon" picture serves every action.
void loadInfoBalloonPictures(CTableGraphicsDataBase& data, const CResLoader& loader, const CStringUtf8& root) {
    data.m_infoBalloons.clear();
    const CStringUtf8 balloons = childPath(data, loader, root, "infoballoons");
    if (!loader.hasNode(balloons)) {
        scl::CImage picture;
        if (loader.hasNode(root)) {
            loader.readImage(root, picture, gameSpecificNodeName(data, loader, root, "infoballoon"));
        }
        data.m_infoBalloons[0] = picture;
        return;
    }
    std::vector<CXmlElem> elements;
    loader.getNode(balloons).children("balloon", elements);
    for (const CXmlElem& balloon : elements) {
        scl::CImage picture;
        if (loader.parseImageAttribute(balloon, picture)) data.m_infoBalloons[balloonAction(balloon)] = picture;
    }
}

// A text node that the skin must hold; "Access to Null Xml Node" without it.
void readRequiredText(const CResLoader& loader, const CStringUtf8& path, scl::CGraphicsText& text) {
    if (!loader.hasNode(path)) throw tvl::base::xml::EXmlNullNode();
    readGraphicsTextWithOffset(loader, path, CStringUtf8(), text);
}

// The places, pictures and labels of a rummy table, all under plain names.
void loadRummyCentreElements(const CSkinLSImpl& texts, const CResLoader& loader, const CStringUtf8& root,
                             CTableGraphicsDataRummy& data) {
    readTablePosition(loader, root, data.m_cardsExpandPos, "cards-expand");
    readTablePosition(loader, root, data.m_wildJokerPos, "wild-joker");
    readTablePosition(loader, root, data.m_closedDeckPos, "closed-deck");
    readImageWithPoint(loader, root + "/finish-slot", data.m_finishSlot);
    readImageWithPoint(loader, root + "/opened-deck", data.m_openedDeck);
    if (loader.hasNode(root + "/new-group-slot")) {
        loader.readImage(root + "/new-group-slot", data.m_newGroupSlotImage, "img");
    }
    readRequiredText(loader, root + "/finish-slot-label", data.m_finishSlotLabel);
    data.m_finishSlotLabel.setText(texts.getText("dlg.table.tablegraphics.rummy.finish-slot"));
    readRequiredText(loader, root + "/new-group-slot-label", data.m_newGroupSlotLabel);
    data.m_newGroupSlotLabel.setText(texts.getText("dlg.table.tablegraphics.rummy.new-group"));
    readImageWithPoint(loader, root + "/closed-deck-frame", data.m_closedDeckFrame);
    readImageWithPoint(loader, root + "/opened-deck-frame", data.m_openedDeckFrame);
    readImageWithPoint(loader, root + "/finish-slot-frame", data.m_finishSlotFrame);
    if (loader.hasNode(root + "/opened-deck-label")) {
        readGraphicsTextWithOffset(loader, root + "/opened-deck-label", CStringUtf8(), data.m_openedDeckLabel);
        data.m_openedDeckLabel.setText(texts.getText("dlg.table.tablegraphics.rummy.opened-deck"));
    }
}

void loadCentreElements(CSkinsManagerBase& skin, CTableGraphicsDataBase& data, const CStringUtf8& nodePath,
                        const CStringUtf8& root, const CStringUtf8& backgroundName) {
    const CResLoader& loader = skin.m_resLoader;
    CSkinLSImpl texts(&skin);
    if (common::CPokerConfiguration::instance()->useActionInfoBalloons()) loadInfoBalloonPictures(data, loader, root);
    // The logo named for the window's background first, the plain one else.
    if (!readImageWithPoint(loader, childPath(data, loader, root, CStringUtf8("table-logo-") + backgroundName),
                            data.m_tableLogo)) {
        readImageWithPoint(loader, childPath(data, loader, root, "table-logo"), data.m_tableLogo);
    }
    const CStringUtf8 congratulation = childPath(data, loader, root, "congratulation");
    resetUnplacedText(data.m_congratulationText);
    resetUnplacedText(data.m_congratulationPotText);
    if (loader.hasNode(congratulation)) {
        if (loader.hasNode(congratulation + "/img")) readImageWithPoint(loader, congratulation, data.m_congratulationImage);
        if (loader.hasNode(congratulation + "/text")) {
            readGraphicsTextWithOffset(loader, congratulation + "/text", CStringUtf8(), data.m_congratulationText);
        }
        readImageWithPoint(loader, congratulation + "/pot-bg-image", data.m_congratulationPotImage);
        if (loader.hasNode(congratulation + "/pot-text")) {
            readGraphicsTextWithOffset(loader, congratulation + "/pot-text", CStringUtf8(),
                                       data.m_congratulationPotText);
        }
    }
    data.m_coloredFrameImages.clear();
    const CStringUtf8 frames = childPath(data, loader, root, "colored-frame");
    if (loader.hasNode(frames)) {
        for (CXmlElem frame = loader.getNode(frames).firstChildElement(); !frame.isNull();
             frame = frame.nextSiblingElement()) {
            scl::CImageWithPoint picture;
            if (!loader.parseImageWithPoint(frame, picture)) continue;
            scl::CPoint point = picture.getPoint();
            offsetPoint(loader, point);
            picture.setPoint(point);
            data.m_coloredFrameImages.push_back(picture);
        }
    }
    // The table's information picture (a spin-and-go prize pool) belongs to
    // the game data helper, which knows the tournament.
    data.dataHelper().loadSpinAndGoTableInfo(nodePath, data, loader, texts);
    data.m_winnerPopupImage = scl::CImageWithPoint();
    data.m_winnerPopupFont = scl::CFont();
    if (loader.hasNode(root + "/winner-popup")) {
        readImageWithPoint(loader, root + "/winner-popup", data.m_winnerPopupImage);
        loader.readFont(root + "/winner-popup", data.m_winnerPopupFont, "font");
    }
    for (const CCentrePicture& entry : kCentrePictures) {
        const CStringUtf8 name = entry.chinese ? chineseName(data, entry.element) : CStringUtf8(entry.element);
        readImageWithPoint(loader, childPath(data, loader, root, name), data.*entry.member);
    }
    const CStringUtf8 widow = childPath(data, loader, root, chineseName(data, "widow"));
    if (loader.hasNode(widow)) {
        scl::CPosition position;
        if (readTablePosition(loader, widow, position)) data.m_widowPoint = position.topLeft();
    }
    const CStringUtf8 dealer = childPath(data, loader, root, "dealerbutton");
    if (loader.hasNode(dealer)) loader.readImage(dealer, data.m_dealerButton, "img");
    for (const CTableTextEntry& entry : kTableTexts) {
        const CStringUtf8 name = entry.chinese ? chineseName(data, entry.element) : CStringUtf8(entry.element);
        const CStringUtf8 text = entry.defaultKey != nullptr ? texts.getString(entry.defaultKey) : CStringUtf8();
        readTableText(data, loader, root, name, data.tableText(entry.which), text);
    }
    data.m_commonTimeBar = readCommonTimeBar(skin, data, loader, root);
    if (common::CPokerConfiguration::instance()->useChatMessagePopups()) loadDealerChatPopups(data, loader, root);
    if (auto* poker = dynamic_cast<CTableGraphicsData*>(&data)) {
        loadPokerCentreElements(loader, root, *poker);
        loadInsuranceTexts(texts, loader, root, *poker);
    }
    if (auto* rummy = dynamic_cast<CTableGraphicsDataRummy*>(&data)) {
        loadRummyCentreElements(texts, loader, root, *rummy);
    }
}

}  // namespace tableloader

using namespace tableloader;

CStringUtf8 gameSpecificNodeName(const CTableGraphicsDataBase& data, const CResLoader& loader,
                                 const CStringUtf8& basePath, const CStringUtf8& name) {
    const std::uint32_t gameType = data.dataHelper().gameType();
    const char letter[2] = {static_cast<char>(gameType & 0xFFu), '\0'};
    CStringUtf8 candidate = formatArg("%1[game=\"%2\"]", name, CStringUtf8(letter));
    if (loader.hasNode(basePath + "/" + candidate)) return candidate;
    candidate = formatArg("%1[game=%2]", name, gameType);
    if (loader.hasNode(basePath + "/" + candidate)) return candidate;
    return name;
}

bool readTablePosition(const CResLoader& loader, const CStringUtf8& path, scl::CPosition& position,
                       const CStringUtf8& childName) {
    position = defaultTablePosition();
    const CStringUtf8 child = childName.empty() ? CStringUtf8("pos") : childName;
    if (!loader.hasNode(path) || loader.getNode(path).findChild(child).isNull()) return false;
    if (!loader.readPosition(path, position, child)) return false;
    offsetPosition(loader, position);
    return true;
}

bool readImageWithPoint(const CResLoader& loader, const CStringUtf8& path, scl::CImageWithPoint& out) {
    if (!loader.hasNode(path)) return false;
    if (!loader.readImageWithPoint(path, out)) return false;
    scl::CPoint point = out.getPoint();
    offsetPoint(loader, point);
    out.setPoint(point);
    return true;
}

bool readGraphicsTextWithOffset(const CResLoader& loader, const CStringUtf8& path, const CStringUtf8& text,
                                scl::CGraphicsText& out) {
    if (!loader.loadGraphicsText(path, text, out)) return false;
    scl::CPosition position = out.m_position;
    offsetPosition(loader, position);
    out.setTextPosition(position);
    return true;
}

void throwTableGraphicsError(const CSkinsManagerBase& tableSkin, const CStringUtf8& pattern, const CStringUtf8& arg1,
                             const CStringUtf8& arg2) {
    const CStringUtf8 message = formatArg(pattern, arg1, arg2);
    CSkinLSImpl texts(const_cast<CSkinsManagerBase*>(&tableSkin));
    CStringUtf8 frame = texts.getString("table-graphics-loader.error");
    if (frame.empty() || frame == CStringUtf8("table-graphics-loader.error")) frame = "%1: %2";
    throw tvl::base::ELogicError(formatArg(frame, tableSkin.getResFilePath(), message));
}

namespace tableloader {

// Where a place of a seat is kept: in the seat itself, or in one of its two
// layouts.
struct CSeatPlaceRef {
    SeatLayout CSeatGraphicsData::*layout;
    scl::CPosition SeatLayout::*inLayout;
    scl::CPosition CSeatGraphicsData::*inSeat;

    scl::CPosition& of(CSeatGraphicsData& seat) const {
        return layout != nullptr ? (seat.*layout).*inLayout : seat.*inSeat;
    }
};
constexpr CSeatPlaceRef seatPlace(scl::CPosition CSeatGraphicsData::*member) { return {nullptr, nullptr, member}; }
constexpr CSeatPlaceRef otherPlace(scl::CPosition SeatLayout::*member) {
    return {&CSeatGraphicsData::m_layout, member, nullptr};
}
constexpr CSeatPlaceRef ownPlace(scl::CPosition SeatLayout::*member) {
    return {&CSeatGraphicsData::m_ownLayout, member, nullptr};
}
constexpr CSeatPlaceRef kNoPlace{nullptr, nullptr, nullptr};

// A place of a seat read from an optional node of the seat definition, and
// what it holds when the skin does not give it: a place read before it, the
// default rectangle, or no place at all (kept off the table). Read in order.
struct CSeatPlace {
    enum EFallback { kFromPlace, kDefaultRectangle, kNotPlaced };
    const char* node;
    CSeatPlaceRef target;
    EFallback fallbackKind;
    CSeatPlaceRef fallback;
};
constexpr std::array<CSeatPlace, 14> kSeatPlaces{{
    {"emptyseatimg", seatPlace(&CSeatGraphicsData::m_emptySeatPos), CSeatPlace::kFromPlace,
     seatPlace(&CSeatGraphicsData::m_pos)},
    {"emptyseatimgalt", seatPlace(&CSeatGraphicsData::m_emptySeatAltPos), CSeatPlace::kFromPlace,
     seatPlace(&CSeatGraphicsData::m_emptySeatPos)},
    {"seat-emoji", otherPlace(&SeatLayout::emojiPos), CSeatPlace::kFromPlace, seatPlace(&CSeatGraphicsData::m_pos)},
    {"own-seat-emoji", ownPlace(&SeatLayout::emojiPos), CSeatPlace::kFromPlace, otherPlace(&SeatLayout::emojiPos)},
    {"rummy-units", seatPlace(&CSeatGraphicsData::m_rummyUnitsPos), CSeatPlace::kNotPlaced, kNoPlace},
    {"rummy-units-seat-text", seatPlace(&CSeatGraphicsData::m_rummyUnitsTextPos), CSeatPlace::kNotPlaced, kNoPlace},
    {"emptyseat-avatarbgimg", seatPlace(&CSeatGraphicsData::m_emptySeatAvatarPos), CSeatPlace::kFromPlace,
     otherPlace(&SeatLayout::avatarPos)},
    {"emptyseat-avatarbgimg-alt", seatPlace(&CSeatGraphicsData::m_emptySeatAvatarAltPos), CSeatPlace::kFromPlace,
     seatPlace(&CSeatGraphicsData::m_emptySeatAvatarPos)},
    {"dealerbutton", otherPlace(&SeatLayout::dealerButtonPos), CSeatPlace::kDefaultRectangle, kNoPlace},
    {"owndealerbutton", ownPlace(&SeatLayout::dealerButtonPos), CSeatPlace::kFromPlace,
     otherPlace(&SeatLayout::dealerButtonPos)},
    {"dealerbutton-active", otherPlace(&SeatLayout::dealerButtonActivePos), CSeatPlace::kFromPlace,
     otherPlace(&SeatLayout::dealerButtonPos)},
    {"owndealerbutton-active", ownPlace(&SeatLayout::dealerButtonActivePos), CSeatPlace::kFromPlace,
     otherPlace(&SeatLayout::dealerButtonActivePos)},
    {"turnmark", otherPlace(&SeatLayout::turnMarkPos), CSeatPlace::kDefaultRectangle, kNoPlace},
    {"ownturnmark", ownPlace(&SeatLayout::turnMarkPos), CSeatPlace::kFromPlace, otherPlace(&SeatLayout::turnMarkPos)},
}};

}  // namespace tableloader

void loadTableGraphicsTables(CSkinsManagerBase& tableSkin, CTableGraphicsDataBase& data, std::uint32_t seatCount,
                             const CStringUtf8& root) {
    const CResLoader& loader = tableSkin.m_resLoader;
    const bool chinese = isChineseGameType(data.dataHelper().gameType());
    const CStringUtf8 tables = root + "/tables";
    const CStringUtf8 tableName =
        loader.hasNode(tables) ? gameSpecificNodeName(data, loader, tables, chinese ? "table_chinese" : "table")
                               : CStringUtf8(chinese ? "table_chinese" : "table");
    const CStringUtf8 layout = tables + formatArg("/%1[seats=%2]", tableName, seatCount);
    if (!loader.hasNode(layout)) return;
    const CXmlElem layoutNode = loader.getNode(layout);
    std::int32_t clientSeatId = -1;
    const bool rapid = (data.dataHelper().tableFlags() & 1u) != 0;
    if (rapid && layoutNode.hasAttribute("rapid-client-seat-id")) {
        clientSeatId = layoutNode.attribute("rapid-client-seat-id").asInt32();
    } else if (layoutNode.hasAttribute("client-seat-id")) {
        clientSeatId = layoutNode.attribute("client-seat-id").asInt32();
    }
    if (layoutNode.hasAttribute("animate-seat-shift")) {
        data.m_animateSeatShift = layoutNode.attribute("animate-seat-shift").text() == CStringUtf8("true");
    }
    readImageWithPoint(loader, layout + "/chairs", data.m_chairs);

    scl::CPosition minSize = defaultTablePosition();
    scl::CPosition ownMinSize = defaultTablePosition();
    const CStringUtf8 avatars = childPath(data, loader, root, "avatars");
    if (loader.hasNode(avatars)) {
        readTablePosition(loader, avatars, minSize, "avatar-min-size");
        if (!readTablePosition(loader, avatars, ownMinSize, "own-avatar-min-size")) ownMinSize = minSize;
    }

    const CXmlElem seatsNode = layoutNode.child("seats");
    const CStringUtf8 seatsRoot = root + "/seats";
    std::size_t slot = 0;
    for (CXmlElem element = seatsNode.child("seat"); !element.isNull(); element = element.nextSiblingElement(), ++slot) {
        // A layout listing more seats than the table has is cut to the table.
        if (slot >= data.m_seats.size()) break;
        if (!element.hasAttribute("id")) continue;
        const std::int32_t id = element.attribute("id").asInt32();
        CSeatGraphicsData& seat = data.m_seats[slot];
        seat.m_id = static_cast<std::uint32_t>(id);
        if (id == clientSeatId) data.m_clientSeatSlot = static_cast<std::int32_t>(slot);
        const CStringUtf8 seatName = loader.hasNode(seatsRoot)
                                         ? gameSpecificNodeName(data, loader, seatsRoot,
                                                                chinese ? "seat_chinese" : "seat")
                                         : CStringUtf8(chinese ? "seat_chinese" : "seat");
        const CStringUtf8 def = seatsRoot + formatArg("/%1[id=%2]", seatName, id);
        const CXmlElem defNode = loader.getNode(def);
        if (defNode.hasAttribute("playerId")) seat.m_playerId = defNode.attribute("playerId").asUInt32();
        auto name = [&](const char* n) { return gameSpecificNodeName(data, loader, def, n); };
        auto position = [&](const char* n, scl::CPosition& target) {
            scl::CPosition read;
            if (!readTablePosition(loader, def, read, name(n))) {
                target = read;
                return false;
            }
            target = read;
            return true;
        };
        auto optional = [&](const char* n, scl::CPosition& target) {
            scl::CPosition read;
            if (!readTablePosition(loader, def, read, name(n))) return false;
            target = read;
            return true;
        };
        SeatLayout& other = seat.m_layout;
        SeatLayout& own = seat.m_ownLayout;
        optional("pos", seat.m_pos);
        position("cards", other.hiddenCardsPos);
        own.hiddenCardsPos = other.hiddenCardsPos;
        optional("ownhiddencards", own.hiddenCardsPos);
        position("showncards", other.shownCardsPos);
        if (!defNode.findChild(name("ownshowncards")).isNull()) {
            position("ownshowncards", own.shownCardsPos);
        } else {
            position("owncards", own.shownCardsPos);
        }
        readChipsPosition(loader, def, other.chipsPos, other.chipsTextPlacement, name("chips"));
        if (!readChipsPosition(loader, def, own.chipsPos, own.chipsTextPlacement, name("ownchips"))) {
            own.chipsPos = defaultTablePosition();
        }
        seat.m_ownSubChipsPos = own.chipsPos;
        seat.m_hasOwnSubChips =
            readChipsPosition(loader, def, seat.m_ownSubChipsPos, own.chipsTextPlacement, name("sub-ownchips"));
        other.anteTextPlacement = other.chipsTextPlacement;
        own.anteTextPlacement = own.chipsTextPlacement;
        if (!readChipsPosition(loader, def, other.anteChipsPos, other.anteTextPlacement, name("chips-ante"))) {
            other.anteChipsPos = defaultTablePosition();
        }
        if (!readChipsPosition(loader, def, own.anteChipsPos, own.anteTextPlacement, name("ownchips-ante"))) {
            own.anteChipsPos = defaultTablePosition();
        }
        scl::CPosition avatar;
        if (readTablePosition(loader, def, avatar, name("avatar"))) {
            if (!avatar.widthSet) avatar.width = minSize.width;
            if (!avatar.heightSet) avatar.height = minSize.height;
            other.avatarPos = avatar;
            other.avatarPoint = avatar.topLeft();
        }
        own.avatarPos = other.avatarPos;
        own.avatarPoint = other.avatarPoint;
        if (readTablePosition(loader, def, avatar, name("ownavatar"))) {
            if (!avatar.widthSet) avatar.width = ownMinSize.width;
            if (!avatar.heightSet) avatar.height = ownMinSize.height;
            own.avatarPos = avatar;
            own.avatarPoint = avatar.topLeft();
        }
        position("infoimg", other.infoPos);
        position("owninfoimg", own.infoPos);
        if (readTablePosition(loader, def, avatar, name("avatarbgimg"))) {
            if (!avatar.widthSet) avatar.width = minSize.width;
            if (!avatar.heightSet) avatar.height = minSize.height;
            other.avatarPos = avatar;
            own.avatarPos = avatar;
        }
        if (readTablePosition(loader, def, avatar, name("ownavatarbgimg"))) {
            if (!avatar.widthSet) avatar.width = ownMinSize.width;
            if (!avatar.heightSet) avatar.height = ownMinSize.height;
            own.avatarPos = avatar;
        }
        const scl::CPosition notPlaced(kBarNotPlaced, kBarNotPlaced, 0, 0);
        for (const CSeatPlace& entry : kSeatPlaces) {
            scl::CPosition& target = entry.target.of(seat);
            switch (entry.fallbackKind) {
                case CSeatPlace::kFromPlace: target = entry.fallback.of(seat); break;
                case CSeatPlace::kDefaultRectangle: target = defaultTablePosition(); break;
                case CSeatPlace::kNotPlaced: target = notPlaced; break;
            }
            optional(entry.node, target);
        }
        // A place for other players, taking `fallback` when the skin has
        // none, and the client's, taking the other players' one.
        auto pairOfPlaces = [&](const char* node, const char* ownNode, scl::CPosition& otherPlace,
                                scl::CPosition& ownPlace, const scl::CPosition& fallback) {
            otherPlace = fallback;
            optional(node, otherPlace);
            ownPlace = otherPlace;
            optional(ownNode, ownPlace);
        };
        if (common::CPokerConfiguration::instance()->showWinChance()) {
            pairOfPlaces("win-chance-bar", "own-win-chance-bar", other.winChanceBarPos, own.winChanceBarPos,
                         notPlaced);
            pairOfPlaces("win-chance-bar-seat-text", "own-win-chance-bar-seat-text", other.winChanceTextPos,
                         own.winChanceTextPos, notPlaced);
        }
        // Two and four combinations take the one-combination places the skin
        // does not give them.
        static constexpr std::array<const char*, 3> kCombinationBars{{"one", "two", "four"}};
        for (std::size_t i = 0; i < kCombinationBars.size(); ++i) {
            const CStringUtf8 bar = formatArg("player-combination-%1-bar", kCombinationBars[i]);
            const CStringUtf8 text = bar + "-seat-text";
            pairOfPlaces(bar.c_str(), ("own-" + bar).c_str(), other.combinationBarPos[i], own.combinationBarPos[i],
                         i == 0 ? notPlaced : other.combinationBarPos[0]);
            pairOfPlaces(text.c_str(), ("own-" + text).c_str(), other.combinationTextPos[i],
                         own.combinationTextPos[i], i == 0 ? notPlaced : other.combinationTextPos[0]);
        }
        other.winnerPopupPos = other.infoPos;
        own.winnerPopupPos = own.infoPos;
        if (optional("winner-popup", other.winnerPopupPos)) {
            if (!optional("own-winner-popup", own.winnerPopupPos)) own.winnerPopupPos = other.winnerPopupPos;
        }
        if (chinese) {
            const scl::CPosition rectangle = defaultTablePosition();
            seat.m_cardsOpenFacePos = rectangle;
            optional("cards-open-face", seat.m_cardsOpenFacePos);
            seat.m_discardCardsPos = scl::CPosition(0, 0, 0, 0, 0, 0);
            optional("discard-cards", seat.m_discardCardsPos);
            pairOfPlaces("grid", "owngrid", other.chineseGridPos, own.chineseGridPos, rectangle);
            pairOfPlaces("chinese-results", "own-chinese-results", other.chineseResultsPos, own.chineseResultsPos,
                         rectangle);
            static constexpr std::array<const char*, 3> kRows{{"front", "middle", "back"}};
            for (std::size_t row = 0; row < kRows.size(); ++row) {
                seat.m_clearRowButtonPos[row] = rectangle;
                optional(formatArg("btn-clear-%1", kRows[row]).c_str(), seat.m_clearRowButtonPos[row]);
            }
            pairOfPlaces("chinese-hand-extra-points", "own-chinese-hand-extra-points", other.chineseExtraPointsPos,
                         own.chineseExtraPointsPos, rectangle);
            for (std::size_t row = 0; row < kRows.size(); ++row) {
                const CStringUtf8 hand = formatArg("chinese-%1-hand-points", kRows[row]);
                const CStringUtf8 bonus = formatArg("chinese-%1-hand-bonus-points", kRows[row]);
                pairOfPlaces(hand.c_str(), ("own-" + hand).c_str(), other.chineseHandPointsPos[row],
                             own.chineseHandPointsPos[row], rectangle);
                pairOfPlaces(bonus.c_str(), ("own-" + bonus).c_str(), other.chineseBonusPointsPos[row],
                             own.chineseBonusPointsPos[row], rectangle);
            }
        }
        // The face-down cards' angle is required; the face-up angles lean at
        // -90 unless the skin says otherwise.
        seat.m_downCardAngle = defNode.child(name("down-card-angle")).text().toInt32();
        const CXmlElem up = defNode.findChild(name("up-card-angle"));
        other.upCardAngle = up.isNull() ? -90 : up.text().toInt32();
        const CXmlElem ownUp = defNode.findChild(name("own-up-card-angle"));
        own.upCardAngle = ownUp.isNull() ? other.upCardAngle : ownUp.text().toInt32();
        for (int k = 1; k <= 3 && common::CPokerConfiguration::instance()->useChatMessagePopups(); ++k) {
            scl::CPosition chat;
            if (readTablePosition(loader, def, chat, name(formatArg("chat-msg-popup-text-%1", k).c_str()))) {
                seat.m_chatTextPositions.push_back(chat);
            }
            if (readTablePosition(loader, def, chat, name(formatArg("chat-msg-popup-img-%1", k).c_str()))) {
                seat.m_chatImagePositions.push_back(chat);
            }
        }
    }
}

void loadTableGraphicsChips(CSkinsManagerBase& tableSkin, CTableGraphicsDataBase& data, const CStringUtf8& path) {
    const CResLoader& loader = tableSkin.m_resLoader;
    if (!loader.hasNode(path)) return;
    scl::CImageResize scaler = loader.makeScaler();
    scl::CResizeInfo rule;
    if (loader.readResizeRule(path, rule, "resize")) scaler.setResizeInfo(rule);
    CChipSetInfo& set = data.m_chipSetInfo;
    loader.readImageMatrix(path, set.chipsImg, gameSpecificNodeName(data, loader, path, "imgm"));
    loader.readImage(path, set.chipShadow, gameSpecificNodeName(data, loader, path, "chip_shadow"));
    const CStringUtf8 params = childPath(data, loader, path, "params");
    loader.readIntAttribute(params, "chip_v_spacing", set.chipVSpacing);
    loader.readIntAttribute(params, "chip_h_spacing", set.chipHSpacing);
    loader.readIntAttribute(params, "col_v_spacing", set.columnVSpacing);
    loader.readIntAttribute(params, "shadow_v_spacing", set.shadowVSpacing);
    loader.readBoolAttribute(params, "animate-with-amounts", data.m_animateChipsWithAmounts);
    if (loader.isScalingNeeded()) {
        set.chipVSpacing = scaler.scaleY(set.chipVSpacing);
        set.columnVSpacing = scaler.scaleY(set.columnVSpacing);
        set.shadowVSpacing = scaler.scaleY(set.shadowVSpacing);
        set.chipHSpacing = scaler.scaleX(set.chipHSpacing);
    }
    // bet, win, ante, pot, rake; win and ante fall back to the bet text.
    struct CKindNode {
        CTableGraphicsDataBase::EChipKind kind;
        const char* node;
        bool fallsBackToBet;
    };
    static constexpr std::array<CKindNode, 5> kKinds{{{CTableGraphicsDataBase::kBetChips, "bet-chips", false},
                                                      {CTableGraphicsDataBase::kWinChips, "win-chips", true},
                                                      {CTableGraphicsDataBase::kAnteChips, "ante-chips", true},
                                                      {CTableGraphicsDataBase::kPotChips, "pot-chips", false},
                                                      {CTableGraphicsDataBase::kRakeChips, "rake-chips", false}}};
    for (const CKindNode& entry : kKinds) {
        CChipCreationInfo& info = data.chipCreationInfo(entry.kind);
        info.creationChipsInfo = &set;
        CStringUtf8 node = childPath(data, loader, path, entry.node);
        if (!loader.hasNode(node) && entry.fallsBackToBet) node = childPath(data, loader, path, "bet-chips");
        const CStringUtf8 text = node + "/text";
        info.vSpace = 0;
        if (!loader.hasNode(text)) continue;
        loader.readIntAttribute(text, "vSpace", info.vSpace);
        if (loader.isScalingNeeded()) {
            scl::CImageResize textScaler = loader.makeScaler();
            scl::CResizeInfo textRule;
            if (loader.readResizeRule(text, textRule, "resize")) textScaler.setResizeInfo(textRule);
            info.vSpace = textScaler.scaleY(info.vSpace);
        }
        loader.readFont(text, info.textFont, "font");
        try {
            loader.readImage(text, info.textBackground, "img");
        } catch (const std::exception&) {
            // A plate that cannot be read leaves the text without one.
            info.textBackground = scl::CImage();
        }
    }
    const CStringUtf8 rake = childPath(data, loader, path, chineseName(data, "rake"));
    const CXmlElem rakeNode = loader.getNode(rake);
    const CXmlElem rakePos = rakeNode.child("pos");
    scl::CPosition place;
    if (loader.parsePosition(rakePos, place, "pos")) {
        offsetPosition(loader, place);
        data.m_rakePos = place;
    }
    readTextPlacement(rakeNode, data.m_rakeTextPlacement);
    data.m_potPositions.clear();
    data.m_potTextPlacements.clear();
    const CStringUtf8 pots = childPath(data, loader, path, "pots");
    if (loader.hasNode(pots)) {
        for (CXmlElem pot = loader.getNode(pots).firstChildElement(); !pot.isNull(); pot = pot.nextSiblingElement()) {
            scl::CPosition potPlace = defaultTablePosition();
            loader.parsePosition(pot, potPlace, "pot");
            offsetPosition(loader, potPlace);
            std::int32_t placement = 1;
            readTextPlacement(pot, placement);
            data.addPotPlace(potPlace, placement);
        }
    }
    const CStringUtf8 multi = childPath(data, loader, path, "multi-pot");
    data.m_multiPot = loader.hasNode(multi);
    CMultiPotGraphicsData& group = data.m_multiPotGroup;
    group.reset();
    if (!data.m_multiPot) return;
    const CXmlElem node = loader.getNode(multi);
    auto flag = [&](const char* name, bool& target) {
        if (node.hasAttribute(name)) target = node.attribute(name).text() == CStringUtf8("true");
    };
    flag("vertical", group.vertical);
    flag("use-chip-backgrounds", group.useChipBackgrounds);
    flag("draw-chips", group.drawChips);
    if (node.hasAttribute("divider")) group.divider = node.attribute("divider").text();
    if (node.hasAttribute("spacing")) group.spacing = node.attribute("spacing").text().toInt32();
    static const std::array<const char*, 3> kAligns{{"left", "center", "right"}};
    static const std::array<const char*, 3> kVAligns{{"top", "middle", "bottom"}};
    for (std::int32_t i = 0; i < 3; ++i) {
        if (node.hasAttribute("align") && node.attribute("align").text() == CStringUtf8(kAligns[i])) group.align = i;
        if (node.hasAttribute("valign") && node.attribute("valign").text() == CStringUtf8(kVAligns[i])) {
            group.valign = i;
        }
    }
    if (node.hasChild("font")) loader.readFont(multi, group.font, "font");
    if (node.hasChild("img")) loader.readImage(multi, group.background, "img");
    if (loader.isScalingNeeded()) group.spacing = scaler.scaleX(group.spacing);
}

namespace tableloader {

struct CCardContext {
    const CResLoader& loader;
    CStringUtf8 path;
    CStringUtf8 faceFolder;
    CStringUtf8 backFolder;
};

// The image matrix of card set `name` (its "src" under the face folder) and
// its card back cell; false when the node or its picture is missing.
bool loadCardSet(const CCardContext& context, scl::CImageMatrix& matrix, const CStringUtf8& name) {
    const CStringUtf8 node = context.path + "/" + name;
    if (!context.loader.hasNode(node)) return false;
    const CXmlElem element = context.loader.getNode(node);
    const CStringUtf8 source = sharedImageSource(context.loader, element.findChild("img"), context.faceFolder);
    if (!context.loader.parseImageMatrix(element, matrix, source)) return false;
    const CXmlElem back = element.findChild("card_back_img");
    // Without a "src" the element's own attributes still make the back cell.
    if (!back.isNull() && matrix.cols() > 0) {
        scl::CImage picture;
        const CStringUtf8 backSource = sharedImageSource(context.loader, back, context.backFolder);
        if (context.loader.parseImageAttribute(back, picture, backSource)) {
            matrix.imageAt(matrix.cols() - 1, 0) = picture;
        }
    }
    return true;
}

void loadCardBack(const CCardContext& context, CTableGraphicsDataBase& data) {
    const CXmlElem cards = context.loader.getNode(context.path);
    CXmlElem back = cards.findChild("minicard");
    if (back.isNull()) back = cards.findChild("card", "type", "S");
    if (!back.isNull()) {
        context.loader.parseImageAttribute(back, data.m_cardBack,
                                           sharedImageSource(context.loader, back, context.backFolder));
    } else if (!data.m_cardSet.isEmpty()) {
        data.m_cardBack = data.m_cardSet.imageAt(data.m_cardSet.cols() - 1, 0);
    }
}

CStringUtf8 cardSkinFolder(const CResLoader& loader, const CStringUtf8& cardFolder, const char* kind,
                           const CSkinsManagerBase& skin) {
    CStringUtf8 name = lastComponent(skin.getSkinRootPath());
    const CStringUtf8 base = cardFolder + "/" + kind + "/";
    if (name != CStringUtf8("base") && !skinFolderExists(loader, base + name)) name = "base";
    return base + name;
}

}  // namespace tableloader

namespace tableloader {

// A picture of the cards section with its drawing point: the image element
// "img" of `node` (its source under the face folder), placed at the top-left
// of the node's "pos" taken with the picture's own size.
void readCardPictureWithPoint(const CCardContext& context, const CStringUtf8& node, scl::CImageWithPoint& out) {
    scl::CImage picture;
    const CStringUtf8 source =
        sharedImageSource(context.loader, context.loader.getNode(node).findChild("img"), context.faceFolder);
    if (!context.loader.readImage(node, picture, "img", source)) return;
    scl::CPosition place;
    readTablePosition(context.loader, node, place);
    place.width = picture.width();
    place.height = picture.height();
    out = scl::CImageWithPoint(place.topLeft(), picture);
}

// The display of the cards left in the deck at open-face Chinese poker.
void loadLeavedCards(const CCardContext& context, CTableGraphicsData& data) {
    const CResLoader& loader = context.loader;
    const CStringUtf8 node = context.path + "/chinese-leaved-cards";
    if (!loadCardSet(context, data.m_chineseLeavedCards, "chinese-leaved-cards")) return;
    loader.readBoolAttribute(node, "hideOnFourSeatsTable", data.m_chineseLeavedCardsHideOnFourSeats);
    readTablePosition(loader, node, data.m_chineseLeavedCardsPos);
    const CStringUtf8 matrix = node + "/background_matrix";
    if (!loader.hasNode(matrix)) {
        // A broken background costs the display its background, not the table.
        try {
            if (loader.hasNode(node + "/background")) {
                readCardPictureWithPoint(context, node + "/background", data.m_chineseLeavedCardsBackground);
            }
        } catch (const std::exception&) {
        }
    } else {
        loader.readImageMatrix(node, data.m_chineseLeavedCardsBackgroundMatrix, "background_matrix",
                               sharedImageSource(loader, loader.getNode(matrix).findChild("img"), context.faceFolder));
        readTablePosition(loader, matrix, data.m_chineseLeavedCardsBackgroundMatrixPos);
    }
    if (loader.hasNode(node + "/suit_background")) {
        readCardPictureWithPoint(context, node + "/suit_background", data.m_chineseLeavedCardsSuitBackground);
    }
}

// The step between `cards` cards (at least one) whose pictures are `cell`
// wide, for a row `width` wide; never below 0.
std::int32_t cardSpaceForWidth(std::int32_t width, std::int32_t cell, std::uint32_t cards) {
    return std::max(0, static_cast<std::int32_t>(static_cast<double>(width - cell) / cards));
}

}  // namespace tableloader

void loadTableGraphicsCards(CSkinsManagerBase& tableSkin, CSkinsManagerBase& cardsSkin,
                            CSkinsManagerBase& cardBackSkin, CTableGraphicsDataBase& data, const CStringUtf8& path) {
    const CResLoader& loader = tableSkin.m_resLoader;
    scl::CImageResize scaler = loader.makeScaler();
    const CStringUtf8 cardFolder = skinFolderExists(loader, "../../../cards") ? CStringUtf8("../../../cards")
                                                                             : CStringUtf8("/Cards");
    const CCardContext context{loader, path, cardSkinFolder(loader, cardFolder, "face", cardsSkin),
                               cardSkinFolder(loader, cardFolder, "back", cardBackSkin)};
    const std::uint32_t gameType = data.dataHelper().gameType();
    const bool chinese = isChineseGameType(gameType);
    const bool openFace = isOpenFaceChineseGameType(gameType);
    auto* poker = dynamic_cast<CTableGraphicsData*>(&data);
    const CStringUtf8 seatSet =
        gameSpecificNodeName(data, loader, path, chinese ? "second_set_chinese" : "second_set");
    if (!loadCardSet(context, data.m_seatCards, seatSet)) {
        throwTableGraphicsError(tableSkin, "Cannot load '%1' cards image matrix!", seatSet);
    }
    const CStringUtf8 ownSet =
        gameSpecificNodeName(data, loader, path, chinese ? "own_second_set_chinese" : "own_second_set");
    if (!loadCardSet(context, data.m_ownSeatCards, ownSet)) data.m_ownSeatCards = data.m_seatCards;
    if (poker != nullptr && openFace && data.helperMode() == 0) loadLeavedCards(context, *poker);
    const CStringUtf8 selector = path + "/undistributed_card_selector";
    if (openFace && loader.hasNode(selector)) {
        loader.readImage(selector, data.m_undistributedCardSelector, "img",
                         sharedImageSource(loader, loader.getNode(selector).findChild("img"), context.faceFolder));
    }

    scl::CPosition tableCards;
    if (readTablePosition(loader, path, tableCards)) data.m_tableCardsPoint = scl::CPoint(tableCards.x, tableCards.y);
    scl::CResizeInfo rule;
    if (loader.readResizeRule(path, rule, "resize")) scaler.setResizeInfo(rule);

    const CStringUtf8 params = childPath(data, loader, path, "params");
    const CXmlElem paramsNode = loader.getNode(params);
    if (paramsNode.isNull()) throw tvl::base::xml::EXmlNullNode();
    auto integer = [&](const CStringUtf8& name, std::int32_t& target) {
        if (paramsNode.hasAttribute(name)) target = paramsNode.attribute(name).asInt32();
    };
    auto boolean = [&](const char* name, bool& target) {
        if (paramsNode.hasAttribute(name)) target = paramsNode.attribute(name).text() == CStringUtf8("true");
    };
    // "left", "center" or "right"; another word leaves the value.
    auto alignment = [&](const char* name, std::int32_t& target) {
        static const std::array<const char*, 3> kWords{{"left", "center", "right"}};
        if (!paramsNode.hasAttribute(name)) return;
        const CStringUtf8 word = paramsNode.attribute(name).text();
        for (std::int32_t i = 0; i < 3; ++i) {
            if (word == CStringUtf8(kWords[static_cast<std::size_t>(i)])) target = i;
        }
    };
    // A pair for other seats and the own seat: the own form falls back on
    // the plain value read just before it.
    auto pair = [&](const CStringUtf8& name, std::array<std::int32_t, 2>& target,
                    const std::function<void(const CStringUtf8&, std::int32_t&)>& read) {
        read(name, target[0]);
        target[1] = target[0];
        read(CStringUtf8("own-") + name, target[1]);
    };
    auto readInteger = [&](const CStringUtf8& name, std::int32_t& target) { integer(name, target); };
    auto readAlignment = [&](const CStringUtf8& name, std::int32_t& target) { alignment(name.c_str(), target); };
    const bool studLike = isStudLikeGameType(gameType);
    // The player's "cards without overlapping" choice applies to hold'em only.
    const bool noOverlap =
        gameType == 72 && skinEnvironment().readSetting("CardsWithoutOverlapping", "false") == CStringUtf8("true");
    data.m_tableCardSpace = 3;
    data.m_tableCardSpaceV = 3;
    data.m_downCardSpace = 8;
    data.m_downCardSpaceV = 0;
    data.m_downCardAngleBetween = 0;
    data.m_upCardSpace = {{23, 23}};
    data.m_upCardSpaceV = {{0, 0}};
    data.m_upCardAngleBetween = {{0, 0}};
    data.m_upCardsMaxForRotation = {{2147483647, 2147483647}};
    data.m_cardsAngleAlignment = {{1, 1}};
    data.m_cardsLedge = 10;
    data.m_selectedCardRaise = 10;
    data.m_winningCombinationCardsLedge = 0;
    data.m_drawFullHeight = false;
    data.m_markCombination = false;
    data.m_divideHidden = true;
    data.m_useTableHiddenCard = true;
    data.m_topOnSeat = false;
    data.m_shownTopOnSeat = false;
    integer("tablecardspace", data.m_tableCardSpace);
    integer("tablecardspace-v", data.m_tableCardSpaceV);
    integer(noOverlap ? "downcardspace-no-overlap" : "downcardspace", data.m_downCardSpace);
    integer("downcardspace-v", data.m_downCardSpaceV);
    integer("downcard-angle-between", data.m_downCardAngleBetween);
    pair(noOverlap ? "upcardspace-no-overlap" : studLike ? "upcardspace-stud" : "upcardspace", data.m_upCardSpace,
         readInteger);
    pair("upcardspace-v", data.m_upCardSpaceV, readInteger);
    pair("upcard-angle-between", data.m_upCardAngleBetween, readInteger);
    pair("upcards-max-for-rotation", data.m_upCardsMaxForRotation, readInteger);
    pair("cards-angle-alignment", data.m_cardsAngleAlignment, readAlignment);
    integer("cards-ledge", data.m_cardsLedge);
    integer("selected-cards-ledge", data.m_selectedCardRaise);
    integer("winning-combination-cards-ledge", data.m_winningCombinationCardsLedge);
    boolean("draw-full-height", data.m_drawFullHeight);
    if (noOverlap) {
        data.m_downCardSpaceV = 0;
        data.m_upCardSpaceV[0] = 0;
    }
    boolean("markcombination", data.m_markCombination);
    std::int32_t alpha = 0;
    if (loader.readIntAttribute(path + "/params", "combinationalpha", alpha)) {
        data.m_combinationAlpha = static_cast<std::uint8_t>(alpha & 0xFF);
    }
    boolean("dividehidden", data.m_divideHidden);
    if (studLike) {
        boolean("stud-cards-at-shown-pos", data.m_studCardsAtShownPos);
    } else {
        boolean("use-table-hidden-card", data.m_useTableHiddenCard);
    }
    boolean("top-on-seat", data.m_topOnSeat);
    boolean("shown-top-on-seat", data.m_shownTopOnSeat);
    const bool scaling = loader.isScalingNeeded();
    if (scaling) {
        data.m_cardsLedge = scaler.scaleX(data.m_cardsLedge);
        data.m_selectedCardRaise = scaler.scaleX(data.m_selectedCardRaise);
        data.m_winningCombinationCardsLedge = scaler.scaleX(data.m_winningCombinationCardsLedge);
        data.m_tableCardSpace = scaler.scaleX(data.m_tableCardSpace);
        data.m_tableCardSpaceV = scaler.scaleX(data.m_tableCardSpaceV);
        data.m_downCardSpace = scaler.scaleX(data.m_downCardSpace);
        data.m_downCardSpaceV = scaler.scaleY(data.m_downCardSpaceV);
        for (std::size_t i = 0; i < 2; ++i) {
            data.m_upCardSpace[i] = scaler.scaleX(data.m_upCardSpace[i]);
            data.m_upCardSpaceV[i] = scaler.scaleY(data.m_upCardSpaceV[i]);
        }
    }
    if (poker != nullptr && chinese) {
        scl::CPosition discard;
        poker->m_chineseDiscardCardsPos = readTablePosition(loader, path, discard, "discard-cards-chinese")
                                              ? discard
                                              : scl::CPosition(0, 0, 0, 0, 0, 0);
        scl::CPosition expand;
        if (readTablePosition(loader, path, expand, "cards-expand-chinese")) poker->m_chineseCardsExpandPos = expand;
        // The spread area is part of every Chinese skin.
        if (!loader.hasNode(path + "/cards-expand-chinese")) throw tvl::base::xml::EXmlNullNode();
        const CXmlElem expandNode = loader.getNode(path + "/cards-expand-chinese");
        poker->m_chineseCardsExpandMaxWidth =
            expandNode.hasAttribute("max-w") ? expandNode.attribute("max-w").asInt32() : 0;
        if (scaling) poker->m_chineseCardsExpandMaxWidth = scaler.scaleX(poker->m_chineseCardsExpandMaxWidth);
    }

    if (auto* rummy = dynamic_cast<CTableGraphicsDataRummy*>(&data)) {
        const std::array<std::pair<const char*, scl::CImage*>, 2> jokers{{
            {"jokercard", &rummy->m_jokerCardImage},
            {"jokermask", &rummy->m_jokerMaskImage},
        }};
        // Every rummy skin has both faces under its cards node.
        for (const auto& joker : jokers) {
            loader.readImage(path + "/" + joker.first, *joker.second, "img",
                             resolveCardFaceSource(loader, path, context.faceFolder, joker.first));
        }
    }

    if (chinese) {
        loadCardBack(context, data);
    } else if (loadCardSet(context, data.m_cardSet, "set")) {
        loadCardBack(context, data);
    } else {
        static const char kSuits[] = "CDPT";
        std::vector<CXmlElem> cards;
        loader.getNode(path).children("card", cards);
        for (const CXmlElem& card : cards) {
            if (!card.hasAttribute("type") || !card.hasAttribute("src")) continue;
            const CStringUtf8 type = card.attribute("type").text();
            if (type == CStringUtf8("S")) {
                loader.parseImageAttribute(card, data.m_cardBack, sharedImageSource(loader, card, context.backFolder));
                continue;
            }
            const char* suit = type.empty() ? nullptr : std::strchr(kSuits, type.c_str()[0]);
            const CStringUtf8 rankText = type.length() > 1 ? type.substr(1) : CStringUtf8();
            if (suit == nullptr || *suit == '\0' || rankText.empty() || rankText.length() > 2) {
                throwTableGraphicsError(tableSkin, "Invalid card '%1'.", type);
            }
            const std::int32_t rank = rankText.toInt32();
            if (rank < 2 || rank > 14) throwTableGraphicsError(tableSkin, "Invalid card '%1'.", type);
            loader.parseImageAttribute(
                card, data.m_cardFaces[static_cast<std::size_t>(suit - kSuits)][static_cast<std::size_t>(rank - 2)],
                sharedImageSource(loader, card, context.faceFolder));
        }
        for (std::size_t s = 0; s < 4; ++s) {
            for (std::size_t f = 0; f < 13; ++f) {
                if (data.m_cardFaces[s][f].isNull()) {
                    throwTableGraphicsError(tableSkin,
                                            CStringUtf8("Card images have not been configured properly:\n") +
                                                "card image for suit %1, value %2 was not loaded.",
                                            formatArg("%1", static_cast<std::uint32_t>(s)),
                                            formatArg("%1", static_cast<std::uint32_t>(f)));
                }
            }
        }
    }
    if (data.m_cardBack.isNull()) throwTableGraphicsError(tableSkin, "Card back image has not been configured properly.");
    if (noOverlap) {
        data.m_upCardSpace[0] += data.m_seatCards.cellWidth();
        data.m_downCardSpace += data.m_cardBack.width();
        data.m_upCardSpace[1] += data.m_ownSeatCards.cellWidth();
    }
    // A skin may give the width of a seat's whole row instead of the step;
    // a game whose card count is unknown keeps the step.
    bool useWidth = false;
    const std::uint32_t cards = data.dataHelper().playerCardsCount();
    if (loader.readBoolAttribute(path + "/params", "use-card-space-width", useWidth) && useWidth && cards > 0) {
        std::int32_t width = 0;
        const bool hasWidth = loader.readIntAttribute(path + "/params", "upcard-space-width", width);
        if (hasWidth) {
            if (scaling) width = scaler.scaleX(width);
            data.m_upCardSpace[0] = cardSpaceForWidth(width, data.m_seatCards.cellWidth(), cards);
        }
        std::int32_t ownWidth = width;
        const bool hasOwnWidth = loader.readIntAttribute(path + "/params", "own-upcard-space-width", ownWidth);
        if (hasOwnWidth && scaling) ownWidth = scaler.scaleX(ownWidth);
        if (hasOwnWidth || hasWidth) {
            data.m_upCardSpace[1] = cardSpaceForWidth(ownWidth, data.m_ownSeatCards.cellWidth(), cards);
        }
    }
    if (loader.hasNode(path + "/selected_card_mask")) {
        const CXmlElem mask = loader.getNode(path + "/selected_card_mask");
        // The element's own attributes, its picture source from its "img".
        const CStringUtf8 source = sharedImageSource(loader, mask.findChild("img"), context.faceFolder);
        loader.parseImageAttribute(mask, data.m_selectedCardMask, source);
    }
}

namespace tableloader {

// The state pictures of a player element: node, which appearance (own or
// other), the picture, and the node whose picture stands in when it is
// missing. A look built on another keeps the other look's picture instead,
// except for the own frames. The highlighted pictures are read only where the
// product highlights the acting seat.
struct CStatePicture {
    const char* node;
    bool own;
    PlayerSeatDesc::EPicture picture;
    const char* fallback;
    bool fallbackWithTemplate = false;
    bool highlight = false;
};
constexpr std::array<CStatePicture, 28> kStatePictures{{
    {"active", false, PlayerSeatDesc::kActive, nullptr},
    {"active_avatar_bg", false, PlayerSeatDesc::kActiveAvatarBg, nullptr},
    {"folded", false, PlayerSeatDesc::kFolded, nullptr},
    {"disconnected", false, PlayerSeatDesc::kDisconnected, nullptr},
    {"absent", false, PlayerSeatDesc::kAbsent, nullptr},
    {"folded_avatar_bg", false, PlayerSeatDesc::kFoldedAvatarBg, "active_avatar_bg"},
    {"disconnected_avatar_bg", false, PlayerSeatDesc::kDisconnectedAvatarBg, "folded_avatar_bg"},
    {"absent_avatar_bg", false, PlayerSeatDesc::kAbsentAvatarBg, "disconnected_avatar_bg"},
    {"frame_default", false, PlayerSeatDesc::kFrameDefault, nullptr},
    {"own_frame_default", true, PlayerSeatDesc::kFrameDefault, "frame_default", true},
    {"frame_highlighted", false, PlayerSeatDesc::kFrameHighlighted, nullptr},
    {"own_frame_highlighted", true, PlayerSeatDesc::kFrameHighlighted, "frame_highlighted", true},
    {"own_active", true, PlayerSeatDesc::kActive, "active"},
    {"own_active_avatar_bg", true, PlayerSeatDesc::kActiveAvatarBg, "active_avatar_bg"},
    {"own_folded", true, PlayerSeatDesc::kFolded, "folded"},
    {"own_folded_avatar_bg", true, PlayerSeatDesc::kFoldedAvatarBg, "folded_avatar_bg"},
    {"own_disconnected", true, PlayerSeatDesc::kDisconnected, "disconnected"},
    {"own_disconnected_avatar_bg", true, PlayerSeatDesc::kDisconnectedAvatarBg, "disconnected_avatar_bg"},
    {"own_absent", true, PlayerSeatDesc::kAbsent, "absent"},
    {"own_absent_avatar_bg", true, PlayerSeatDesc::kAbsentAvatarBg, "absent_avatar_bg"},
    {"turn_mark", false, PlayerSeatDesc::kTurnMark, nullptr},
    {"own_turn_mark", true, PlayerSeatDesc::kTurnMark, "turn_mark"},
    {"avatar_mask", false, PlayerSeatDesc::kAvatarMask, nullptr},
    {"own_avatar_mask", true, PlayerSeatDesc::kAvatarMask, "avatar_mask"},
    {"active_highlighted", false, PlayerSeatDesc::kActiveHighlighted, nullptr, false, true},
    {"active_highlighted_avatar_bg", false, PlayerSeatDesc::kActiveHighlightedAvatarBg, "active_avatar_bg", false,
     true},
    {"own_active_highlighted", true, PlayerSeatDesc::kActiveHighlighted, "active_highlighted", false, true},
    {"own_active_highlighted_avatar_bg", true, PlayerSeatDesc::kActiveHighlightedAvatarBg,
     "active_highlighted_avatar_bg", false, true},
}};

struct CTemplatePicture {
    const char* node;
    PlayerSeatDesc::ETemplatePicture picture;
    const char* fallback;
};
constexpr std::array<CTemplatePicture, 6> kTemplatePictures{{
    {"frame_colored", PlayerSeatDesc::kFrameColored, nullptr},
    {"frame_shadow", PlayerSeatDesc::kFrameShadow, nullptr},
    {"empty-seat", PlayerSeatDesc::kEmptySeat, nullptr},
    {"empty-seat-alt", PlayerSeatDesc::kEmptySeatAlt, "empty-seat"},
    {"empty-seat-avatar-bg", PlayerSeatDesc::kEmptySeatAvatarBg, nullptr},
    {"empty-seat-avatar-bg-alt", PlayerSeatDesc::kEmptySeatAvatarBgAlt, "empty-seat-avatar-bg"},
}};

// The seat texts: node for other players, node for the client's seat, and
// how each is read.
struct CPlayerText {
    PlayerSeatDesc::EText text;
    const char* node;
    const char* ownNode;
    // Node names at Chinese poker tables, null when the same.
    const char* chineseNode;
    const char* chineseOwnNode;
    bool capitalize;
    // The own seat starts from the other seats' font.
    bool ownCopiesFont;
};
constexpr std::array<CPlayerText, PlayerSeatDesc::kTextCount> kPlayerTexts{{
    {PlayerSeatDesc::kNickText, "nicktext", "ownnicktext", nullptr, nullptr, true, true},
    {PlayerSeatDesc::kMoneyText, "moneytext", "ownmoneytext", "chinese-moneytext", "chinese-ownmoneytext", false,
     false},
    {PlayerSeatDesc::kStackInBlindsText, "playerstackinblinds", "ownplayerstackinblinds", nullptr, nullptr, false,
     false},
    {PlayerSeatDesc::kActionText, "actiontext", "ownactiontext", nullptr, nullptr, true, true},
    {PlayerSeatDesc::kPersistentActionText, "persistent-action-text", "own-persistent-action-text", nullptr, nullptr,
     false, true},
    {PlayerSeatDesc::kSittingOutText, "sittingouttext", "ownsittingouttext", nullptr, nullptr, true, true},
}};

// The badges of a look: node, node for the client's seat (null: none),
// whether the place counts from the seat's box or from the seat itself, and
// whether the badge is a text (a font) rather than a picture.
struct CSeatBadgeNode {
    ESeatBadge badge;
    const char* node;
    const char* ownNode;
    bool fromBox;
    bool text;
};
// The share prize type, the insurance shield and its claim text have rules
// of their own.
constexpr std::array<CSeatBadgeNode, 10> kSeatBadges{{
    {kNoteBadge, "player-note", nullptr, false, false},
    {kSharePrizeBadge, "share-prize", "own-share-prize", true, false},
    {kProPlayerBadge, "pro-player", "own-pro-player", false, false},
    {kRunItTwiceBadge, "run-it-twice-player", "own-run-it-twice-player", false, false},
    {kCallTimeBadge, "call-time", nullptr, false, false},
    {kCallTimeBackground, "call-time-bg", nullptr, false, false},
    {kCallTimeText, "call-time-text", nullptr, false, true},
    {kBountyBadge, "bounty", "own-bounty", false, false},
    {kBountyBackground, "bounty-bg", "own-bounty-bg", false, false},
    {kBountyRewardText, "bounty-reward", "own-bounty-reward", false, true},
}};


// A place the skin gives inside the player's box (or the seat) counts from
// its top-left corner. The box's own x and y are its anchor point, which a
// centred box puts in its middle: shifting by them drew the seat texts half
// a box to the right.
scl::CPosition shiftedBy(scl::CPosition position, const scl::CPosition& box) {
    position.x += box.left();
    position.y += box.top();
    return position;
}

// The turn time bars of the seats of one look, from the look's load bar
// nodes; a node the look's element lacks comes from the element of the look
// it is built on. Places are relative to the seat's box. Every seat of the
// look gets bars of its own: a turn bar and one drawn while the player is
// disconnected, for another player and for the client.
void readSeatTimeBars(const CSkinsManagerBase& skin, CTableGraphicsDataBase& data, const CResLoader& loader,
                      const CStringUtf8& path, const CStringUtf8& templatePath, PlayerSeatDesc& desc) {
    auto parentOf = [&](const CStringUtf8& name) {
        if (templatePath.empty()) return path;
        return loader.hasNode(path + "/" + gameSpecificNodeName(data, loader, path, name)) ? path : templatePath;
    };
    auto nodeOf = [&](const CStringUtf8& name) {
        const CStringUtf8 parent = parentOf(name);
        return parent + "/" + gameSpecificNodeName(data, loader, parent, name);
    };
    auto forSeatsOfLook = [&](const auto& apply) {
        for (CSeatGraphicsData& seat : data.m_seats) {
            if (static_cast<std::int32_t>(seat.m_playerId) == desc.id) apply(seat);
        }
    };
    auto barsOf = [](CSeatGraphicsData& seat, bool own) {
        return std::array<CTimeBar*, 2>{{own ? seat.m_ownTimeBar.get() : seat.m_timeBar.get(),
                                         own ? seat.m_ownDisconnectedTimeBar.get()
                                             : seat.m_disconnectedTimeBar.get()}};
    };
    auto cutBar = [](const scl::CImage& picture, std::uint32_t kind, scl::CImageMatrix& out) {
        // A round bar keeps its warning picture in a second row.
        out.loadImage(picture, 1, kind == 1 ? 2 : 1);
    };

    const CStringUtf8 props = nodeOf("loadbar-props");
    CStringUtf8 ownProps = nodeOf("own-loadbar-props");
    if (!loader.hasNode(ownProps)) ownProps = props;
    for (const bool own : {false, true}) {
        PlayerSeatDesc::Appearance& look = own ? desc.own : desc.other;
        const CStringUtf8& propsPath = own ? ownProps : props;
        std::uint32_t kind = 0;
        double range = 0, start = 0, step = 0;
        if (loader.hasNode(propsPath)) {
            const CXmlElem node = loader.getNode(propsPath);
            const CStringUtf8 type = node.attribute("type").text();
            if (type == CStringUtf8("bar")) {
                kind = 0;
            } else if (type == CStringUtf8("round")) {
                kind = 1;
            } else {
                throwTableGraphicsError(skin, "Unknown time bar type: '%1'", type);
            }
            if (node.hasAttribute("top-on-seat")) {
                look.timeBarTopOnSeat = node.attribute("top-on-seat").text() == CStringUtf8("true");
            }
            if (kind == 1) {
                auto number = [&](const char* name) {
                    return node.hasAttribute(name) ? node.attribute(name).text().toFloat() : CStringUtf8().toFloat();
                };
                range = number("range");
                start = number("angleStart");
                step = number("angleProgress");
            }
        }
        look.timeBarKind = kind;
        forSeatsOfLook([&](CSeatGraphicsData& seat) {
            auto make = [&]() -> std::shared_ptr<CTimeBar> {
                if (kind == 0) return std::make_shared<CTimeBar>();
                auto bar = std::make_shared<CRoundedTimeBar>(range, start, step);
                bar->warningDivisor = 6;
                return bar;
            };
            (own ? seat.m_ownTimeBar : seat.m_timeBar) = make();
            (own ? seat.m_ownDisconnectedTimeBar : seat.m_disconnectedTimeBar) = make();
        });
    }
    if (loader.hasNode(props)) {
        desc.timeBarType = desc.other.timeBarKind == 1 ? CStringUtf8("round") : CStringUtf8("bar");
    } else if (desc.timeBarType.empty()) {
        desc.timeBarType = "bar";
    }

    for (const bool own : {false, true}) {
        PlayerSeatDesc::Appearance& look = own ? desc.own : desc.other;
        const CStringUtf8 prefix = own ? "own_" : "";
        const CStringUtf8 background = nodeOf(prefix + "loadbar_bg");
        if (loader.hasNode(background)) {
            if (loader.getNode(background).hasChild("img")) loader.readImage(background, look.timeBarBackground, "img");
            scl::CPosition place;
            if (readTablePosition(loader, background, place)) {
                forSeatsOfLook([&](CSeatGraphicsData& seat) {
                    for (CTimeBar* bar : barsOf(seat, own)) {
                        bar->backgroundPos = shiftedBy(place, seat.layout(own).infoPos);
                        bar->background = look.timeBarBackground;
                    }
                });
            }
        }
        const CStringUtf8 disconnectedName = prefix + "loadbar_disconnected";
        const CStringUtf8 disconnectedParent = parentOf(disconnectedName);
        scl::CImage disconnected;
        if (loader.readImage(disconnectedParent, disconnected,
                             gameSpecificNodeName(data, loader, disconnectedParent, disconnectedName))) {
            cutBar(disconnected, look.timeBarKind, look.disconnectedTimeBarImages);
        }
        const CStringUtf8 barNode = nodeOf(prefix + "loadbar");
        if (loader.hasNode(barNode)) {
            scl::CImage picture;
            if (loader.getNode(barNode).hasChild("img") && loader.readImage(barNode, picture, "img")) {
                cutBar(picture, look.timeBarKind, look.timeBarImages);
            }
            scl::CPosition place;
            if (readTablePosition(loader, barNode, place)) {
                forSeatsOfLook([&](CSeatGraphicsData& seat) {
                    const std::array<CTimeBar*, 2> bars = barsOf(seat, own);
                    for (CTimeBar* bar : bars) bar->barPos = shiftedBy(place, seat.layout(own).infoPos);
                    bars[0]->barImages = look.timeBarImages;
                    bars[1]->barImages = look.disconnectedTimeBarImages;
                });
            }
        }
    }
    for (const bool own : {false, true}) {
        PlayerSeatDesc::Appearance& look = own ? desc.own : desc.other;
        const CStringUtf8 time = nodeOf(CStringUtf8(own ? "own_" : "") + "loadbar_time");
        scl::CPosition place;
        if (!loader.hasNode(time) || !readTablePosition(loader, time, place)) continue;
        if (!loader.readFont(time, look.timeBarFont, "font")) continue;
        forSeatsOfLook([&](CSeatGraphicsData& seat) {
            for (CTimeBar* bar : barsOf(seat, own)) {
                bar->showText = true;
                bar->textPos = shiftedBy(place, seat.layout(own).infoPos);
                bar->textFont = look.timeBarFont;
            }
        });
    }
    for (const bool own : {false, true}) {
        PlayerSeatDesc::Appearance& look = own ? desc.own : desc.other;
        const CStringUtf8 plate = nodeOf(CStringUtf8(own ? "own_" : "") + "loadbar_time_bg");
        if (!loader.hasNode(plate)) continue;
        if (loader.getNode(plate).hasChild("img")) loader.readImage(plate, look.timeBarTextBackground, "img");
        scl::CPosition place;
        if (!readTablePosition(loader, plate, place)) continue;
        forSeatsOfLook([&](CSeatGraphicsData& seat) {
            for (CTimeBar* bar : barsOf(seat, own)) {
                bar->textBackgroundPos = shiftedBy(place, seat.layout(own).infoPos);
                bar->textBackground = look.timeBarTextBackground;
            }
        });
    }
}

}  // namespace tableloader

// The Chinese points labels of a look: the points text's font and place and
// its colours for other seats and the client's own, and the six hand, bonus
// and extra points items.
template <class NodePath, class ForSeats>
void loadChinesePoints(const CResLoader& loader, const NodePath& nodePath, const ForSeats& forMatchingSeats,
                       PlayerChineseSeatDesc& desc) {
    auto readColour = [&](const CStringUtf8& p, std::uint32_t& colour) {
        CStringUtf8 value;
        if (!loader.hasNode(p) || !loader.readAttribute(p, "color", value)) return false;
        colour = CResLoader::parseColor(value);
        return true;
    };
    // A text is taken when both its place and its font read; the place
    // counts from each layout's box, moved to its anchor.
    auto readText = [&](const CStringUtf8& p, scl::CPosition& position, scl::CFont& font) {
        if (!loader.hasNode(p) || loader.getNode(p).findChild("pos").isNull()) return false;
        if (!loader.readPosition(p, position, "pos") || !loader.readFont(p, font, "font")) return false;
        CResLoader::applyAnchorOffset(position);
        return true;
    };
    const CStringUtf8 other = nodePath("chinese-points-text");
    scl::CPosition position;
    if (readText(other, position, desc.other.pointsFont)) {
        // The client's seat starts from the other seats' font and place.
        desc.own.pointsFont = desc.other.pointsFont;
        forMatchingSeats([&](CSeatGraphicsData& seat) {
            seat.m_layout.chinesePointsPos = shiftedBy(position, seat.m_layout.infoPos);
            seat.m_ownLayout.chinesePointsPos = shiftedBy(position, seat.m_ownLayout.infoPos);
        });
    }
    if (loader.hasNode(other)) {
        if (readColour(other + "/positive-points", desc.other.positivePointsColor)) {
            desc.own.positivePointsColor = desc.other.positivePointsColor;
        }
        if (readColour(other + "/negative-points", desc.other.negativePointsColor)) {
            desc.own.negativePointsColor = desc.other.negativePointsColor;
        }
    }
    const CStringUtf8 own = nodePath("chinese-own-points-text");
    if (readText(own, position, desc.own.pointsFont)) {
        forMatchingSeats([&](CSeatGraphicsData& seat) {
            seat.m_ownLayout.chinesePointsPos = shiftedBy(position, seat.m_ownLayout.infoPos);
        });
    }
    if (loader.hasNode(own)) {
        readColour(own + "/positive-points", desc.own.positivePointsColor);
        readColour(own + "/negative-points", desc.own.negativePointsColor);
    }
    static constexpr std::array<const char*, ChineseSeatDesc::kHandPointsCount> kItems{{
        "positive/hand", "negative/hand", "positive/bonus", "negative/bonus", "positive/extra", "negative/extra"}};
    auto readItems = [&](const CStringUtf8& p, ChineseSeatDesc& target) {
        for (std::size_t i = 0; i < kItems.size(); ++i) {
            const CStringUtf8 item = p + "/" + kItems[i];
            if (!loader.hasNode(item)) continue;
            ChineseHandPointsDesc& points = target.handPoints[i];
            const CXmlElem node = loader.getNode(item);
            if (!node.findChild("img").isNull()) loader.readImage(item, points.image, "img");
            if (!node.findChild("font").isNull()) loader.readFont(item, points.font, "font");
            // Placed from the seat, so no safe-area shift.
            if (!node.findChild("pos").isNull()) loader.readPosition(item, points.position, "pos");
        }
    };
    const CStringUtf8 info = nodePath("chinese-hand-points-info");
    if (loader.hasNode(info)) readItems(info, desc.other);
    const CStringUtf8 ownInfo = nodePath("own-chinese-hand-points-info");
    if (loader.hasNode(ownInfo)) {
        readItems(ownInfo, desc.own);
    } else {
        desc.own.handPoints = desc.other.handPoints;
    }
}

// The balloon places of a player element (`path`; `templatePath` the element
// of the look it is built on, empty for none) by action, as the description
// reader gives them.
std::unordered_map<std::uint32_t, scl::CPosition> readInfoBalloons(const CResLoader& loader,
                                                                   const CTableGraphicsDataBase& data,
                                                                   const CStringUtf8& path,
                                                                   const CStringUtf8& templatePath,
                                                                   const char* container, const char* single) {
    CBalloonPositions balloons;
    CBalloonContext context{loader, data, path, !templatePath.empty(), templatePath, balloons};
    loadBalloonPositions(context, container, single);
    std::unordered_map<std::uint32_t, scl::CPosition> places;
    places.max_load_factor(1.0F);
    for (const auto& entry : balloons) places[static_cast<std::uint32_t>(entry.first)] = entry.second;
    return places;
}

// The info balloon places of a look's seats. Unless the look has a balloon
// for every action, every action the table has a balloon picture for needs
// a place.
template <class ForSeats>
void loadPlayerInfoBalloons(const CSkinsManagerBase& tableSkin, const CTableGraphicsDataBase& data,
                            const CStringUtf8& path, const CStringUtf8& templatePath,
                            const ForSeats& forMatchingSeats) {
    const CResLoader& loader = tableSkin.m_resLoader;
    auto places = readInfoBalloons(loader, data, path, templatePath, "infoballoons", "infoballoon");
    forMatchingSeats([&](CSeatGraphicsData& seat) {
        if (places.empty()) {
            seat.m_layout.infoBalloons.clear();
            seat.m_ownLayout.infoBalloons.clear();
        }
        for (const auto& entry : places) {
            seat.m_layout.infoBalloons[entry.first] = shiftedBy(entry.second, seat.m_layout.infoPos);
            seat.m_ownLayout.infoBalloons[entry.first] = shiftedBy(entry.second, seat.m_ownLayout.infoPos);
        }
    });
    if (places.count(0) == 0) {
        // Report the lowest such action, the same one on every run.
        std::set<std::uint32_t> pictured;
        for (const auto& entry : data.m_infoBalloons) pictured.insert(entry.first);
        for (std::uint32_t action : pictured) {
            if (places.count(action) != 0) continue;
            throwTableGraphicsError(tableSkin, "Action ballooon position absent for '%1'",
                                    g_playerActionConverter.findByValue(static_cast<std::int32_t>(action)).key);
        }
    }
    places = readInfoBalloons(loader, data, path, templatePath, "owninfoballoons", "owninfoballoon");
    forMatchingSeats([&](CSeatGraphicsData& seat) {
        for (const auto& entry : places) {
            seat.m_ownLayout.infoBalloons[entry.first] = shiftedBy(entry.second, seat.m_ownLayout.infoPos);
        }
    });
}

// A look names a template that no earlier look defined: the skin's own text
// for it, a plain one when the skin has none.
[[noreturn]] void throwTemplateNotFound(const CSkinsManagerBase& tableSkin, std::int32_t id) {
    static const char* const kKey = "table-graphics-loader.error.player-template-id";
    const CSkinLSImpl texts(const_cast<CSkinsManagerBase*>(&tableSkin));
    CStringUtf8 pattern = texts.getText(kKey);
    if (pattern.empty() || pattern == CStringUtf8(kKey)) pattern = "Player template with id '%1' not found";
    throw tvl::base::ELogicError(formatArg(pattern, id));
}

void loadTableGraphicsPlayers(CSkinsManagerBase& tableSkin, CTableGraphicsDataBase& data, const CStringUtf8& root) {
    const CResLoader& loader = tableSkin.m_resLoader;
    if (!loader.hasNode(root)) return;
    const CXmlElem rootNode = loader.getNode(root);
    const bool container = rootNode.hasChild("players");
    const CStringUtf8 section = container ? root + "/players" : root + "/player";
    if (loader.hasNode(section + "/allintext")) {
        loader.readAttribute(section + "/allintext", "text", data.m_allInText);
        CStringUtf8 colour;
        if (loader.readAttribute(section + "/allintext", "textcolor", colour)) {
            data.m_allInTextColor = CResLoader::parseColor(colour);
        }
    }
    if (loader.hasNode(section + "/nocashtext")) {
        loader.readAttribute(section + "/nocashtext", "text", data.m_noCashText);
        CStringUtf8 colour;
        if (loader.readAttribute(section + "/nocashtext", "textcolor", colour)) {
            data.m_noCashTextColor = CResLoader::parseColor(colour);
        }
    }
    if (loader.hasNode(section + "/opacity")) {
        // An avatar's opacity defaults to its seat's as read here.
        struct COpacityAttribute {
            const char* name;
            CTableGraphicsDataBase::EOpacity which;
            int fallback;
        };
        static constexpr std::array<COpacityAttribute, CTableGraphicsDataBase::kOpacityCount> kOpacities{{
            {"folded", CTableGraphicsDataBase::kFoldedOpacity, -1},
            {"folded-avatar", CTableGraphicsDataBase::kFoldedAvatarOpacity, CTableGraphicsDataBase::kFoldedOpacity},
            {"sitting-out", CTableGraphicsDataBase::kSittingOutOpacity, -1},
            {"sitting-out-avatar", CTableGraphicsDataBase::kSittingOutAvatarOpacity,
             CTableGraphicsDataBase::kSittingOutOpacity},
            {"sitting-out-avatar-shadow", CTableGraphicsDataBase::kSittingOutAvatarShadowOpacity, -1},
            {"action-avatar-shadow", CTableGraphicsDataBase::kActionAvatarShadowOpacity, -1},
            {"disconnected", CTableGraphicsDataBase::kDisconnectedOpacity, -1},
            {"disconnected-avatar", CTableGraphicsDataBase::kDisconnectedAvatarOpacity,
             CTableGraphicsDataBase::kDisconnectedOpacity},
            {"empty-tournament", CTableGraphicsDataBase::kEmptyTournamentOpacity, -1},
        }};
        const CXmlElem opacity = loader.getNode(section + "/opacity");
        for (const COpacityAttribute& entry : kOpacities) {
            if (opacity.hasAttribute(entry.name)) {
                data.m_opacities[entry.which] = opacity.attribute(entry.name).asFloat();
            } else if (entry.fallback >= 0) {
                data.m_opacities[entry.which] = data.m_opacities[static_cast<std::size_t>(entry.fallback)];
            }
        }
    }
    if (loader.hasNode(section + "/player-sticker-default")) {
        data.m_defaultPlayerSticker = scl::CImage();
        // The node is there for its picture: without "img" the skin is broken.
        loader.parseImageAttribute(loader.getNode(section + "/player-sticker-default").child("img"),
                                   data.m_defaultPlayerSticker);
    }
    auto* poker = dynamic_cast<CTableGraphicsData*>(&data);
    const bool chineseGame = isChineseGameType(data.dataHelper().gameType());
    if (poker != nullptr && chineseGame) {
        const std::array<std::pair<const char*, scl::CFont*>, 4> fonts{{
            {"chinese-comb-text", &poker->m_chineseCombTextFont},
            {"chinese-p2p-result-text", &poker->m_chineseP2pResultTextFont},
            {"chinese-won-result-text", &poker->m_chineseWonResultTextFont},
            {"chinese-lost-result-text", &poker->m_chineseLostResultTextFont},
        }};
        // A broken result font leaves the defaults of the fonts after it;
        // the table still loads.
        try {
            for (const auto& font : fonts) {
                const CStringUtf8 p = section + "/" + font.first;
                if (loader.hasNode(p)) loader.readFont(p, *font.second, "font");
            }
        } catch (const tvl::base::EException&) {
        }
    }
    const CXmlElem parent = container ? rootNode.child("players") : rootNode;
    const CStringUtf8 elementPath = container ? root + "/players/player" : root + "/player";
    for (CXmlElem element = parent.child("player"); !element.isNull(); element = element.nextSiblingElement()) {
        PlayerSeatDesc desc;
        PlayerChineseSeatDesc chineseDesc;
        CStringUtf8 templatePath;
        if (element.hasAttribute("templateId")) {
            const std::int32_t base = element.attribute("templateId").asInt32();
            templatePath = elementPath + formatArg("[id=%1]", base);
            const auto it = data.m_playerSeats.find(base);
            if (it == data.m_playerSeats.end()) throwTemplateNotFound(tableSkin, base);
            desc = it->second;
            if (poker != nullptr) {
                const auto chineseIt = poker->m_playerChineseSeats.find(base);
                if (chineseIt == poker->m_playerChineseSeats.end()) throwTemplateNotFound(tableSkin, base);
                chineseDesc = chineseIt->second;
            }
        }
        CStringUtf8 path = elementPath;
        if (element.hasAttribute("id")) {
            desc.id = element.attribute("id").asInt32();
            path = elementPath + formatArg("[id=%1]", desc.id);
        } else {
            desc.id = 0;
        }
        auto nodePath = [&](const char* name) { return childPath(data, loader, path, name); };
        // The element a text or badge node is read from: this one, or for a
        // look built on another the other look's element when this one lacks
        // the node (its seats then get places from there).
        auto sourceOf = [&](const char* name, bool plain) {
            const CStringUtf8 here =
                path + "/" + (plain ? CStringUtf8(name) : gameSpecificNodeName(data, loader, path, name));
            return templatePath.empty() || loader.hasNode(here) ? path : templatePath;
        };
        auto sourcePath = [&](const char* name) { return childPath(data, loader, sourceOf(name, false), name); };
        auto sourcePlain = [&](const char* name) { return sourceOf(name, true) + "/" + name; };
        auto readPicture = [&](const char* node, scl::CImage& target) {
            const CStringUtf8 p = nodePath(node);
            return loader.hasNode(p) && loader.readImage(p, target, "img");
        };
        const bool fromTemplate = !templatePath.empty();
        for (const CTemplatePicture& entry : kTemplatePictures) {
            scl::CImage& target = desc.pictures[entry.picture];
            if (readPicture(entry.node, target)) continue;
            if (entry.fallback != nullptr && !fromTemplate) {
                for (const CTemplatePicture& source : kTemplatePictures) {
                    if (CStringUtf8(source.node) == CStringUtf8(entry.fallback)) target = desc.pictures[source.picture];
                }
            }
        }
        const bool highlighting = common::CPokerConfiguration::instance()->useSeatHighlightingForPlayerTurn();
        for (const CStatePicture& entry : kStatePictures) {
            if (entry.highlight && !highlighting) continue;
            PlayerSeatDesc::Appearance& appearance = entry.own ? desc.own : desc.other;
            scl::CImage& target = appearance.pictures[entry.picture];
            if (readPicture(entry.node, target)) continue;
            if (entry.fallback == nullptr || (fromTemplate && !entry.fallbackWithTemplate)) continue;
            // A stand-in copies what its node has filled by now.
            for (const CStatePicture& source : kStatePictures) {
                if (CStringUtf8(source.node) == CStringUtf8(entry.fallback)) {
                    target = (source.own ? desc.own : desc.other).pictures[source.picture];
                }
            }
        }
        // Bars at the seat.
        auto readBarFont = [&](const char* node, scl::CFont& font) {
            const CStringUtf8 p = nodePath(node);
            return loader.hasNode(p) && loader.readFont(p, font, "font");
        };
        if (common::CPokerConfiguration::instance()->showWinChance()) {
            readPicture("win-chance-bar", desc.other.bars[PlayerSeatDesc::kWinChanceBar]);
            if (!readPicture("own-win-chance-bar", desc.own.bars[PlayerSeatDesc::kWinChanceBar]) && !fromTemplate) {
                desc.own.bars[PlayerSeatDesc::kWinChanceBar] = desc.other.bars[PlayerSeatDesc::kWinChanceBar];
            }
            readBarFont("win-chance-bar-seat-text", desc.other.barFonts[PlayerSeatDesc::kWinChanceBar]);
            if (!readBarFont("own-win-chance-bar-seat-text", desc.own.barFonts[PlayerSeatDesc::kWinChanceBar]) &&
                !fromTemplate) {
                desc.own.barFonts[PlayerSeatDesc::kWinChanceBar] = desc.other.barFonts[PlayerSeatDesc::kWinChanceBar];
            }
        }
        struct CBarNode {
            PlayerSeatDesc::EBar bar;
            const char* node;
            const char* textNode;
            // The bar whose picture stands in when this one has none.
            PlayerSeatDesc::EBar fallback;
        };
        static constexpr std::array<CBarNode, 7> kBars{{
            {PlayerSeatDesc::kRummyUnitsBar, "rummy-units", "rummy-units-seat-text", PlayerSeatDesc::kRummyUnitsBar},
            {PlayerSeatDesc::kCombinationOneBar, "player-combination-one-bar", "player-combination-one-seat-text",
             PlayerSeatDesc::kCombinationOneBar},
            {PlayerSeatDesc::kCombinationTwoBar, "player-combination-two-bar", "player-combination-two-seat-text",
             PlayerSeatDesc::kCombinationOneBar},
            {PlayerSeatDesc::kCombinationFourBar, "player-combination-four-bar", "player-combination-four-seat-text",
             PlayerSeatDesc::kCombinationOneBar},
            {PlayerSeatDesc::kWinCombinationOneBar, "win-player-combination-one-bar",
             "win-player-combination-one-seat-text", PlayerSeatDesc::kWinCombinationOneBar},
            {PlayerSeatDesc::kWinCombinationTwoBar, "win-player-combination-two-bar",
             "win-player-combination-two-seat-text", PlayerSeatDesc::kWinCombinationOneBar},
            {PlayerSeatDesc::kWinCombinationFourBar, "win-player-combination-four-bar",
             "win-player-combination-four-seat-text", PlayerSeatDesc::kWinCombinationOneBar},
        }};
        for (const CBarNode& entry : kBars) {
            scl::CImage& picture = desc.other.bars[entry.bar];
            readPicture(entry.node, picture);
            if (picture.isNull() && entry.fallback != entry.bar) picture = desc.other.bars[entry.fallback];
            desc.own.bars[entry.bar] = picture;
            if (readBarFont(entry.textNode, desc.other.barFonts[entry.bar])) {
                desc.own.barFonts[entry.bar] = desc.other.barFonts[entry.bar];
            }
        }
        const bool chinese = isChineseGameType(data.dataHelper().gameType());
        auto forMatchingSeats = [&](const auto& action) {
            for (CSeatGraphicsData& seat : data.m_seats) {
                if (static_cast<std::int32_t>(seat.m_playerId) == desc.id) action(seat);
            }
        };
        auto isTrue = [&](const CStringUtf8& p, const char* attribute) {
            CStringUtf8 value;
            return loader.readAttribute(p, attribute, value) && value == CStringUtf8("true");
        };
        const bool sittingOutText = common::CPokerConfiguration::instance()->useSittingOutText();
        for (const CPlayerText& entry : kPlayerTexts) {
            const std::size_t t = entry.text;
            if (entry.text == PlayerSeatDesc::kSittingOutText && !sittingOutText) continue;
            const char* node = chinese && entry.chineseNode != nullptr ? entry.chineseNode : entry.node;
            const char* ownNode = chinese && entry.chineseOwnNode != nullptr ? entry.chineseOwnNode : entry.ownNode;
            const CStringUtf8 p = sourcePath(node);
            // The persistent action text is looked for where the client's
            // action text was read from.
            if (entry.text == PlayerSeatDesc::kPersistentActionText &&
                !loader.hasNode(childPath(data, loader, sourceOf("ownactiontext", false), node))) {
                // A look without the persistent action text draws none, on
                // either kind of seat.
                const scl::CPosition none(kPositionNotGiven, kPositionNotGiven, 0, 0);
                forMatchingSeats([&](CSeatGraphicsData& seat) {
                    seat.m_layout.textPositions[t] = none;
                    seat.m_ownLayout.textPositions[t] = none;
                });
                continue;
            }
            scl::CPosition position;
            if (loader.hasNode(p) && !loader.getNode(p).findChild("pos").isNull() &&
                loader.readPosition(p, position, "pos")) {
                scl::CFont font;
                if (loader.readFont(p, font, "font")) {
                    desc.other.fonts[t] = font;
                    if (entry.capitalize) {
                        desc.other.capitalize[t] = isTrue(p, "capitalize");
                        desc.own.capitalize[t] = desc.other.capitalize[t];
                    }
                    if (entry.text == PlayerSeatDesc::kNickText) {
                        desc.other.adjustNickFont = isTrue(p, "adjust-font");
                        desc.own.adjustNickFont = desc.other.adjustNickFont;
                    }
                    CResLoader::applyAnchorOffset(position);
                    if (entry.ownCopiesFont) desc.own.fonts[t] = font;
                    desc.other.textPositions[t] = position;
                    desc.own.textPositions[t] = position;
                    forMatchingSeats([&](CSeatGraphicsData& seat) {
                        seat.m_layout.textPositions[t] = shiftedBy(position, seat.m_layout.infoPos);
                        seat.m_ownLayout.textPositions[t] = shiftedBy(position, seat.m_ownLayout.infoPos);
                    });
                }
            }
            // The client's own seat: its node overrides the font, flags and
            // place; the money and stack fonts are only ever its own.
            const CStringUtf8 op = sourcePath(ownNode);
            if (!loader.hasNode(op) || loader.getNode(op).findChild("pos").isNull()) continue;
            scl::CPosition ownPosition;
            if (!loader.readPosition(op, ownPosition, "pos")) continue;
            if (!loader.readFont(op, desc.own.fonts[t], "font")) continue;
            if (entry.capitalize) desc.own.capitalize[t] = isTrue(op, "capitalize");
            if (entry.text == PlayerSeatDesc::kNickText) desc.own.adjustNickFont = isTrue(op, "adjust-font");
            CResLoader::applyAnchorOffset(ownPosition);
            desc.own.textPositions[t] = ownPosition;
            forMatchingSeats([&](CSeatGraphicsData& seat) {
                seat.m_ownLayout.textPositions[t] = shiftedBy(ownPosition, seat.m_ownLayout.infoPos);
            });
        }
        if (poker != nullptr && chinese) loadChinesePoints(loader, sourcePath, forMatchingSeats, chineseDesc);
        // The stack-in-blinds background: place (from the seat) and picture
        // both required once the node is there.
        auto readStackBackground = [&](const CStringUtf8& p, bool ownNode) {
            if (!loader.hasNode(p)) return;
            const CXmlElem node = loader.getNode(p);
            scl::CPosition position;
            loader.parsePosition(node.child("pos"), position, "pos");
            forMatchingSeats([&](CSeatGraphicsData& seat) {
                seat.m_ownLayout.stackBackgroundPos = shiftedBy(position, seat.m_pos);
                if (!ownNode) seat.m_layout.stackBackgroundPos = seat.m_ownLayout.stackBackgroundPos;
            });
            PlayerSeatDesc::Appearance& appearance = ownNode ? desc.own : desc.other;
            loader.parseImageAttribute(node.child("img"), appearance.stackBackground);
            if (!ownNode) desc.own.stackBackground = desc.other.stackBackground;
        };
        readStackBackground(sourcePath("playerstackinblinds-bg"), false);
        readStackBackground(sourcePath("ownplayerstackinblinds-bg"), true);
        if (common::CPokerConfiguration::instance()->useChatMessagePopups()) {
            const CStringUtf8 popup = sourcePath("chat-msg-popup");
            if (loader.hasNode(popup)) {
                desc.chatPopupImages.clear();
                scl::CFont font;
                if (loader.readFont(popup, font, "font")) {
                    desc.chatPopupFont = font;
                    desc.chatAdjustFont = isTrue(popup, "adjust-font");
                }
            }
            for (int k = 1; k <= 3; ++k) {
                const CStringUtf8 p = sourcePath(formatArg("chat-msg-popup-img-%1", k).c_str());
                if (!loader.hasNode(p)) continue;
                scl::CImage picture;
                loader.parseImageAttribute(loader.getNode(p).child("img"), picture);
                desc.chatPopupImages.push_back(picture);
            }
        }
        if (common::CPokerConfiguration::instance()->useActionInfoBalloons()) {
            loadPlayerInfoBalloons(tableSkin, data, path, templatePath, forMatchingSeats);
        }
        // Texts on empty, disconnected and absent seats: placed as the skin
        // says (no seat box), in the look's font.
        auto readSeatText = [&](const CStringUtf8& p, scl::CGraphicsText& text, bool* capitalize) {
            if (!loader.hasNode(p) || loader.getNode(p).findChild("pos").isNull()) return false;
            scl::CPosition position;
            if (!loader.readPosition(p, position, "pos")) return false;
            scl::CFont font;
            if (!loader.readFont(p, font, "font")) return false;
            if (capitalize != nullptr) *capitalize = isTrue(p, "capitalize");
            text.setTextPosition(position);
            text.setFont(font);
            return true;
        };
        auto readDrawAtSeat = [&](const CStringUtf8& p, bool& flag) {
            CStringUtf8 value;
            if (!loader.readAttribute(p, "drawAtSeatPos", value)) return;
            value = value.toLower();
            if (value == CStringUtf8("true") || value == CStringUtf8("false")) flag = value == CStringUtf8("true");
        };
        const CStringUtf8 emptyText = sourcePath("empty-seat-text");
        if (readSeatText(emptyText, desc.emptySeatText, &desc.emptySeatCapitalize)) {
            readDrawAtSeat(emptyText, desc.drawAtSeatPosition);
        }
        const CStringUtf8 emptyTextAlt = sourcePath("empty-seat-text-alt");
        if (loader.hasNode(emptyTextAlt)) {
            if (readSeatText(emptyTextAlt, desc.emptySeatTextAlt, &desc.emptySeatAltCapitalize)) {
                readDrawAtSeat(emptyTextAlt, desc.altDrawAtSeatPosition);
            }
        } else {
            desc.emptySeatTextAlt = desc.emptySeatText;
            desc.emptySeatAltCapitalize = desc.emptySeatCapitalize;
        }
        struct CStateText {
            const char* node;
            const char* ownNode;
            const char* key;
            scl::CGraphicsText PlayerSeatDesc::Appearance::*text;
        };
        static constexpr std::array<CStateText, 2> kStateTexts{{
            {"disconnected-seat-text", "own-disconnected-seat-text", "dlg.table.tablegraphics.disconnected-seat-text",
             &PlayerSeatDesc::Appearance::disconnectedSeatText},
            {"absent-seat-text", "own-absent-seat-text", "dlg.table.tablegraphics.absent-seat-text",
             &PlayerSeatDesc::Appearance::absentSeatText},
        }};
        const CSkinLSImpl skinTexts(const_cast<CSkinsManagerBase*>(&tableSkin));
        for (const CStateText& entry : kStateTexts) {
            if (readSeatText(sourcePath(entry.node), desc.other.*entry.text, nullptr)) {
                (desc.other.*entry.text).setText(skinTexts.getText(entry.key));
            }
            if (loader.hasNode(sourcePath(entry.ownNode))) {
                if (readSeatText(sourcePath(entry.ownNode), desc.own.*entry.text, nullptr)) {
                    (desc.own.*entry.text).setText(skinTexts.getText(entry.key));
                }
            } else {
                desc.own.*entry.text = desc.other.*entry.text;
            }
        }
        // Badges and markers around the seats.
        auto readBadgePosition = [&](const CStringUtf8& p, scl::CPosition& position) {
            // The place is required: a missing one stops the load.
            loader.parsePosition(loader.getNode(p).child("pos"), position, "pos");
        };
        auto readBadgeContent = [&](const CStringUtf8& p, const CSeatBadgeNode& entry, scl::CImage& picture,
                                    scl::CFont& font) {
            const CXmlElem node = loader.getNode(p);
            if (entry.text) {
                static_cast<void>(node.child("font"));
                scl::CFont read;
                loader.parseFont(node, read, "font");
                font = read;
            } else {
                static_cast<void>(node.child("img"));
                picture = scl::CImage();
                loader.readImage(p, picture, "img");
            }
        };
        // Ratings and levels: places at the box, the client's seat at the same
        // place unless its own node says otherwise.
        auto readBoxPlace = [&](const CStringUtf8& p, ESeatBadge badge) {
            scl::CPosition position;
            readBadgePosition(p, position);
            forMatchingSeats([&](CSeatGraphicsData& seat) {
                seat.m_layout.badgePositions[badge] = shiftedBy(position, seat.m_layout.infoPos);
                seat.m_ownLayout.badgePositions[badge] = seat.m_layout.badgePositions[badge];
            });
        };
        auto readOwnBoxPlace = [&](const CStringUtf8& p, ESeatBadge badge) {
            scl::CPosition position;
            readBadgePosition(p, position);
            forMatchingSeats([&](CSeatGraphicsData& seat) {
                seat.m_ownLayout.badgePositions[badge] = shiftedBy(position, seat.m_ownLayout.infoPos);
            });
        };
        const CStringUtf8 ratings = sourcePath("ratings");
        if (loader.hasNode(ratings)) {
            readBoxPlace(ratings, kRatingBadge);
            desc.other.ratings.loadImages(loader, ratings);
            desc.own.ratings = desc.other.ratings;
        }
        const CStringUtf8 ownRatings = sourcePath("ownratings");
        if (loader.hasNode(ownRatings)) {
            readOwnBoxPlace(ownRatings, kRatingBadge);
            desc.own.ratings.loadImages(loader, ownRatings);
        }
        // The level tables are read under the plain node names.
        const CStringUtf8 level = sourcePath("level-image");
        if (loader.hasNode(level)) {
            readBoxPlace(level, kLevelBadge);
            if (loader.getNode(level).hasChild("levels")) {
                utils::loadSkinIconsTable(desc.other.levelPictures, loader, sourceOf("level-image", false) + "/level-image/levels");
            }
            desc.own.levelPictures = desc.other.levelPictures;
        }
        const CStringUtf8 ownLevel = sourcePath("own-level-image");
        if (loader.hasNode(ownLevel)) {
            readOwnBoxPlace(ownLevel, kLevelBadge);
            if (loader.getNode(ownLevel).hasChild("levels")) {
                utils::loadSkinIconsTable(desc.own.levelPictures, loader, sourceOf("own-level-image", false) + "/own-level-image/levels");
            }
        }
        for (const CSeatBadgeNode& entry : kSeatBadges) {
            const std::size_t b = entry.badge;
            const CStringUtf8 p = sourcePath(entry.node);
            if (!loader.hasNode(p)) continue;
            scl::CPosition position;
            readBadgePosition(p, position);
            forMatchingSeats([&](CSeatGraphicsData& seat) {
                const scl::CPosition origin = entry.fromBox ? seat.m_layout.infoPos : seat.m_pos;
                seat.m_layout.badgePositions[b] = shiftedBy(position, origin);
                seat.m_ownLayout.badgePositions[b] = seat.m_layout.badgePositions[b];
            });
            readBadgeContent(p, entry, desc.other.badgePictures[b], desc.other.badgeFonts[b]);
            desc.own.badgePictures[b] = desc.other.badgePictures[b];
            desc.own.badgeFonts[b] = desc.other.badgeFonts[b];
            if (entry.ownNode == nullptr) continue;
            const CStringUtf8 op = sourcePath(entry.ownNode);
            if (!loader.hasNode(op)) continue;
            scl::CPosition ownPosition;
            readBadgePosition(op, ownPosition);
            forMatchingSeats([&](CSeatGraphicsData& seat) {
                const scl::CPosition origin = entry.fromBox ? seat.m_ownLayout.infoPos : seat.m_pos;
                seat.m_ownLayout.badgePositions[b] = shiftedBy(ownPosition, origin);
            });
            readBadgeContent(op, entry, desc.own.badgePictures[b], desc.own.badgeFonts[b]);
        }
        // The share prize type: a text at the seat's box, its place not moved
        // to its anchor; position and font must both read.
        auto readBoxText = [&](const CStringUtf8& p, scl::CPosition& position, scl::CFont& font) {
            if (!loader.hasNode(p) || loader.getNode(p).findChild("pos").isNull()) return false;
            return loader.readPosition(p, position, "pos") && loader.readFont(p, font, "font");
        };
        {
            scl::CPosition position;
            scl::CFont font;
            if (readBoxText(sourcePath("share-prize-type"), position, font)) {
                forMatchingSeats([&](CSeatGraphicsData& seat) {
                    seat.m_layout.badgePositions[kSharePrizeTypeText] = shiftedBy(position, seat.m_layout.infoPos);
                    seat.m_ownLayout.badgePositions[kSharePrizeTypeText] =
                        seat.m_layout.badgePositions[kSharePrizeTypeText];
                });
                desc.other.badgeFonts[kSharePrizeTypeText] = font;
                desc.own.badgeFonts[kSharePrizeTypeText] = font;
            }
            if (readBoxText(sourcePath("own-share-prize-type"), position, desc.own.badgeFonts[kSharePrizeTypeText])) {
                forMatchingSeats([&](CSeatGraphicsData& seat) {
                    seat.m_ownLayout.badgePositions[kSharePrizeTypeText] =
                        shiftedBy(position, seat.m_ownLayout.infoPos);
                });
            }
        }
        // Stickers: numbered from 1 while the numbers go on, under the element
        // the note was looked for in; each adds a place.
        const CStringUtf8 stickerSource = sourceOf("player-note", false);
        for (int n = 1;; ++n) {
            const CStringUtf8 p = childPath(data, loader, stickerSource, formatArg("player-sticker-%1", n));
            if (!loader.hasNode(p)) break;
            scl::CPosition position;
            readBadgePosition(p, position);
            forMatchingSeats([&](CSeatGraphicsData& seat) {
                seat.m_stickerPositions.push_back(shiftedBy(position, seat.m_pos));
            });
        }
        const CStringUtf8 statistics = sourcePath("statistics_params");
        if (loader.hasNode(statistics)) desc.statisticsReversed = isTrue(statistics, "reversed");
        const CStringUtf8 winAnimation = sourcePath("win-animation");
        if (loader.hasNode(winAnimation)) {
            scl::CPosition start;
            scl::CPosition end;
            readBadgePosition(winAnimation + "/start-pos", start);
            readBadgePosition(winAnimation + "/end-pos", end);
            forMatchingSeats([&](CSeatGraphicsData& seat) {
                seat.m_layout.winAnimationStart = shiftedBy(start, seat.m_pos);
                seat.m_layout.winAnimationEnd = shiftedBy(end, seat.m_pos);
                seat.m_ownLayout.winAnimationStart = seat.m_layout.winAnimationStart;
                seat.m_ownLayout.winAnimationEnd = seat.m_layout.winAnimationEnd;
            });
        }
        // The insurance shield and its claim text: a broken node costs only
        // itself, the table still loads.
        auto guarded = [](const auto& read) {
            try {
                read();
            } catch (const std::exception&) {
            }
        };
        auto readShield = [&](const CStringUtf8& p, bool ownNode) {
            if (!loader.hasNode(p)) return;
            const CXmlElem node = loader.getNode(p);
            scl::CPosition position;
            loader.parsePosition(node.child("pos"), position, "pos");
            forMatchingSeats([&](CSeatGraphicsData& seat) {
                seat.m_ownLayout.badgePositions[kInsuranceShield] = shiftedBy(position, seat.m_pos);
                if (!ownNode) seat.m_layout.badgePositions[kInsuranceShield] = shiftedBy(position, seat.m_pos);
            });
            PlayerSeatDesc::Appearance& appearance = ownNode ? desc.own : desc.other;
            static_cast<void>(node.child("img"));
            loader.readImage(p, appearance.badgePictures[kInsuranceShield], "img");
            if (!node.findChild("img-anim").isNull()) {
                loader.readImage(p, appearance.insuranceShieldAnimation, "img-anim");
            }
            if (!ownNode) {
                desc.own.badgePictures[kInsuranceShield] = desc.other.badgePictures[kInsuranceShield];
                desc.own.insuranceShieldAnimation = desc.other.insuranceShieldAnimation;
            }
        };
        auto readClaimText = [&](const CStringUtf8& p, bool ownNode) {
            if (!loader.hasNode(p) || loader.getNode(p).findChild("pos").isNull()) return;
            scl::CPosition position;
            if (!loader.readPosition(p, position, "pos")) return;
            scl::CFont& font = (ownNode ? desc.own : desc.other).badgeFonts[kInsuranceClaimText];
            if (!loader.readFont(p, font, "font")) return;
            if (!ownNode) desc.own.badgeFonts[kInsuranceClaimText] = font;
            CResLoader::applyAnchorOffset(position);
            forMatchingSeats([&](CSeatGraphicsData& seat) {
                seat.m_ownLayout.badgePositions[kInsuranceClaimText] = shiftedBy(position, seat.m_ownLayout.infoPos);
                if (!ownNode) {
                    seat.m_layout.badgePositions[kInsuranceClaimText] = shiftedBy(position, seat.m_layout.infoPos);
                }
            });
        };
        guarded([&] { readShield(sourcePlain("insurance-shield"), false); });
        guarded([&] { readShield(sourcePlain("own-insurance-shield"), true); });
        guarded([&] { readClaimText(sourcePlain("insurance-claim-text"), false); });
        guarded([&] { readClaimText(sourcePlain("own-insurance-claim-text"), true); });
        auto topOnSeat = [&](const char* node, bool& target) {
            CStringUtf8 value;
            const CStringUtf8 p = sourcePath(node);
            if (!loader.readAttribute(p, "top-on-seat", value)) return false;
            value = value.toLower();
            if (value != CStringUtf8("true") && value != CStringUtf8("false")) return false;
            target = value == CStringUtf8("true");
            return true;
        };
        desc.other.topOnSeat = false;
        topOnSeat("avatar", desc.other.topOnSeat);
        if (!topOnSeat("own-avatar", desc.own.topOnSeat)) desc.own.topOnSeat = desc.other.topOnSeat;

        // Time bars of the seats using this look.
        readSeatTimeBars(tableSkin, data, loader, path, templatePath, desc);
        // Empty-seat places take the size of the look's pictures when the
        // skin gave none.
        for (CSeatGraphicsData& seat : data.m_seats) {
            if (static_cast<std::int32_t>(seat.m_playerId) != desc.id) continue;
            auto fill = [](scl::CPosition& place, const scl::CImage& first, const scl::CImage& second) {
                const scl::CImage& picture = first.isNull() ? second : first;
                if (!place.widthSet) place.width = picture.width();
                if (!place.heightSet) place.height = picture.height();
            };
            fill(seat.m_emptySeatPos, desc.pictures[PlayerSeatDesc::kEmptySeat],
                 desc.pictures[PlayerSeatDesc::kEmptySeatAvatarBg]);
            fill(seat.m_emptySeatAltPos, desc.pictures[PlayerSeatDesc::kEmptySeatAlt],
                 desc.pictures[PlayerSeatDesc::kEmptySeatAvatarBgAlt]);
            fill(seat.m_emptySeatAvatarPos, desc.pictures[PlayerSeatDesc::kEmptySeatAvatarBg],
                 desc.pictures[PlayerSeatDesc::kEmptySeat]);
            fill(seat.m_emptySeatAvatarAltPos, desc.pictures[PlayerSeatDesc::kEmptySeatAvatarBgAlt],
                 desc.pictures[PlayerSeatDesc::kEmptySeatAlt]);
        }
        data.m_playerSeats[desc.id] = desc;
        // Every player template has its Chinese points labels too.
        if (poker != nullptr) poker->m_playerChineseSeats[desc.id] = chineseDesc;
    }
}

void loadTableGraphics(scl::IForm* form, CSkinsManagerBase& tableSkin, CSkinsManagerBase& backgroundSkin,
                       CSkinsManagerBase& feltSkin, CSkinsManagerBase& cardsSkin, CSkinsManagerBase& cardBackSkin,
                       CTableGraphicsDataBase& data, const CStringUtf8& nodePath, std::uint32_t seatCount,
                       const CStringUtf8& backgroundName, scl::CResizeInfo& resizeRule) {
    CResLoader& loader = tableSkin.m_resLoader;
    // The sections ask for the same nodes many times (every seat, every game
    // variant of a name): each skin's document is walked once per path.
    const CResLoader::CNodeLookupScope tableNodes(loader);
    const CResLoader::CNodeLookupScope backgroundNodes(backgroundSkin.m_resLoader);
    const CResLoader::CNodeLookupScope feltNodes(feltSkin.m_resLoader);
    const CResLoader::CNodeLookupScope cardNodes(cardsSkin.m_resLoader);
    const CResLoader::CNodeLookupScope cardBackNodes(cardBackSkin.m_resLoader);
    const CStringUtf8 background = nodePath + formatArg("/img[name=%1]", backgroundName);
    if (loader.hasNode(background)) {
        const CXmlElem img = loader.getNode(background);
        loader.parseImageAttribute(img, data);
    }
    if (!loader.hasNode(nodePath) || !loader.readResizeRule(nodePath, resizeRule, "resize")) {
        resizeRule = scl::CResizeInfo();
    }
    const CStringUtf8 root = nodePath + "/tablegraphics";

    data.m_tableBackground = scl::CImageWithPoint();
    if (data.dataHelper().tournamentId() != 0 && data.dataHelper().usesSpinAndGoLook()) {
        // A spin-and-go table has its own picture in place of the ordinary one.
        data.dataHelper().loadSpinAndGoTableBackground(nodePath, data, loader, backgroundSkin.getSkinRootPath());
    } else {
        scl::CImage tableBackground;
        readSharedPicture(data, loader, root, backgroundSkin, "table_backgrounds", "table_bg", tableBackground);
        data.m_tableBackground = scl::CImageWithPoint(scl::CPoint(), tableBackground);
    }
    if (data.m_tableBackground.isNull()) throwTableGraphicsError(tableSkin, "Error reading 'table_bg' node");

    // The window's safe area applies while the section is read, and is
    // taken off again however the load ends.
    struct CSafeAreaGuard {
        CResLoader& loader;
        CResLoader::CScalingContext saved;
        explicit CSafeAreaGuard(CResLoader& l) : loader(l), saved(l.saveScalingContext()) {}
        ~CSafeAreaGuard() { loader.restoreScalingContext(saved); }
    } guard(loader);

    data.m_felt = scl::CImageWithPoint();
    scl::CImage felt;
    if (readSharedPicture(data, loader, root, feltSkin, "Felt", "felt", felt)) {
        scl::CPoint point;
        loader.applySafeAreaOffset(dynamic_cast<scl::IWindow*>(form), point);
        data.m_felt = scl::CImageWithPoint(point, felt);
    }
    if (data.m_felt.isNull()) throwTableGraphicsError(tableSkin, "Error reading 'felt' node");

    loadCentreElements(tableSkin, data, nodePath, root, backgroundName);
    loadTableGraphicsCards(tableSkin, cardsSkin, cardBackSkin, data, childPath(data, loader, root, "cards"));
    loadTableGraphicsChips(tableSkin, data, childPath(data, loader, root, "chips"));
    loadTableGraphicsTables(tableSkin, data, seatCount, root);
    loadTableGraphicsPlayers(tableSkin, data, root);
    loadRummyPracticeGraphics(tableSkin, data, root + "/practice");
}

}  // namespace gui
}  // namespace Poker
