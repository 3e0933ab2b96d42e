#pragma once

// The base of every form that shows one web page of the operator: the web
// view (banner) laid out from the form's node, the page-script templates of
// the skin, and the commands that pass between the page and the client.
//
// Pages reach the client only through the web view's "poker" commands,
// which the toolkit's web host hands on only while the page shown is a
// trusted one (https pages of the room's trusted hosts; the windows such a
// page opens included). Arguments the client gives page functions are
// script literals (JSON), never quote-wrapped text, so that no text of a
// file, a message or the page itself can change the script that runs. An
// upload is read with a hard size cap. GUI thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/ui/ibanner.h"
#include "scl/ui/ibutton.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace forms {

class IBanneredFormBase : public scl::IBannerEvents {
public:
    // Control id of the banner.
    static const std::uint32_t kBannerCtrlId = 13501;

    IBanneredFormBase(const tvl::base::CStringUtf8& formNodeName, const tvl::base::CStringUtf8& widgetType,
                      scl::IBanner* banner);
    virtual ~IBanneredFormBase();

    // --- the page's commands -------------------------------------------------------------
    void bannerCloseRequested(scl::IBanner* banner) override = 0;
    bool webViewCustomCommandIssued(scl::IBanner* banner, const tvl::base::CStringUtf8& command) override;
    void webViewContextMenuRequested(scl::IBanner*, const scl::CPoint&) override {}

    // --- the banner ------------------------------------------------------------------------
    // The control id of the banner's window (laid out first when it has none).
    virtual void setBannerCtrlId(int id);
    // The page's URL parameters; a banner with a window loads its page again.
    virtual void setBannerParams(const std::vector<std::pair<tvl::base::CStringUtf8, tvl::base::CStringUtf8>>& params);
    // False while the banner has no window, else whether its page has loaded.
    virtual bool isBannerLoaded();
    // Shows an HTML text (the banner laid out first when it has no window).
    virtual void loadBannerHtml(const tvl::base::CStringUtf8& html, const tvl::base::CStringUtf8& baseUrl);
    // Switches the banner to its still picture and back (only with a window).
    virtual void setBannerFlag(bool on);
    // The skin's banner is loaded only while this answers true.
    virtual bool isBannerEnabled() { return true; }

