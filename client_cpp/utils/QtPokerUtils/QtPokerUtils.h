#pragma once

// Qt helpers that the forms share: grant-ticket order and chat mark limits,
// combo-box filling, widget scaling and placement, validators and dates,
// durations and file choosers, log-in helpers, money texts for edit fields,
// run-it-twice modes and mixed-game slots. GUI thread only; the helpers
// that need server data read the application's data model.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "gui/guifiledialogs.h"
#include "tvl/Core/StringUtf8.h"

class QComboBox;
class QLabel;
class QRegExpValidator;
class QWidget;

namespace Poker {
class CGrantTicketInfo;
class CCurrencyInfo;
class CTableInfoPermanent;

namespace scl {
class IComboBox;
class IStatic;
class IButton;
class IWindow;
class CImage;
struct CSize;
}  // namespace scl

namespace gui {
class CSkinLS;
}

namespace utils {

// --- grant tickets and chat marks -----------------------------------------
// Soonest expiry first when the server prefers tickets that expire soon,
// else the smallest amount first; the other key breaks ties.
void sortGrantTickets(std::vector<CGrantTicketInfo>& tickets);
// The text in decomposed form with at most `maxMarks` combining marks after
// each character.
QString limitDiacriticSymbols(const QString& text, std::size_t maxMarks);
tvl::base::CStringUtf8 limitDiacriticSymbols(const tvl::base::CStringUtf8& text, std::size_t maxMarks);

// --- combo boxes --------------------------------------------------------------
bool selectComboBoxValue(QComboBox* combo, std::int64_t value);
bool selectComboBoxValue(scl::IComboBox* combo, std::int64_t value);
// The same selection for callers that do not ask whether it was found.
void selectComboBoxValue(scl::IComboBox& combo, std::uint32_t value);
void selectComboBoxValue(scl::IComboBox& combo, std::int64_t value);
void selectComboBoxValueOr(QComboBox* combo, std::int64_t value, std::int64_t fallback);
void selectComboBoxValueOr(scl::IComboBox* combo, std::int64_t value, std::int64_t fallback);
std::int64_t currentComboBoxValue(QComboBox* combo);
std::int64_t currentComboBoxValue(scl::IComboBox* combo);

void fillGameTypeComboBox(QComboBox* combo, bool addNotSet, std::int32_t notSetValue);
void fillGameTypeComboBox(scl::IComboBox* combo, bool addNotSet, std::int32_t notSetValue);
void fillShortGameTypeComboBox(scl::IComboBox* combo, bool addNotSet, std::int32_t notSetValue);
void fillGameSpeedComboBox(QComboBox* combo, const std::vector<std::uint32_t>& speeds, bool addNotSet);
void fillStakesComboBox(QComboBox* combo, const std::vector<std::int64_t>& smallBlinds, bool addNotSet,
                        std::int32_t moneyType, const tvl::base::CStringUtf8& notSetKey);
void fillStakesComboBox(scl::IComboBox* combo, const std::vector<std::int64_t>& smallBlinds, bool addNotSet,
                        std::int32_t moneyType, const tvl::base::CStringUtf8& notSetKey);
void fillStakesAndBuyInComboBox(QComboBox* combo, const std::vector<std::int64_t>& stakes, bool addNotSet,
                                std::int32_t gameType, std::int32_t moneyType, std::int32_t potType);
void fillSeatCountComboBox(QComboBox* combo, const std::vector<std::uint32_t>& seats, bool addNotSet,
                           std::int32_t gameType);
void fillSeatCountComboBox(scl::IComboBox* combo, const std::vector<std::uint32_t>& seats, bool addNotSet,
                           std::int32_t gameType);
void fillCurrencyComboBox(QComboBox* combo, const std::set<std::int32_t>& moneyTypes, bool addNotSet,
                          bool onlyTableCreation);
void fillCurrencyComboBox(scl::IComboBox* combo, const std::set<std::int32_t>& moneyTypes, bool addNotSet,
                          bool onlyTableCreation);
void fillNumberComboBox(QComboBox* combo, const std::vector<std::uint32_t>& numbers, bool addNotSet);
void fillPotTypeComboBox(QComboBox* combo, bool addNotSet, std::int32_t notSetValue);
void fillPotTypeComboBox(scl::IComboBox* combo, bool addNotSet, std::int32_t notSetValue);
void fillChineseScoringComboBox(QComboBox* combo, bool addNotSet);
void fillMixedGamesComboBox(QComboBox* combo, bool addNotSet, const tvl::base::CStringUtf8& notSetKey);
void fillMixedGamesComboBox(scl::IComboBox* combo, bool addNotSet, const tvl::base::CStringUtf8& notSetKey);

// --- widget scaling and placement -----------------------------------------
void scaleWidget(QWidget* widget, bool scaleFonts, double fx, double fy);
void moveDlgToCenterScreen(QWidget* widget);
void moveDlgToCenterParent(QWidget* widget);
int defaultBaseWidth();
int defaultBaseHeight();
int widgetBaseWidth(const QWidget* widget);
int widgetBaseHeight(const QWidget* widget);
void resizeFilterForLongLocale(QWidget* dialog, int labelExtra, int buttonExtra, int inputExtra);

// --- validators, phone numbers, dates -------------------------------------
// The patterns that the program shares; the key and digit patterns serve the
// toolkit's edit control.
enum class EPattern { PlayerName, Email, Date, Text, Key, ControlKey, DigitsTwoSeparators, DigitsOneSeparator };
const char* pattern(EPattern which);

bool isValidPlayerName(const QString& text);
bool isValidPlayerName(const char* text);
bool isValidPlayerName(const tvl::base::CStringUtf8& text);
bool isValidEmail(const QString& text);
bool isValidEmail(const char* text);
bool isValidEmail(const tvl::base::CStringUtf8& text);
bool isValidDate(const QString& text);
bool isValidDate(const char* text);
bool isValidDate(const tvl::base::CStringUtf8& text);
bool isValidText(const QString& text);
bool isValidText(const char* text);
bool isValidText(const tvl::base::CStringUtf8& text);
QRegExpValidator* createPlayerNameValidator();
QRegExpValidator* createEmailValidator();
QRegExpValidator* createDateValidator();
QRegExpValidator* createTextValidator();

tvl::base::CStringUtf8 buildDigitsMask(const tvl::base::CStringUtf8& pattern, std::uint32_t number, bool asRegExp);
bool isValidPhoneNumber(const tvl::base::CStringUtf8& phone, const tvl::base::CStringUtf8& pattern,
                        std::uint32_t countryCode);

// Nothing for a null label.
void markRequiredField(scl::IStatic* label);
void markRequiredField(QLabel* label);

// False as well when either text does not begin with a date and time.
bool datesFirstLargerOrEqual(const tvl::base::CStringUtf8& first, const tvl::base::CStringUtf8& second);
void todayDateRange(tvl::base::CStringUtf8& from, tvl::base::CStringUtf8& to);
void lastWeekDateRange(tvl::base::CStringUtf8& from, tvl::base::CStringUtf8& to);
void lastMonthDateRange(tvl::base::CStringUtf8& from, tvl::base::CStringUtf8& to);

// --- durations, menu texts, files, images ---------------------------------
// Level: 0 days, 1 hours, 2 minutes, 3 seconds (the smallest unit shown).
tvl::base::CStringUtf8 secondsToString(std::uint32_t seconds, std::int32_t level);
void makeForeground(QWidget* dialog);
tvl::base::CStringUtf8 removeAmpersand(const tvl::base::CStringUtf8& text);
tvl::base::CStringUtf8 escapeAmpersands(const tvl::base::CStringUtf8& text);
tvl::base::CStringUtf8 removeTrailingEllipsis(const tvl::base::CStringUtf8& text);

// The most that a chosen media file may hold when the caller gives no limit:
// the client's one cap of files read for a page.
const std::uint64_t kMediaFileClientLimit = gui::kUploadClientCap;

// Reads a chosen file for a page: false when it cannot be opened, is empty,
// or is larger than `limit` (kMediaFileClientLimit when 0), without reading
// more than the limit.
bool readMediaFile(const QString& path, std::uint64_t limit, std::uint64_t& size, QByteArray* data,
                   tvl::base::CStringUtf8* base64);

// A data URL (RFC 2397) of the bytes in Base64: "data:" + the media type +
// ";base64," + the Base64 text; how chosen files and images reach a page.
tvl::base::CStringUtf8 makeDataUrl(const tvl::base::CStringUtf8& mediaType, const QByteArray& data);
// The image as a data URL, PNG or JPEG (quality 75); empty when the image
// cannot be encoded.
tvl::base::CStringUtf8 imageToDataUrl(const scl::CImage& image, bool png);

bool chooseImageFile(scl::IWindow* window, const gui::CSkinLS& texts, scl::CImage& image);
// The raw data goes to a new array (delete[] by the caller).
bool chooseMediaFile(scl::IWindow* window, const tvl::base::CStringUtf8& caption,
                     const tvl::base::CStringUtf8& filterArgument, const tvl::base::CStringUtf8& extraFilter,
                     const tvl::base::CStringUtf8& kind, tvl::base::CStringUtf8& path, std::uint64_t limit, char** data,
                     std::uint64_t& size, tvl::base::CStringUtf8* base64);
tvl::base::CStringUtf8 chooseSoundFile(scl::IWindow* window, const gui::CSkinLS& texts,
                                       const tvl::base::CStringUtf8& startFolder);
void fitImageToSize(scl::CImage& image, const scl::CSize& maxSize);
// The skin's preview picture with its logo drawn on it, from the layout
// ("/preview-image", "/logo-image") or the files "preview.png" and
// "logo.png" (also of the folder above); false without a preview picture.
bool loadSkinPreview(const tvl::base::CStringUtf8& skinFolder, const scl::CSize& previewSize, scl::CImage& preview);

// --- money texts, run-it-twice modes, mixed-game slots --------------------
const tvl::base::CStringUtf8& nickOrDisplayName(const tvl::base::CStringUtf8& nick,
                                                const tvl::base::CStringUtf8& displayName);
std::int64_t convertToSelectedMoneyType(std::int64_t amount, std::int32_t moneyType, CCurrencyInfo& info);
std::int64_t convertFromSelectedMoneyType(std::int64_t amount, std::int32_t moneyType);
std::int64_t doubleToFunds(std::int32_t moneyType, double value);
bool hasVisibleFunds(std::int64_t amount, std::int32_t moneyType);
tvl::base::CStringUtf8 formatMoneyPlain(std::int64_t amount, std::int32_t moneyType);
tvl::base::CStringUtf8 formatMoneyGrouped(std::int64_t amount, std::int32_t moneyType);
// Whether the player's options show this table's amounts in big blinds: the
// cash-table option for cash tables (and tournament chips outside a
// tournament), the tournament option for tournament tables, and only for
// games with blinds.
bool tableShowsBigBlinds(const CTableInfoPermanent& table);
// An amount in big blinds to one decimal place ("12", "0.5", "-3.2"); a big
// blind below 1 counts as 1. With `useFormat`, inside the bundle's
// "dlg.table.funds-in-bb-format" when it has one.
tvl::base::CStringUtf8 formatFundsInBigBlinds(std::int64_t amount, std::int64_t bigBlind, bool useFormat);
// An amount of the table for an edit field or label: in big blinds (the
// override when at least 1, else the table's big blind) where the player
// wants them, else as plain or grouped money of the table's money type.
tvl::base::CStringUtf8 formatTableAmountPlain(std::int64_t amount, const CTableInfoPermanent& table,
                                              std::int64_t bigBlind);
tvl::base::CStringUtf8 formatTableAmountGrouped(std::int64_t amount, const CTableInfoPermanent& table,
                                                std::int64_t bigBlind);

const std::vector<char>& runItTwiceModes();
std::size_t runItTwiceModeIndex(char mode);
tvl::base::CStringUtf8 runItTwiceModeText(char mode);

// The game type of the tables list filter (0: all games), read from the
// setting "Filters/TablesGameType" once and kept; the filter pages write
// the player's choice through the reference.
std::int32_t& tablesGameTypeFilter();
// Whether the tables list filter is a game of the family.
bool isHoldemGameTypeFiltered();
bool isOmahaGameTypeFiltered();
bool isStudGameTypeFiltered();
bool isDrawGameTypeFiltered();
bool isChineseGameTypeFiltered();
bool isOtherGameTypeFiltered();
bool isRummyGameTypeFiltered();

tvl::base::CStringUtf8 getMixedGameSlotName(std::size_t slot);
tvl::base::CStringUtf8 getMixedGameSlotValue(std::size_t slot);
void setMixedGameSlot(std::size_t slot, const tvl::base::CStringUtf8& name, const tvl::base::CStringUtf8& value);

// Shows the button at `index` (enabled or not) and hides every other one.
void showOnlyButton(bool enable, std::int32_t index, const std::vector<scl::IButton*>& buttons);

}  // namespace utils
}  // namespace Poker
