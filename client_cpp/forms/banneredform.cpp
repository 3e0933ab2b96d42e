#include "forms/banneredform.h"

#include <memory>

#include <QtCore/QFileInfo>
#include <QtCore/QUrlQuery>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/WebServicesRequestor.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "gui/base/guiresloader.h"
#include "gui/guifiledialogs.h"
#include "scl/base/sclimage.h"
#include "scl/private/platforms/linux/sclwebhost.h"
#include "scl/ui/iform.h"
#include "tvl/Core/Crc32.h"
#include "tvl/Xml/Xml.h"
#include "common/config/QtHelpers.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace detail_bannered {

QString toQ(const CStringUtf8& text) { return Poker::common::toQString(text); }

CStringUtf8 fromQ(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return CStringUtf8(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())).c_str());
}

const std::size_t kMaxScriptArgs = 7;

}  // namespace detail_bannered

IBanneredFormBase::IBanneredFormBase(const CStringUtf8& formNodeName, const CStringUtf8& widgetType,
                                     scl::IBanner* banner)
    : m_formNodeName(formNodeName), m_widgetType(widgetType), m_banner(banner) {}

IBanneredFormBase::~IBanneredFormBase() = default;

bool IBanneredFormBase::webViewCustomCommandIssued(scl::IBanner* banner, const CStringUtf8& command) {
    if (banner == nullptr || banner != m_banner.get()) return false;
    if (command == "on-close") {
        bannerCloseRequested(banner);
        return true;
    }
    if (!command.startsWith(CStringUtf8("select-file"))) return false;
    const QString text = detail_bannered::toQ(command);
    const int question = text.indexOf(QLatin1Char('?'));
    const QUrlQuery query(question < 0 ? QString() : text.mid(question + 1));
    const CStringUtf8 id = detail_bannered::fromQ(query.queryItemValue("id", QUrl::FullyDecoded));
    const QString formats = query.queryItemValue("acceptFormats", QUrl::FullyDecoded);
    if (formats.isEmpty()) {
        deferBannerCall([this, id] { sendImageToBanner(id); });
    } else if (formats.contains(QLatin1String("video"))) {
        QString filter = formats;
        filter.replace(QLatin1String("video/"), QLatin1String("*."));
        filter.replace(QLatin1Char(','), QLatin1Char(';'));
        bool ok = false;
        const qulonglong limit = query.queryItemValue("maxSize", QUrl::FullyDecoded).toULongLong(&ok, 10);
        const std::uint64_t maxSize = ok ? limit : 0;
        const CStringUtf8 filterText = detail_bannered::fromQ(filter);
        deferBannerCall([this, id, filterText, maxSize] {
            sendFileToBanner(id, CStringUtf8("video"), filterText, maxSize);
        });
    } else if (formats.contains(QLatin1String("image"))) {
        deferBannerCall([this, id] { sendImageToBanner(id); });
    }
    return false;
}

CStringUtf8 IBanneredFormBase::buildScript(const CStringUtf8& scriptTemplate, const std::vector<CStringUtf8>& args) {
    if (args.empty()) return scriptTemplate;
    if (args.size() > detail_bannered::kMaxScriptArgs) return CStringUtf8();
    // Every argument is a script literal: quotes, backslashes or line ends
    // in a file name, a message or the page's own id stay text.
    std::vector<CStringUtf8> literals;
    literals.reserve(args.size());
    for (const CStringUtf8& arg : args) literals.push_back(scl::QtWebHost::scriptString(arg));
    std::string script;
    const std::string text(scriptTemplate.c_str(), scriptTemplate.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            script += text[i];
            continue;
        }
        if (++i == text.size()) break;  // a trailing "%" is dropped
        const char next = text[i];
        if (next >= '1' && next <= '9') {
            const std::size_t index = static_cast<std::size_t>(next - '1');
            if (index < literals.size()) script.append(literals[index].c_str(), literals[index].size());
            continue;
        }
        script += next;  // "%%" gives "%", "%x" gives "x"
    }
    return CStringUtf8(script.c_str());
}

CStringUtf8 IBanneredFormBase::runBannerScript(const CStringUtf8& scriptTemplate, const std::vector<CStringUtf8>& args,
                                               bool flag) {
    if (args.size() > detail_bannered::kMaxScriptArgs) return bannerText(CStringUtf8("error-message.operation-failed"));
    const CStringUtf8 script = buildScript(scriptTemplate, args);
    ensureBannerWindow();
    return m_banner->runJavaScript(script, flag);
}

