#include "clientcore/SessionDurationManager.h"

#include <QtCore/QDateTime>

using tvl::base::CStringUtf8;

namespace Poker {
namespace cc {

namespace detail_session {

QDateTime parse(const CStringUtf8& text) {
    QDateTime time = QDateTime::fromString(QString::fromUtf8(text.c_str()), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    time.setTimeSpec(Qt::UTC);
    return time;
}

CStringUtf8 format(const QDateTime& time) {
    return CStringUtf8(time.toUTC().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8().constData());
}

}  // namespace detail_session

const char* const CSessionDurationManager::kZeroTime = "0000-00-00 00:00:00";

CSessionDurationManager::CSessionDurationManager(ISessionDurationHost* host)
    : m_host(host),
      m_scheduledChangeTime(kZeroTime),
      m_sessionStartingTime(kZeroTime),
      m_limitChangeTime(kZeroTime),
      m_runStart(kZeroTime),
      m_lastSave(kZeroTime),
      m_graceStart(kZeroTime) {}

CSessionDurationManager::~CSessionDurationManager() { stop(); }

bool CSessionDurationManager::isZero(const CStringUtf8& time) {
    return time.empty() || time == CStringUtf8(kZeroTime);
}

std::int64_t CSessionDurationManager::secondsBetween(const CStringUtf8& from, const CStringUtf8& to) {
    const QDateTime a = detail_session::parse(from);
    const QDateTime b = detail_session::parse(to);
    if (!a.isValid() || !b.isValid()) return 0;
    return a.secsTo(b);
}

CStringUtf8 CSessionDurationManager::addSeconds(const CStringUtf8& time, std::int64_t seconds) {
    return detail_session::format(detail_session::parse(time).addSecs(seconds));
}

void CSessionDurationManager::setMaxSessionSeconds(std::int32_t seconds) {
    if (seconds <= 0)
        m_limit = -1;
    else if (seconds < 300)
        m_limit = 300;
    else
        m_limit = seconds;
}

std::int64_t CSessionDurationManager::getSecondsSinceLimitChange() {
    if (isZero(m_limitChangeTime)) return -1;
    return secondsBetween(m_limitChangeTime, m_host->now());
}

bool CSessionDurationManager::hasScheduledChange() const { return !isZero(m_scheduledChangeTime); }

void CSessionDurationManager::scheduleMaxSessionSeconds(std::int32_t seconds) {
    m_scheduledLimit = seconds;
    m_scheduledChangeTime = addSeconds(m_host->now(), 86400);
    m_host->storePlayerOptions({{CStringUtf8("ScheduledMaxSessionSeconds"), CStringUtf8::fromInt32(seconds)},
                                {CStringUtf8("ScheduledMaxSessionSecondsChangeTime"), m_scheduledChangeTime}},
                               true);
}

void CSessionDurationManager::applyMaxSessionSeconds() {
    if (hasScheduledChange()) {
        m_limit = m_scheduledLimit;
        m_limitChangeTime = m_scheduledChangeTime;
        m_scheduledLimit = -1;
        m_scheduledChangeTime = kZeroTime;
        m_host->removePlayerOptions(
            {CStringUtf8("ScheduledMaxSessionSeconds"), CStringUtf8("ScheduledMaxSessionSecondsChangeTime")});
    } else {
        m_limitChangeTime = m_host->now();
    }
    m_host->storePlayerOptions({{CStringUtf8("MaxSessionSeconds"), CStringUtf8::fromInt32(m_limit)},
                                {CStringUtf8("MaxSessionSecondsChangeTime"), m_limitChangeTime}},
                               true);
}

void CSessionDurationManager::start() {
    if (m_timer != nullptr) return;
    m_runStart = m_host->now();
    m_lastSave = m_runStart;
    if (isZero(m_sessionStartingTime)) m_sessionStartingTime = m_runStart;
    m_baseSeconds = m_sessionSeconds;
    m_timer = new QTimer();
    m_timer->setInterval(kCountIntervalMs);
    QObject::connect(m_timer, &QTimer::timeout, [this] { onTimerFired(); });
    m_timer->start();
    m_graceStarted = false;
    onTimerFired();
}

void CSessionDurationManager::stop() {
    if (m_timer != nullptr) {
        m_timer->stop();
        delete m_timer;
        m_timer = nullptr;
    }
    m_runStart = kZeroTime;
    m_lastSave = kZeroTime;
}

bool CSessionDurationManager::isSaveDue() {
    return !isZero(m_lastSave) && secondsBetween(m_lastSave, m_host->now()) >= kSaveEverySeconds;
}

void CSessionDurationManager::saveSessionSeconds() {
    if (m_timer == nullptr || isZero(m_sessionStartingTime)) return;
    const CStringUtf8 now = m_host->now();
    const QDate today = detail_session::parse(now).date();
    const QDate started = detail_session::parse(m_sessionStartingTime).date();
    if (today.isValid() && started.isValid() && today > started) {
        m_sessionStartingTime = now;
        m_sessionSeconds = 0;
        m_baseSeconds = 0;
        m_runStart = now;
        m_host->storePlayerOptions(
            {{CStringUtf8("SessionStartingTime"), now}, {CStringUtf8("SessionSeconds"), CStringUtf8("0")}}, false);
    } else {
        m_host->storePlayerOptions({{CStringUtf8("SessionSeconds"), CStringUtf8::fromUInt32(m_sessionSeconds)}}, false);
    }
    m_lastSave = now;
}

void CSessionDurationManager::onTimerFired() {
    const CStringUtf8 now = m_host->now();
    const std::int64_t elapsed = secondsBetween(m_runStart, now);
    m_sessionSeconds = m_baseSeconds + static_cast<std::uint32_t>(elapsed > 0 ? elapsed : 0);
    if (isSaveDue() || isLimitReached()) saveSessionSeconds();
    if (hasScheduledChange() && secondsBetween(m_scheduledChangeTime, now) >= 0) applyMaxSessionSeconds();
    if (m_limit <= 0 || !isLimitReached()) return;

    const std::vector<ISessionDurationHost::CTableWindow> windows = m_host->getOpenTableWindows();
    for (const auto& window : windows)
        if (window.state == ISessionDurationHost::ETableState::Idle) m_host->closeTableWindow(window.tableId);
    const bool graceOver = m_graceStarted && secondsBetween(m_graceStart, now) * 1000 > kGraceMs;
    if (!graceOver && !windows.empty()) {
        if (!m_graceStarted) {
            m_graceStarted = true;
            m_graceStart = now;
        }
        return;
    }
    // The player leaves now; nothing more is counted for this run.
    stop();
    m_host->autoLogOut(m_limit);
}

}  // namespace cc
}  // namespace Poker
