#include "utils/CanChangeNickDataProcessor.h"

#include <cmath>
#include <string>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/NotificationSink.h"
#include "common/config/MiniConfig.h"
#include "gui/base/guipokerdialog.h"
#include "gui/base/guiresloader.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclposition.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/widgets/sclbutton.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace utils {

using tvl::base::CStringUtf8;

namespace {
const std::uint32_t kDefaultIntervalSeconds = 300;
}

CCanChangeNickDataProcessor::CCanChangeNickDataProcessor(gui::IPokerDialog* owner, cdm::CClientDataModel* model,
                                                         cc::CNotificationPump* pump, bool requestsEnabled)
    : m_sink(std::make_unique<cc::CNotificationSink>(model, pump, false)),
      m_requestsEnabled(requestsEnabled),
      m_owner(owner),
      m_model(model),
      m_button(std::make_unique<scl::CWidgetButton>(dynamic_cast<scl::IButtonEvents*>(owner), false, false)) {
    reloadRequestInterval();
}

CCanChangeNickDataProcessor::~CCanChangeNickDataProcessor() { stop(); }

cc::CCanChangeNickInfo& CCanChangeNickDataProcessor::sharedData() {
    static cc::CCanChangeNickInfo data;
    return data;
}

std::int32_t CCanChangeNickDataProcessor::filledLength(const cc::CCanChangeNickInfo& info, std::int32_t size) {
    const std::int32_t required = info.m_requiredPoints >= 1 ? info.m_requiredPoints : 100;
    std::int32_t remaining = info.m_remainingPoints < 0 ? 0 : info.m_remainingPoints;
    if (remaining > required) remaining = required;
    return static_cast<std::int32_t>(
        std::lround(static_cast<double>(required - remaining) * size / static_cast<double>(required)));
}

cc::CWebServicesRequestor* CCanChangeNickDataProcessor::requestor() const {
    return cc::g_appManager != nullptr ? cc::g_appManager->getWebServicesRequestor() : nullptr;
}

bool CCanChangeNickDataProcessor::loggedIn() const {
    return m_model != nullptr && m_model->credentials().isAuthorised();
}

void CCanChangeNickDataProcessor::start() {
    m_sink->attachNotifications(this);
    if (!m_requestsEnabled) return;
    if (cc::CWebServicesRequestor* web = requestor()) {
        web->addListener(this);
        m_listening = true;
    }
    if (loggedIn()) requestCanChangeNick();
}

void CCanChangeNickDataProcessor::stop() {
    if (m_listening) {
        if (cc::CWebServicesRequestor* web = requestor()) web->removeListener(this);
        m_listening = false;
    }
    if (m_requestsEnabled) m_sink->detachNotifications();
    m_timer.reset();
}

void CCanChangeNickDataProcessor::reloadRequestInterval() {
    std::uint32_t seconds = kDefaultIntervalSeconds;
    if (m_model != nullptr) {
        const CStringUtf8 value = m_model->miniConfig().getStrValue("CanChangeNickRequestInterval");
        if (!value.empty()) seconds = cc::CWebServicesDataItem::toUInt(value);
    }
    m_requestInterval = seconds * 1000;
}

void CCanChangeNickDataProcessor::requestCanChangeNick() {
    cc::CWebServicesRequestor* web = requestor();
    if (web == nullptr) return;
    const cc::CWebServicesRequestor::SendResult sent = web->sendRequest(cc::wsrtCanChangeNick);
    scl::IWindow& window = *m_button;
    if (sent.requestId == 0 && window.isWindow()) m_button->setToolTip(sent.errorText);
}

void CCanChangeNickDataProcessor::authorizationChanged() {
    if (loggedIn()) {
        if (m_requestsEnabled) requestCanChangeNick();
        return;
    }
    if (m_requestsEnabled) m_timer.reset();
    sharedData().reset();
    updateIndicator();
}

void CCanChangeNickDataProcessor::onNotification(const cdm::CNotification* notification) {
    if (notification->getKind() == 15)
        authorizationChanged();
    else if (notification->getKind() == 6)
        reloadRequestInterval();
}

void CCanChangeNickDataProcessor::onTimerFired(scl::CTimer* timer) {
    if (timer == nullptr || timer != m_timer.get()) return;
    // Stopping reports the release, where the fired timer is freed.
    scl::CTimer* fired = m_timer.release();
    fired->stop();
    requestCanChangeNick();
}

void CCanChangeNickDataProcessor::onTimerReleased(scl::CTimer* timer) {
    if (timer != m_timer.get()) delete timer;
}

