#pragma once

// A complete common table window over either back end, as the poker and
// rummy windows make one: the operations they supply are recorded or empty,
// the table graphics and the scene are those of the table window, drawn
// from the table's skins in the checkout.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QWindow>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client_cpp/forms/table/poker/PokerWindowSkins.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/ValueTextConverter.h"
#include "forms/table/WidgetTableDialogCommon.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/table/GameDataGraphicsHelper.h"
#include "gui/table/TableSceneHost.h"
#include "gui/table/TableWindowGraphics.h"
#include "scl/ui/icontrol.h"

namespace wintest {

using tvl::base::CStringUtf8;

template <class TBase>
class CCommonWindowOf : public TBase {
public:
    CCommonWindowOf(dlgtest::CModel& m, const Poker::CTableInfo& table)
        : TBase(m.model.get(), m.pump.get(), table, nullptr) {}
    CCommonWindowOf(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPump* pump,
                    const Poker::CTableInfo& table)
        : TBase(model, pump, table, nullptr) {}

    // --- the table base -----------------------------------------------------------------
    CStringUtf8 getFormNodeName() const override { return "/table"; }
    Poker::gui::ITableGraphics* createTableGraphicsData() override {
        m_views.push_back(std::make_unique<Poker::gui::CGameDataGraphicsHelper>(*this->gameDataHelper()));
        return new Poker::gui::CTableWindowGraphics(*m_views.back(), 0);
    }
    Poker::gui::ITableScene* createTableScene() override {
        return Poker::gui::createTableWindowScene(this->sceneHost(), this->tableGraphics());
    }
    bool hasPortraitTableNode() const override { return false; }

    // --- left to the poker and rummy windows ---------------------------------------------
    void updatePreActionControls() override { ++preActionUpdates; }
    bool isActionPanelVisible() override { return false; }
    void onActionTimer() override {}
    void updateBetControls() override {}
    void updateStakeControls() override {}
    void showBuyInForSeat(std::uint64_t) override {}
    void requestSitDown() override {}
    void showActionControls(int) override {}
    void onChildPanelEvent(int) override {}

    // The commands of buttons, links and menus, recorded; carried out here
    // (nothing more happens) unless the test leaves them to the window.
    bool onTableCommand(Poker::forms::ETableCommand command, std::uint64_t value) override {
        commands.emplace_back(command, value);
        return takeCommands;
    }
    std::vector<std::pair<Poker::forms::ETableCommand, std::uint64_t>> commands;
    bool takeCommands = true;

    QWidget* widget() const { return qobject_cast<QWidget*>(this->dialogWindow()->qObject()); }
    QQuickWindow* quickWindow() const { return qobject_cast<QQuickWindow*>(this->dialogWindow()->qObject()); }

    // Shown and exposed on the screen, whichever the back end.
    bool waitShown() {
        this->show(true);
        return dlgtest::waitFor([this] {
            QWindow* handle = widget() != nullptr ? widget()->windowHandle() : quickWindow();
            return handle != nullptr && handle->isExposed();
        });
    }
    // The window's client area as it renders; taken from the window, not
    // from the screen that other windows share.
    QImage shot() const {
        if (QWidget* w = widget()) return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (QQuickWindow* q = quickWindow()) return q->grabWindow().convertToFormat(QImage::Format_RGB32);
        return QImage();
    }

