#include "gui/table/scene/TableQuickSceneBase.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QUrl>
#include <QVariant>

#include <cassert>
#include <cmath>
#include <map>

#include "common/config/PokerConfiguration.h"
#include "common/config/QtHelpers.h"
#include "common/records/ChatMessageInfo.h"
#include "scl/base/sclfont.h"
#include "scl/private/Quick/QtQuickControl.h"
#include "scl/ui/quick/sclquickstatic.h"
#include "scl/ui/quick/sclquickwindow.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

// The scene's documents are compiled into this library; a static library
// registers its resources only when asked.
static void tableSceneInitResources() { Q_INIT_RESOURCE(tablescene); }

namespace Poker {
namespace gui {

const std::array<std::int32_t, CTableQuickSceneBase::kDurationCount> CTableQuickSceneBase::kDurationBases{
    {300, 200, 600, 400, 550, 550, 550, 250, 100, 700, 2000}};

namespace {

const char kSceneUrl[] = "qrc:///table/scene/private/Qml/QtTableScene.qml";
const char kFinishedProperty[] = "wasAnimationGroupFinishedCalled";

tvl::base::logging::CLogger& sceneLogger() {
    static tvl::base::logging::CLogger logger("Client.TableQuickSceneBase");
    return logger;
}

// The component of the scene document: made by the first scene, shared by
// every later one; dropped after a failed load so that the next one retries.
QQmlComponent*& sharedSceneComponent() {
    static QQmlComponent* component = nullptr;
    return component;
}

QVariant objectArg(QObject* object) { return QVariant::fromValue(object); }

QObject* invokeForObject(QObject* target, const char* function, const QVariant& arg = QVariant()) {
    if (target == nullptr) return nullptr;
    QVariant result;
    const bool ok = arg.isValid() ? QMetaObject::invokeMethod(target, function, Qt::DirectConnection,
                                                              Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, arg))
                                  : QMetaObject::invokeMethod(target, function, Qt::DirectConnection,
                                                              Q_RETURN_ARG(QVariant, result));
    if (!ok || !result.isValid()) return nullptr;
    return result.value<QObject*>();
}

bool isPause(QObject* animation) {
    return animation != nullptr && animation->objectName() == QLatin1String("pauseAnimation");
}

}  // namespace

CTableQuickSceneBase::CTableQuickSceneBase(ITableQuickSceneHost& host, CTableGraphicsDataBase& graphics)
    : QObject(nullptr), m_host(host), m_graphicsData(graphics) {
    tableSceneInitResources();
    const auto& config = common::CPokerConfiguration::instance();
    m_animationDurationFactor = static_cast<float>(config->tableSceneAnimationDurationFactor());
    for (std::size_t i = 0; i < kDurationCount; ++i) {
        m_durations[i] = static_cast<std::int32_t>(std::roundf(static_cast<float>(kDurationBases[i]) *
                                                               m_animationDurationFactor));
    }
}

CTableQuickSceneBase::~CTableQuickSceneBase() {
    try {
        if (m_controlTimer.isActive()) m_controlTimer.stop();
        if (!m_scene.isNull()) {
            stopAnimations();
            releaseSceneItems();
        }
        clearAnimations();
    } catch (...) {
        // A destructor lets nothing escape; the items go with the members.
    }
}

// --- set-up ---------------------------------------------------------------------------

void CTableQuickSceneBase::initialize() {
    assert(m_scene.isNull() && m_view.isNull() && "m_scene.isNull() && !m_view.get()");
    QQuickItem* parentItem = m_host.sceneParentItem();
    const scl::CSize tableSize(m_graphicsData.width(), m_graphicsData.height());
    if (parentItem == nullptr) createView();
    createScene();
    createBackground();
    if (!m_view.isNull()) {
        m_view->lower();
        m_view->resize(tableSize.width, tableSize.height);
        m_sceneContainer = new QQuickItem();
        m_sceneContainer->setClip(true);
        m_view->setContent(QUrl(), nullptr, m_sceneContainer.data());
        m_scene->setParentItem(m_sceneContainer.data());
    } else {
        m_sceneContainer = new QQuickItem(parentItem);
        m_sceneContainer->setClip(false);
        m_sceneContainer->setSize(QSizeF(tableSize.width, tableSize.height));
        m_scene->setParentItem(m_sceneContainer.data());
        m_sceneContainer->setZ(-1);
    }
    m_scene->setSize(QSizeF(tableSize.width, tableSize.height));
    m_tableItemGroup = std::make_unique<CTableQuickSceneItemGroup>(m_sceneControl.get(), m_scene.data());
    updateScene(false);
    if (!m_view.isNull() && m_view->isHidden()) m_view->show();
    m_controlTimer.setSingleShot(true);
    connect(&m_controlTimer, &QTimer::timeout, this, &CTableQuickSceneBase::onControlTimerFired);
}

void CTableQuickSceneBase::createView() {
    QWidget* parent = m_host.sceneParentWidget();
    // The view shares the toolkit's engine, so that the scene's items and the
    // toolkit's items are made by one engine.
    m_view = new QQuickWidget(scl::QtQuickControl::sharedEngine(), parent);
    m_view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    m_view->setClearColor(Qt::black);
    m_view->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_view->setGeometry(0, 0, m_graphicsData.width(), m_graphicsData.height());
}

void CTableQuickSceneBase::createScene() {
    QQmlEngine* engine = scl::QtQuickControl::sharedEngine();
    QQmlComponent*& component = sharedSceneComponent();
    if (component == nullptr) component = new QQmlComponent(engine, QUrl(QString::fromLatin1(kSceneUrl)));
    if (component->status() != QQmlComponent::Ready) {
        const QString error = component->errorString();
        TVL_LOG_DEBUG(sceneLogger(), tvl::base::CStringUtf8("QtTableScene::createItem failed: ") +
                                         common::fromQString(error));
        component->deleteLater();
        component = nullptr;
        throw tvl::base::xml::EXmlException(tvl::base::CStringUtf8("Cannot create Table Scene component: ") +
                                            common::fromQString(error));
    }
    m_context = std::make_unique<QQmlContext>(engine->rootContext());
    m_context->setContextProperty(QStringLiteral("cppScene"), this);
    QObject* made = component->create(m_context.get());
    auto* item = qobject_cast<QQuickItem*>(made);
    if (item == nullptr) {
        delete made;
        throw tvl::base::xml::EXmlException(tvl::base::CStringUtf8("Cannot create Table Scene object!"));
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    m_scene = item;
    m_sceneControl = std::make_unique<scl::CQuickWindow>(item, false);
    // The toolkit names the objects it wraps; the root keeps the document's
    // name (the toolkit finds its windows by a property, not by the name).
    item->setObjectName(QStringLiteral("scene"));
}

void CTableQuickSceneBase::createBackground() {
    m_background.reset();
    const int width = m_graphicsData.width();
    const int height = m_graphicsData.height();
    if (width <= 0 || height <= 0) return;
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        auto paint = [&](const scl::CImage& image, const scl::CPoint& at) {
            if (!image.isNull()) painter.drawPixmap(at.x, at.y, image.getPixmap());
        };
        const CTableGraphicsDataBase& g = m_graphicsData;
        paint(g.m_tableBackground, g.m_tableBackground.getPoint());
        paint(g.m_felt, g.m_felt.getPoint());
        paint(g, scl::CPoint(0, 0));
        paint(g.m_chairs, g.m_chairs.getPoint());
        paint(g.m_tableImage, g.m_tableImage.getPoint());
        paint(g.m_tableLogo, g.m_tableLogo.getPoint());
        paint(g.m_logImage, g.m_logImage.getPoint());
        if ((g.dataHelper().tableFlags() & 0x5001808u) != 0) paint(g.m_jackpotLogo, g.m_jackpotLogo.getPoint());
    }
    scl::CImage composed;
    composed.setPixmap(QPixmap::fromImage(canvas));
    m_background = std::make_unique<scl::CQuickStatic>();
    scl::CPosition place(0, 0, width, height, 0, 0);
    place.widthSet = true;
    place.heightSet = true;
    m_background->applySkin(composed, m_sceneControl.get(), place, tvl::base::CStringUtf8(), scl::CFont(), 0, 0);
    if (m_background->qItem() != nullptr) m_background->qItem()->setZ(0);
}

void CTableQuickSceneBase::reloadBackground() {
    CTableGraphicsDataBase& g = m_graphicsData;
    for (scl::CImage* image : std::initializer_list<scl::CImage*>{&g, &g.m_tableBackground, &g.m_felt, &g.m_chairs,
                                                                   &g.m_tableImage, &g.m_tableLogo, &g.m_logImage,
                                                                   &g.m_jackpotLogo}) {
        if (!image->isNull()) image->reload();
    }
    createBackground();
}

QQuickWidget* CTableQuickSceneBase::view() const { return m_view.data(); }

void CTableQuickSceneBase::releaseSceneItems() {
    m_background.reset();
    m_tableItemGroup.reset();
    m_seatItemGroups.clear();
    m_animationItemGroup.reset();
    m_sceneControl.reset();
    if (!m_view.isNull()) delete m_view.data();
    if (!m_sceneContainer.isNull()) delete m_sceneContainer.data();
    if (!m_scene.isNull()) delete m_scene.data();
}

CTableQuickSceneItemGroup* CTableQuickSceneBase::seatItemGroup(std::uint64_t seat) {
    while (m_seatItemGroups.size() <= seat) {
        m_seatItemGroups.push_back(std::make_unique<CTableQuickSceneItemGroup>(m_sceneControl.get(), m_scene.data()));
    }
    return m_seatItemGroups[seat].get();
}

CTableQuickSceneItemGroup& CTableQuickSceneBase::ensureAnimationItemGroup() {
    if (!m_animationItemGroup) {
        m_animationItemGroup = std::make_unique<CTableQuickSceneItemGroup>(m_sceneControl.get(), m_scene.data());
    }
    return *m_animationItemGroup;
}

std::uint64_t CTableQuickSceneBase::createdItemCount() const {
    std::uint64_t total = m_tableItemGroup ? m_tableItemGroup->createdCount() : 0;
    for (const auto& group : m_seatItemGroups) total += group->createdCount();
    if (m_animationItemGroup) total += m_animationItemGroup->createdCount();
    return total;
}

std::uint64_t CTableQuickSceneBase::loadedPictureCount() const {
    std::uint64_t total = m_tableItemGroup ? m_tableItemGroup->loadedPictureCount() : 0;
    for (const auto& group : m_seatItemGroups) total += group->loadedPictureCount();
    if (m_animationItemGroup) total += m_animationItemGroup->loadedPictureCount();
    return total;
}

void CTableQuickSceneBase::setSceneScale(const scl::CSize& size) {
    if (m_scene.isNull() || !m_tableItemGroup) return;
    m_tableItemGroup->applyItemScaling(m_sceneControl.get(),
                                       scl::CSize(m_graphicsData.width(), m_graphicsData.height()), size);
}

scl::CPoint CTableQuickSceneBase::mapFromParent(const scl::CPoint& point) const {
    if (!m_view.isNull()) {
        const QPoint mapped = m_view->mapFromParent(QPoint(point.x, point.y));
        return scl::CPoint(mapped.x(), mapped.y());
    }
    QQuickItem* item = !m_sceneContainer.isNull() ? m_sceneContainer.data() : m_scene.data();
    if (item == nullptr) return point;
    const QPointF mapped = item->mapFromItem(item->parentItem(), QPointF(point.x, point.y));
    return scl::CPoint(qRound(mapped.x()), qRound(mapped.y()));
}

scl::CPoint CTableQuickSceneBase::mapFromGlobal(const scl::CPoint& point) const {
    if (m_scene.isNull()) return point;
    const QPointF mapped = m_scene->mapFromGlobal(QPointF(point.x, point.y));
    return scl::CPoint(qRound(mapped.x()), qRound(mapped.y()));
}

void CTableQuickSceneBase::showToolTipAt(const scl::CPoint& point) {
    if (m_scene.isNull()) return;
    const QPointF global = m_scene->mapToGlobal(QPointF(point.x, point.y));
    QHelpEvent help(QEvent::ToolTip, QPoint(point.x, point.y), global.toPoint());
    QCoreApplication::sendEvent(m_scene.data(), &help);
}

void CTableQuickSceneBase::repaint() {
    if (!m_scene.isNull() && m_scene->isVisible() && m_scene->flags().testFlag(QQuickItem::ItemHasContents)) {
        m_scene->update();
    }
    if (!m_view.isNull() && m_view->isVisible()) m_view->update();
}

void CTableQuickSceneBase::updateScene(bool repaintNow) {
    if (m_scene.isNull()) return;
    if (!m_graphicsData.m_winnerPopupImage.isNull()) {
        const Poker::CClientGameStateBase& state = drawingState();
        if (state.tableState != 2 && state.tableState != 3) {
            for (std::size_t seat = 0; seat < state.seats.size(); ++seat) {
                if (state.seats[seat].isOccupied()) seatItemGroup(seat)->removeItem("winnerPopupImage");
            }
            m_winnerSeat = kNoSeat;
        } else if (state.tableState == 3) {
            m_winnerSeat = kNoSeat;
        }
    }
    updateTableItems();
    if (repaintNow) repaint();
}

// --- the QML wrappers ---------------------------------------------------------------------

QObject* CTableQuickSceneBase::callSceneFunction(const char* function) const {
    QObject* made = invokeForObject(m_scene.data(), function);
    if (made != nullptr) QQmlEngine::setObjectOwnership(made, QQmlEngine::CppOwnership);
    return made;
}

QObject* CTableQuickSceneBase::createParallelAnimationGroup(bool root) {
    QObject* group = callSceneFunction("createParallelAnimationGroup");
    if (group != nullptr && !root) m_animationObjects.emplace_back(group);
    return group;
}

QObject* CTableQuickSceneBase::createSequentialAnimationGroup() {
    QObject* group = callSceneFunction("createSequentialAnimationGroup");
    if (group != nullptr) m_animationObjects.emplace_back(group);
    return group;
}

int CTableQuickSceneBase::animationCount(QObject* group) const {
    if (group == nullptr) return 0;
    QVariant result;
    if (!QMetaObject::invokeMethod(group, "animationCount", Qt::DirectConnection, Q_RETURN_ARG(QVariant, result))) {
        return 0;
    }
    return result.toInt();
}

QObject* CTableQuickSceneBase::animationAt(QObject* group, int index) const {
    return invokeForObject(group, "animationAt", QVariant(index));
}

QObject* CTableQuickSceneBase::removeAnimationAt(QObject* group, int index) const {
    return invokeForObject(group, "removeAnimationAt", QVariant(index));
}

bool CTableQuickSceneBase::addAnimation(QObject* animation, QObject* group) const {
    if (group == nullptr || animation == nullptr) return false;
    QVariant result;
    return QMetaObject::invokeMethod(group, "addAnimation", Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                                     Q_ARG(QVariant, objectArg(animation)));
}

void CTableQuickSceneBase::clearAnimations() {
    std::vector<QPointer<QObject>> objects;
    objects.swap(m_animationObjects);
    for (const QPointer<QObject>& object : objects) {
        if (!object.isNull()) delete object.data();
    }
    std::list<QPointer<QObject>> queued;
    queued.swap(m_queuedAnimationGroups);
    for (const QPointer<QObject>& group : queued) {
        if (!group.isNull()) delete group.data();
    }
}

void CTableQuickSceneBase::queueAnimationGroup(QObject* group) {
    if (group != nullptr) m_queuedAnimationGroups.emplace_back(group);
}

// --- animation events -------------------------------------------------------------------------

void CTableQuickSceneBase::animateEvent(const Poker::CAnimationEvent& event) {
    m_currentAnimationGroup = createParallelAnimationGroup(true);
    handleAnimationEvent(event);
    QObject* root = m_currentAnimationGroup.data();
    const int count = animationCount(root);
    if (count == 0) {
        clearAnimations();
        m_animationItemGroup.reset();
        if (root != nullptr) delete root;
        m_currentAnimationGroup = nullptr;
        return;
    }
    m_animationRunning = true;
    m_animationKind = kEventAnimation;
    bool hasPause = false;
    for (int i = 0; i < count && !hasPause; ++i) hasPause = isPause(animationAt(root, i));
    if (!hasPause || count < 2) {
        QTimer::singleShot(0, this, &CTableQuickSceneBase::startAnimationGroup);
        return;
    }
    // Animations before a pause run together, then the pause (adjacent
    // pauses together, the longest governing), and so on.
    std::vector<QObject*> children;
    while (animationCount(root) > 0) {
        QObject* child = removeAnimationAt(root, 0);
        if (child == nullptr) break;
        children.push_back(child);
    }
    QObject* sequence = createSequentialAnimationGroup();
    QObject* batch = nullptr;
    std::vector<QObject*> pauses;
    auto flushPauses = [&]() {
        if (pauses.size() >= 2) {
            QObject* together = createParallelAnimationGroup(false);
            for (QObject* pause : pauses) addAnimation(pause, together);
            addAnimation(together, sequence);
        } else if (pauses.size() == 1) {
            addAnimation(pauses.front(), sequence);
        }
        pauses.clear();
    };
    auto closeBatch = [&]() {
        if (batch == nullptr) return;
        if (animationCount(batch) >= 2) {
            addAnimation(batch, sequence);
        } else {
            QObject* only = removeAnimationAt(batch, 0);
            if (only != nullptr) addAnimation(only, sequence);
            delete batch;
        }
        batch = nullptr;
    };
    for (QObject* child : children) {
        if (isPause(child)) {
            closeBatch();
            pauses.push_back(child);
        } else {
            if (batch == nullptr) batch = createParallelAnimationGroup(false);
            addAnimation(child, batch);
            flushPauses();
        }
    }
    closeBatch();
    flushPauses();
    addAnimation(sequence, root);
    QTimer::singleShot(0, this, &CTableQuickSceneBase::startAnimationGroup);
}

const Poker::CClientGameStateBase& CTableQuickSceneBase::previousState() const {
    const Poker::CClientGameStateBase* state = m_host.previousState();
    return state != nullptr ? *state : drawingState();
}

const Poker::CClientGameStateBase& CTableQuickSceneBase::stepStartState() const {
    const Poker::CClientGameStateBase* state = m_host.stepStartState();
    return state != nullptr ? *state : drawingState();
}

const Poker::CClientGameStateBase& CTableQuickSceneBase::nextState() const {
    const Poker::CClientGameStateBase* state = m_host.nextState();
    return state != nullptr ? *state : drawingState();
}

void CTableQuickSceneBase::handleAnimationEvent(const Poker::CAnimationEvent& event) {
    using E = Poker::CAnimationEvent;
    const auto& config = common::CPokerConfiguration::instance();
    auto redraw = [&]() { updateScene(m_host.isReplay()); };
    switch (event.type) {
    case E::AT_CARD_TO_PLAYER: redraw(); cardToPlayer(event); break;
    case E::AT_CARD_TO_TABLE: redraw(); animateBoardCards(event); break;
    case E::AT_BETS_TO_POT: redraw(); betsToPot(event); break;
    case E::AT_CHANGE_DEALER: redraw(); dealerChipToSeat(event); break;
    case E::AT_CHANGE_ACTIVE: redraw(); turnMarkToSeat(event); break;
    case E::AT_POT_TO_PLAYER: redraw(); potToPlayer(event); break;
    case E::AT_POT_TO_RAKE:
        if (!config->dontUseRakeAnimation()) {
            redraw();
            potToRake(event);
        }
        break;
    case E::AT_PLAYER_WIN: redraw(); playerWin(event); break;
    case E::AT_SINGLE_BET_TO_POT:
        redraw();
        singleBetToPot(event.seatIdx, event.funds, static_cast<std::uint32_t>(event.action),
                       m_durations[kSingleBetToPot], QEasingCurve::OutSine);
        break;
    case E::AT_POT_TO_CASH:
    case E::AT_WINNING_BET_TO_CASH: redraw(); potToCash(event); break;
    case E::AT_TABLE_MESSAGE:
        if (config->useTableMessages()) {
            redraw();
            createPause(m_durations[kTableMessage]);
        }
        break;
    case E::AT_CARD_TO_WIDOW: redraw(); cardToWidow(event); break;
    case E::AT_PAUSE: redraw(); createPause(static_cast<std::int32_t>(event.funds)); break;
    case E::AT_BET_TO_WINNER: redraw(); betToWinner(event); break;
    case E::AT_BET_TO_RAKE:
        if (!config->dontUseRakeAnimation()) {
            redraw();
            betToRake(event);
        }
        break;
    case E::AT_ANTE_TO_POT: redraw(); antesToPot(event); break;
    default: break;
    }
}

// --- the animation-group protocol ------------------------------------------------------------

void CTableQuickSceneBase::startAnimationGroup() {
    m_host.onSceneEvent(*this, m_animationKind);
    QObject* group = m_currentAnimationGroup.data();
    if (group != nullptr && QMetaObject::invokeMethod(group, "start", Qt::DirectConnection)) {
        m_controlTimer.start(kControlTimerMs);
        return;
    }
    onAnimationGroupFinished(group);
}

void CTableQuickSceneBase::onAnimationGroupStarted(QObject* group) {
    if (group == nullptr || group != m_currentAnimationGroup.data() || !m_animationItemGroup) return;
    for (const CTableQuickSceneItemGroup::CEntry& entry : m_animationItemGroup->itemList()) {
        QQuickItem* item = entry.control->qItem();
        if (item != nullptr && !item->isVisible()) item->setVisible(true);
    }
}

void CTableQuickSceneBase::onAnimationGroupFinished(QObject* group) {
    // The first start of a prepared animation that found no group ends it.
    if (group == nullptr && m_currentAnimationGroup.isNull() && m_animationRunning) {
        m_controlTimer.stop();
        QTimer::singleShot(0, this, &CTableQuickSceneBase::finishAnimationGroup);
        return;
    }
    if (group == nullptr || group != m_currentAnimationGroup.data()) return;
    if (m_animationRunning && !m_queuedAnimationGroups.empty()) {
        group->deleteLater();
        QPointer<QObject> next = m_queuedAnimationGroups.front();
        m_queuedAnimationGroups.pop_front();
        m_currentAnimationGroup = next;
        if (!next.isNull() && QMetaObject::invokeMethod(next.data(), "start", Qt::DirectConnection)) return;
    }
    m_controlTimer.stop();
    if (!m_currentAnimationGroup.isNull()) m_currentAnimationGroup->setProperty(kFinishedProperty, true);
    QTimer::singleShot(0, this, &CTableQuickSceneBase::finishAnimationGroup);
}

void CTableQuickSceneBase::onControlTimerFired() {
    if (!m_animationRunning || m_currentAnimationGroup.isNull()) return;
    m_animationRunning = false;
    QPointer<QObject> group = m_currentAnimationGroup;
    QMetaObject::invokeMethod(group.data(), "stop", Qt::DirectConnection);
    TVL_LOG_WARN(sceneLogger(), "Animation control timer detects running animation, abort.");
    if (!group.isNull() && !group->property(kFinishedProperty).toBool()) onAnimationGroupFinished(group.data());
}

void CTableQuickSceneBase::finishAnimationGroup() {
    if (!m_currentAnimationGroup.isNull()) delete m_currentAnimationGroup.data();
    m_currentAnimationGroup = nullptr;
    clearAnimations();
    m_animationItemGroup.reset();
    m_animationRunning = false;
    if (m_pendingSeatsRotation != kNoRotation) {
        if (m_animationKind == kRotationAnimation) {
            m_graphicsData.setSeatRotation(static_cast<std::uint32_t>(m_pendingSeatsRotation));
            m_pendingSeatsRotation = kNoRotation;
        } else {
            startSeatsRotationAnimation();
            return;
        }
    }
    m_host.onSceneAnimationStateChanged(*this, m_animationKind);
}

void CTableQuickSceneBase::stopAnimations() {
    if (!m_animationRunning) return;
    m_animationRunning = false;
    m_controlTimer.stop();
    QPointer<QObject> group = m_currentAnimationGroup;
    if (!group.isNull()) {
        QMetaObject::invokeMethod(group.data(), "stop", Qt::DirectConnection);
        if (!group.isNull()) delete group.data();
    }
    m_currentAnimationGroup = nullptr;
    clearAnimations();
    m_animationItemGroup.reset();
}

// --- seat rotation -------------------------------------------------------------------------------

bool CTableQuickSceneBase::requestSeatsRotation(std::int32_t rotation) {
    const auto current = static_cast<std::int32_t>(m_graphicsData.seatRotation());
    if ((m_pendingSeatsRotation == kNoRotation && rotation == current) ||
        (m_pendingSeatsRotation != kNoRotation && rotation == m_pendingSeatsRotation)) {
        return false;
    }
    m_pendingSeatsRotation = rotation;
    if (m_animationRunning) {
        if (m_animationKind == kRotationAnimation || current != rotation) return true;
        m_pendingSeatsRotation = kNoRotation;
        return false;
    }
    if (current != rotation) {
        startSeatsRotationAnimation();
        return true;
    }
    m_pendingSeatsRotation = kNoRotation;
    return false;
}

void CTableQuickSceneBase::startSeatsRotationAnimation() {
    m_animationRunning = true;
    m_animationKind = kRotationAnimation;
    m_currentAnimationGroup = createParallelAnimationGroup(true);
    QObject* sequence = createSequentialAnimationGroup();
    addAnimation(sequence, m_currentAnimationGroup.data());
    const auto count = static_cast<std::int32_t>(m_graphicsData.m_seats.size());
    const auto from = static_cast<std::int32_t>(m_graphicsData.seatRotation());
    const std::int32_t to = m_pendingSeatsRotation;
    const std::int32_t step = to > from ? 1 : -1;
    std::map<scl::CQuickWindow*, scl::CPoint> planned;
    auto wrap = [count](std::int32_t idx) {
        if (idx >= count) idx -= count;
        if (idx < 0) idx += count;
        assert((idx >= 0) && (idx < count) && "( idx >= 0 ) && ( idx < (int)m_graphicsData.m_seatGraphics.size() )");
        return idx;
    };
    for (std::int32_t value = from; count > 0 && value != to; value += step) {
        QObject* stepGroup = createParallelAnimationGroup(false);
        addAnimation(stepGroup, sequence);
        const QPointer<QObject> saved = m_currentAnimationGroup;
        m_currentAnimationGroup = stepGroup;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t neighbour = step > 0 ? (i + 1) % count : (i + count - 1) % count;
            const scl::CPosition a = m_graphicsData.m_seats.at(static_cast<std::size_t>(wrap(value + i))).m_pos;
            const scl::CPosition b =
                m_graphicsData.m_seats.at(static_cast<std::size_t>(wrap(value + neighbour))).m_pos;
            const scl::CPoint shift(b.left() - a.left(), b.top() - a.top());
            if (static_cast<std::size_t>(i) >= m_seatItemGroups.size()) continue;
            for (const CTableQuickSceneItemGroup::CEntry& entry : m_seatItemGroups[static_cast<std::size_t>(i)]->itemList()) {
                auto it = planned.find(entry.control);
                scl::CPoint start;
                if (it != planned.end()) {
                    start = it->second;
                } else if (QQuickItem* item = entry.control->qItem()) {
                    start = scl::CPoint(static_cast<std::int32_t>(item->x()), static_cast<std::int32_t>(item->y()));
                }
                const scl::CPoint end(start.x + shift.x, start.y + shift.y);
                createMoveAnimation(entry.control, start, end, m_durations[kRotationStep], QEasingCurve::Linear, true);
                planned[entry.control] = end;
            }
        }
        m_currentAnimationGroup = saved;
    }
    QTimer::singleShot(0, this, &CTableQuickSceneBase::startAnimationGroup);
}