CStringUtf8 IBanneredFormBase::callBannerScript(const CStringUtf8& scriptId, const std::vector<CStringUtf8>& args) {
    auto it = m_bannerScripts.find(scriptId);
    if (it == m_bannerScripts.end()) return CStringUtf8();
    return runBannerScript(it->second, args, false);
}

void IBanneredFormBase::setBannerCtrlId(int id) {
    ensureBannerWindow();
    scl::IWindow* window = scl::WIN(m_banner.get());
    if (window->isWindow()) window->setCtrlId(id);
}

void IBanneredFormBase::setBannerParams(const std::vector<std::pair<CStringUtf8, CStringUtf8>>& params) {
    if (&params != &m_banner->m_params) m_banner->m_params = params;
    reloadBanner();
}

void IBanneredFormBase::reloadBanner() {
    if (!scl::WIN(m_banner.get())->isWindow()) return;
    if (auto* manager = dynamic_cast<cc::CAppManager*>(cc::g_appManager)) {
        manager->loadBanner(m_banner.get());
        return;
    }
    if (!m_banner->m_url.empty()) m_banner->loadUrl(m_banner->m_url);
}

bool IBanneredFormBase::isBannerLoaded() {
    return scl::WIN(m_banner.get())->isWindow() && m_banner->isPageLoaded();
}

void IBanneredFormBase::loadBannerHtml(const CStringUtf8& html, const CStringUtf8& baseUrl) {
    ensureBannerWindow();
    m_banner->loadHtml(html, baseUrl);
}

void IBanneredFormBase::setBannerFlag(bool on) {
    if (scl::WIN(m_banner.get())->isWindow()) m_banner->setSnapshotMode(on);
}

IBanneredFormBase* IBanneredFormBase::createBanneredDialog(cdm::CClientDataModel* dataModel,
                                                           cc::CNotificationPump* pump, const CStringUtf8& formNodeName,
                                                           const CStringUtf8& url, scl::IBannerEvents* bannerEvents,
                                                           const CStringUtf8& widgetType,
                                                           gui::CPokerDialogsHolder* owner) {
    auto* widget = new CWidgetBanneredDialog(dataModel, pump, owner, formNodeName, widgetType);
    IBanneredFormBase* form = widget;
    if (gui::isQuickWindowType(widget->getResLoader(), widget->getFormNodeName(), false)) {
        delete widget;
        form = new CBanneredDialogImpl<gui::CQuickPokerDialog>(dataModel, pump, owner, formNodeName, widgetType);
    }
    form->m_banner->m_url = url;
    form->m_banner->m_sourceUrl = url;
    form->m_bannerEvents = bannerEvents;
    return form;
}

IBanneredFormBase* IBanneredFormBase::createBanneredPanel(int backEnd, cdm::CClientDataModel* dataModel,
                                                          cc::CNotificationPump* pump, const CStringUtf8& formNodeName,
                                                          bool closeOnRequest, gui::CPokerDialogsHolder* owner,
                                                          const CStringUtf8& url, scl::IBannerEvents* bannerEvents,
                                                          const CStringUtf8& widgetType) {
    IBanneredFormBase* form = nullptr;
    if (backEnd == 0)
        form = new CWidgetBanneredPanel(dataModel, pump, owner, formNodeName, widgetType, closeOnRequest);
    else if (backEnd == 1)
        form = new CBanneredPanelImpl<gui::CQuickPokerPanel>(dataModel, pump, owner, formNodeName, widgetType,
                                                             closeOnRequest);
    if (form == nullptr) return nullptr;
    form->m_banner->m_url = url;
    form->m_banner->m_sourceUrl = url;
    form->m_bannerEvents = bannerEvents;
    return form;
}

