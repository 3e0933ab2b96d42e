#pragma once

// The dialogs a form (or the application manager) opens, kept by a text id:
// found again, brought to the front, re-keyed, and told when they close. The
// holder never owns its dialogs; its destructor clears the owner of every
// dialog still alive, so that none calls back into a holder that is gone.
// Also the container of the up to two web views of a form. GUI thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace scl {
class IBanner;
class IForm;
}  // namespace scl

namespace gui {

class IPokerDialog;

class CPokerDialogsHolder {
public:
    CPokerDialogsHolder();
    virtual ~CPokerDialogsHolder();
    CPokerDialogsHolder(const CPokerDialogsHolder&) = delete;
    CPokerDialogsHolder& operator=(const CPokerDialogsHolder&) = delete;

    virtual IPokerDialog* getPokerDialog(const tvl::base::CStringUtf8& id, bool bringToFront);
    virtual void registerPokerDialog(IPokerDialog* dialog, const tvl::base::CStringUtf8& id);
    virtual void unregisterPokerDialog(IPokerDialog* dialog, const tvl::base::CStringUtf8& id, int result);

    void changePokerDialogId(const tvl::base::CStringUtf8& oldId, const tvl::base::CStringUtf8& newId);
    // Sorts by the stacking of the dialogs' top-level native windows; dialogs
    // without one go last.
    static void sortByWindowOrder(std::vector<IPokerDialog*>& dialogs);

    const std::map<tvl::base::CStringUtf8, IPokerDialog*>& pokerDialogs() const { return m_pokerDialogs; }

protected:
    std::map<tvl::base::CStringUtf8, IPokerDialog*> m_pokerDialogs;
};

tvl::base::CStringUtf8 toDecimalString(std::uint32_t value);
tvl::base::CStringUtf8 toDecimalStringWithP(std::uint32_t value);

class CBannerContainer {
public:
    CBannerContainer();
    virtual ~CBannerContainer();
    CBannerContainer(const CBannerContainer&) = delete;
    CBannerContainer& operator=(const CBannerContainer&) = delete;

    virtual void loadWebViewControl(scl::IForm* form, std::uint32_t controlId, const tvl::base::CStringUtf8& nodePath,
                                    scl::IBanner* banner);
    virtual void createFirstBanner(scl::IForm* form, std::uint32_t controlId, const tvl::base::CStringUtf8& nodePath);
    virtual void createSecondBanner(scl::IForm* form, std::uint32_t controlId,
                                    const tvl::base::CStringUtf8& nodePath);
    void releaseBanners();

    scl::IBanner* firstBanner() const { return m_firstBanner; }
    scl::IBanner* secondBanner() const { return m_secondBanner; }

private:
    void createBanner(scl::IBanner*& slot, scl::IForm* form, std::uint32_t controlId,
                      const tvl::base::CStringUtf8& nodePath);

    scl::IBanner* m_firstBanner = nullptr;
    scl::IBanner* m_secondBanner = nullptr;
};

}  // namespace gui
}  // namespace Poker