// --- moving items ------------------------------------------------------------------------------

QObject* CTableQuickSceneBase::createMoveAnimation(scl::CQuickWindow* control, const scl::CPoint& from,
                                                   const scl::CPoint& to, std::int32_t duration, int easing,
                                                   bool force) {
    QQuickItem* item = control != nullptr ? control->qItem() : nullptr;
    if (item == nullptr) return nullptr;
    const std::size_t before = m_animationObjects.size();
    auto makeAnimator = [&](const char* function, int start, int end) -> QObject* {
        QObject* animator = callSceneFunction(function);
        if (animator == nullptr) return nullptr;
        m_animationObjects.emplace_back(animator);
        animator->setProperty("target", QVariant::fromValue(item));
        animator->setProperty("duration", duration);
        animator->setProperty("from", start);
        animator->setProperty("to", end);
        animator->setProperty("easing", QVariant::fromValue(QEasingCurve(static_cast<QEasingCurve::Type>(easing))));
        return animator;
    };
    QObject* x = nullptr;
    QObject* y = nullptr;
    if (from.x != to.x || (from.y == to.y && force)) x = makeAnimator("createXAnimator", from.x, to.x);
    if (from.y != to.y) y = makeAnimator("createYAnimator", from.y, to.y);
    QObject* result = nullptr;
    bool ok = true;
    if (x != nullptr && y != nullptr) {
        result = createParallelAnimationGroup(false);
        ok = result != nullptr && addAnimation(x, result) && addAnimation(y, result) &&
             addAnimation(result, m_currentAnimationGroup.data());
    } else if (x != nullptr || y != nullptr) {
        result = x != nullptr ? x : y;
        ok = addAnimation(result, m_currentAnimationGroup.data());
    }
    if (!ok) {
        while (m_animationObjects.size() > before) {
            QPointer<QObject> object = m_animationObjects.back();
            m_animationObjects.pop_back();
            if (!object.isNull()) delete object.data();
        }
        return nullptr;
    }
    return result;
}