void IBanneredFormBase::sendFileToBanner(const CStringUtf8& id, const CStringUtf8& kind, const CStringUtf8& filter,
                                         std::uint64_t maxSize) {
    CStringUtf8 path;
    std::uint64_t size = 0;
    CStringUtf8 base64;
    if (!gui::chooseMediaFile(bannerFormWindow(), bannerText(CStringUtf8("dlg.mngr.file-dialog.caption")), filter,
                              bannerText(CStringUtf8("dlg.verification.file-dialog.all-files-filter")), kind, path,
                              maxSize, nullptr, size, &base64)) {
        const std::uint64_t cap = maxSize != 0 ? maxSize : gui::kUploadClientCap;
        showBannerError(CStringUtf8(size > cap ? "dlg.mngr.file-err.file-very-big" : "dlg.mngr.file-err.no-file-selected"));
        return;
    }
    if (base64.empty()) {
        callBannerScript(CStringUtf8("errorSendFile"), {id, bannerText(CStringUtf8("dlg.mng.file-err.wrong-file"))});
        return;
    }
    const CStringUtf8 suffix = detail_bannered::fromQ(QFileInfo(detail_bannered::toQ(path)).suffix().toLower());
    const CStringUtf8 dataUrl = CStringUtf8("data:") + kind + "/" + suffix + ";base64," + base64;
    callBannerScript(CStringUtf8("sendFile"), {id, kind + "." + suffix, dataUrl});
}

void IBanneredFormBase::sendImageToBanner(const CStringUtf8& id) {
    // The picture a previous upload left under the temporary name is not
    // to be served from the caches.
    scl::CImage::removeFromCaches(cc::getAppDataFolder() + "tmp-image.jpeg");
    scl::CImage image;
    if (!gui::chooseImageFile(bannerFormWindow(), bannerText(CStringUtf8("dlg.mngr.file-dialog.caption")),
                              bannerText(CStringUtf8("dlg.avatar-mngr.file-dialog.image-files-filter")),
                              bannerText(CStringUtf8("dlg.avatar-mngr.file-dialog.all-files-filter")), image)) {
        showBannerError(CStringUtf8("dlg.avatar-mngr.err.wrong-image"));
        return;
    }
    if (image.isNull()) {
        callBannerScript(CStringUtf8("errorSendImage"),
                         {id, bannerText(CStringUtf8("dlg.avatar-mngr.err.no-image-selected"))});
        return;
    }
    char* bytes = nullptr;
    const std::size_t length = image.saveToMemory(&bytes, false);
    const std::unique_ptr<char[]> owned(bytes);
    if (bytes == nullptr || length == 0) {
        showBannerError(CStringUtf8("dlg.avatar-mngr.err.wrong-image"));
        return;
    }
    const CStringUtf8 dataUrl = gui::makeDataUrl(CStringUtf8("image/jpeg"), QByteArray(bytes, static_cast<int>(length)));
    callBannerScript(CStringUtf8("sendImage"), {id, CStringUtf8("image.jpg"), dataUrl});
}

CStringUtf8 IBanneredFormBase::formNodePathFor(const CStringUtf8& formNodeName, const CStringUtf8& url) {
    if (url.empty()) return formNodeName;
    if (!formNodeName.startsWith(CStringUtf8("/popup_banner_window")) &&
        !formNodeName.startsWith(CStringUtf8("/popup_banner_dialog")))
        return formNodeName;
    const std::uint32_t crc = ~tvl::base::crc32Update(0xFFFFFFFFu, url.c_str(), url.size());
    return formNodeName + "/" + CStringUtf8::fromUInt32(crc, 10);
}

CStringUtf8 IBanneredFormBase::completeBannerUrl(const CStringUtf8& url, const CStringUtf8& widgetType,
                                                 const CStringUtf8& webApiUrl, char selectedMoneyType,
                                                 const CStringUtf8& currencyIsoCode) {
    CStringUtf8 result = cc::addUrlParameter(url, CStringUtf8("widgetType"), widgetType);
    if (!webApiUrl.empty()) result = cc::addUrlParameter(result, CStringUtf8("webApiUrl"), webApiUrl);
    if (selectedMoneyType == '_' || !currencyIsoCode.empty())
        result = cc::addUrlParameter(result, CStringUtf8("currencyForShow"), currencyIsoCode);
    return result;
}

void IBanneredFormBase::takeWidgetTypeFromUrl() {
    const QString url = detail_bannered::toQ(m_banner->m_url);
    const int question = url.indexOf(QLatin1Char('?'));
    if (question < 0) return;
    const QUrlQuery query(url.mid(question + 1));
    if (!query.hasQueryItem("widgetType")) return;
    const CStringUtf8 type = detail_bannered::fromQ(query.queryItemValue("widgetType", QUrl::FullyDecoded));
    if (type != m_widgetType) m_widgetType = type;
}