    int preActionUpdates = 0;

private:
    std::vector<std::unique_ptr<Poker::gui::CGameDataGraphicsHelper>> m_views;
};

using CWidgetWindow = CCommonWindowOf<Poker::forms::CWidgetTableDialogCommon>;
using CQuickWindow = CCommonWindowOf<Poker::forms::CQuickTableDialogCommon>;

// The names of the typed tests over both windows.
struct NameOfBackend {
    template <class T>
    static std::string GetName(int) {
        return std::is_same<T, CQuickWindow>::value ? "Quick" : "Widgets";
    }
};

// The window bound to the table, with its form made.
template <class TWindow>
std::unique_ptr<TWindow> formed(std::unique_ptr<TWindow> window, const Poker::CTableInfo& table) {
    window->initTable(table, 0, false);
    window->createTopLevelForm(nullptr);
    return window;
}
// The window of the table over the model, bound to the table and with its
// form; the model is the test's `dlgtest::CModel` or a data model with its
// notification pump.
template <class TWindow>
std::unique_ptr<TWindow> openWindow(dlgtest::CModel& model, const Poker::CTableInfo& table) {
    return formed(std::make_unique<TWindow>(model, table), table);
}
template <class TWindow>
std::unique_ptr<TWindow> openWindow(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPump* pump,
                                    const Poker::CTableInfo& table) {
    return formed(std::make_unique<TWindow>(model, pump, table), table);
}

// The skins of the checkout for a table id, as the client's skin managers
// would give them.
// The content folder is the file system's root, so that copies of a skin
// made in a temporary folder may be applied as well.
inline void useCheckoutSkins(std::uint32_t tableId, const std::string& tableSkin = "table/base") {
    Poker::initValueTextConverters();
    Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor", 0.0);
    Poker::gui::skinEnvironment().contentFolder = [] { return CStringUtf8("/"); };
    pokerwindowtest::applyPokerTableSkins(tableId, QString(TVL_SOURCE_DIR) + "/skins/", tableSkin.c_str());
}

// A copy of the base table skin whose res.xml (and strings.txt) the test
// changes; applied to a table id of its own.
class CSkinCopy {
public:
    explicit CSkinCopy(const std::function<void(QString&)>& editRes,
                       const std::function<void(QString&)>& editTexts = nullptr) {
        const QString from = QString(TVL_SOURCE_DIR) + "/skins/table/base";
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = m_dir.path() + file.mid(from.size());
            QDir().mkpath(QFileInfo(to).path());
            QFile::copy(file, to);
        }
        edit("res.xml", editRes);
        if (editTexts) edit("strings.txt", editTexts);
    }
    CStringUtf8 path() const { return CStringUtf8(m_dir.path().toUtf8().constData()); }

private:
    void edit(const QString& name, const std::function<void(QString&)>& how) {
        QFile file(m_dir.path() + "/" + name);
        file.open(QIODevice::ReadOnly);
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        how(text);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text.toUtf8());
    }
    QTemporaryDir m_dir;
};

// Every node of that name goes, with its content.
inline void dropNode(QString& res, const QString& name) {
    res.remove(QRegularExpression("<" + QRegularExpression::escape(name) + "[ >].*?</" +
                                  QRegularExpression::escape(name) + ">"));
}

// A node put in at the start of every table form.
inline void addNode(QString& res, const QString& node) {
    res.replace("<table resize=\"K\">", "<table resize=\"K\">\n    " + node);
    res.replace("<table_rummy resize=\"K\">", "<table_rummy resize=\"K\">\n    " + node);
}

inline QString button(const QString& name, int x = 400, int y = 100) {
    return QString("<%1><pos x=\"%2\" y=\"%3\" w=\"60\" h=\"24\"/><img src=\"controls/button.svg\" hasHot=\"true\" "
                   "hasDisabled=\"true\"/><font face=\"Arial\" size=\"9\" color=\"#FFFFFF\"/></%1>")
        .arg(name)
        .arg(x)
        .arg(y);
}

inline Poker::CTableInfo table(std::uint32_t tableId, std::int32_t gameType = 72, std::uint32_t tournament = 0,
                               std::uint64_t seats = 6) {
    Poker::CTableInfo info;
    info.tableId = tableId;
    info.GT = gameType;
    info.seats = seats;
    info.tour = tournament;
    info.blindsSmall = 1;
    info.blindsBig = 2;
    return info;
}

// A left click at the middle of a control of the window, as the X server
// delivers it: to the widget under that point, or to the Qt Quick window.
template <class TWindow>
void clickControl(TWindow& window, Poker::scl::IWindow* control) {
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(control->isWindow());
    ASSERT_FALSE(control->isHidden());
    const Poker::scl::CPosition p = Poker::scl::CTRL(control)->m_position;
    const QPoint point(p.left() + p.width / 2, p.top() + p.height / 2);
    if (QWidget* form = window.widget()) {
        QWidget* target = form->childAt(point);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(form, point));
    } else {
        QTest::mouseClick(window.quickWindow(), Qt::LeftButton, Qt::NoModifier, point);
    }
    dlgtest::spin(50);
}

}  // namespace wintest