QObject* CTableQuickSceneBase::animateItemTo(scl::CQuickWindow* control, const scl::CPoint& to,
                                             std::int32_t duration, int easing, bool force) {
    QQuickItem* item = control != nullptr ? control->qItem() : nullptr;
    if (item == nullptr) return nullptr;
    const scl::CPoint from(static_cast<std::int32_t>(item->x()), static_cast<std::int32_t>(item->y()));
    return createMoveAnimation(control, from, to, duration, easing, force);
}

scl::CQuickStatic* CTableQuickSceneBase::createMovingItem(const tvl::base::CStringUtf8& name, std::uint64_t index,
                                                          const scl::CImage& image, const scl::CPoint& from,
                                                          const scl::CPoint& to, std::int32_t z,
                                                          std::int32_t duration, int easing, bool hidden) {
    if (image.isNull()) return nullptr;
    CTableQuickSceneItemGroup& group = ensureAnimationItemGroup();
    scl::CQuickStatic* item = group.updateImageItem(name, index, scl::CImageWithPoint(from, image),
                                                    tvl::base::CStringUtf8(), z, 255);
    if (item == nullptr) return nullptr;
    if (createMoveAnimation(item, from, to, duration, easing, false) == nullptr) {
        group.removeItem(name, index);
        return nullptr;
    }
    if (hidden && item->qItem() != nullptr) item->qItem()->setVisible(false);
    return item;
}

}  // namespace gui
}  // namespace Poker