CStringUtf8 IBanneredFormBase::playerIdScript(std::uint32_t playerId) {
    // The id is the client's own number: written in decimal, no page text.
    return tvl::base::formatArg(CStringUtf8("pokerWidgets.send('change-player-id', {playerId: %1});"),
                                CStringUtf8::fromUInt32(playerId, 10));
}

void IBanneredFormBase::loadBannerScripts(const gui::CResLoader& loader, const CStringUtf8& formNode) {
    m_bannerScripts.clear();
    const tvl::base::xml::CXmlElem node = loader.getNode(formNode);
    if (node.isNull()) return;
    const TiXmlElement* scripts = node->FirstChildElement("scripts");
    if (scripts == nullptr) return;
    for (const TiXmlElement* script = scripts->FirstChildElement("script"); script != nullptr;
         script = script->NextSiblingElement("script")) {
        const char* id = script->Attribute("id");
        if (id == nullptr) continue;
        const char* text = script->GetText();
        const CStringUtf8 body = CStringUtf8(text != nullptr ? text : "").trimmed();
        if (!body.empty()) m_bannerScripts[CStringUtf8(id)] = body;
    }
}

// --- the form templates ---------------------------------------------------------------------

template <class B>
CBanneredFormBaseImpl<B>::CBanneredFormBaseImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                                gui::CPokerDialogsHolder* owner, const CStringUtf8& formNodeName,
                                                const CStringUtf8& widgetType)
    : B(dataModel, pump, owner, true),
      IBanneredFormBase(formNodeName, widgetType,
                        scl::IBanner::createInstance(B::backEnd() == scl::WindowingSubsystem::wsQuick ? 1 : 0)) {
    m_banner->m_events = this;
}

template <class B>
CBanneredFormBaseImpl<B>::~CBanneredFormBaseImpl() {
    // The banner's window and the close button go before the form's window
    // that holds them.
    dropCloseButton();
    m_banner.reset();
}

template <class B>
void CBanneredFormBaseImpl<B>::dropCloseButton() {
    m_closeButton.reset();
    m_buttonEventsProcessor.reset();
}

template <class B>
void CBanneredFormBaseImpl<B>::LoadCommonControls() {
    dropCloseButton();
    B::LoadCommonControls();
    if (this->isLivePanel()) return;
    gui::CResLoader& loader = this->getResLoader();
    const CStringUtf8 path = this->getFormNodeName() + "/btn-close";
    if (!loader.hasNode(path)) return;
    if (this->getChildWindowById(7) != nullptr || this->getChildWindowById(0) != nullptr) return;
    m_buttonEventsProcessor = std::make_unique<CCloseButtonEvents>(this);
    m_closeButton.reset(scl::IButton::createInstance(B::backEnd(), m_buttonEventsProcessor.get(), false, false));
    loader.loadButton(this, kCloseButtonCtrlId, path, 0, CStringUtf8(), m_closeButton.get(),
                      this->getText(CStringUtf8("common-string.button.close")));
    // The skin's own controls exist only once the whole skin is loaded.
    this->invokeLater([this] { checkCloseButton(); }, true);
}

template <class B>
void CBanneredFormBaseImpl<B>::checkCloseButton() {
    if (!m_closeButton) return;
    scl::IWindow* generated = scl::WIN(m_closeButton.get());
    for (scl::IWindow* child : this->childWindows()) {
        if (child == generated || dynamic_cast<scl::IButton*>(child) == nullptr) continue;
        const int id = child->getCtrlId();
        if (id == 7 || id == 0) {
            dropCloseButton();
            return;
        }
    }
    generated->show(true);
    generated->raise();
}

template <class B>
void CBanneredFormBaseImpl<B>::CCloseButtonEvents::buttonClicked(scl::IButton* button) {
    if (m_form->isLivePanel()) return;
    m_form->closeDialog(scl::WIN(button)->getCtrlId());
}

template <class B>
void CBanneredFormBaseImpl<B>::LoadSkin() {
    B::LoadSkin();
    if (isBannerEnabled()) loadBanner();
}

namespace detail_bannered {

// Whether the form node gives the form a size of its own: a background
// image, a design size, or a position with both sides.
bool hasOwnSize(const tvl::base::xml::CXmlElem& node) {
    if (node.isNull()) throw tvl::base::xml::EXmlNullNode();
    if (node.hasChild("img") || node.hasChild("original-size")) return true;
    const TiXmlElement* pos = node->FirstChildElement("pos");
    return pos != nullptr && pos->Attribute("w") != nullptr && pos->Attribute("h") != nullptr;
}

bool hasImage(const tvl::base::xml::CXmlElem& node) {
    if (node.isNull()) throw tvl::base::xml::EXmlNullNode();
    return node.hasChild("img");
}

}  // namespace detail_bannered