void CCanChangeNickDataProcessor::webServiceRequestDidFinish(cc::CWebServicesRequestor*, cc::WebServiceRequestType type,
                                                             std::uint32_t, bool succeeded,
                                                             cc::CWebServicesDataItem& result) {
    if (type != cc::wsrtCanChangeNick && static_cast<std::int32_t>(type) != 3) return;
    if (m_requestsEnabled) {
        m_timer = std::make_unique<scl::CTimer>(this, kTimerId);
        m_timer->start(static_cast<int>(m_requestInterval), 0);
    }
    cc::CCanChangeNickInfo& data = sharedData();
    scl::IWindow& window = *m_button;
    if (succeeded) {
        const cc::CCanChangeNickInfo before = data;
        cc::parseCanChangeNickInfo(data, result);
        data.m_loaded = true;
        if (!before.m_loaded || before.m_requiredPoints != data.m_requiredPoints ||
            before.m_remainingPoints != data.m_remainingPoints)
            updateIndicator();
        if (m_requestsEnabled && data.m_canChange) m_timer.reset();
        if (window.isWindow()) window.setEnabled(true);
        return;
    }
    if (data.m_loaded || result.isEmpty()) return;
    if (window.isWindow()) m_button->setToolTip(result.getValue("error"));
}

void CCanChangeNickDataProcessor::loadSkin() {
    m_savedImages.clear();
    m_indicatorImages.clear();
    m_indicatorEdge = 8;
    scl::IWindow* parent = dynamic_cast<scl::IWindow*>(m_owner);
    if (m_owner == nullptr || parent == nullptr) return;
    try {
        const gui::CResLoader& loader = m_owner->getResLoader();
        const CStringUtf8 node = m_owner->getFormNodeName() + "/btn-change-nick";
        loader.loadButton(parent, kButtonId, node, 0x0B, CStringUtf8(), m_button.get(),
                          m_owner->getText("dlg.mainlobby.btn-change-nick"));
        scl::CImage indicator;
        if (loader.readImage(node, indicator, "indicator") && !indicator.isNull()) {
            m_savedImages = m_button->m_images;
            m_indicatorImages.loadImage(indicator, 1, m_savedImages.rows() > 0 ? m_savedImages.rows() : 1);
            const tvl::base::xml::CXmlElem edge = loader.getNode(node + "/indicator");
            if (!edge.isNull()) {
                const CStringUtf8 align = edge.hasAttribute("align") ? edge.attribute("align").text() : CStringUtf8();
                const CStringUtf8 valign =
                    edge.hasAttribute("valign") ? edge.attribute("valign").text() : CStringUtf8();
                if (align == CStringUtf8("left"))
                    m_indicatorEdge = 1;
                else if (align == CStringUtf8("right"))
                    m_indicatorEdge = 2;
                else if (valign == CStringUtf8("top"))
                    m_indicatorEdge = 4;
            }
            if (loggedIn()) updateIndicator();
        }
        scl::IWindow& window = *m_button;
        if (window.isWindow()) window.setEnabled(sharedData().m_loaded);
    } catch (const tvl::base::xml::EXmlException&) {
        // A skin without the button leaves it plain.
    }
}

void CCanChangeNickDataProcessor::updateIndicator() {
    scl::IWindow& window = *m_button;
    if (!window.isWindow()) return;
    const cc::CCanChangeNickInfo& data = sharedData();
    const bool saved = m_savedImages.rows() > 0 && m_savedImages.cols() > 0;
    if (!data.m_loaded) {
        if (saved) m_button->m_images = m_savedImages;
        if (window.isVisible()) window.invalidate();
        return;
    }
    if (saved) {
        scl::CImageMatrix drawn = m_savedImages;
        for (int row = 0; row < m_savedImages.rows() && row < m_indicatorImages.rows(); ++row) {
            for (int col = 0; col < m_savedImages.cols(); ++col) {
                const scl::CImage& state = m_savedImages.imageAt(col, row);
                const bool horizontal = m_indicatorEdge == 1 || m_indicatorEdge == 2;
                const std::int32_t size = horizontal ? state.width() : state.height();
                const std::int32_t filled = filledLength(data, size);
                scl::CPosition part(0, 0, state.width(), state.height());
                if (m_indicatorEdge == 1) part.width = filled;
                if (m_indicatorEdge == 2) {
                    part.x = state.width() - filled;
                    part.width = filled;
                }
                if (m_indicatorEdge == 4) part.height = filled;
                if (m_indicatorEdge == 8) {
                    part.y = state.height() - filled;
                    part.height = filled;
                }
                scl::CImage indicator = m_indicatorImages.imageAt(0, row);
                if (indicator.size() != state.size()) {
                    scl::CImage scaled;
                    indicator.resize(state.width(), state.height(), scaled);
                    indicator = scaled;
                }
                scl::CImage& target = drawn.imageAt(col, row);
                if (filled > 0) indicator.copyTo(part, target, part.topLeft());
            }
        }
        m_button->m_images = drawn;
    }
    m_button->setToolTip(CStringUtf8());
    if (window.isVisible()) window.invalidate();
}

}  // namespace utils
}  // namespace Poker