    // The web-view dialog of a node: over Qt Quick when the node's
    // "windowType" says so, else over widgets. The caller owns the form.
    static IBanneredFormBase* createBanneredDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                                   const tvl::base::CStringUtf8& formNodeName,
                                                   const tvl::base::CStringUtf8& url, scl::IBannerEvents* bannerEvents,
                                                   const tvl::base::CStringUtf8& widgetType,
                                                   gui::CPokerDialogsHolder* owner);
    // The web-view panel of a back end (0 widgets, 1 Qt Quick; null for any
    // other). The caller owns the form.
    static IBanneredFormBase* createBanneredPanel(int backEnd, cdm::CClientDataModel* dataModel,
                                                  cc::CNotificationPump* pump,
                                                  const tvl::base::CStringUtf8& formNodeName, bool closeOnRequest,
                                                  gui::CPokerDialogsHolder* owner, const tvl::base::CStringUtf8& url,
                                                  scl::IBannerEvents* bannerEvents,
                                                  const tvl::base::CStringUtf8& widgetType);

    // --- the client's calls into the page -------------------------------------------
    tvl::base::CStringUtf8 callBannerScript(const tvl::base::CStringUtf8& scriptId,
                                            const std::vector<tvl::base::CStringUtf8>& args);
    // %1 ... %7 of the template become the arguments as script literals.
    tvl::base::CStringUtf8 runBannerScript(const tvl::base::CStringUtf8& scriptTemplate,
                                           const std::vector<tvl::base::CStringUtf8>& args, bool flag);
    // The script a template gives with these arguments (empty with 8 or more).
    static tvl::base::CStringUtf8 buildScript(const tvl::base::CStringUtf8& scriptTemplate,
                                              const std::vector<tvl::base::CStringUtf8>& args);

    // --- uploads ----------------------------------------------------------------------
    // The player chooses the file in the forms' file dialogs, which read at
    // most `maxSize` bytes (the client's cap when 0).
    void sendFileToBanner(const tvl::base::CStringUtf8& id, const tvl::base::CStringUtf8& kind,
                          const tvl::base::CStringUtf8& filter, std::uint64_t maxSize);
    void sendImageToBanner(const tvl::base::CStringUtf8& id);

    // --- state ---------------------------------------------------------------------------
    scl::IBanner* banner() const { return m_banner.get(); }
    const std::map<tvl::base::CStringUtf8, tvl::base::CStringUtf8>& bannerScripts() const { return m_bannerScripts; }
    const tvl::base::CStringUtf8& widgetType() const { return m_widgetType; }
    // The skin path of a form: popup pages get one of their own per URL, the
    // node name followed by "/" and the decimal CRC-32 of the URL's bytes.
    static tvl::base::CStringUtf8 formNodePathFor(const tvl::base::CStringUtf8& formNodeName,
                                                  const tvl::base::CStringUtf8& url);
    // The page URL with the query items "widgetType", "webApiUrl" (when that
    // address is known) and "currencyForShow" (the ISO code of the selected
    // money type's currency; an empty one only when no type is selected).
    static tvl::base::CStringUtf8 completeBannerUrl(const tvl::base::CStringUtf8& url,
                                                    const tvl::base::CStringUtf8& widgetType,
                                                    const tvl::base::CStringUtf8& webApiUrl, char selectedMoneyType,
                                                    const tvl::base::CStringUtf8& currencyIsoCode);
    // The widget type named in the configured URL's query, when there is one.
    void takeWidgetTypeFromUrl();
    // The script that tells the page the player id (0 when logged out).
    static tvl::base::CStringUtf8 playerIdScript(std::uint32_t playerId);
    // Reads the page scripts of the form node's "scripts" child.
    void loadBannerScripts(const gui::CResLoader& loader, const tvl::base::CStringUtf8& formNode);
    // (Re)loads the page of a banner that has its window: the application
    // manager builds the page URL from the configured one with the stored
    // parameters; without a manager the current URL is loaded as it is.
    void reloadBanner();

    bool m_closeBannerOnLogout = false;
    scl::IBannerEvents* m_bannerEvents = nullptr;

protected:
    // What the form gives: its deferred calls, its error boxes and texts.
    virtual void deferBannerCall(const std::function<void()>& call) = 0;
    virtual void showBannerError(const tvl::base::CStringUtf8& textKey) = 0;
    virtual tvl::base::CStringUtf8 bannerText(const tvl::base::CStringUtf8& key) const = 0;
    virtual void ensureBannerWindow() {}
    // The window the file dialogs open over (none: no parent).
    virtual scl::IWindow* bannerFormWindow() { return nullptr; }

    tvl::base::CStringUtf8 m_formNodeName;
    tvl::base::CStringUtf8 m_widgetType;
    std::unique_ptr<scl::IBanner> m_banner;
    std::map<tvl::base::CStringUtf8, tvl::base::CStringUtf8> m_bannerScripts;
};

// The dialog operations of a web-view form over one of the four bases.
template <class B>
class CBanneredFormBaseImpl : public B, public IBanneredFormBase {
public:
    CBanneredFormBaseImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                          gui::CPokerDialogsHolder* owner, const tvl::base::CStringUtf8& formNodeName,
                          const tvl::base::CStringUtf8& widgetType);
    ~CBanneredFormBaseImpl() override;

    tvl::base::CStringUtf8 getFormNodeName() const override { return m_formNodeName; }
    tvl::base::CStringUtf8 getFormNodePath() const override {
        return formNodePathFor(getFormNodeName(), m_banner->m_url);
    }
    void LoadSkin() override;
    // The layout, then the size of the banner for a form whose skin gives none;
    // an error closes the form with it shown.
    void InitDialog() override;
    // A form without a background image of its own takes its banner's size.
    void LoadFormSize() override;
    void LoadBackground() override;
    int getBackgroundWidth() override;
    int getBackgroundHeight() override;
    // The events receiver hears of the closing first.
    void formClosing(int result) override;
    // The banner's window goes before the form's.
    void destroy() override;
    // The page is reloaded when the data model is ready and told the player
    // id when the authorization changes.
    void onNotification(const cdm::CNotification* notification) override;
    // Lays the banner out from "banner", reads the scripts and loads the page;
    // an error is shown and leaves the form without its page.
    virtual void loadBanner();
    // The caption and logo, then the close button that a "btn-close" node
    // asks for unless the skin gives the form a close button of its own.
    void LoadCommonControls() override;

    // Control id of the generated close button, also the dialog's result.
    static const int kCloseButtonCtrlId = 67;
    scl::IButton* closeButton() const { return m_closeButton.get(); }