template <class B>
void CBanneredFormBaseImpl<B>::InitDialog() {
    try {
        B::InitDialog();
        if (this->isLivePanel()) this->doDataExchange(false);
        LoadFormSize();
    } catch (const std::exception& e) {
        this->HandleInitError(this->getText(CStringUtf8(e.what())), true, false);
    }
}

template <class B>
void CBanneredFormBaseImpl<B>::LoadFormSize() {
    if (detail_bannered::hasOwnSize(this->getResLoader().getNode(this->getFormNodeName()))) {
        B::LoadFormSize();
        return;
    }
    scl::IWindow* banner = scl::WIN(m_banner.get());
    if (!banner->isWindow()) return;
    const scl::CPosition frame = banner->getFramePosition();
    this->m_minimumSize = scl::CSize(frame.width, frame.height);
    this->gui::IPokerDialog::m_originalSize = scl::CSize(frame.width, frame.height);
}

template <class B>
void CBanneredFormBaseImpl<B>::LoadBackground() {
    if (detail_bannered::hasImage(this->getResLoader().getNode(this->getFormNodeName()))) {
        B::LoadBackground();
        return;
    }
    if (!scl::WIN(m_banner.get())->isWindow()) return;
    this->applyManualResize(this->m_manualResize);
    this->resizeToBackground();
    if (this->hasBackgroundStatic()) {
        scl::IWindow* background = scl::WIN(this->backgroundStatic());
        if (background->isWindow()) background->lower();
    }
}

template <class B>
int CBanneredFormBaseImpl<B>::getBackgroundWidth() {
    if (this->hasBackgroundStatic() && !this->backgroundStatic()->m_images.isEmpty()) return B::getBackgroundWidth();
    scl::IWindow* banner = scl::WIN(m_banner.get());
    return this->getExtraWidth() + (banner->isWindow() ? banner->getFramePosition().width : 0);
}

template <class B>
int CBanneredFormBaseImpl<B>::getBackgroundHeight() {
    if (this->hasBackgroundStatic() && !this->backgroundStatic()->m_images.isEmpty()) return B::getBackgroundHeight();
    scl::IWindow* banner = scl::WIN(m_banner.get());
    return this->getExtraHeight() + (banner->isWindow() ? banner->getFramePosition().height : 0);
}

template <class B>
void CBanneredFormBaseImpl<B>::formClosing(int result) {
    if (m_bannerEvents != nullptr) m_bannerEvents->bannerCloseRequested(m_banner.get());
    B::formClosing(result);
}

template <class B>
void CBanneredFormBaseImpl<B>::destroy() {
    m_banner->m_events = nullptr;
    scl::IWindow* banner = scl::WIN(m_banner.get());
    if (banner->isWindow()) banner->destroy();
    B::destroy();
}

template <class B>
void CBanneredFormBaseImpl<B>::loadBanner() {
    gui::CResLoader& loader = this->getResLoader();
    // Laid out at the form's size when no layout is being scaled already.
    const bool setUp = !loader.isScalingNeeded();
    if (setUp) this->setScalingSizesFor(nullptr);
    try {
        configureBanner();
    } catch (const std::exception& e) {
        if (this->isWindow())
            this->showErrorMessageAsync(this->getText(CStringUtf8(e.what())), CStringUtf8("tarvoline"),
                                        scl::IForm::noCompletion);
        scl::IWindow* banner = scl::WIN(m_banner.get());
        if (banner->isWindow()) banner->destroy();
    }
    if (setUp) this->applyScalingFor(nullptr);
}

template <class B>
void CBanneredFormBaseImpl<B>::configureBanner() {
    gui::CResLoader& loader = this->getResLoader();
    const CStringUtf8 path = m_formNodeName + "/banner";
    const CStringUtf8 before = m_banner->m_url;
    if (loader.hasNode(path)) loader.loadWebView(this, kBannerCtrlId, path, 0, m_banner.get());
    // The configured URL: the skin's when the skin gives one, else the one
    // the form was made with. The current URL is built from it on every
    // load, so it never carries the items of an earlier build.
    if (m_banner->m_url != before || m_banner->m_sourceUrl.empty()) m_banner->m_sourceUrl = m_banner->m_url;
    m_banner->m_url = m_banner->m_sourceUrl;
    takeWidgetTypeFromUrl();
    cdm::CClientDataModel* model = this->dataModelPtr();
    if (model != nullptr && !m_widgetType.empty() && !(m_banner->m_url.empty() && m_banner->m_urlOptionsKey.empty())) {
        const char moneyType = model->getSelectedMoneyType();
        const CStringUtf8 iso = model->currencies().getCurrencyInfoByMoneyType(moneyType).isoCode;
        m_banner->m_url = completeBannerUrl(m_banner->m_url, m_widgetType,
                                            model->miniConfig().getEndpointUrl(CStringUtf8("webApiUrl"), false),
                                            moneyType, iso);
        m_banner->m_sourceUrl = m_banner->m_url;
    }
    const CStringUtf8 title = loader.getAttribute(m_formNodeName, CStringUtf8("title"));
    if (!title.empty() && !this->isLivePanel()) this->setText(this->getText(title));
    // Now that the banner has its window, a form without a background image
    // takes the banner's size.
    if (!detail_bannered::hasImage(loader.getNode(m_formNodeName))) LoadBackground();
    loadBannerScripts(loader, m_formNodeName);
    m_banner->m_events = m_bannerEvents != nullptr ? m_bannerEvents : this;
    reloadBanner();
}

template <class B>
void CBanneredFormBaseImpl<B>::onNotification(const cdm::CNotification* notification) {
    if (!this->isWindow()) return;
    const bool bannerWindow = scl::WIN(m_banner.get())->isWindow();
    if (notification->getKind() == cdm::ntAuthorizationStateUpdated && bannerWindow) {
        cdm::CClientDataModel* model = this->dataModelPtr();
        const bool in = model != nullptr && model->credentials().isAuthorised();
        if (m_closeBannerOnLogout && !in) {
            scl::WIN(m_banner.get())->destroy();
        } else {
            m_banner->runJavaScript(playerIdScript(in ? model->playerData().getPlayerId() : 0), false);
        }
    } else if (notification->getKind() == cdm::ntReady && bannerWindow) {
        reloadBanner();
    }
    if (this->isWindow()) B::onNotification(notification);
}

template <class B>
void CBanneredFormBaseImpl<B>::ensureBannerWindow() {
    if (!scl::WIN(m_banner.get())->isWindow()) loadBanner();
}

template <class B>
void CBanneredFormBaseImpl<B>::showBannerError(const CStringUtf8& textKey) {
    if (!this->isWindow()) return;
    this->showErrorMessageAsync(this->getText(textKey), this->getText(CStringUtf8("dlg.messagebox-caption.error")),
                                scl::IForm::noCompletion);
}

template <class B>
void CBanneredDialogImpl<B>::bannerCloseRequested(scl::IBanner* banner) {
    if (banner != this->m_banner.get() || this->isLivePanel()) return;
    this->closeDialog(0);
}

template <class B>
bool CBanneredDialogImpl<B>::announcesShowHide() const {
    return this->isDialogKind() || (this->isWindow() && this->isModal());
}

template <class B>
void CBanneredDialogImpl<B>::show(bool visible) {
    CBanneredFormBaseImpl<B>::show(visible);
    if (visible && announcesShowHide()) this->PostWillShowHide(true);
}

template <class B>
void CBanneredDialogImpl<B>::formClosing(int result) {
    const bool announce = announcesShowHide();
    CBanneredFormBaseImpl<B>::formClosing(result);
    if (announce) this->PostWillShowHide(false);
}

template <class B>
void CBanneredPanelImpl<B>::bannerCloseRequested(scl::IBanner* banner) {
    if (banner == this->m_banner.get() && m_closeOnRequest) this->closePanel(0);
}

template class CBanneredFormBaseImpl<gui::CWidgetPokerDialog>;
template class CBanneredFormBaseImpl<gui::CQuickPokerDialog>;
template class CBanneredFormBaseImpl<gui::CWidgetPokerPanel>;
template class CBanneredFormBaseImpl<gui::CQuickPokerPanel>;
template class CBanneredDialogImpl<gui::CWidgetPokerDialog>;
template class CBanneredDialogImpl<gui::CQuickPokerDialog>;
template class CBanneredPanelImpl<gui::CWidgetPokerPanel>;
template class CBanneredPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