protected:
    void deferBannerCall(const std::function<void()>& call) override { this->invokeLater(call, true); }
    void showBannerError(const tvl::base::CStringUtf8& textKey) override;
    tvl::base::CStringUtf8 bannerText(const tvl::base::CStringUtf8& key) const override { return this->getText(key); }
    void ensureBannerWindow() override;
    scl::IWindow* bannerFormWindow() override { return this; }

private:
    // Closes the form with the button's id when the generated button is clicked.
    class CCloseButtonEvents final : public scl::IButtonEvents {
    public:
        explicit CCloseButtonEvents(CBanneredFormBaseImpl* form) : m_form(form) {}
        void buttonClicked(scl::IButton* button) override;

    private:
        CBanneredFormBaseImpl* m_form;
    };

    void configureBanner();
    void dropCloseButton();
    // Keeps the generated button only when no other button with id 7 or 0 exists.
    void checkCloseButton();

    std::unique_ptr<CCloseButtonEvents> m_buttonEventsProcessor;
    std::unique_ptr<scl::IButton> m_closeButton;
};

template <class B>
class CBanneredDialogImpl : public CBanneredFormBaseImpl<B> {
public:
    using CBanneredFormBaseImpl<B>::CBanneredFormBaseImpl;
    void bannerCloseRequested(scl::IBanner* banner) override;
    // A dialog-kind or modal web-view dialog announces its showing and hiding.
    void show(bool visible) override;
    void formClosing(int result) override;

private:
    bool announcesShowHide() const;
};

template <class B>
class CBanneredPanelImpl : public CBanneredFormBaseImpl<B> {
public:
    CBanneredPanelImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, gui::CPokerDialogsHolder* owner,
                       const tvl::base::CStringUtf8& formNodeName, const tvl::base::CStringUtf8& widgetType,
                       bool closeOnRequest = true)
        : CBanneredFormBaseImpl<B>(dataModel, pump, owner, formNodeName, widgetType),
          m_closeOnRequest(closeOnRequest) {}
    void bannerCloseRequested(scl::IBanner* banner) override;
    bool isCloseOnRequest() const { return m_closeOnRequest; }
    void setCloseOnRequest(bool on) { m_closeOnRequest = on; }

private:
    bool m_closeOnRequest;
};

class CWidgetBanneredDialog : public CBanneredDialogImpl<gui::CWidgetPokerDialog> {
public:
    using CBanneredDialogImpl<gui::CWidgetPokerDialog>::CBanneredDialogImpl;
};

class CWidgetBanneredPanel : public CBanneredPanelImpl<gui::CWidgetPokerPanel> {
public:
    using CBanneredPanelImpl<gui::CWidgetPokerPanel>::CBanneredPanelImpl;
};

extern template class CBanneredFormBaseImpl<gui::CWidgetPokerDialog>;
extern template class CBanneredFormBaseImpl<gui::CQuickPokerDialog>;
extern template class CBanneredFormBaseImpl<gui::CWidgetPokerPanel>;
extern template class CBanneredFormBaseImpl<gui::CQuickPokerPanel>;
extern template class CBanneredDialogImpl<gui::CWidgetPokerDialog>;
extern template class CBanneredDialogImpl<gui::CQuickPokerDialog>;
extern template class CBanneredPanelImpl<gui::CWidgetPokerPanel>;
extern template class CBanneredPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
